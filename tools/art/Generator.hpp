#pragma once

// Turns manifests into sheets: packs each sheet's frames, writes the base descriptor and one per
// variant, and paints the base image and the variant images at 2x and 4x.

#include <filesystem>
#include <string>
#include <vector>

#include "art/Manifest.hpp"
#include "art/Png.hpp"
#include "platform/SheetDescriptor.hpp"

namespace art {

class LayoutError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// One sheet's packing: frames in byte order of their names, with their base records.
struct SheetLayout {
    const SheetSpec* def = nullptr;
    std::vector<const FrameSpec*> frames;
    std::vector<std::string> names;
    std::vector<platform::SheetFrame> base;
    Size content;
    int attempts = 0;
};

// Throws LayoutError naming the module when the frames do not fit.
SheetLayout layoutSheet(const SheetSpec& def);
// The descriptor of the base ("") or of a variant ("-ipad", "-ipadhd").
platform::SheetDescriptor descriptorFor(const SheetLayout& layout, const std::string& suffix);
// The sheet's picture at an image factor (1 for the base image).
Image paintSheet(const SheetLayout& layout, int factor);

// A mask image: white (opaque) inside its rounded window, black (opaque) around it.
Image paintMask(const MaskSpec& mask);

// "assets.Avatar.Body-sheet" with "-ipad" -> "assets/Avatar/Body-sheet-ipad.png".
std::string imageFile(const SheetSpec& def, const std::string& suffix);
std::string descriptorFile(const SheetSpec& def, const std::string& suffix);

struct GenerateReport {
    std::vector<std::filesystem::path> written;
    std::vector<std::string> errors;  // each begins with the module path
    bool ok() const { return errors.empty(); }
};

// Writes every sheet of the catalogue below `out` on up to `jobs` threads, and removes the files
// that an earlier run wrote and this one no longer does (listed in "art-files.txt").
GenerateReport generate(const Catalogue& catalogue, const std::filesystem::path& out, int jobs);

}  // namespace art
