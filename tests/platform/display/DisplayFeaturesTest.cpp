// Masks, clips, gradients, tints, blend modes, outlines and capture, checked in the pixels.

#include <gtest/gtest.h>

#include "platform/Animatable.hpp"
#include "platform/Log.hpp"
#include "platform/Renderer.hpp"
#include "platform/display/Circle.hpp"
#include "platform/display/Group.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Line.hpp"
#include "platform/display/Rect.hpp"
#include "platform/display/Stage.hpp"
#include "platform/support/TestRuntime.hpp"

using namespace platform::display;
using platform::Renderer;
using Rgba = Bitmap::Rgba;

namespace {

// Fills every pixel with one colour, alpha included. A picture of a single colour looks the same
// however it is scaled, so a wrong pixel in a test comes from placing, masking or blending and not
// from sampling.
std::shared_ptr<Bitmap> filled(int w, int h, Rgba c) {
    auto b = std::make_shared<Bitmap>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b->setPixel(x, y, c);
    return b;
}

// Takes the top left corner and size in the parent's units. Rect::create turns these into a
// centre, so a rectangle meant to sit about its group's origin is given as -50, -50, 100, 100.
std::shared_ptr<Rect> coloured(double left, double top, double w, double h, Color c) {
    auto rect = Rect::create(left, top, w, h);
    rect->setFillColor(c);
    return rect;
}

// Compares channel by channel, alpha too, with the tolerance inclusive. The default of 3 leaves
// room for rounding in blends and premultiplied alpha; a caller passes more where the expected
// value is itself approximate. The channels widen to int before the subtraction, so a negative
// difference does not wrap around.
bool near(Rgba a, Rgba b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

// Writes a pixel as decimal numbers for failure messages; streamed directly, the eight-bit
// channels would come out as characters.
std::string str(Rgba c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a);
}

// Makes a new renderer for each call, so nothing held from an earlier drawing can hide a change
// made to the stage since. At the default 320 x 480 one unit is one pixel, which lets tests use
// the same numbers for pixel() and hitTest().
std::shared_ptr<Bitmap> drawn(const Stage& stage, int w = 320, int h = 480) {
    auto renderer = Renderer::createSoftware(w, h);
    renderer->draw(stage);
    return renderer->readContent(stage);
}

// A 40 x 40 mask: white on its left half, black on its right.
std::shared_ptr<Bitmap> halfMask() {
    auto mask = filled(40, 40, {0, 0, 0, 255});
    // Columns 0 to 19 become white. Centred on an object at x = 100, the mask spans 80 to 120 and
    // its white part ends at 100.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 20; ++x) mask->setPixel(x, y, {255, 255, 255, 255});
    return mask;
}

// For the tests that write files or use the runtime's own stage; the others build a Stage of their
// own and need no runtime.
class DisplayFeaturesTest : public test::RuntimeFixture {};

}  // namespace

// The image covers 50 to 150 both ways and the mask 80 to 120 about the same centre, with its
// white part at x 80 to 100. Drawing and hit testing are checked at the same points, because both
// must apply the mask's place, scale and turn alike.
TEST(DisplayFeatures, AnImageMaskShowsAndHitsOnlyWhereItIsWhite) {
    Stage stage;
    auto image = Image::fromBitmap(filled(100, 100, {255, 0, 0, 255}), 100, 100);
    image->setPosition(100, 100);
    image->setMask(halfMask());
    stage.root()->insert(image);
    auto out = drawn(stage);
    EXPECT_TRUE(near(out->pixel(90, 100), {255, 0, 0, 255})) << str(out->pixel(90, 100));
    EXPECT_TRUE(near(out->pixel(110, 100), {0, 0, 0, 255}));  // black part of the mask
    EXPECT_TRUE(near(out->pixel(90, 125), {0, 0, 0, 255}));   // outside the mask
    EXPECT_EQ(stage.hitTest(90, 100).size(), 1u);
    EXPECT_TRUE(stage.hitTest(110, 100).empty());
    EXPECT_TRUE(stage.hitTest(90, 125).empty());

    // Moved, scaled and turned through its properties, as tweens do.
    EXPECT_TRUE(image->setProperty("maskX", 20));
    // The mask is now centred on x = 120 and spans 100 to 140, its white half being 100 to 120;
    // doubled in height it reaches from y = 60 to 140. That is why (110, 135) shows while (90,
    // 100) no longer does.
    EXPECT_TRUE(image->setProperty("maskScaleY", 2));
    EXPECT_EQ(image->property("maskX"), 20);
    out = drawn(stage);
    EXPECT_TRUE(near(out->pixel(110, 100), {255, 0, 0, 255}));
    EXPECT_TRUE(near(out->pixel(110, 135), {255, 0, 0, 255}));  // twice as tall now
    EXPECT_TRUE(near(out->pixel(90, 100), {0, 0, 0, 255}));     // left of the moved mask
    EXPECT_EQ(stage.hitTest(110, 135).size(), 1u);
    image->setProperty("maskRotation", 180);  // the white half now on the right of the mask's centre
    out = drawn(stage);
    EXPECT_TRUE(near(out->pixel(130, 100), {255, 0, 0, 255}));
    EXPECT_TRUE(near(out->pixel(110, 100), {0, 0, 0, 255}));

    // The mask properties exist only while there is a mask. Without one, reading gives nothing and
    // setting returns false, so a caller can tell that the value went nowhere.
    image->setMask(nullptr);
    EXPECT_FALSE(image->property("maskX"));
    EXPECT_FALSE(image->setProperty("maskX", 1));
    out = drawn(stage);
    EXPECT_TRUE(near(out->pixel(110, 100), {255, 0, 0, 255}));
}

// Nested masks must intersect, each under its own group's transform. At scale 2 the outer mask
// covers x 100 to 220, the inner one 120 to 200, and the inner white half 120 to 160. So x = 140
// passes both, 180 only the outer one and 230 neither.
TEST(DisplayFeatures, AMaskedGroupClipsWhatItHoldsAndLetsColoursThrough) {
    Stage stage;
    stage.root()->insert(coloured(0, 0, 320, 480, Color::rgba(0, 0, 255)));
    auto group = Group::create();
    group->setPosition(160, 240);
    group->setScale(2, 2);  // the mask scales with the group
    auto half = coloured(-50, -50, 100, 100, Color::rgba(0, 255, 0, 128));
    group->insert(half);
    auto inner = Group::create();
    inner->setMask(halfMask());
    inner->insert(coloured(-50, -50, 100, 100, Color::rgba(255, 255, 0)));
    group->insert(inner);
    group->setMask(filled(60, 60, {255, 255, 255, 255}));
    stage.root()->insert(group);
    auto out = drawn(stage);
    EXPECT_TRUE(near(out->pixel(160 - 20, 240), {255, 255, 0, 255}));  // both masks show it
    // Here the inner mask is black, so the translucent green of the outer group shows over the
    // blue ground: 255 * 128 / 255 = 128 of green and about 127 of blue left.
    EXPECT_TRUE(near(out->pixel(160 + 20, 240), {0, 127, 127, 255}, 4)) << str(out->pixel(180, 240));
    EXPECT_TRUE(near(out->pixel(160 + 70, 240), {0, 0, 255, 255}));  // outside the group's mask
    // Hits follow every mask on the way.
    auto hits = stage.hitTest(160 - 20, 240);
    ASSERT_FALSE(hits.empty());
    // Hits come topmost first, so the front one is the yellow rectangle inside the inner group,
    // although the green one is hit at this point as well.
    EXPECT_EQ(hits.front()->parent(), inner);
    hits = stage.hitTest(160 + 20, 240);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front(), half);
    EXPECT_EQ(stage.hitTest(160 + 70, 240).size(), 1u);  // only the background
}

TEST(DisplayFeatures, AClipRectangleLimitsDrawingAndHits) {
    Stage stage;
    auto list = Group::create();
    list->setPosition(100, 100);
    // The clip is in the group's own coordinates, so at position (100, 100) it lets through x 100
    // to 150 and y 100 to 120. The row reaches past it on all four sides.
    list->setClip(Bounds::of(0, 0, 50, 20));
    auto row = coloured(-20, -20, 200, 100, Color::rgba(255, 0, 255));
    list->insert(row);
    stage.root()->insert(list);
    auto out = drawn(stage);
    EXPECT_TRUE(near(out->pixel(110, 110), {255, 0, 255, 255}));
    EXPECT_TRUE(near(out->pixel(160, 110), {0, 0, 0, 255}));
    EXPECT_TRUE(near(out->pixel(90, 110), {0, 0, 0, 255}));
    // The row and the group that holds it both count as hits; outside the clip neither does.
    EXPECT_EQ(stage.hitTest(110, 110).size(), 2u);
    EXPECT_TRUE(stage.hitTest(160, 110).empty());
    // Off the screen entirely: nothing drawn and nothing broken.
    list->setPosition(-500, -500);
    out = drawn(stage);
    EXPECT_TRUE(near(out->pixel(110, 110), {0, 0, 0, 255}));
}

// Samples lie one pixel in from the edges, where a little of the other colour is already mixed in:
// at pixel 1 of 100 the centre is at 1.5%, about 4 of 255. Hence 253 and 2 with a tolerance of 5,
// not pure red and blue.
TEST(DisplayFeatures, GradientsRunFromTheFirstColourToTheSecondInTheirDirection) {
    const Color red = Color::rgba(255, 0, 0), blue = Color::rgba(0, 0, 255);
    struct Case {
        GradientDirection direction;
        int fromX, fromY, toX, toY;  // pixels near the first and the second colour's edges
    };
    const Case cases[] = {{GradientDirection::Down, 50, 1, 50, 98},
                          {GradientDirection::Up, 50, 98, 50, 1},
                          {GradientDirection::Right, 1, 50, 98, 50},
                          {GradientDirection::Left, 98, 50, 1, 50}};
    for (const auto& c : cases) {
        Stage stage;
        auto rect = Rect::create(0, 0, 100, 100);
        rect->setFillGradient({red, blue, c.direction});
        stage.root()->insert(rect);
        auto out = drawn(stage);
        EXPECT_TRUE(near(out->pixel(c.fromX, c.fromY), {253, 0, 2, 255}, 5))
            << str(out->pixel(c.fromX, c.fromY));
        EXPECT_TRUE(near(out->pixel(c.toX, c.toY), {2, 0, 253, 255}, 5)) << str(out->pixel(c.toX, c.toY));
        EXPECT_TRUE(near(out->pixel(50, 50), {127, 0, 127, 255}, 5)) << str(out->pixel(50, 50));
    }
    EXPECT_EQ(gradientDirectionNamed("up"), GradientDirection::Up);
    EXPECT_FALSE(gradientDirectionNamed("sideways"));
    // A gradient to transparency over a circle; a colour replaces the gradient.
    Stage stage;
    stage.root()->insert(coloured(0, 0, 320, 480, Color::rgba(255, 255, 255)));
    auto disc = Circle::create(160, 240, 50);
    // Both ends are black and only the alpha falls. The disc runs from y = 190 to 290, so at 200
    // it is about 90% opaque and the white ground drops to about 27, while at 285 about 95% of the
    // white remains.
    disc->setFillGradient({Color::rgba(0, 0, 0, 255), Color::rgba(0, 0, 0, 0), GradientDirection::Down});
    stage.root()->insert(disc);
    auto out = drawn(stage);
    EXPECT_LT(out->pixel(160, 200).r, 60);
    EXPECT_GT(out->pixel(160, 285).r, 200);
    disc->setFillColor(0, 255, 0);
    EXPECT_FALSE(disc->fillGradient());
    EXPECT_TRUE(near(drawn(stage)->pixel(160, 285), {0, 255, 0, 255}));
}

TEST(DisplayFeatures, BlendModesCombineWithWhatLiesBelow) {
    // Over a grey of 100: colour (200, 50, 0) opaque, and half transparent; a picture whose clear
    // pixels are white must leave the ground alone in every mode.
    const int d = 100;
    // Works out one channel of the result from the source value s (0 to 255) and its alpha a (0 to
    // 1). For s = 200, a = 1 over 100: Normal gives 200, Add 255 after the clamp, Multiply 78 and
    // Screen 222. With a = 0 each formula comes down to the ground g, which is the rule the clear
    // white pixel tests.
    auto expect = [&](BlendMode mode, double s, double a) {
        s /= 255;
        const double g = d / 255.0;
        double out = 0;
        switch (mode) {
            case BlendMode::Normal:
                out = s * a + g * (1 - a);
                break;
            case BlendMode::Add:
                out = std::min(1.0, g + s * a);
                break;
            case BlendMode::Multiply:
                out = g * (1 - a + s * a);
                break;
            case BlendMode::Screen:
                out = g + s * a - g * s * a;
                break;
        }
        return static_cast<int>(std::lround(out * 255));
    };
    for (BlendMode mode : {BlendMode::Normal, BlendMode::Add, BlendMode::Multiply, BlendMode::Screen}) {
        Stage stage;
        stage.root()->insert(coloured(0, 0, 320, 480, Color::rgba(d, d, d)));
        auto solid = coloured(0, 0, 50, 50, Color::rgba(200, 50, 0));
        // An alpha of 127.5 is exactly half of 255, matching the 0.5 given to the expected values
        // below.
        auto faint = coloured(100, 0, 50, 50, Color::rgba(200, 50, 0, 127.5));
        auto picture = std::make_shared<Bitmap>(2, 1);
        picture->setPixel(0, 0, {200, 50, 0, 255});
        picture->setPixel(1, 0, {255, 255, 255, 0});
        // The two pixels are stretched over x 200 to 300, so their centres fall at 225 and 275.
        // The samples at 220 and 280 lie outside that stretch, where even interpolated scaling
        // gives one pixel's colour alone.
        auto image = Image::fromBitmap(picture, 100, 50);
        image->setPosition(250, 25);
        // The three objects do not overlap, so each one blends with the grey ground only.
        for (auto o : std::initializer_list<DisplayObjectRef>{solid, faint, image}) {
            o->setBlendMode(mode);
            stage.root()->insert(o);
        }
        auto out = drawn(stage);
        const std::string name = blendModeName(mode);
        const Rgba full{static_cast<std::uint8_t>(expect(mode, 200, 1)),
                        static_cast<std::uint8_t>(expect(mode, 50, 1)),
                        static_cast<std::uint8_t>(expect(mode, 0, 1)), 255};
        const Rgba half{static_cast<std::uint8_t>(expect(mode, 200, 0.5)),
                        static_cast<std::uint8_t>(expect(mode, 50, 0.5)),
                        static_cast<std::uint8_t>(expect(mode, 0, 0.5)), 255};
        EXPECT_TRUE(near(out->pixel(25, 25), full))
            << name << " " << str(out->pixel(25, 25)) << " " << str(full);
        EXPECT_TRUE(near(out->pixel(125, 25), half, 4)) << name << " " << str(out->pixel(125, 25));
        EXPECT_TRUE(near(out->pixel(220, 25), full)) << name << " " << str(out->pixel(220, 25));
        EXPECT_TRUE(near(out->pixel(280, 25), {d, d, d, 255})) << name << " " << str(out->pixel(280, 25));
        EXPECT_EQ(blendModeNamed(name), mode);
    }
    EXPECT_FALSE(blendModeNamed("overlay"));
    // A group's mode reaches its children; a tinted image multiplies its colours by the tint.
    Stage stage;
    stage.root()->insert(coloured(0, 0, 320, 480, Color::rgba(d, d, d)));
    auto group = Group::create();
    // The mode is set on the group and not on the image. The tint turns white into (100, 0, 50),
    // and adding that to the ground of 100 gives (200, 100, 150).
    group->setBlendMode(BlendMode::Add);
    auto tinted = Image::fromBitmap(filled(4, 4, {255, 255, 255, 255}), 40, 40);
    tinted->setPosition(20, 20);
    tinted->setFillColor(100, 0, 50);
    group->insert(tinted);
    stage.root()->insert(group);
    EXPECT_TRUE(near(drawn(stage)->pixel(20, 20), {200, 100, 150, 255}));
}

// The triangle is closed by appending its first point again. Pixel (97, 98) lies beyond the end of
// the top edge, so only a proper join there can colour it; two loose line ends would leave it
// black.
TEST(DisplayFeatures, ClosedLinesAndOutlinedCirclesDrawOnlyTheirStrokes) {
    Stage stage;
    auto triangle = Line::create(100, 100, 200, 100);
    triangle->append(150, 180);
    triangle->append(100, 100);
    triangle->setStrokeColor(255, 255, 0);
    triangle->setStrokeWidth(6);
    stage.root()->insert(triangle);
    auto ring = Circle::create(60, 300, 40);
    ring->setFillColor(0, 0, 0, 0);
    ring->setStrokeColor(0, 255, 255);
    // Half the stroke lies on each side of the radius of 40, so the ring covers distances 36 to 44
    // from its centre: 40 is coloured, 47 is not.
    ring->setStrokeWidth(8);
    stage.root()->insert(ring);
    auto out = drawn(stage);
    EXPECT_TRUE(near(out->pixel(150, 100), {255, 255, 0, 255}));
    EXPECT_TRUE(near(out->pixel(97, 98), {255, 255, 0, 255}));  // the closing corner is mitred
    EXPECT_TRUE(near(out->pixel(150, 130), {0, 0, 0, 255}));    // the inside is empty
    EXPECT_TRUE(near(out->pixel(100, 300), {0, 255, 255, 255}));
    EXPECT_TRUE(near(out->pixel(60, 300), {0, 0, 0, 255}));
    EXPECT_TRUE(near(out->pixel(60, 347), {0, 0, 0, 255}));  // the stroke is 8 wide about the edge
}

TEST_F(DisplayFeaturesTest, GroupsAndScreenRectanglesRenderToImageFiles) {
    auto& stage = rt().stage();
    stage.root()->insert(coloured(0, 0, 320, 480, Color::rgba(0, 0, 255)));
    auto card = Group::create();
    card->setPosition(100, 100);
    card->insert(coloured(0, 0, 40, 20, Color::rgba(255, 0, 0)));
    card->insert(coloured(40, 0, 20, 20, Color::rgba(0, 255, 0, 128)));
    stage.root()->insert(card);
    auto renderer = Renderer::createSoftware(640, 960);  // 2 pixels per unit

    // The picture is as large as the card's bounds at the renderer's scale: 60 x 20 units at 2
    // pixels each give 120 x 40. The blue ground is left out, so the translucent part keeps its
    // alpha of 128 and its full green.
    auto alone = renderer->renderObject(stage, *card);
    ASSERT_TRUE(alone);
    EXPECT_EQ(alone->width(), 120);
    EXPECT_EQ(alone->height(), 40);
    EXPECT_TRUE(near(alone->pixel(10, 10), {255, 0, 0, 255}));
    EXPECT_TRUE(near(alone->pixel(100, 20), {0, 255, 0, 128}));  // over nothing: its own alpha

    // This one takes everything within the rectangle, ground included. Pixel (110, 40) is unit
    // (145, 110), where green at alpha 128 lies over blue and the result is opaque.
    auto shot = renderer->captureBounds(stage, Bounds::of(90, 90, 150, 130));
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width(), 120);
    EXPECT_EQ(shot->height(), 80);
    EXPECT_TRUE(near(shot->pixel(5, 5), {0, 0, 255, 255}));
    EXPECT_TRUE(near(shot->pixel(40, 40), {255, 0, 0, 255}));
    EXPECT_TRUE(near(shot->pixel(110, 40), {0, 128, 127, 255}, 3)) << str(shot->pixel(110, 40));

    ASSERT_TRUE(renderer->saveObject(stage, *card, dataDir() / "card.png"));
    ASSERT_TRUE(renderer->saveBounds(stage, Bounds::of(90, 90, 150, 130), dataDir() / "shot.JPG"));
    auto png = Bitmap::readFile(dataDir() / "card.png");
    ASSERT_TRUE(png);
    EXPECT_TRUE(near(png->pixel(100, 20), {0, 255, 0, 128}));
    std::FILE* f = std::fopen((dataDir() / "shot.JPG").c_str(), "rb");
    ASSERT_TRUE(f);
    unsigned char magic[3] = {};
    EXPECT_EQ(std::fread(magic, 1, 3, f), 3u);
    std::fclose(f);
    EXPECT_EQ(magic[0], 0xFF);  // a JPEG, whatever the case of its name
    EXPECT_EQ(magic[1], 0xD8);
    auto jpeg = Bitmap::readFile(dataDir() / "shot.JPG");
    ASSERT_TRUE(jpeg);
    // JPEG is lossy, hence the wider tolerance.
    EXPECT_TRUE(near(jpeg->pixel(40, 40), {255, 0, 0, 255}, 12));
    EXPECT_FALSE(std::filesystem::exists(dataDir() / "card.png.tmp"));

    // Empty bounds, a group with no children and a folder that does not exist each make the call
    // fail by its return value, without throwing.
    EXPECT_FALSE(renderer->captureBounds(stage, Bounds{}));
    EXPECT_FALSE(renderer->saveObject(stage, *Group::create(), dataDir() / "empty.png"));
    EXPECT_FALSE(renderer->saveBounds(stage, Bounds::of(0, 0, 10, 10), dataDir() / "no" / "x.png"));
    // What was on the screen stays as it was drawn.
    renderer->draw(stage);
    auto content = renderer->readContent(stage);
    EXPECT_TRUE(near(content->pixel(210, 210), {255, 0, 0, 255}));
}

TEST_F(DisplayFeaturesTest, TextureMemoryCountsWhatTheRendererHolds) {
    auto renderer = Renderer::createSoftware(320, 480);
    EXPECT_EQ(renderer->textureMemory(), 0u);
    auto image = Image::fromBitmap(filled(10, 20, {1, 2, 3, 255}), 10, 20);
    rt().stage().root()->insert(image);
    renderer->draw(rt().stage());
    EXPECT_EQ(renderer->textureMemory(), 0u);  // drawn from its pixels: no texture made
    image->setBlendMode(BlendMode::Multiply);  // SDL's copy, of the premultiplied form
    renderer->draw(rt().stage());
    // One texture of 10 x 20 pixels at 4 bytes each is 800 bytes. It stays counted after the mode
    // goes back to Normal.
    EXPECT_EQ(renderer->textureMemory(), 800u);
    image->setBlendMode(BlendMode::Normal);
    // Drawn in a mask's layer it is drawn from its pixels too, so no texture of it is made: only the
    // layer and its upload, 64 x 64 each.
    image->setMask(filled(8, 8, {255, 255, 255, 255}));
    renderer->draw(rt().stage());
    EXPECT_EQ(renderer->textureMemory(), 800u + 2 * 64 * 64 * 4);
    image->removeSelf();
    // The stage and this variable both hold the image, so both must let go before it dies. Its
    // texture is then freed without another draw, while the mask's layer and upload stay until
    // release().
    image.reset();
    EXPECT_EQ(renderer->textureMemory(), 2 * 64 * 64 * 4u);
    renderer->release();
    EXPECT_EQ(renderer->textureMemory(), 0u);
}

TEST(DisplayFeatures, DisplayObjectsAreAnimatableByName) {
    auto rect = Rect::create(0, 0, 10, 10);
    // The value holds a handle to the base class, and width, which not every display object lets
    // itself be given, is still reached through it by name.
    platform::Value target(std::static_pointer_cast<DisplayObject>(rect));
    EXPECT_TRUE(platform::setNumericProperty(target, "x", 42));
    EXPECT_EQ(rect->x(), 42);
    EXPECT_EQ(platform::getNumericProperty(target, "width"), 10);
    EXPECT_FALSE(platform::setNumericProperty(target, "maskY", 3));  // no mask yet
    rect->setMask(halfMask());
    EXPECT_TRUE(platform::setNumericProperty(target, "maskY", 3));
    EXPECT_EQ(platform::getNumericProperty(target, "maskY"), 3);
    EXPECT_FALSE(platform::getNumericProperty(target, "colour"));
}

TEST_F(DisplayFeaturesTest, AnUnreadableMaskFileKeepsTheOldMask) {
    auto mask = filled(4, 4, {255, 255, 255, 255});
    ASSERT_TRUE(mask->savePng(dataDir() / "mask.png"));
    auto rect = Rect::create(0, 0, 10, 10);
    ASSERT_TRUE(rect->setMaskFile(dataDir() / "mask.png"));
    // The handle is compared afterwards, so the test proves that the very same mask is still in
    // place and not merely one that looks like it.
    auto kept = rect->mask();
    platform::log::Capture log;
    EXPECT_FALSE(rect->setMaskFile(dataDir() / "absent.png"));
    EXPECT_TRUE(log.contains("WARNING : Mask : load - cannot read the mask file"));
    EXPECT_EQ(rect->mask(), kept);
}
