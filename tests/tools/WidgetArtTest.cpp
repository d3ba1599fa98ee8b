// The picker wheel's theme images and the bitmap fonts, as the build generates them.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "art/BitmapFonts.hpp"
#include "art/Manifest.hpp"
#include "art/ManifestImages.hpp"
#include "art/Png.hpp"
#include "platform/Files.hpp"
#include "platform/Json.hpp"

namespace fs = std::filesystem;

namespace {

const fs::path kResources = ZUU_TEST_RESOURCE_DIR;

// Throws when the file cannot be read, so the test fails with the file's name and the reason, and
// no pixel check ever runs on a missing picture.
art::Image image(const std::string& file) {
    std::string error;
    auto img = art::readPng(kResources / file, error);
    if (!img) throw std::runtime_error(file + ": " + error);
    return *img;
}

// Points at the four bytes of one pixel, red first and alpha at index 3, with the rows stored one
// after another. In a 200 wide image, (100, 111) starts at byte (111 * 200 + 100) * 4 = 89200. The
// pointer leads into the image's own buffer, so the image must outlive it, and x and y must lie
// inside the picture.
const std::uint8_t* px(const art::Image& img, int x, int y) {
    return &img.rgba[(static_cast<std::size_t>(y) * img.width + x) * 4];
}

TEST(WidgetArt, ThePickerImagesHaveTheThemesSizesAndVariants) {
    struct Case {
        const char* file;
        int w, h;
        bool ipad;
    };
    for (const Case& c : {Case{"assets/Widget/picker_bg.png", 200, 222, true},
                          Case{"assets/Widget/picker_overlay.png", 320, 222, true},
                          Case{"assets/Widget/picker_separator.png", 4, 1, true},
                          Case{"assets/Widget/widget_theme_pickerWheel_mask.png", 296, 222, false}}) {
        auto img = image(c.file);
        EXPECT_EQ(img.width, c.w) << c.file;
        EXPECT_EQ(img.height, c.h) << c.file;
        const std::string ipad = art::variantFile(c.file, "-ipad");
        // Compared with the flag both ways: the mask must have no -ipad file, so a stray one fails
        // just as a missing one does for the others.
        EXPECT_EQ(fs::exists(kResources / ipad), c.ipad) << ipad;
        if (c.ipad) {
            EXPECT_EQ(image(ipad).width, 2 * c.w) << ipad;
        }
    }
    // The backdrop is opaque everywhere: it hides what lies behind the wheel.
    auto bg = image("assets/Widget/picker_bg.png");
    // The first, a middle and the last of the 222 rows.
    for (int y : {0, 111, 221}) EXPECT_EQ(px(bg, 100, y)[3], 255) << y;
}

TEST(WidgetArt, TheOverlayLetsTheRowsShowAndTheMaskFadesThemAtTheEnds) {
    auto overlay = image("assets/Widget/picker_overlay.png");
    // Between the band and the lower shade nothing covers the rows; the band is tinted glass.
    EXPECT_EQ(px(overlay, 160, 139)[3], 0);
    const auto* band = px(overlay, 160, 113);
    EXPECT_GT(band[3], 0);
    // Some alpha makes the tint visible; staying below 200 of 255 keeps the row behind it
    // readable.
    EXPECT_LT(band[3], 200);
    // The shading is darkest at the top edge of the wheel.
    EXPECT_GT(px(overlay, 160, 3)[3], px(overlay, 160, 60)[3]);

    auto mask = image("assets/Widget/widget_theme_pickerWheel_mask.png");
    // The red channel is read as the mask's level: full in the middle row, nothing in the first
    // and last.
    EXPECT_EQ(px(mask, 148, 111)[0], 255);
    EXPECT_EQ(px(mask, 148, 0)[0], 0);
    EXPECT_EQ(px(mask, 148, 221)[0], 0);
    // Row 24 lies inside the upper fade. A hard edge would give 0 or 255 here, and one of the two
    // bounds would catch it.
    const int half = px(mask, 148, 2 + 22)[0];
    EXPECT_GT(half, 60);
    EXPECT_LT(half, 200);
}

TEST(WidgetArt, BitmapFontsHoldEveryGlyphWithItsCellAndAdvance) {
    for (const char* name : {"kronika", "systemBold"}) {
        auto text = platform::Files::read(kResources / art::bitmapFontFile(name, ".json"));
        // Stops the test here, because the next line dereferences the text.
        ASSERT_TRUE(text) << name;
        auto decoded = platform::json::decode(*text);
        ASSERT_TRUE(decoded.ok()) << decoded.error;
        auto font = decoded.value.asTable()->get("font").asTable();
        auto glyphs = decoded.value.asTable()->get("glyphs").asTable();
        EXPECT_EQ(font->get("name").asString(), name);
        EXPECT_GT(font->get("lineHeight").asNumber(), 20);
        EXPECT_GT(font->get("spaceWidth").asNumber(), 3);
        auto base = image(art::bitmapFontFile(name, ".png"));
        auto ipad = image(art::bitmapFontFile(name, ".png", "-ipad"));
        // The cells are measured against the base sheet, so the width written in the JSON must be
        // the real one. The -ipad sheet is only held to twice the base in both directions.
        EXPECT_EQ(base.width, font->get("imageWidth").asNumber());
        EXPECT_EQ(ipad.width, 2 * base.width);
        EXPECT_EQ(ipad.height, 2 * base.height);
        std::set<std::string> chars;
        // Table entries count from 1, so the loop runs up to and including the length.
        for (std::size_t i = 1; i <= glyphs->length(); ++i) {
            auto g = glyphs->at(static_cast<std::int64_t>(i)).asTable();
            const std::string ch = g->get("char").asString();
            chars.insert(ch);
            const int x = static_cast<int>(g->get("x").asNumber()),
                      y = static_cast<int>(g->get("y").asNumber());
            const int w = static_cast<int>(g->get("width").asNumber()),
                      h = static_cast<int>(g->get("height").asNumber());
            // The right and lower edges are exclusive: a cell with x 90 and width 10 just fits a
            // sheet 100 wide.
            EXPECT_LE(x + w, base.width);
            EXPECT_LE(y + h, base.height);
            EXPECT_GT(g->get("advance").asNumber(), 0) << ch;
            if (ch != "A") continue;
            // The "A" cell holds an opaque white stroke.
            int opaque = 0;
            // Each comparison adds 0 or 1. A pixel counts when its alpha is above 200 and its red
            // is full, so faint edge pixels are left out, and an empty or misplaced cell stays at
            // or near 0.
            for (int yy = y; yy < y + h; ++yy)
                for (int xx = x; xx < x + w; ++xx)
                    opaque += px(base, xx, yy)[3] > 200 && px(base, xx, yy)[0] == 255;
            EXPECT_GT(opaque, 20) << name;
        }
        // The last entry is the two UTF-8 bytes of an e with an acute accent, which is why the
        // glyphs are collected as strings and not as single chars.
        for (const char* c : {"A", "z", "0", "?", "!", "\xc3\xa9"})
            EXPECT_TRUE(chars.count(c)) << name << " " << c;
    }
}

TEST(WidgetArt, ManifestEntriesThatCannotBeUsedAreRefused) {
    // In order: an unknown painter, a path that climbs out of the folder, a zero width, an
    // unexpected key, a slash in a font name, a face outside the font folder, an oversized font
    // and a name used twice.
    const char* bad[] = {
        R"({"images": [{"file": "assets/Widget/x.png", "size": [4, 4], "kind": "noSuchPainter"}]})",
        R"({"images": [{"file": "../x.png", "size": [4, 4], "kind": "pickerMask"}]})",
        R"({"images": [{"file": "assets/x.png", "size": [0, 4], "kind": "pickerMask"}]})",
        R"({"images": [{"file": "assets/x.png", "size": [4, 4], "kind": "pickerMask", "colour": 1}]})",
        R"({"bitmapFonts": [{"name": "a/b", "face": "DejaVuSans.ttf", "size": 20}]})",
        R"({"bitmapFonts": [{"name": "ok", "face": "../../etc/x.ttf", "size": 20}]})",
        R"({"bitmapFonts": [{"name": "ok", "face": "DejaVuSans.ttf", "size": 1000}]})",
        R"({"bitmapFonts": [{"name": "ok", "face": "DejaVuSans.ttf", "size": 20},
                            {"name": "ok", "face": "DejaVuSans.ttf", "size": 30}]})",
    };
    for (const char* text : bad) {
        // A new catalogue for each text, so a refusal cannot come from what an earlier text left
        // behind, such as a font already named ok.
        art::Catalogue cat;
        EXPECT_THROW(art::addManifest(cat, text, "test.json"), art::ManifestError) << text;
    }
    art::Catalogue cat;
    art::addManifest(
        cat, R"({"bitmapFonts": [{"name": "t", "face": "DejaVuSans.ttf", "size": 10, "characters": "AB"}]})",
        "test.json");
    ASSERT_EQ(cat.bitmapFonts.size(), 1u);
    auto layout = art::layoutBitmapFont(cat.bitmapFonts[0]);
    ASSERT_EQ(layout.glyphs.size(), 2u);
    // With the first cell at x 0 and 7 pixels wide, the second starts at 8.
    EXPECT_EQ(layout.glyphs[1].x, layout.glyphs[0].width + 1) << "cells lie side by side a pixel apart";
}

}  // namespace
