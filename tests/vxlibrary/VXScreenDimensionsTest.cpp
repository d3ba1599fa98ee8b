/*
 * Checks the visible screen area in content units, worked out from the window's pixels and the 320
 * x 480 content area. compute() is tested as a calculation on a hand-made ContentArea and a device
 * name. load() is tested on a runtime, where it publishes the results as globals, keeps the former
 * content size under VXOld and changes the reported one.
 */
#include "vxlibrary/VXScreenDimensions.hpp"

#include <gtest/gtest.h>

#include "platform/support/TestRuntime.hpp"
#include "vxlibrary/Globals.hpp"

using platform::Value;
using vxlibrary::global;
namespace VXScreenDimensions = vxlibrary::VXScreenDimensions;

namespace {

// Just the pixel size is set; the content size stays at ContentArea's defaults, which the expected
// values take to be 320 x 480.
platform::ContentArea window(double w, double h) {
    platform::ContentArea a;
    a.pixelWidth = w;
    a.pixelHeight = h;
    return a;
}

TEST(VXScreenDimensions, VisibleAreaOfSameWideAndTallScreens) {
    struct Case {
        double pw, ph;
        double x, y, width, height, right, bottom;
    };
    // The scale is the smaller of width / 320 and height / 480, and the spare room is split
    // evenly. 1024 x 768 has scale 1.6, so 640 units are visible across, 160 of them beyond either
    // side, and x runs from -160 to 480.
    const Case cases[] = {
        {640, 960, 0, 0, 320, 480, 320, 480},      // the content area's shape
        {640, 1136, 0, -44, 320, 568, 320, 524},   // tall: bands above and below
        {1024, 768, -160, 0, 640, 480, 480, 480},  // wide: bands left and right
        {1536, 2048, -20, 0, 360, 480, 340, 480},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.pw) + " x " + std::to_string(c.ph));
        auto d = VXScreenDimensions::compute(window(c.pw, c.ph), "Desktop");
        EXPECT_DOUBLE_EQ(d.centerX, 160);
        EXPECT_DOUBLE_EQ(d.centerY, 240);
        // A tolerance is needed because a scale such as 2048 / 480 has no exact binary value.
        EXPECT_NEAR(d.screenX, c.x, 1e-9);
        EXPECT_NEAR(d.screenY, c.y, 1e-9);
        EXPECT_NEAR(d.screenWidth, c.width, 1e-9);
        EXPECT_NEAR(d.screenHeight, c.height, 1e-9);
        EXPECT_NEAR(d.screenLeft, c.x, 1e-9);
        EXPECT_NEAR(d.screenTop, c.y, 1e-9);
        EXPECT_NEAR(d.screenRight, c.right, 1e-9);
        EXPECT_NEAR(d.screenBottom, c.bottom, 1e-9);
    }
}

TEST(VXScreenDimensions, KindleFireLosesTheStripUnderItsSystemBar) {
    // Ten units go from the bottom alone, so the centre moves up by half of that, from 240 to 235.
    auto d = VXScreenDimensions::compute(window(640, 960), "Kindle Fire");
    EXPECT_DOUBLE_EQ(d.screenHeight, 470);
    EXPECT_DOUBLE_EQ(d.screenBottom, 470);
    EXPECT_DOUBLE_EQ(d.centerY, 235);
    EXPECT_DOUBLE_EQ(d.screenTop, 0);
}

class VXScreenDimensionsLoad : public test::RuntimeFixture {};

TEST_F(VXScreenDimensionsLoad, PublishesTheGlobalsAndReportsTheVisibleSizeAsContentSize) {
    // The pixels must be set before load(), which computes from them.
    rt().contentArea().pixelWidth = 1024;
    rt().contentArea().pixelHeight = 768;
    (void)VXScreenDimensions::load();

    const std::pair<const char*, double> expected[] = {
        {"centerX", 160},  {"centerY", 240},      {"screenLeft", -160}, {"screenRight", 480},
        {"screenTop", 0},  {"screenBottom", 480}, {"screenWidth", 640}, {"screenHeight", 480},
        {"screenX", -160}, {"screenY", 0},
    };
    for (const auto& [name, value] : expected) EXPECT_EQ(global(name), Value(value)) << name;

    auto old = vxlibrary::VXOld()->get("display").asTable();
    EXPECT_EQ(old->get("contentWidth"), Value(320));
    EXPECT_EQ(old->get("contentHeight"), Value(480));
    EXPECT_DOUBLE_EQ(rt().reportedContentSize().width, 640);
    EXPECT_DOUBLE_EQ(rt().reportedContentSize().height, 480);
    // The letterbox itself is untouched.
    EXPECT_DOUBLE_EQ(rt().contentArea().contentWidth, 320);
}

}  // namespace
