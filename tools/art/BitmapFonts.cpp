/*
 * Turns one font entry into a descriptor and one glyph image per image factor. writeBitmapFont
 * lays the font out once and hands that same layout to the descriptor and to every painting, so
 * the cells agree across all the images. The layout is in base pixels; painting multiplies it by
 * the factor and renders the glyphs again at that size. Errors leave as exceptions, and a layout
 * that fails does so before a file is touched.
 */
#include "art/BitmapFonts.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "platform/display/Font.hpp"

namespace art {

namespace fs = std::filesystem;
namespace fonts = platform::display::fonts;

namespace {

// Limits rows, not cells: a single cell wider than this gets a row to itself and widens the image.
constexpr int kMaxRowWidth = 512;  // base pixels
constexpr int kGap = 1;

// The base factor 1 is there even when the font has no variants, so layoutBitmapFont can take the
// maximum of the list without testing for an empty one.
std::vector<int> factorsOf(const BitmapFontSpec& font) {
    std::vector<int> k{1};
    for (const auto& v : font.variants) k.push_back(variantFactor(v));
    return k;
}

std::shared_ptr<const platform::display::Bitmap> glyph(const BitmapFontSpec& font, const std::string& ch,
                                                       int factor) {
    // The face is rendered at the multiplied size instead of enlarging a base bitmap, so the
    // widths at 2x and 4x need not be exact multiples of the base width.
    auto b = fonts::render(fonts::folder() / font.face, ch, font.size * factor, 0,
                           platform::display::TextAlign::Left);
    if (!b) throw std::runtime_error("cannot open the face " + (fonts::folder() / font.face).string());
    return b;
}

}  // namespace

std::string bitmapFontFile(const std::string& name, const std::string& extension, const std::string& suffix) {
    return "assets/Fonts/" + name + suffix + extension;
}

std::vector<std::string> utf8Characters(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The high bits of the lead byte give the length: 0xC3 shifted right by 5 is 0x6, so two
        // bytes. A continuation byte in lead position gives 0, and a sequence cut short by the end
        // of the text fails the second test.
        std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (n == 0 || i + n > text.size()) throw std::invalid_argument("the characters are not UTF-8");
        for (std::size_t j = 1; j < n; ++j)
            if ((static_cast<unsigned char>(text[i + j]) >> 6) != 0x2)
                throw std::invalid_argument("the characters are not UTF-8");
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

BitmapFontLayout layoutBitmapFont(const BitmapFontSpec& font) {
    BitmapFontLayout layout;
    const auto factors = factorsOf(font);
    const int top = *std::max_element(factors.begin(), factors.end());
    std::set<std::string> seen;
    for (const auto& ch : utf8Characters(font.characters)) {
        if (ch == " ") throw std::runtime_error("the space is not a glyph: texts take the space width");
        if (!seen.insert(ch).second) throw std::runtime_error("the character \"" + ch + "\" is given twice");
        GlyphPlace g;
        g.character = ch;
        // The cell holds the glyph at every factor; the sharpest rendering gives the advance.
        for (int k : factors) {
            auto b = glyph(font, ch, k);
            // The division rounds up so that the cell covers the glyph at each factor. Bitmaps 10,
            // 21 and 41 wide at 1x, 2x and 4x need 10, 11 and 11 base pixels, so the cell is 11
            // wide while the advance is 41 / 4 = 10.25.
            g.width = std::max(g.width, (b->width() + k - 1) / k);
            g.height = std::max(g.height, (b->height() + k - 1) / k);
            if (k == top) g.advance = double(b->width()) / k;
        }
        layout.lineHeight = std::max(layout.lineHeight, g.height);
        layout.glyphs.push_back(g);
    }
    layout.spaceWidth = double(glyph(font, " ", top)->width()) / top;

    // Rows of cells, left to right, no wider than the row limit.
    int x = 0, y = 0, rowHeight = 0;
    for (auto& g : layout.glyphs) {
        // A cell that ends exactly at the limit stays: at x = 500 a width of 12 fits and 13 starts
        // a new row. That row begins below the tallest cell of the one just closed, which may be
        // less than the line height.
        if (x > 0 && x + g.width > kMaxRowWidth) {
            x = 0;
            y += rowHeight + kGap;
            rowHeight = 0;
        }
        g.x = x;
        g.y = y;
        x += g.width + kGap;
        rowHeight = std::max(rowHeight, g.height);
        // Measured to the cell's edge, so the gap after the last cell of a row adds nothing to the
        // image.
        layout.imageWidth = std::max(layout.imageWidth, g.x + g.width);
    }
    layout.imageHeight = y + rowHeight;
    return layout;
}

Image paintBitmapFont(const BitmapFontSpec& font, const BitmapFontLayout& layout, int factor) {
    Image img;
    img.width = layout.imageWidth * factor;
    img.height = layout.imageHeight * factor;
    img.rgba.assign(static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height) * 4, 0);
    for (const auto& g : layout.glyphs) {
        auto b = glyph(font, g.character, factor);
        // For a factor the layout was made with, the cell is at least as large as the bitmap and
        // nothing is cut. For another factor this limit keeps a glyph from running into its
        // neighbours.
        const int w = std::min(b->width(), g.width * factor), h = std::min(b->height(), g.height * factor);
        for (int y = 0; y < h; ++y) {
            const std::uint8_t* src = b->pixels() + static_cast<std::size_t>(y) * b->width() * 4;
            std::uint8_t* dst = &img.rgba[(static_cast<std::size_t>(g.y * factor + y) * img.width +
                                           static_cast<std::size_t>(g.x * factor)) *
                                          4];
            std::copy_n(src, static_cast<std::size_t>(w) * 4, dst);
        }
    }
    return img;
}

std::string bitmapFontDescriptor(const BitmapFontSpec& font, const BitmapFontLayout& layout) {
    // Starts as an array so that a font without characters gives an empty list and not null.
    nlohmann::ordered_json glyphs = nlohmann::ordered_json::array();
    for (const auto& g : layout.glyphs)
        glyphs.push_back({{"char", g.character},
                          {"x", g.x},
                          {"y", g.y},
                          {"width", g.width},
                          {"height", g.height},
                          {"advance", g.advance}});
    nlohmann::ordered_json doc = {{"font",
                                   {{"name", font.name},
                                    {"size", font.size},
                                    {"lineHeight", layout.lineHeight},
                                    {"spaceWidth", layout.spaceWidth},
                                    {"imageWidth", layout.imageWidth},
                                    {"imageHeight", layout.imageHeight}}},
                                  {"glyphs", glyphs}};
    return doc.dump() + "\n";
}

std::vector<std::string> writeBitmapFont(const BitmapFontSpec& font, const fs::path& out) {
    const BitmapFontLayout layout = layoutBitmapFont(font);
    std::vector<std::string> files;
    const std::string descriptor = bitmapFontFile(font.name, ".json");
    {
        std::error_code ec;
        // The error code is not looked at here: without the folder the stream below cannot open,
        // and the failed flush reports it.
        fs::create_directories((out / descriptor).parent_path(), ec);
        fs::path tmp = out / (descriptor + ".tmp");
        {
            std::ofstream o(tmp, std::ios::binary | std::ios::trunc);
            o << bitmapFontDescriptor(font, layout);
            if (!o.flush()) throw std::runtime_error("cannot write " + tmp.string());
        }
        fs::rename(tmp, out / descriptor, ec);
        if (ec) throw std::runtime_error("cannot write " + (out / descriptor).string());
    }
    files.push_back(descriptor);
    std::vector<std::string> suffixes{""};
    suffixes.insert(suffixes.end(), font.variants.begin(), font.variants.end());
    for (const auto& suffix : suffixes) {
        const std::string f = bitmapFontFile(font.name, ".png", suffix);
        std::string error;
        // variantFactor returns 0 for the empty suffix, so the base image gets its factor 1 here.
        if (!writePng(out / f, paintBitmapFont(font, layout, suffix.empty() ? 1 : variantFactor(suffix)),
                      error))
            throw std::runtime_error(error);
        files.push_back(f);
    }
    return files;
}

}  // namespace art
