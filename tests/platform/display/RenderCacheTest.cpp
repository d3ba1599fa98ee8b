// What the renderer keeps between frames (shape textures, masked results) and its batches of
// turned pictures: a frame drawn from them shows what a renderer drawing everything afresh shows.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Renderer.hpp"
#include "platform/display/Circle.hpp"
#include "platform/display/Group.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Rect.hpp"
#include "platform/display/RoundedRect.hpp"
#include "platform/display/Stage.hpp"

using namespace platform::display;
using platform::Renderer;
using Rgba = Bitmap::Rgba;

namespace {

std::shared_ptr<Bitmap> filled(int w, int h, Rgba c) {
    auto b = std::make_shared<Bitmap>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b->setPixel(x, y, c);
    return b;
}

// The first pixel where two pictures differ by more than `tolerance` in a channel, as text; empty
// when there is none.
std::string firstDifference(const Bitmap& a, const Bitmap& b, int tolerance = 0) {
    if (a.width() != b.width() || a.height() != b.height()) return "sizes differ";
    auto near = [tolerance](int p, int q) { return std::abs(p - q) <= tolerance; };
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const Rgba p = a.pixel(x, y), q = b.pixel(x, y);
            if (!near(p.r, q.r) || !near(p.g, q.g) || !near(p.b, q.b) || !near(p.a, q.a))
                return "(" + std::to_string(x) + ", " + std::to_string(y) + "): " + std::to_string(p.r) +
                       "," + std::to_string(p.g) + "," + std::to_string(p.b) + " against " +
                       std::to_string(q.r) + "," + std::to_string(q.g) + "," + std::to_string(q.b);
        }
    return {};
}

std::shared_ptr<Bitmap> freshFrame(const Stage& stage) {
    auto fresh = Renderer::createSoftware(640, 960);
    fresh->draw(stage);
    return fresh->readContent(stage);
}

}  // namespace

TEST(RenderCache, FramesFromKeptTexturesMatchFreshOnesAndFollowEveryChange) {
    Stage stage;
    auto sky = Rect::create(0, 0, 320, 480);
    sky->setFillGradient({Color::rgba(20, 24, 60), Color::rgba(60, 30, 80), GradientDirection::Down});
    stage.root()->insert(sky);
    auto panel = RoundedRect::create(20.25, 40.5, 200, 120, 14);
    panel->setFillColor(250, 246, 230);
    panel->setStrokeColor(90, 60, 40);
    panel->setStrokeWidth(3);
    stage.root()->insert(panel);
    auto dot = Circle::create(250, 300, 18);
    dot->setFillColor(230, 80, 90);
    stage.root()->insert(dot);
    auto pane = Rect::create(30, 200, 100, 60);
    pane->setFillColor(40, 200, 90);
    stage.root()->insert(pane);
    // A picture of two colours under a mask that shows its left half only.
    auto picture = std::make_shared<Bitmap>(40, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            picture->setPixel(x, y, y < 20 ? Rgba{255, 255, 255, 255} : Rgba{40, 90, 250, 255});
    auto masked = Image::fromBitmap(picture, 40, 40);
    masked->setPosition(160, 400);
    auto mask = std::make_shared<Bitmap>(40, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            mask->setPixel(x, y, x < 20 ? Rgba{255, 255, 255, 255} : Rgba{0, 0, 0, 255});
    masked->setMask(mask);
    stage.root()->insert(masked);

    // A picture of four opaque colours drawn larger than it is.
    auto quarters = std::make_shared<Bitmap>(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            quarters->setPixel(x, y,
                               {static_cast<std::uint8_t>(x < 2 ? 250 : 20),
                                static_cast<std::uint8_t>(y < 2 ? 200 : 40), 90, 255});
    auto scaled = Image::fromBitmap(quarters, 30, 18);
    scaled->setPosition(270, 100);
    stage.root()->insert(scaled);

    // A picture of soft edges drawn at its own size in pixels (40 pixels at scale 2).
    auto soft = std::make_shared<Bitmap>(40, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            soft->setPixel(x, y,
                           {200, static_cast<std::uint8_t>(5 * y), 60, static_cast<std::uint8_t>(6 * x)});
    auto same = Image::fromBitmap(soft, 20, 20);
    same->setPosition(100, 330);
    stage.root()->insert(same);

    auto kept = Renderer::createSoftware(640, 960);
    struct Step {
        std::string name;
        std::function<void()> change;
        // A tinted picture made once is blended by SDL's same-size blender, which rounds a unit
        // apart from the tinting one at soft edges.
        int tolerance = 0;
    };
    const std::vector<Step> steps = {
        {"unchanged", [] {}},
        {"gradient colours",
         [&] {
             sky->setFillGradient({Color::rgba(200, 24, 60), Color::rgba(0, 90, 80)});
         }},
        {"circle moved by half a unit", [&] { dot->setX(250.5); }},
        {"panel fill and size",
         [&] {
             panel->setFillColor(10, 20, 30);
             panel->setSize(180, 100);
         }},
        {"opaque rectangle colour", [&] { pane->setFillColor(200, 30, 30); }},
        {"masked picture tinted", [&] { masked->setFillColor(255, 0, 0); }},
        {"masked picture turned with its mask", [&] { masked->setRotation(90); }},
        {"mask moved", [&] { masked->setMaskPosition(6, 0); }},
        {"panel made translucent", [&] { panel->setAlpha(0.5); }},
        {"scaled picture resized and tinted",
         [&] {
             scaled->setSize(44, 20);
             scaled->setFillColor(128, 255, 255);
         }},
        {"picture at its own size tinted", [&] { same->setFillColor(90, 200, 255); }, 1},
        {"tinted picture made translucent", [&] { same->setAlpha(0.6); }, 1},
    };
    for (const auto& [name, change, tolerance] : steps) {
        change();
        // Three frames: the first sees a shape, the second keeps its texture, the third uses it.
        for (int frame = 0; frame < 3; ++frame) {
            kept->draw(stage);
            auto ours = kept->readContent(stage);
            auto fresh = freshFrame(stage);
            ASSERT_TRUE(ours && fresh);
            EXPECT_EQ(firstDifference(*ours, *fresh, tolerance), "") << name << ", frame " << frame;
        }
    }
    EXPECT_GT(kept->textureMemory(), 0u);
}

TEST(RenderCache, ABatchOfTurnedPicturesDrawsEachInPlaceAndInOrder) {
    Stage stage;
    auto white = filled(4, 4, {255, 255, 255, 255});
    // Twenty turned pictures of one bitmap on one spot: the last one drawn shows.
    std::vector<std::shared_ptr<Image>> stack;
    for (int i = 0; i < 20; ++i) {
        auto image = Image::fromBitmap(white, 10, 10);
        image->setPosition(50, 50);
        image->setRotation(30);
        image->setFillColor(i * 10, 100, 255 - i * 10);
        stage.root()->insert(image);
        stack.push_back(image);
    }
    // Twenty additive ones on another: their colours add up.
    for (int i = 0; i < 20; ++i) {
        auto image = Image::fromBitmap(white, 10, 10);
        image->setPosition(150, 50);
        image->setRotation(45);
        image->setFillColor(10, 5, 1);
        image->setBlendMode(BlendMode::Add);
        stage.root()->insert(image);
    }
    auto renderer = Renderer::createSoftware(320, 480);
    renderer->draw(stage);
    auto out = renderer->readContent(stage);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->pixel(50, 50), (Rgba{190, 100, 65, 255}));
    EXPECT_EQ(out->pixel(150, 50), (Rgba{200, 100, 20, 255}));
    // Turned by 30 degrees its top corner stands above the unturned edge, its old corner is bare.
    EXPECT_EQ(out->pixel(48, 44), (Rgba{190, 100, 65, 255}));
    EXPECT_EQ(out->pixel(44, 44), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(out->pixel(80, 50), (Rgba{0, 0, 0, 255}));
    // Half transparent: the last one blends over the ones below.
    stack.back()->setAlpha(0.5);
    renderer->draw(stage);
    out = renderer->readContent(stage);
    const Rgba mixed = out->pixel(50, 50);
    EXPECT_NEAR(mixed.r, (190 + 180) / 2, 2);
    EXPECT_NEAR(mixed.b, (65 + 75) / 2, 2);
}

// SDL's rasteriser now and then gives a pixel on an edge two triangles share to both: drawn one
// triangle at a time, a translucent shape showed a darker dot there, and only until its texture was
// kept.
TEST(RenderCache, ATranslucentShapeBlendsOnceEverywhereFromItsFirstFrame) {
    Stage stage;
    auto ground = Rect::create(0, 0, 320, 480);
    ground->setFillColor(110, 190, 90);
    stage.root()->insert(ground);
    std::vector<std::shared_ptr<Circle>> shadows;
    for (int i = 0; i < 24; ++i) {
        auto shadow =
            Circle::create(30 + (i % 6) * 50 + i * 0.13, 40 + (i / 6) * 60 + i * 0.29, 17 + i * 0.3);
        shadow->setFillColor(Color::rgba(0, 0, 0, 64));
        stage.root()->insert(shadow);
        shadows.push_back(shadow);
    }
    auto renderer = Renderer::createSoftware(640, 960);
    for (int frame = 0; frame < 3; ++frame) {
        renderer->draw(stage);
        auto out = renderer->readContent(stage);
        ASSERT_TRUE(out);
        const Rgba bare = out->pixel(630, 950), shaded = out->pixel(60, 80);
        ASSERT_NE(bare, shaded);
        for (int y = 0; y < 960; ++y)
            for (int x = 0; x < 640; ++x) {
                const Rgba p = out->pixel(x, y);
                ASSERT_TRUE(p == bare || p == shaded) << x << "," << y << " frame " << frame;
            }
    }
}

// An object drawn on its own (a picture to share) draws on a texture of its own: its batch of turned
// pictures and its translucent panes go there, not onto the screen's pixels.
TEST(RenderCache, AnObjectDrawnOnItsOwnKeepsItsBatchesOffTheScreen) {
    Stage stage;
    auto square = filled(4, 4, {255, 255, 255, 255});
    auto card = Group::create();
    card->setPosition(100, 100);
    for (int i = 0; i < 20; ++i) {
        auto image = Image::fromBitmap(square, 10, 10);
        image->setPosition(10 + i, 10);
        image->setRotation(30);
        card->insert(image);
    }
    auto pane = Rect::create(0, 30, 40, 10);
    pane->setFillColor(Color::rgba(0, 0, 255, 128));
    card->insert(pane);
    stage.root()->insert(card);
    auto renderer = Renderer::createSoftware(640, 960);
    renderer->draw(stage);
    const auto before = renderer->readContent(stage);
    card->setPosition(200, 300);  // elsewhere than the picture's own corner
    auto alone = renderer->renderObject(stage, *card);
    ASSERT_TRUE(alone && before);
    EXPECT_EQ(firstDifference(*renderer->readContent(stage), *before), "");
    int white = 0, blue = 0;
    for (int y = 0; y < alone->height(); ++y)
        for (int x = 0; x < alone->width(); ++x) {
            const Rgba p = alone->pixel(x, y);
            white += p == Rgba{255, 255, 255, 255};
            blue += p.r == 0 && p.b > 0 && p.a > 0 && p.a < 255;  // over nothing: its own alpha
        }
    EXPECT_GT(white, 400);
    EXPECT_GT(blue, 400);
}
