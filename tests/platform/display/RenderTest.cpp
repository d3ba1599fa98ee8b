/*
 * Checks drawing at two levels: the calls a stage makes on a canvas, and the pixels a software
 * renderer leaves. For the first, a canvas that only records takes the place of the renderer, so
 * order, colour and alpha can be read exactly. For the second, a test fills a Stage, draws it and
 * takes the picture back with readContent, which holds the content without the bars around it; a
 * position there is the stage position times the scale. Colours are mostly compared with a
 * tolerance. Tests that need files or the runtime's own stage use the fixture.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/Log.hpp"
#include "platform/Renderer.hpp"
#include "platform/display/Circle.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Line.hpp"
#include "platform/display/Rect.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/Text.hpp"
#include "platform/support/TestRuntime.hpp"

using namespace platform::display;
using platform::Renderer;
using Rgba = Bitmap::Rgba;

namespace {

// Records what objects hand to the canvas, in order.
struct RecordingCanvas : Canvas {
    // The state's alpha is kept apart from the colour, so a test can see how alphas combine down
    // the tree while the colour stays as it was set.
    struct Call {
        std::string kind;
        Color color;
        double alpha;
    };
    // Grows with each draw; a test that draws twice clears it in between.
    std::vector<Call> calls;
    double pixelScale() const override { return 1; }
    void fillTriangles(const DrawState& s, std::span<const Point>, const Color& c) override {
        calls.push_back({"triangles", c, s.alpha});
    }
    void fillShadedTriangles(const DrawState& s, std::span<const Point>, std::span<const Color> c) override {
        // Only the first corner's colour is kept, or a default one when there are none.
        calls.push_back({"shaded", c.empty() ? Color{} : c[0], s.alpha});
    }
    void drawBitmap(const DrawState& s, const Bitmap&, const Bounds&, const Bounds&,
                    const Color& c) override {
        calls.push_back({"bitmap", c, s.alpha});
    }
    // Masks and clips are accepted but leave no entry, so the number of calls is the number of
    // things drawn.
    bool pushMask(const DrawState&, const Bitmap&, const Matrix&) override { return true; }
    void popMask() override {}
    bool pushClip(const DrawState&, const Bounds&) override { return true; }
    void popClip() override {}
};

// Takes the top-left corner, yet a turn goes about the middle: 60 x 20 at (100, 100) turns about
// (130, 110).
std::shared_ptr<Rect> coloured(double left, double top, double w, double h, double r, double g, double b) {
    auto rect = Rect::create(left, top, w, h);
    rect->setFillColor(r, g, b);
    return rect;
}

// Each channel has to be within the tolerance by itself, alpha included. Callers allow more than
// the default 2 for text and for sheared pictures.
bool near(Rgba a, Rgba b, int tolerance = 2) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

class RenderTest : public test::RuntimeFixture {};

}  // namespace

TEST(Render, DrawOrderFollowsZOrderAndSkipsHiddenObjects) {
    Stage stage;
    auto red = coloured(0, 0, 10, 10, 255, 0, 0);
    auto green = coloured(0, 0, 10, 10, 0, 255, 0);
    auto hidden = coloured(0, 0, 10, 10, 0, 0, 255);
    hidden->setVisible(false);
    auto group = Group::create();
    group->setAlpha(0.5);
    group->insert(green);
    green->setAlpha(0.5);
    stage.root()->insert(red);
    stage.root()->insert(group);
    stage.root()->insert(hidden);
    RecordingCanvas canvas;
    stage.draw(canvas);
    // Three rectangles are on the stage but two calls arrive: the hidden one, though inserted
    // last, hands nothing over.
    ASSERT_EQ(canvas.calls.size(), 2u);
    EXPECT_EQ(canvas.calls[0].color, Color::rgba(255, 0, 0));
    EXPECT_EQ(canvas.calls[1].color, Color::rgba(0, 255, 0));
    EXPECT_DOUBLE_EQ(canvas.calls[1].alpha, 0.25);  // alphas multiply down the tree
    // Moves red behind no one: it passes both the group and the hidden rectangle, so its call
    // becomes the last.
    red->toFront();
    canvas.calls.clear();
    stage.draw(canvas);
    EXPECT_EQ(canvas.calls.back().color, Color::rgba(255, 0, 0));
}

TEST(Render, ContentIsLetterboxedAndCentredInTheOutput) {
    Stage stage;
    stage.root()->insert(coloured(0, 0, 320, 480, 0, 0, 255));
    stage.root()->insert(coloured(0, 0, 32, 48, 255, 0, 0));  // the content's top-left tenth
    // Twice as wide as the content's shape: 640 x 480 pixels, scale 1, bars of 160 left and right.
    auto wide = Renderer::createSoftware(640, 480);
    ASSERT_TRUE(wide);
    wide->draw(stage);
    auto all = wide->readContent(stage);
    ASSERT_TRUE(all);
    // 320 wide although the output has 640: the bars are not part of what is read, and (0, 0) is
    // the content's own corner.
    EXPECT_EQ(all->width(), 320);
    EXPECT_EQ(all->height(), 480);
    EXPECT_TRUE(near(all->pixel(10, 10), {255, 0, 0, 255}));
    EXPECT_TRUE(near(all->pixel(100, 100), {0, 0, 255, 255}));

    // Taller than the content's shape: 480 x 960 pixels, scale 1.5, bars of 120 above and below.
    auto tall = Renderer::createSoftware(480, 960);
    ASSERT_TRUE(tall);
    tall->draw(stage);
    auto content = tall->readContent(stage);
    ASSERT_TRUE(content);
    // The smaller of 480 / 320 = 1.5 and 960 / 480 = 2 is the scale, so the content is 480 x 720
    // and the red tenth 48 x 72. Pixel (40, 60) lies inside that, (50, 80) just beyond it.
    EXPECT_EQ(content->width(), 480);
    EXPECT_EQ(content->height(), 720);
    EXPECT_TRUE(near(content->pixel(40, 60), {255, 0, 0, 255}));
    EXPECT_TRUE(near(content->pixel(50, 80), {0, 0, 255, 255}));
    // The letterbox itself: outside the content the output stays black.
    Stage probe;
    // The bar's 120 pixels are 80 units at scale 1.5, so the marker reaches from y = -80 down to
    // 0, where the content starts.
    auto marker = coloured(0, -120 / 1.5, 320, 120 / 1.5, 0, 255, 0);  // in the bar above the content
    probe.root()->insert(marker);
    tall->draw(probe);
    auto inside = tall->readContent(probe);
    ASSERT_TRUE(inside);
    EXPECT_TRUE(near(inside->pixel(240, 10), {0, 0, 0, 255}));
}

TEST(Render, ShapesImagesAndTextsReachThePixels) {
    Stage stage;
    auto turned = coloured(100, 100, 60, 20, 255, 255, 0);
    turned->setRotation(90);  // now 20 wide and 60 tall about (130, 110)
    stage.root()->insert(turned);
    auto ring = Circle::create(40, 40, 20);
    // The fill has alpha 0, so only the stroke can colour anything. Pixel (40, 21) lies about 19
    // units above the centre, within half the stroke's width of the radius 20.
    ring->setFillColor(0, 0, 0, 0);
    ring->setStrokeColor(0, 255, 0);
    ring->setStrokeWidth(4);
    stage.root()->insert(ring);

    auto picture = std::make_shared<Bitmap>(2, 1);
    picture->setPixel(0, 0, {255, 0, 0, 255});
    picture->setPixel(1, 0, {0, 0, 255, 255});
    // Each of the two source pixels is drawn 20 units wide, from 240 to 280 in all, with their
    // middles at 250 and 270. Filtering mixes the colours between those middles, so the checks at
    // 245 and 270 keep out of that stretch.
    auto image = Image::fromBitmap(picture, 40, 20);
    image->setPosition(260, 400);
    image->setXScale(-1);  // mirrored: blue on the left
    stage.root()->insert(image);

    auto label = Text::create("WWWW", "systemBold", 30);
    label->setFillColor(255, 0, 255);
    label->setPosition(160, 300);
    stage.root()->insert(label);

    auto renderer = Renderer::createSoftware(320, 480);
    ASSERT_TRUE(renderer);
    renderer->draw(stage);
    auto out = renderer->readContent(stage);
    ASSERT_TRUE(out);
    // The turned rectangle covers x 120 to 140 and y 80 to 140; (150, 110) was covered only before
    // the turn.
    EXPECT_TRUE(near(out->pixel(130, 85), {255, 255, 0, 255}));  // along the turned rectangle
    EXPECT_TRUE(near(out->pixel(150, 110), {0, 0, 0, 255}));     // where it was before turning
    EXPECT_TRUE(near(out->pixel(40, 21), {0, 255, 0, 255}));     // on the ring
    EXPECT_TRUE(near(out->pixel(40, 40), {0, 0, 0, 255}));       // its empty middle
    EXPECT_TRUE(near(out->pixel(245, 400), {0, 0, 255, 255}));   // filtered: off the middle
    EXPECT_TRUE(near(out->pixel(270, 400), {255, 0, 0, 255}));
    // Counts pixels in a box around the label and does not look at single ones, so the test does
    // not hang on the exact shape or place of the letters.
    int magenta = 0;
    for (int y = 280; y < 320; ++y)
        for (int x = 100; x < 220; ++x)
            if (near(out->pixel(x, y), {255, 0, 255, 255}, 10)) ++magenta;
    EXPECT_GT(magenta, 200);
}

TEST(Render, ImagesTurnAndShearWithTheirParents) {
    auto picture = std::make_shared<Bitmap>(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            picture->setPixel(x, y, x < 4 ? Rgba{255, 0, 0, 255} : Rgba{0, 0, 255, 255});
    Stage stage;
    auto turned = Image::fromBitmap(picture, 40, 20);
    turned->setPosition(60, 60);
    // The picture now covers x 50 to 70 and y 40 to 80, so (70, 45) is the first column outside
    // it.
    turned->setRotation(90);  // the left half (red) now on top
    stage.root()->insert(turned);
    auto stretched = Group::create();
    stretched->setPosition(200, 200);
    // The child turns first and is stretched after: local (5, 0) goes to about (3.5, 3.5), then to
    // (10.6, 3.5), which is near pixel (211, 204).
    stretched->setScale(3, 1);  // a turned child of a stretched group is sheared
    stage.root()->insert(stretched);
    auto sheared = Image::fromBitmap(picture, 20, 20);
    sheared->setRotation(45);
    stretched->insert(sheared);
    auto renderer = Renderer::createSoftware(320, 480);
    renderer->draw(stage);
    auto out = renderer->readContent(stage);
    ASSERT_TRUE(out);
    EXPECT_TRUE(near(out->pixel(60, 50), {255, 0, 0, 255}));
    EXPECT_TRUE(near(out->pixel(60, 70), {0, 0, 255, 255}));
    EXPECT_TRUE(near(out->pixel(70, 45), {0, 0, 0, 255}));  // turned: only 20 wide now
    // The sheared one is a parallelogram about (200, 200): local (-5, 0) is red, (5, 0) blue, and
    // (0, -14) outside it although inside its bounding box.
    EXPECT_TRUE(near(out->pixel(189, 196), {255, 0, 0, 255}, 40));
    EXPECT_TRUE(near(out->pixel(211, 204), {0, 0, 255, 255}, 40));
    // Local (0, -14) turns to about (9.9, -9.9) and stretches to (29.7, -9.9). It is outside
    // because the picture reaches only 10 units from its middle.
    EXPECT_TRUE(near(out->pixel(230, 190), {0, 0, 0, 255}));
}

TEST_F(RenderTest, PngFilesRoundTripAndFeedImages) {
    auto picture = std::make_shared<Bitmap>(3, 2);
    picture->setPixel(0, 0, {10, 20, 30, 255});
    picture->setPixel(2, 1, {200, 100, 50, 128});
    auto file = dataDir() / "picture.png";
    ASSERT_TRUE(picture->savePng(file));
    auto read = Bitmap::readFile(file);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->width(), 3);
    EXPECT_EQ(read->pixel(0, 0), (Rgba{10, 20, 30, 255}));
    // The colour comes back unchanged beside alpha 128, so it is not multiplied by the alpha on
    // the way.
    EXPECT_EQ(read->pixel(2, 1), (Rgba{200, 100, 50, 128}));
    // A pixel that was not set is transparent black, and stays so through the file.
    EXPECT_EQ(read->pixel(1, 1), (Rgba{0, 0, 0, 0}));

    auto image = Image::create(file);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), 3);
    // The first image is still held here, which keeps its bitmap in use; the second create has to
    // find that one.
    EXPECT_EQ(Image::create(file)->bitmap(), image->bitmap());  // one bitmap per file while in use

    platform::log::Capture log;
    EXPECT_FALSE(Image::create(dataDir() / "absent.png"));
    EXPECT_TRUE(log.contains("WARNING : Image : create - cannot read the image file"));
    // A missing folder is not created; saving reports false.
    EXPECT_FALSE(picture->savePng(dataDir() / "no-such-folder" / "x.png"));
}

TEST_F(RenderTest, TexturesMayOutliveTheirRenderer) {
    auto picture = std::make_shared<Bitmap>(4, 4);
    auto image = Image::fromBitmap(picture, 4, 4);
    // The stage keeps the image, and with it the bitmap, alive beyond the first renderer.
    rt().stage().root()->insert(image);
    {
        // This renderer ends with the block, after its draw has given the bitmap a texture.
        auto renderer = Renderer::createSoftware(32, 48);
        renderer->draw(rt().stage());
    }
    // The bitmap still holds the gone renderer's texture; a new renderer makes its own.
    auto again = Renderer::createSoftware(32, 48);
    // The same bitmap is drawn again here, so a texture left from the first renderer must not be
    // used.
    again->draw(rt().stage());
    EXPECT_TRUE(again->readContent(rt().stage()));
}
