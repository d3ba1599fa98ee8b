#pragma once

// Bitmap fonts made at build time: every character of a font entry rendered from its face (the
// platform's text rendering) into one glyph image per variant, laid out in base pixels, and a
// descriptor "assets/Fonts/NAME.json" that the game's bitmap texts read (docs/ART.md).

#include <filesystem>
#include <string>
#include <vector>

#include "art/Manifest.hpp"
#include "art/Png.hpp"

namespace art {

struct GlyphPlace {
    std::string character;                    // UTF-8
    int x = 0, y = 0, width = 0, height = 0;  // the cell in the base image
    double advance = 0;                       // base pixels to the next character's cell
};

struct BitmapFontLayout {
    std::vector<GlyphPlace> glyphs;  // in manifest order
    int imageWidth = 0, imageHeight = 0;
    int lineHeight = 0;
    double spaceWidth = 0;
};

// "kronika", ".json" -> "assets/Fonts/kronika.json"; ".png", "-ipad" -> "assets/Fonts/kronika-ipad.png".
std::string bitmapFontFile(const std::string& name, const std::string& extension,
                           const std::string& suffix = "");
// Splits UTF-8 text into characters; throws std::invalid_argument for malformed text.
std::vector<std::string> utf8Characters(const std::string& text);

// Renders the glyphs at every factor and lays them out; throws std::runtime_error when the face
// cannot be opened or a character is given twice.
BitmapFontLayout layoutBitmapFont(const BitmapFontSpec& font);
// The glyph image at an image factor (1 for the base image).
Image paintBitmapFont(const BitmapFontSpec& font, const BitmapFontLayout& layout, int factor);
std::string bitmapFontDescriptor(const BitmapFontSpec& font, const BitmapFontLayout& layout);
// Writes the descriptor and the images below `out`; returns the files (relative to `out`).
std::vector<std::string> writeBitmapFont(const BitmapFontSpec& font, const std::filesystem::path& out);

}  // namespace art
