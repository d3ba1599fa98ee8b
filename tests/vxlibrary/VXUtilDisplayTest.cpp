// Image sheets from descriptors, trimmed images and the frame lookups of VXUtil.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/LibraryError.hpp"
#include "platform/Log.hpp"
#include "platform/display/Group.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXUtil.hpp"
#include "vxlibrary/support/StyleFixture.hpp"

namespace {

using platform::Table;
using platform::Value;
using namespace vxlibrary::VXUtil;

// The slashed path names the picture file, while the dotted name below is the module that
// describes its frames. The lookups take both, and neither can stand in for the other.
constexpr const char* kBodyImage = "assets/Avatar/Body-sheet.png";
constexpr const char* kBody = "assets.Avatar.Body-sheet";

// Only a LibraryError is turned into text; another exception type leaves this helper and fails the
// test. The fallback text makes a call that failed to throw show up as a readable mismatch.
std::string errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const platform::LibraryError& e) {
        return e.what();
    }
    return "(no error)";
}

using VXUtilDisplayTest = test::StyleFixture;

TEST_F(VXUtilDisplayTest, TrimmedImagesReportTheirCanvasUnlessPlain) {
    auto loaded = newImageSheet(Value(kBodyImage), Value(kBody));
    auto image = imageFromImageSheet(loaded.sheet, Value(kBody), Value("body1_1_01"));
    ASSERT_TRUE(image);
    // The frame's pixels are only 164 x 152, but the image reports the 275 x 300 canvas it was
    // trimmed from, so layout code sees the untrimmed size. The trimmed size stays available
    // through the two properties.
    EXPECT_EQ(image->width(), 275);
    EXPECT_EQ(image->height(), 300);
    EXPECT_EQ(image->property("trimWidth"), 164);
    EXPECT_EQ(image->property("trimHeight"), 152);
    // The last argument asks for a plain image, which reports the trimmed frame. This call also
    // hands over the loaded info instead of its module name, so both accepted forms of that
    // argument are exercised.
    auto plain =
        imageFromImageSheet(loaded.sheet, SheetInfoValue::of(loaded.info), Value("body1_1_01"), true);
    EXPECT_EQ(plain->width(), 164);
    EXPECT_EQ(plain->height(), 152);
    EXPECT_EQ(imageFromImageSheetSize({}, Value(kBody), Value("body1_1_01")),
              (std::pair<double, double>{275, 300}));
    // An unknown frame name gives null rather than an error, so callers have to check the result.
    EXPECT_EQ(imageFromImageSheet(loaded.sheet, Value(kBody), Value("nothing")), nullptr);

    // In a style the flag useNimboMetatable has the effect of the plain argument above: the width
    // is 164, not 275.
    auto plainStyle = style_->newImage(Value(Table::record({{"name", "body1_1_01"},
                                                            {"imageSheet", kBodyImage},
                                                            {"sheetInfo", kBody},
                                                            {"useNimboMetatable", true}})));
    EXPECT_EQ(plainStyle->width(), 164);
}

TEST_F(VXUtilDisplayTest, SheetsAreSharedByImagePathAndBadInputsSayWhy) {
    auto a = newImageSheet(Value(kBodyImage), Value(kBody));
    // The same picture is paired with another description here, so equal sheets show that sharing
    // goes by the image path and ignores the sheet info.
    auto b = newImageSheet(Value(kBodyImage), Value("assets.General.General-sheet"));
    EXPECT_EQ(a.sheet, b.sheet) << "the first sheet made for the path";
    // The thrown text says only that the sheet info could not be created; the missing module is
    // named in the log, so the capture has to be open before the call.
    platform::log::Capture log;
    EXPECT_EQ(errorOf([] { newImageSheet(Value(kBodyImage), Value("assets.Nothing-sheet")); }),
              "ERROR : VXUtil : newImageSheet - sheetInfo could not be created");
    EXPECT_TRUE(log.contains("module 'assets.Nothing-sheet' not found")) << log.text();
    EXPECT_EQ(errorOf([] { newImageSheet(Value(5), Value(kBody)); }),
              "ERROR : VXUtil : newImageSheet - imageSheet could not be created");
    // Nil counts as missing input, whereas a value of the wrong type gets past that check and is
    // rejected by getSheetInfoAndIndex. Texts are compared exactly, down to the trailing space.
    EXPECT_EQ(errorOf([&] { imageFromImageSheet(a.sheet, Value(), Value("x")); }),
              "ERROR : VXUtil : imageFromImageSheet - missing input ");
    EXPECT_EQ(errorOf([&] { imageFromImageSheet(a.sheet, Value(true), Value("x")); }),
              "VXUtil : getSheetInfoAndIndex - Incorrect sheetNameOrSheetInfo!");
    // The sheet argument is good here, so the complaint can only be about the index.
    EXPECT_EQ(errorOf([&] { imageFromImageSheet(a.sheet, Value(kBody), Value(true)); }),
              "VXUtil : getSheetInfoAndIndex - Incorrect imageNameOrIndex!");
    EXPECT_EQ(errorOf([&] { (void)imageFromImageSheetSize({}, Value(7), Value("x")); }),
              "VXUtil : imageFromImageSheetSize - Incorrect sheetNameOrSheetInfo!");
}

TEST_F(VXUtilDisplayTest, FrameLookupsByNameAndByFormat) {
    // The end is inclusive and the last argument is the step: 1, 3, 5.
    EXPECT_EQ(numberedImageNames("coin%d", 1, 5, 2), (std::vector<std::string>{"coin1", "coin3", "coin5"}));
    const Value general("assets.General.General-sheet");
    auto info = scaledImageSheet("assets.General.General-sheet");
    // Without a step the numbers go up by one, giving seven names; the one without a frame is
    // dropped instead of raising an error.
    auto byFormat = frameIndexesFromImageSheetByFormat(general, "coin%d", 1, 7);
    ASSERT_EQ(byFormat.size(), 6u) << "coin7 is not there";
    EXPECT_EQ(byFormat[0], *info->getFrameIndex("coin1"));
    // The result keeps the requested order and closes the gap left by an unknown name, so
    // positions in it need not match positions in the request.
    EXPECT_EQ(frameIndexesFromImageSheetByName(general, Value(Table::list({"coin2", "nothing", "empty"}))),
              (std::vector<int>{*info->getFrameIndex("coin2"), *info->getFrameIndex("empty")}));
    // The ratios are 320/640 = 0.5 and 480/480 = 1. Fitting takes the smaller, filling the larger.
    EXPECT_EQ(fitProportion(320, 480, 640, 480), 0.5);
    EXPECT_EQ(fillProportion(320, 480, 640, 480), 1);
}

TEST_F(VXUtilDisplayTest, SelfRemovingSpritesLeaveTheirGroupOnTheirPhase) {
    using platform::display::LoopDirection;
    auto loaded = newImageSheet(Value(kBodyImage), Value(kBody));
    auto group = platform::display::Group::create();
    // Two frames share 100 ms, so the frame changes at 50 ms, the second pass starts at 100 ms and
    // the sprite ends at 200 ms. The clock steps below are chosen around these times.
    auto make = [&] {
        auto sprite = newSprite(loaded.sheet, {{"run", {1, 2}, {}, 100, 2, LoopDirection::Forward}});
        group->insert(sprite);
        return sprite;
    };
    std::vector<std::string> phases;
    auto looping = make();
    // No phase is named here, so the sprite goes at its first "loop". The callback still receives
    // that last event.
    addSelfRemoveToSprite(looping,
                          [&](const platform::TableRef& e) { phases.push_back(e->get("phase").asString()); });
    auto ending = make();
    addSelfRemoveToSprite(ending, "ended");
    looping->play();
    ending->play();

    // At 60 ms only the frame change has happened, so both sprites are still in the group.
    advance(60);
    EXPECT_EQ(looping->parent(), group);
    advance(60);
    EXPECT_EQ(looping->parent(), nullptr);
    EXPECT_EQ(phases, (std::vector<std::string>{"began", "next", "loop"}));
    // At 120 ms the pass has repeated but playback has not ended, which is what this sprite waits
    // for.
    EXPECT_EQ(ending->parent(), group);
    advance(200);
    EXPECT_EQ(ending->parent(), nullptr);

    // The listener does not keep its sprite alive.
    std::weak_ptr<platform::display::Sprite> gone = ending;
    // Removal has already dropped the group's reference, so this is the last one the test knows
    // of; a listener holding the sprite strongly would keep it from expiring.
    ending.reset();
    EXPECT_TRUE(gone.expired());
}

}  // namespace

namespace {

TEST_F(VXUtilDisplayTest, BackgroundsCoverTheVisibleScreen) {
    const double sw = vxlibrary::global("screenWidth").asNumber(),
                 sh = vxlibrary::global("screenHeight").asNumber();
    // A frame of a sheet, 275 x 300 untrimmed, scaled uniformly until it covers the screen.
    auto loaded = newImageSheet(Value(kBodyImage), Value(kBody));
    auto fromSheet = bgImageFromImageSheet(loaded.sheet, Value(kBody), Value("body1_1_01"));
    ASSERT_TRUE(fromSheet);
    // The scale is worked out from the canvas size, not from the trimmed 164 x 152, which would
    // give a different factor.
    const double s = fillProportion(sw, sh, 275, 300);
    EXPECT_DOUBLE_EQ(fromSheet->xScale(), s);
    EXPECT_DOUBLE_EQ(fromSheet->yScale(), s);
    EXPECT_GE(275 * s, sw - 1e-9);
    EXPECT_GE(300 * s, sh - 1e-9);
    // Covering alone would also hold for a far too large image, so one side must meet the screen
    // exactly, within rounding.
    EXPECT_TRUE(std::abs(275 * s - sw) < 1e-9 || std::abs(300 * s - sh) < 1e-9)
        << "no larger than it must be";
    EXPECT_EQ(bgImageFromImageSheet(loaded.sheet, Value(kBody), Value("nothing")), nullptr);

    // A picture file at the configured background size (512 x 384) scaled to cover, centred.
    auto fromFile = bgImageFromImageName("HouseAdverts/houseBanner_1.png");
    ASSERT_TRUE(fromFile);
    const double f = fillProportion(sw, sh, 512, 384);
    // The picture file gets its scaled size as width and height, whereas the sheet frame above
    // carries the factor in xScale and yScale.
    EXPECT_DOUBLE_EQ(fromFile->width(), 512 * f);
    EXPECT_DOUBLE_EQ(fromFile->height(), 384 * f);
    EXPECT_GE(fromFile->width(), sw - 1e-9);
    EXPECT_GE(fromFile->height(), sh - 1e-9);
    EXPECT_DOUBLE_EQ(fromFile->x(), vxlibrary::global("centerX").asNumber());
    EXPECT_DOUBLE_EQ(fromFile->y(), vxlibrary::global("centerY").asNumber());
    platform::log::Capture log;
    EXPECT_EQ(bgImageFromImageName("HouseAdverts/nothing.png"), nullptr);
    EXPECT_FALSE(log.lines().empty()) << "the platform says it could not read it";
}

TEST_F(VXUtilDisplayTest, OnlyDisplayObjectsAreDisplayObjects) {
    auto group = platform::display::Group::create();
    auto child = platform::display::Group::create();
    group->insert(child);
    EXPECT_TRUE(isDisplayObject(Value(child)));
    EXPECT_TRUE(isDisplayObject(Value(group))) << "not yet inserted: still a display object";
    // The table with a "parent" entry matters most: having a field that display objects also have
    // must not be enough to pass.
    for (const Value& other :
         {Value(), Value(3), Value("group"), Value(Table::record({{"parent", Value(group)}})),
          Value(platform::makeFunction([](const platform::Values&) {}))})
        EXPECT_FALSE(isDisplayObject(other)) << other.typeName();
}

}  // namespace
