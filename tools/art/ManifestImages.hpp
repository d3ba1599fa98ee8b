#pragma once

// The manifest sections "images" (pictures of their own, painted like untrimmed frames) and
// "bitmapFonts" (glyph sheets rendered from the font faces), and the files they give.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "art/Manifest.hpp"
#include "art/Png.hpp"

namespace art {

// Reads the document's "images" and "bitmapFonts" lists into the catalogue; throws ManifestError
// naming the file and the entry for data it cannot use.
void addImagesAndFonts(Catalogue& catalogue, const nlohmann::ordered_json& doc,
                       const std::filesystem::path& file);

// The image at a variant's factor (1 for the base image).
Image paintImage(const ImageSpec& image, int factor);
// "assets/Widget/picker_bg.png" with "-ipad" -> "assets/Widget/picker_bg-ipad.png".
std::string variantFile(const std::string& file, const std::string& suffix);

// Writes every image and bitmap font below `out`; returns the files written (relative to `out`)
// and adds one error per entry that failed.
std::vector<std::string> writeImagesAndFonts(const Catalogue& catalogue, const std::filesystem::path& out,
                                             std::vector<std::string>& errors);

}  // namespace art
