/*
 * Loads sprite sheets from PNG files written for the test and checks the sizes, bounds, drawn
 * pixels and identity of the images made from their frames. The fixture writes one red 400 x 200
 * picture and describes four frames on it; a test hands both to ImageSheet::load and the sheet to
 * Image::fromSheet. An image of a trimmed frame has two sizes, the canvas it was cut from and the
 * smaller stored part, and much of the checking is about which of the two a call reports. Sheets
 * are shared while something holds them, so the order in which pointers are released matters in
 * the later tests.
 */
#include "platform/display/ImageSheet.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/Log.hpp"
#include "platform/Renderer.hpp"
#include "platform/display/Group.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Stage.hpp"
#include "platform/support/TestRuntime.hpp"

using namespace platform::display;
using Rgba = Bitmap::Rgba;

namespace {

// A picture of one colour, written as a PNG.
void writePicture(const std::filesystem::path& file, int w, int h, Rgba colour) {
    Bitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b.setPixel(x, y, colour);
    // ASSERT_TRUE needs a void function and, on failure, leaves only this helper; a test that
    // calls it directly carries on without the picture.
    ASSERT_TRUE(b.savePng(file));
}

// x, y, w and h place the stored pixels on the sheet. sx and sy are that part's offset inside the
// canvas, and sw and sh the size of the whole canvas, so "body" is 164 x 152 pixels lying at (60,
// 100) in 275 x 300.
SheetFrame trimmed(std::string name, double x, double y, double w, double h, double sx, double sy, double sw,
                   double sh) {
    SheetFrame f;
    f.name = std::move(name);
    f.x = x;
    f.y = y;
    f.width = w;
    f.height = h;
    f.source = SheetFrame::Source{sx, sy, sw, sh};
    return f;
}

SheetFrame untrimmed(std::string name, double x, double y, double w, double h) {
    // The source stays unset, so the stored size is also the size the image reports.
    SheetFrame f;
    f.name = std::move(name);
    f.x = x;
    f.y = y;
    f.width = w;
    f.height = h;
    return f;
}

void expectBounds(const Bounds& b, double x0, double y0, double x1, double y1) {
    // An empty box has no edges worth comparing, so the check stops here before reading them.
    ASSERT_FALSE(b.empty);
    EXPECT_NEAR(b.xMin, x0, 1e-9);
    EXPECT_NEAR(b.yMin, y0, 1e-9);
    EXPECT_NEAR(b.xMax, x1, 1e-9);
    EXPECT_NEAR(b.yMax, y1, 1e-9);
}

// The channels are bytes and widen to int before the subtraction, so a difference below zero
// doesn't wrap and std::abs sees its true size.
bool near(Rgba a, Rgba b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

class ImageSheetTest : public test::RuntimeFixture {
  protected:
    void SetUp() override {
        // This override replaces the base fixture's SetUp, which has to be called by hand, and
        // comes before dataDir() is used.
        RuntimeFixture::SetUp();
        sheetFile_ = dataDir() / "Test-sheet.png";
        writePicture(sheetFile_, 400, 200, {255, 0, 0, 255});
        // The content size equals the picture's size in pixels, so at scale 1 frame coordinates
        // are pixel coordinates. The tests for larger pictures use a sheet of their own.
        frames_.sheetContentWidth = 400;
        frames_.sheetContentHeight = 200;
        frames_.frames = {
            trimmed("body", 0, 0, 164, 152, 60, 100, 275, 300), untrimmed("floor", 170, 0, 2, 200),
            trimmed("underscore", 180, 0, 116, 2, 0, 0, 116, 2),  // source fields, no trim
            trimmed("puff", 300, 0, 98, 86, 0, 12, 96, 97),       // passes its canvas edge
        };
    }
    std::filesystem::path sheetFile_;
    SheetFrames frames_;
};

}  // namespace

TEST_F(ImageSheetTest, TrimmedFramesReportTheirCanvasUnlessPlain) {
    auto sheet = ImageSheet::load(sheetFile_, frames_, 1);
    ASSERT_TRUE(sheet);
    // width and height are the canvas, trimWidth and trimHeight the stored part. For "puff" the
    // stored part is the larger in width: 98 from offset 0 passes the canvas edge at 96, and 12 +
    // 86 = 98 passes the bottom at 97.
    struct Case {
        const char* frame;
        double width, height, trimWidth, trimHeight;
    };
    const Case cases[] = {
        {"body", 275, 300, 164, 152},
        {"floor", 2, 200, 2, 200},
        {"underscore", 116, 2, 116, 2},
        {"puff", 96, 97, 98, 86},
    };
    for (const auto& c : cases) {
        auto image = Image::fromSheet(sheet, c.frame);
        ASSERT_TRUE(image) << c.frame;
        EXPECT_EQ(image->width(), c.width) << c.frame;
        EXPECT_EQ(image->height(), c.height) << c.frame;
        EXPECT_EQ(*image->property("width"), c.width) << c.frame;
        EXPECT_EQ(*image->property("trimWidth"), c.trimWidth) << c.frame;
        EXPECT_EQ(*image->property("trimHeight"), c.trimHeight) << c.frame;
        // The third argument asks for a plain image, which takes the stored size as its own:
        // "body" is then 164 x 152 instead of 275 x 300.
        auto plain = Image::fromSheet(sheet, c.frame, true);
        EXPECT_EQ(plain->width(), c.trimWidth) << c.frame;
        EXPECT_EQ(plain->height(), c.trimHeight) << c.frame;
    }
    // An unknown name gives no image, and neither does a number outside 1 to 4: frames count from
    // one, so 0 is before the first and 5 past the last.
    EXPECT_FALSE(Image::fromSheet(sheet, "nothing"));
    EXPECT_FALSE(Image::fromSheet(sheet, 0));
    EXPECT_FALSE(Image::fromSheet(sheet, 5));
    EXPECT_EQ(Image::fromSheet(sheet, 2)->sheetFrame(), 2);
    EXPECT_EQ(sheet->frameNumber("puff"), 4);
}

TEST_F(ImageSheetTest, ATrimmedFrameIsDrawnAtItsPlaceInTheCanvasCentredOnThePosition) {
    auto sheet = ImageSheet::load(sheetFile_, frames_, 1);
    auto image = Image::fromSheet(sheet, "body");
    // The canvas 275 x 300 is centred on the origin; the stored 164 x 152 lies at (60, 100) in it.
    expectBounds(image->localBounds(), -137.5 + 60, -150 + 100, -137.5 + 224, -150 + 252);
    image->setPosition(160, 240);
    Stage stage;
    stage.root()->insert(image);
    auto renderer = platform::Renderer::createSoftware(320, 480);
    renderer->draw(stage);
    auto out = renderer->readContent(stage);
    ASSERT_TRUE(out);
    // Around (160, 240) the stored part spans x 82.5 to 246.5 and y 190 to 342. The samples keep a
    // pixel or more away from those edges, so the half pixel at the sides can't decide the result.
    EXPECT_TRUE(near(out->pixel(160 - 77 + 1, 240 - 50 + 1), {255, 0, 0, 255}));  // the stored corner
    EXPECT_TRUE(near(out->pixel(160 - 79, 240 - 52), {0, 0, 0, 255}));            // just outside it
    EXPECT_TRUE(near(out->pixel(160 + 85, 240 + 100), {255, 0, 0, 255}));
    EXPECT_TRUE(near(out->pixel(160 + 88, 240 + 104), {0, 0, 0, 255}));
    // Touches hit what is drawn, not the empty canvas around it.
    EXPECT_EQ(stage.hitTest(160 + 50, 240 + 50).size(), 1u);
    // (40, 100) is inside the canvas, which spans x 22.5 to 297.5 and y 90 to 390, but outside the
    // stored part.
    EXPECT_TRUE(stage.hitTest(160 - 120, 240 - 140).empty());
}

TEST_F(ImageSheetTest, SettingTheSizeOfATrimmedImageWarnsAndSetsTheStoredSize) {
    auto sheet = ImageSheet::load(sheetFile_, frames_, 1);
    auto image = Image::fromSheet(sheet, "body");
    platform::log::Capture log;
    // A write to "width" goes to the stored size while width() goes on giving the canvas, so the
    // value written isn't the one read back there: 82 lands in trimWidth() and width() stays 275.
    EXPECT_TRUE(image->setProperty("width", 82));
    EXPECT_TRUE(image->setProperty("height", 76));
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"WARNING: Setting width on a trimmed image.",
                                                     "WARNING: Setting height on a trimmed image."}));
    EXPECT_EQ(image->trimWidth(), 82);
    EXPECT_EQ(image->trimHeight(), 76);
    EXPECT_EQ(image->width(), 275);
    // Drops the two warnings above, so that the empty log below speaks for the plain image alone.
    log.clear();
    auto plain = Image::fromSheet(sheet, "body", true);
    EXPECT_TRUE(plain->setProperty("width", 10));
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(plain->width(), 10);
}

TEST_F(ImageSheetTest, ContentBoundsOfTurnedAndScaledTrimmedImagesComeFromTheCanvas) {
    auto sheet = ImageSheet::load(sheetFile_, frames_, 1);
    struct Case {
        double rotation, xScale, yScale, xRef, yRef;
    };
    const Case cases[] = {
        {0, 1, 1, 0, 0}, {90, 1, 1, 0, 0}, {30, 2, 0.5, 0, 0}, {-45, 1, 1, 20, -10}, {180, -1, 1, 0, 0}};
    for (const auto& c : cases) {
        auto image = Image::fromSheet(sheet, "body");
        image->setReference(c.xRef, c.yRef);
        image->setPosition(200, 300);
        image->setRotation(c.rotation);
        image->setScale(c.xScale, c.yScale);
        // The canvas corners (half 137.5 by 150 about the origin, less the reference point), scaled,
        // turned, about the position.
        const double rad = c.rotation * std::numbers::pi / 180;
        // Collects the four turned corners into an upright box. For the 90 degree case the half
        // sizes swap, giving x 200 ± 150 and y 300 ± 137.5.
        Bounds expected;
        for (double sx : {-1.0, 1.0})
            for (double sy : {-1.0, 1.0}) {
                // The reference point is taken off before scaling and turning, because it is the
                // point that lands on the position. With (20, -10) the corners lie at x -157.5 and
                // 117.5, y -140 and 160, before the turn.
                const double x = (sx * 137.5 - c.xRef) * c.xScale, y = (sy * 150 - c.yRef) * c.yScale;
                expected.add(Point{200 + x * std::cos(rad) - y * std::sin(rad),
                                   300 + x * std::sin(rad) + y * std::cos(rad)});
            }
        const Bounds got = image->contentBounds();
        EXPECT_NEAR(got.xMin, expected.xMin, 1e-9) << c.rotation;
        EXPECT_NEAR(got.yMin, expected.yMin, 1e-9) << c.rotation;
        EXPECT_NEAR(got.xMax, expected.xMax, 1e-9) << c.rotation;
        EXPECT_NEAR(got.yMax, expected.yMax, 1e-9) << c.rotation;
    }
    // Inside a moved and scaled group the group's transform applies as well.
    auto group = Group::create();
    group->setPosition(10, 20);
    group->setScale(0.5, 0.5);
    auto image = Image::fromSheet(sheet, "body");
    image->setRotation(90);
    group->insert(image);
    // Turned by 90 degrees the canvas is 300 wide and 275 high; the group's half scale makes that
    // 150 by 137.5, so the half sizes are 75 and 68.75.
    expectBounds(image->contentBounds(), 10 - 75, 20 - 68.75, 10 + 75, 20 + 68.75);
    // A plain image, and the group itself, cover only what is drawn.
    auto plain = Image::fromSheet(sheet, "body", true);
    plain->setPosition(100, 100);
    // A plain image still draws its pixels at their offset from the canvas centre, so its box
    // isn't centred on the position.
    expectBounds(plain->contentBounds(), 100 - 77.5, 100 - 50, 100 + 86.5, 100 + 102);
    // The quarter turn sends (x, y) to (-y, x): the drawn y range -50 to 102 becomes x -102 to 50,
    // and the x range -77.5 to 86.5 becomes y, each then halved and moved by the group.
    expectBounds(group->contentBounds(), 10 - 0.5 * 102, 20 - 0.5 * 77.5, 10 + 0.5 * 50, 20 + 0.5 * 86.5);
}

TEST_F(ImageSheetTest, LargerScreensReadTheLargerPictureAndScaleTheFramesOntoIt) {
    auto base = dataDir() / "Multi-sheet.png";
    auto ipad = dataDir() / "Multi-sheet-ipad.png";
    auto ipadhd = dataDir() / "Multi-sheet-ipadhd.png";
    // The pictures differ in colour so that a drawn pixel tells which one was read.
    writePicture(base, 40, 20, {255, 0, 0, 255});
    writePicture(ipad, 80, 40, {0, 255, 0, 255});
    struct Case {
        double scale;
        std::filesystem::path file;
    };
    // Without an "-ipadhd" picture the largest one that exists serves.
    for (const Case& c : {Case{1, base}, Case{1.49, base}, Case{1.5, ipad}, Case{3.99, ipad}, Case{4, ipad}})
        EXPECT_EQ(ImageSheet::pictureFor(base, c.scale), c.file) << c.scale;
    // Written only now, because the checks above depend on this file not existing yet. It is 3.9
    // times the base size, not 4.
    writePicture(ipadhd, 156, 78, {0, 0, 255, 255});
    for (const Case& c : {Case{2, ipad}, Case{4, ipadhd}, Case{8, ipadhd}})
        EXPECT_EQ(ImageSheet::pictureFor(base, c.scale), c.file) << c.scale;
    // With no picture on disk at all, the path comes back as it was given.
    EXPECT_EQ(ImageSheet::pictureFor(dataDir() / "None-sheet.png", 4), dataDir() / "None-sheet.png");

    SheetFrames frames;
    frames.sheetContentWidth = 40;
    frames.sheetContentHeight = 20;
    frames.frames = {untrimmed("a", 2, 4, 10, 6)};
    {
        // The enclosing block releases this sheet, its image and the stage before the next load of
        // the same path, since a sheet still in use can be handed out again.
        auto sheet = ImageSheet::load(base, frames, 2);
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->file(), ipad);
        EXPECT_EQ(sheet->imagePath(), base);
        // 80 / 40 gives a ratio of 2, so the frame at (2, 4) sized 10 x 6 covers pixels 4 to 24
        // across and 8 to 20 down.
        expectBounds(sheet->pixelRect(1), 4, 8, 24, 20);
        // The frame keeps its base size in content units and shows the larger picture's pixels.
        auto image = Image::fromSheet(sheet, "a");
        EXPECT_EQ(image->width(), 10);
        image->setPosition(50, 50);
        Stage stage;
        stage.root()->insert(image);
        auto renderer = platform::Renderer::createSoftware(640, 960);
        renderer->draw(stage);
        auto out = renderer->readContent(stage);
        EXPECT_TRUE(near(out->pixel(100, 100), {0, 255, 0, 255}));
        // Ten units are 20 pixels on this surface, so the frame spans x 90 to 110 and y 94 to 106:
        // 91 is inside and 89 outside.
        EXPECT_TRUE(near(out->pixel(100 - 9, 100 - 5), {0, 255, 0, 255}));
        EXPECT_TRUE(near(out->pixel(100 - 11, 100), {0, 0, 0, 255}));
    }
    {
        // The picture need not be an exact multiple: the ratio of its size to the content size maps.
        auto sheet = ImageSheet::load(base, frames, 4);
        EXPECT_EQ(sheet->file(), ipadhd);
        // 156 / 40 = 3.9, so the right edge is (2 + 10) * 3.9 = 46.8; the edges stay fractions and
        // aren't rounded to whole pixels.
        expectBounds(sheet->pixelRect(1), 7.8, 15.6, 46.8, 39);
    }
    // Variants of the runtime's content scale by default.
    rt().contentArea().pixelWidth = 640;
    rt().contentArea().pixelHeight = 960;
    EXPECT_EQ(ImageSheet::load(base, frames)->file(), ipad);
}

TEST_F(ImageSheetTest, SheetsAreSharedByImagePathWhileInUse) {
    auto first = ImageSheet::load(sheetFile_, frames_, 1);
    SheetFrames other;
    other.frames = {untrimmed("x", 0, 0, 1, 1)};
    auto second = ImageSheet::load(sheetFile_, other, 1);
    EXPECT_EQ(first, second);
    // The second load gets the sheet already in use, and the frames passed with it are ignored:
    // four frames, not the one in other.
    EXPECT_EQ(second->frameCount(), 4);
    auto image = Image::fromSheet(first, "body");
    first.reset();
    second.reset();
    // The image holds the sheet, so it is still the one.
    EXPECT_EQ(ImageSheet::load(sheetFile_, other, 1), image->sheet());
    image.reset();
    // With the last holder gone the sheet is built anew, this time from the frames in other.
    EXPECT_EQ(ImageSheet::load(sheetFile_, other, 1)->frameCount(), 1);

    platform::log::Capture log;
    EXPECT_FALSE(ImageSheet::load(dataDir() / "absent.png", frames_, 1));
    EXPECT_TRUE(log.contains("WARNING : ImageSheet : load - cannot read the sheet image"));
}

TEST_F(ImageSheetTest, EveryNameOfOnePictureGivesOneSheetAndOtherFilesTheirOwn) {
    namespace fs = std::filesystem;
    const fs::path dir = dataDir();
    fs::create_directories(dir / "sub");
    // The link points back at its own parent folder, so linked/sub and sub are the same place
    // under two names.
    fs::create_directory_symlink(dir, dir / "linked");
    fs::create_symlink(sheetFile_, dir / "sub" / "alias.png");
    const fs::path other = dir / "sub" / "Test-sheet.png";
    writePicture(other, 4, 4, {0, 0, 255, 255});

    auto sheet = ImageSheet::load(sheetFile_, frames_, 1);
    ASSERT_TRUE(sheet);
    for (const fs::path& name : {dir / "sub" / ".." / "Test-sheet.png", dir / "linked" / "Test-sheet.png",
                                 dir / "sub" / "alias.png", dir / "linked" / "sub" / "alias.png"}) {
        EXPECT_EQ(ImageSheet::load(name, frames_, 1), sheet) << name;
        // The bitmap is shared in the same way, so another name for the file gives the very bitmap
        // the sheet holds.
        EXPECT_EQ(Bitmap::loadShared(name), sheet->bitmap()) << name;
    }
    // Same file name, another folder (also one reached through the linked folder first).
    auto elsewhere = ImageSheet::load(dir / "linked" / "sub" / "Test-sheet.png", frames_, 1);
    ASSERT_TRUE(elsewhere);
    EXPECT_NE(elsewhere, sheet);
    EXPECT_EQ(ImageSheet::load(other, frames_, 1), elsewhere);
    // The width of 4 shows that the pixels came from the small picture in sub and not from the 400
    // pixel one of the same file name.
    EXPECT_EQ(elsewhere->bitmap()->width(), 4);
}
