// Pictures copied at their size onto the headless surface by the renderer's own blending: the
// software renderer's sums for each kind of copy, and the same pixels as its own copies.

#include "platform/display/PictureBlend.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/Renderer.hpp"
#include "platform/display/Group.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Stage.hpp"

using namespace platform::display;
using Rgba = Bitmap::Rgba;

namespace {

// RGBA bytes with runs of transparent and opaque pixels (whole groups of four and broken ones)
// between translucent ones.
std::vector<std::uint8_t> noise(int w, int h, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = px.data() + (static_cast<std::size_t>(y) * w + x) * 4;
            for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>(random());
            const int run = (x + y / 3) / 6 % 4;
            p[3] = run == 0 ? 0 : run == 1 ? 255 : static_cast<std::uint8_t>(random());
        }
    return px;
}

// The renderer's sums a pixel at a time: s in the target's channel order, d the target's word.
std::uint32_t expected(std::uint32_t s, std::uint32_t d, unsigned fade, bool add, bool targetOrder) {
    const unsigned sa = s >> 24, da = d >> 24;
    auto channel = [](std::uint32_t p, int k) { return p >> (8 * k) & 255u; };
    std::uint32_t out = 0;
    if (add || fade != 255) {
        const unsigned a = sa * fade / 255;
        for (int k = 0; k < 3; ++k) {
            const unsigned c = channel(s, k) * a / 255, dc = channel(d, k);
            out |= (add ? std::min(255u, c + dc) : c + (255 - a) * dc / 255) << (8 * k);
        }
        return out | (add ? da : a + (255 - a) * da / 255) << 24;
    }
    if (sa == 0) return d;
    if (sa == 255) return s;
    for (int k = 0; k < 3; ++k) {
        const unsigned c = channel(s, k), dc = channel(d, k);
        out |= (targetOrder ? (c * sa >> 8) + (dc * (255 - sa) >> 8) : (c * sa + dc * (256 - sa)) >> 8)
               << (8 * k);
    }
    return out | ((targetOrder ? 255 * sa >> 8 : sa) + (da * (255 - sa) >> 8)) << 24;
}

std::string firstDifference(const Bitmap& a, const Bitmap& b) {
    if (a.width() != b.width() || a.height() != b.height()) return "sizes differ";
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const Rgba p = a.pixel(x, y), q = b.pixel(x, y);
            if (!(p == q))
                return "(" + std::to_string(x) + ", " + std::to_string(y) + "): " + std::to_string(p.r) +
                       "," + std::to_string(p.g) + "," + std::to_string(p.b) + "," + std::to_string(p.a) +
                       " against " + std::to_string(q.r) + "," + std::to_string(q.g) + "," +
                       std::to_string(q.b) + "," + std::to_string(q.a);
        }
    return {};
}

}  // namespace

// Every kind of copy over random pixels, inside and across the clip rectangle and the target's
// corner, widths that leave a tail after the groups of four.
TEST(PictureBlend, GivesTheRenderersSumsForEveryKindOfCopy) {
    struct Case {
        int x, y, w, h;
        std::uint8_t fade;
        bool add, targetOrder;
        int clipX0, clipY0, clipX1, clipY1;
    };
    const Case cases[] = {
        {10, 5, 37, 23, 255, false, true, 0, 0, 128, 96},    // at its size, in the target's order
        {10, 5, 37, 23, 255, false, false, 0, 0, 128, 96},   // in the other order (a scaled copy)
        {-7, -3, 61, 40, 128, false, true, 0, 0, 128, 96},   // faded, over the corner
        {100, 70, 50, 41, 1, false, false, 0, 0, 128, 96},   // faded to almost nothing, past the far edges
        {3, 9, 90, 70, 255, true, true, 20, 30, 77, 51},     // added, clipped on every side
        {3, 9, 90, 70, 200, true, false, 0, 0, 128, 96},     // added and faded
        {40, 40, 1, 1, 255, false, true, 0, 0, 128, 96},     // one pixel
        {5, 5, 3, 2, 254, false, false, 0, 0, 128, 96},      // tails only
        {0, 0, 128, 96, 255, false, false, 64, 48, 64, 96},  // an empty clip
    };
    std::mt19937 random(11);
    for (const Case& c : cases) {
        SCOPED_TRACE("picture at " + std::to_string(c.x) + "," + std::to_string(c.y) + " fade " +
                     std::to_string(c.fade) + (c.add ? " added" : "") +
                     (c.targetOrder ? " target order" : ""));
        const std::vector<std::uint8_t> src = noise(c.w, c.h, static_cast<unsigned>(random()));
        std::vector<std::uint32_t> px(128 * 96);
        for (auto& p : px) p = static_cast<std::uint32_t>(random());
        std::vector<std::uint32_t> want = px;
        for (int y = std::max(c.y, c.clipY0); y < std::min(c.y + c.h, c.clipY1); ++y)
            for (int x = std::max(c.x, c.clipX0); x < std::min(c.x + c.w, c.clipX1); ++x) {
                const std::uint8_t* p =
                    src.data() + (static_cast<std::size_t>(y - c.y) * c.w + (x - c.x)) * 4;
                const std::uint32_t s =
                    static_cast<std::uint32_t>(p[3]) << 24 | p[0] << 16 | p[1] << 8 | p[2];
                std::uint32_t& d = want[static_cast<std::size_t>(y) * 128 + x];
                d = expected(s, d, c.fade, c.add, c.targetOrder);
            }
        const SpriteRaster::Target target{
            reinterpret_cast<std::uint8_t*>(px.data()), 128 * 4, c.clipX0, c.clipY0, c.clipX1, c.clipY1};
        blendPicture(target, {src.data(), c.w * 4, c.w, c.h, c.targetOrder}, c.x, c.y, c.fade, c.add);
        for (std::size_t i = 0; i < px.size(); ++i)
            ASSERT_EQ(px[i], want[i]) << "pixel " << i % 128 << "," << i / 128;
    }
}

// The headless surface draws pictures from their pixels itself, in a mask's layer too; an object
// drawn on its own goes through the software renderer's copies. Both give the same pixels: at its
// size, faded, added, tinted, scaled, scaled and faded, added; on a first frame and from the copies
// kept after.
TEST(PictureBlend, PicturesOnTheSurfaceMatchTheSoftwareRenderersCopies) {
    for (const bool masked : {false, true}) {
        SCOPED_TRACE(masked ? "in a mask's layer" : "on the surface");
        Stage stage;
        auto card = Group::create();
        auto groundPixels = noise(400, 300, 3);
        for (std::size_t i = 3; i < groundPixels.size(); i += 4) groundPixels[i] = 255;
        auto ground = Image::fromBitmap(std::make_shared<Bitmap>(400, 300, groundPixels), 200, 150);
        ground->setPosition(100, 75);  // the card's bounds: every picture lies on it
        card->insert(ground);
        struct Placed {
            double x, y, scale, alpha;
            BlendMode mode;
            bool tinted;
        };
        const Placed placed[] = {
            {15, 15, 1, 1, BlendMode::Normal, false},    {45, 15, 1, 0.6, BlendMode::Normal, false},
            {75, 15, 1, 1, BlendMode::Add, false},       {105, 15, 1, 0.3, BlendMode::Add, false},
            {135, 15, 1, 1, BlendMode::Normal, true},    {25, 60, 1.5, 1, BlendMode::Normal, false},
            {70, 60, 0.5, 0.7, BlendMode::Normal, true}, {120, 60, 1.5, 0.8, BlendMode::Add, false},
        };
        unsigned seed = 20;
        for (const Placed& p : placed) {
            // 38 x 24 pixels: at scale 2 half as many content units keep its size.
            auto bitmap = std::make_shared<Bitmap>(38, 24, noise(38, 24, seed++));
            auto image = Image::fromBitmap(bitmap, 19 * p.scale, 12 * p.scale);
            image->setPosition(p.x, p.y);
            image->setAlpha(p.alpha);
            image->setBlendMode(p.mode);
            if (p.tinted) image->setFillColor(200, 120, 255);
            card->insert(image);
        }
        // Masked, the card lies on an opaque backdrop of its size, so that its layer is blended over
        // the same pixels on the screen as when drawn on its own.
        auto shown = card;
        if (masked) {
            // Over the whole card, fading out towards its left edge.
            auto mask = std::make_shared<Bitmap>(200, 150);
            for (int y = 0; y < 150; ++y)
                for (int x = 0; x < 200; ++x) {
                    const auto v = static_cast<std::uint8_t>(std::min(255, 60 + x * 8));
                    mask->setPixel(x, y, {v, v, v, 255});
                }
            card->setMask(mask);
            card->setMaskPosition(100, 75);
            auto backdropPixels = noise(400, 300, 4);
            for (std::size_t i = 3; i < backdropPixels.size(); i += 4) backdropPixels[i] = 255;
            auto backdrop = Image::fromBitmap(std::make_shared<Bitmap>(400, 300, backdropPixels), 200, 150);
            backdrop->setPosition(100, 75);
            shown = Group::create();
            shown->insert(backdrop);
            shown->insert(card);
        }
        shown->setPosition(20, 30);
        stage.root()->insert(shown);
        // The card's pixels on the screen, read as an object drawn alone comes back: unpremultiplied
        // (SDL's sums leave alpha a little under 255 over the opaque ground).
        auto onScreen = [&](const Bitmap& screen) {
            auto part = std::make_shared<Bitmap>(400, 300);
            for (int y = 0; y < 300; ++y)
                for (int x = 0; x < 400; ++x) {
                    Rgba p = screen.pixel(40 + x, 60 + y);
                    if (p.a != 0 && p.a != 255)
                        for (std::uint8_t* c : {&p.r, &p.g, &p.b})
                            *c = static_cast<std::uint8_t>(std::min(255u, (*c * 255u + p.a / 2u) / p.a));
                    part->setPixel(x, y, p);
                }
            return part;
        };
        {
            // A first frame: the scaled and tinted pictures are scaled and blended here as they are
            // drawn, and by SDL's scaled copy when the object is drawn on its own in the same frame.
            auto first = platform::Renderer::createSoftware(640, 960);
            first->draw(stage);
            auto screen = first->readContent(stage);
            auto alone = first->renderObject(stage, *shown);
            ASSERT_TRUE(alone && screen);
            EXPECT_EQ(firstDifference(*onScreen(*screen), *alone), "") << "first frame";
        }
        auto renderer = platform::Renderer::createSoftware(640, 960);
        renderer->draw(stage);  // the scaled pictures are seen once
        // Off the stage the next frame keeps nothing for them; drawn on its own, SDL scales them onto
        // textures and copies those.
        shown->removeSelf();
        renderer->draw(stage);
        auto alone = renderer->renderObject(stage, *shown);
        stage.root()->insert(shown);
        renderer->draw(stage);  // now their scaled copies are kept as pixels and blended here
        auto screen = renderer->readContent(stage);
        ASSERT_TRUE(alone && screen);
        ASSERT_EQ(alone->width(), 400);
        ASSERT_EQ(alone->height(), 300);
        EXPECT_EQ(firstDifference(*onScreen(*screen), *alone), "") << "kept copies";
    }
}

// SDL cuts a scaled copy that its clip rectangle cuts with other steps than the whole copy's, so a
// scaled copy not wholly inside the clip is left to it: nothing drawn, false.
TEST(PictureBlend, AScaledCopyCutByTheClipIsNotDrawn) {
    const std::vector<std::uint8_t> src = noise(20, 10, 5);
    std::vector<std::uint32_t> px(64 * 64, 0xFF102030u);
    const std::vector<std::uint32_t> before = px;
    const SpriteRaster::Target target{reinterpret_cast<std::uint8_t*>(px.data()), 64 * 4, 8, 8, 56, 56};
    const BlendedPicture picture{src.data(), 20 * 4, 20, 10, true};
    EXPECT_FALSE(blendScaledPicture(target, picture, 30, 15, 30, 20, {255, 255, 255, 255}, 255, false));
    EXPECT_FALSE(blendScaledPicture(target, picture, 30, 15, 4, 20, {255, 255, 255, 255}, 255, false));
    EXPECT_EQ(px, before);
    EXPECT_TRUE(blendScaledPicture(target, picture, 30, 15, 10, 20, {255, 255, 255, 255}, 255, false));
    EXPECT_NE(px, before);
}

// Scaled across an edge or a corner of the surface, a picture is blended on its first frame from a
// copy scaled for that draw, as SDL's copy through a surface of its own gives it, without a texture
// of its bitmap. Across the top or left edge the kept copy after gives the same pixels; across the
// right or bottom edge, where the picture starts on the surface, the kept copy is blended as SDL
// copies a kept scaled texture.
TEST(PictureBlend, APictureScaledAcrossTheCornerIsTheSameFromItsFirstFrame) {
    struct Case {
        const char* where;
        double x, y;  // the picture's centre on the 320 x 480 stage
        bool sameAfter;
    };
    const Case cases[] = {
        {"top left corner", 4, 3, true},    {"left edge", 4, 240, true},
        {"top right corner", 316, 3, true}, {"right edge", 316, 240, false},
        {"bottom edge", 160, 477, false},   {"bottom right corner", 316, 477, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        Stage stage;
        auto image =
            Image::fromBitmap(std::make_shared<Bitmap>(38, 24, noise(38, 24, 9)), 19 * 1.5, 12 * 1.5);
        image->setPosition(c.x, c.y);  // a quarter or half of it lies off the surface
        stage.root()->insert(image);
        auto first = platform::Renderer::createSoftware(640, 960);
        first->draw(stage);
        EXPECT_EQ(first->textureMemory(), 0u) << "no texture of the bitmap";
        auto once = first->readContent(stage);
        auto renderer = platform::Renderer::createSoftware(640, 960);
        for (int frame = 0; frame < 3; ++frame) renderer->draw(stage);
        auto kept = renderer->readContent(stage);
        ASSERT_TRUE(once && kept);
        if (c.sameAfter) {
            EXPECT_EQ(firstDifference(*once, *kept), "");
        }
        bool drawn = false;  // somewhere in the part of it on the surface
        for (int y = std::max(0, static_cast<int>(c.y * 2) - 8);
             y < std::min(960, static_cast<int>(c.y * 2) + 8); ++y)
            for (int x = std::max(0, static_cast<int>(c.x * 2) - 8);
                 x < std::min(640, static_cast<int>(c.x * 2) + 8); ++x)
                drawn = drawn || once->pixel(x, y).a != 0;
        EXPECT_TRUE(drawn) << "the picture is drawn";
    }
}
