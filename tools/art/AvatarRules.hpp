#pragma once

// The avatar catalogue's rules that span sheets and families: the totals of the catalogue, the
// frames each sheet of the wearable families holds (lens numbers across the glasses sheets
// included), where the frames lie on their canvas and against each other, which frame stands at
// the image's origin, the repeated shapes and identical sheets, the largest and smallest sheets and
// frames, and the stricter grid of garments and hats. The rules of one sheet alone are checked by
// the validator's sheet check.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "art/Manifest.hpp"
#include "art/Validator.hpp"
#include "platform/SheetDescriptor.hpp"

namespace art {

struct AvatarSheet {
    std::string module;  // the base module path
    std::shared_ptr<const platform::SheetDescriptor> base;
    std::shared_ptr<const platform::SheetDescriptor> twin;  // the "-ipad" descriptor; may be null
};

// Checks the given sheets (every avatar sheet of the catalogue) against the catalogue's rules;
// `families` are the family counts of catalogue.json.
std::vector<Problem> checkAvatarSheets(const std::vector<AvatarSheet>& sheets,
                                       const std::map<std::string, FamilyCount>& families);

// Reads the descriptors of every avatar sheet of the catalogue from the resource folder and checks
// them. A descriptor that cannot be read is left out (the sheet check reports it).
std::vector<Problem> checkAvatarCatalogue(const Catalogue& catalogue, const std::filesystem::path& resources);

}  // namespace art
