// The headless renderer's own translucent fill and its unblended copy of opaque pictures: the same
// pixels as the software renderer's blended fill and blended copy, only sooner.

#include "platform/display/BlendFill.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "platform/Renderer.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Rect.hpp"
#include "platform/display/Stage.hpp"

using namespace platform::display;
using Rgba = Bitmap::Rgba;

// Every rectangle over random pixels against the plain sums a pixel at a time (the software
// renderer's: the colour premultiplied, then c' + d (255 - a) / 255 per channel, truncated), inside
// and across the clip rectangle, widths that leave a tail after the groups of four.
TEST(BlendFill, GivesThePlainSumsInsideTheClip) {
    struct Case {
        int x, y, w, h;
        Bitmap::Rgba colour;
        SpriteRaster::Target clip;  // pixels and pitch filled in below
    };
    const Case cases[] = {
        {10, 5, 190, 244, {200, 100, 50, 99}, {nullptr, 0, 0, 0, 256, 256}},
        {-3, -2, 103, 62, {255, 255, 255, 1}, {nullptr, 0, 0, 0, 256, 256}},
        {0, 0, 256, 256, {0, 0, 0, 128}, {nullptr, 0, 0, 0, 256, 256}},
        {17, 30, 1, 1, {30, 60, 90, 254}, {nullptr, 0, 0, 0, 256, 256}},
        {40, 12, 260, 78, {12, 240, 7, 77}, {nullptr, 0, 50, 20, 151, 53}},
        {250, 250, 20, 30, {90, 90, 200, 200}, {nullptr, 0, 0, 0, 256, 256}},
        {3, 3, 7, 9, {1, 2, 3, 0}, {nullptr, 0, 0, 0, 256, 256}},  // nothing to blend
    };
    std::mt19937 random(7);
    for (const Case& c : cases) {
        std::vector<std::uint32_t> px(256 * 256);
        for (auto& p : px) p = static_cast<std::uint32_t>(random());
        std::vector<std::uint32_t> want = px;
        const unsigned a = c.colour.a, inverse = 255 - a;
        const unsigned add[4] = {c.colour.b * a / 255, c.colour.g * a / 255, c.colour.r * a / 255, a};
        for (int y = std::max(c.y, c.clip.y0); y < std::min(c.y + c.h, c.clip.y1); ++y)
            for (int x = std::max(c.x, c.clip.x0); x < std::min(c.x + c.w, c.clip.x1); ++x) {
                std::uint32_t& d = want[static_cast<std::size_t>(y) * 256 + static_cast<std::size_t>(x)];
                if (a == 0) continue;
                std::uint32_t out = 0;
                for (int k = 0; k < 4; ++k) out |= (add[k] + (d >> (8 * k) & 255) * inverse / 255) << (8 * k);
                d = out;
            }
        SpriteRaster::Target target = c.clip;
        target.pixels = reinterpret_cast<std::uint8_t*>(px.data());
        target.pitch = 256 * 4;
        blendFill(target, c.x, c.y, c.w, c.h, c.colour);
        for (std::size_t i = 0; i < px.size(); ++i)
            ASSERT_EQ(px[i], want[i])
                << "pixel " << i % 256 << "," << i / 256 << " of the rectangle at " << c.x << "," << c.y;
    }
}

// A mirrored rectangle is the same single fill: SDL drew the mirrored pair of triangles on its own
// and now and then blended a pixel of their diagonal twice.
TEST(BlendFill, ATranslucentRectangleIsOneFillHoweverItIsMirrored) {
    Stage stage;
    auto ground = Rect::create(0, 0, 320, 480);
    ground->setFillGradient({Color::rgba(20, 90, 160), Color::rgba(200, 120, 40), GradientDirection::Right});
    stage.root()->insert(ground);
    auto renderer = platform::Renderer::createSoftware(640, 960);
    renderer->draw(stage);
    const auto bare = renderer->readContent(stage);
    ASSERT_TRUE(bare);
    auto pane = Rect::create(-60.25, -40.5, 120.5, 81);
    pane->setFillColor(Color::rgba(10, 20, 30, 90));
    pane->setPosition(160.2, 240.7);
    stage.root()->insert(pane);
    std::shared_ptr<Bitmap> first;
    for (auto [sx, sy] : {std::pair{1.0, 1.0}, {-1.0, 1.0}, {1.0, -1.0}, {-1.0, -1.0}}) {
        pane->setScale(sx, sy);
        renderer->draw(stage);
        auto out = renderer->readContent(stage);
        ASSERT_TRUE(out);
        if (!first) {
            // Blended once over the bare ground. The pane's pixels run from 199.9 and for 241:
            // corner and size are cut down to whole pixels, so columns 199 to 439.
            auto once = [&](int x, int y) {
                const Rgba d = bare->pixel(x, y), p = out->pixel(x, y);
                return p.r == 10 * 90 / 255 + d.r * 165 / 255 && p.g == 20 * 90 / 255 + d.g * 165 / 255 &&
                       p.b == 30 * 90 / 255 + d.b * 165 / 255;
            };
            EXPECT_TRUE(once(320, 480));
            EXPECT_TRUE(once(199, 480));
            EXPECT_TRUE(once(439, 480));
            EXPECT_EQ(out->pixel(198, 480), bare->pixel(198, 480));
            EXPECT_EQ(out->pixel(440, 480), bare->pixel(440, 480));
            first = out;
            continue;
        }
        for (int y = 0; y < out->height(); ++y)
            for (int x = 0; x < out->width(); ++x)
                ASSERT_EQ(out->pixel(x, y), first->pixel(x, y))
                    << x << "," << y << " scaled " << sx << "," << sy;
    }
}

// Drawn at its size, untinted and not faded, an opaque picture is copied; a frame with one
// transparent pixel, a faded or tinted one still blends over what is under it.
TEST(BlendFill, OnlyWhollyOpaquePicturesAreCopiedUnblended) {
    Stage stage;
    auto ground = Rect::create(0, 0, 320, 480);
    ground->setFillColor(200, 30, 30);
    stage.root()->insert(ground);
    auto opaque = std::make_shared<Bitmap>(40, 40);
    auto holed = std::make_shared<Bitmap>(40, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            const Rgba c{static_cast<std::uint8_t>(x * 6), static_cast<std::uint8_t>(y * 6), 90, 255};
            opaque->setPixel(x, y, c);
            holed->setPixel(x, y, c);
        }
    holed->setPixel(39, 39, {0, 0, 0, 0});
    // At scale 2 a picture of 40 pixels drawn 20 units wide keeps its size.
    auto place = [&](std::shared_ptr<Bitmap> b, double x, double y) {
        auto image = Image::fromBitmap(std::move(b), 20, 20);
        image->setPosition(x, y);
        stage.root()->insert(image);
        return image;
    };
    place(opaque, 50, 50);
    place(holed, 100, 50);
    auto faded = place(opaque, 150, 50);
    faded->setAlpha(0.5);
    auto tinted = place(opaque, 200, 50);
    tinted->setFillColor(128, 255, 255);
    auto renderer = platform::Renderer::createSoftware(640, 960);
    renderer->draw(stage);
    auto out = renderer->readContent(stage);
    ASSERT_TRUE(out);
    // Image positions are centres: a picture's top left pixel is at (2 x - 20, 2 y - 20).
    EXPECT_EQ(out->pixel(80, 80), (Rgba{0, 0, 90, 255}));
    EXPECT_EQ(out->pixel(119, 119), (Rgba{234, 234, 90, 255}));
    EXPECT_EQ(out->pixel(180 + 38, 80 + 38), (Rgba{228, 228, 90, 255}));
    EXPECT_EQ(out->pixel(180 + 39, 80 + 39), (Rgba{200, 30, 30, 255}));  // the hole shows the ground
    const Rgba half = out->pixel(280 + 20, 80 + 20);
    EXPECT_NEAR(half.r, (120 + 200) / 2, 2);
    EXPECT_NEAR(half.g, (120 + 30) / 2, 2);
    EXPECT_NEAR(out->pixel(380 + 20, 80 + 20).r, 120 / 2, 1);
}
