#pragma once

// The rules of the scene and item catalogue (every sheet outside assets.Avatar): the family rules
// of the rooms' decorations, their icons, the foods and potions, the gift boxes, the small pet and
// the tutorial pictures; the mask images; and the catalogue's totals.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "art/Manifest.hpp"
#include "art/Validator.hpp"

namespace art {

// Family rules, for every scene sheet of the catalogue that has a base descriptor.
std::vector<Problem> checkSceneSheets(const Catalogue& catalogue, const std::filesystem::path& resources);
// Every mask's image: its size, white inside the window, black around it.
std::vector<Problem> checkMasks(const Catalogue& catalogue, const std::filesystem::path& resources);

struct SceneTotals {
    int sheets = 0;
    int modules = 0;  // descriptor files: the base ones and every variant's
    int frames = 0;   // in the base descriptors
    int trimmed = 0;  // frames with source fields
    int onlyTrimmed = 0, onlyUntrimmed = 0;
    std::vector<std::string> mixed;       // sheets with both kinds of frames
    std::map<std::string, int> folders;   // "assets.Background" -> sheets
    std::map<std::string, int> families;  // "assets.Background.Rug" -> sheets
};
SceneTotals countScene(const Catalogue& catalogue, const std::filesystem::path& resources);
// The totals and counts that the catalogue must have, against what countScene finds.
std::vector<Problem> checkSceneTotals(const Catalogue& catalogue, const std::filesystem::path& resources);

// All three.
std::vector<Problem> validateScene(const Catalogue& catalogue, const std::filesystem::path& resources);

}  // namespace art
