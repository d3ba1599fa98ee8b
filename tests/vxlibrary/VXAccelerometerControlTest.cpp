/*
 * Checks how accelerometer readings become a position on the screen: the orientation picks which
 * device axis drives which direction, the calibration offset is added, and the result is scaled,
 * clamped and mapped onto the screen span. Some tests hand readings straight to the control;
 * others activate it and let the runtime deliver tilt and orientation events. An active control
 * posts its own event for a reading, while an inactive one ignores both kinds of input. The
 * fixture takes the screen edges from globals, so the expected positions hold for other screen
 * sizes too.
 */
#include "vxlibrary/VXAccelerometerControl.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "platform/input/Input.hpp"
#include "platform/support/TestRuntime.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXScreenDimensions.hpp"

using platform::Table;
using platform::TableRef;
using platform::Value;
using vxlibrary::AccelerometerControl;
using vxlibrary::VXAccelerometerControl;

class VXAccelerometerControlTest : public test::RuntimeFixture {
  protected:
    // The edges are globals published by VXScreenDimensions, so they can be read only after its
    // load.
    void SetUp() override {
        RuntimeFixture::SetUp();
        vxlibrary::VXScreenDimensions::load();
        VXAccelerometerControl::load();
        left = vxlibrary::global("screenLeft").asNumber();
        right = vxlibrary::global("screenRight").asNumber();
        top = vxlibrary::global("screenTop").asNumber();
        bottom = vxlibrary::global("screenBottom").asNumber();
    }
    // Builds a reading like the platform's event. The instant values default to 0 for tests that
    // look at gravity alone.
    static TableRef reading(double xg, double yg, double xi = 0, double yi = 0) {
        return Table::record({{"name", "accelerometer"},
                              {"xGravity", xg},
                              {"yGravity", yg},
                              {"zGravity", -1},
                              {"xInstant", xi},
                              {"yInstant", yi}});
    }
    static TableRef orientations(std::initializer_list<Value> names) { return Table::list(names); }

    double left = 0, right = 0, top = 0, bottom = 0;
};

TEST_F(VXAccelerometerControlTest, ANewControlIsCentredCalibratedAndCompletesItsParams) {
    auto params = Table::make();
    auto control = VXAccelerometerControl::create(params);
    // Defaults are written into the caller's own table, so a params table reused for a second
    // control already carries them.
    EXPECT_EQ(params->get("xMin"), Value(left));
    EXPECT_EQ(params->get("yMax"), Value(bottom));
    EXPECT_EQ(params->get("xGravityScale"), Value(2));
    EXPECT_EQ(params->get("frequency"), Value(10));
    EXPECT_EQ(params->get("suportedOrientations").asTable()->length(), 2u);
    EXPECT_EQ(control->x, (left + right) / 2);
    EXPECT_EQ(control->y, (top + bottom) / 2);
    EXPECT_EQ(control->xGravityOffset, 0);
    EXPECT_EQ(control->horizontalAxis, "x");
    EXPECT_EQ(control->xOrientation, 1);
    // The totals have no value until the first reading arrives, which keeps "nothing yet" apart
    // from a sum of 0.
    EXPECT_FALSE(control->xGravityTotal.has_value());
    EXPECT_FALSE(control->isActive());

    // The desktop's portrait is not in the list: the first entry is applied.
    auto landscape = VXAccelerometerControl::create(
        Table::record({{"suportedOrientations", orientations({"landscapeRight", "portraitUpsideDown"})}}));
    EXPECT_EQ(landscape->horizontalAxis, "y");
    // In landscapeRight the device's y axis drives the horizontal position with its sign reversed,
    // hence -1.
    EXPECT_EQ(landscape->xOrientation, -1);

    try {
        VXAccelerometerControl::create(Table::record({{"suportedOrientations", Table::make()}}));
        ADD_FAILURE() << "an empty orientation list was accepted";
    } catch (const platform::LibraryError& e) {
        EXPECT_STREQ(e.what(),
                     "ERROR : GameControl : addAccelerometerControl - Suported orientations is empty!");
    }
}

TEST_F(VXAccelerometerControlTest, TheStartOrientationIsThePlatformsWhenTheListHasIt) {
    auto& input = rt().input();
    EXPECT_EQ(input.orientation(), "portrait");
    std::vector<std::string> turned;
    auto heard = rt().events().addEventListener("orientation", [&](const TableRef& e) {
        turned.push_back(e->get("type").stringOr("?"));
        return false;
    });
    // An unknown name is refused with false and changes nothing. Setting the current orientation
    // again succeeds but sends no event, so listeners hear of real turns only.
    EXPECT_FALSE(input.setOrientation("sideways"));
    EXPECT_TRUE(input.setOrientation("portraitUpsideDown"));
    EXPECT_TRUE(input.setOrientation("portraitUpsideDown"));  // no change: no event
    EXPECT_EQ(turned, std::vector<std::string>{"portraitUpsideDown"});

    struct Case {
        const char* platform;
        std::initializer_list<Value> supported;
        const char* horizontalAxis;
        double xOrientation;
    } cases[] = {
        {"portraitUpsideDown", {"portrait", "portraitUpsideDown"}, "x", -1},
        {"landscapeRight", {"portrait", "landscapeRight"}, "y", -1},
        {"landscapeLeft", {"portrait", "portraitUpsideDown"}, "x", 1},  // not listed: the first entry
        {"portrait", {"landscapeLeft", "portrait"}, "x", 1},
    };
    for (const auto& c : cases) {
        // The platform is turned before the control is made, because the start orientation is
        // chosen at creation. If the list lacks it, the list's first entry is used: landscapeLeft
        // with a portrait list gives axis x and sign 1.
        ASSERT_TRUE(input.setOrientation(c.platform));
        auto control = VXAccelerometerControl::create(
            Table::record({{"suportedOrientations", orientations(c.supported)}}));
        EXPECT_EQ(control->horizontalAxis, c.horizontalAxis) << c.platform;
        EXPECT_EQ(control->xOrientation, c.xOrientation) << c.platform;
    }

    // An active control follows the platform's own turn.
    auto control = VXAccelerometerControl::create(
        Table::record({{"suportedOrientations", orientations({"portrait", "landscapeLeft"})}}));
    // Only an active control listens for turns; without this call the axis would stay x.
    control->activate();
    ASSERT_TRUE(input.setOrientation("landscapeLeft"));
    EXPECT_EQ(control->horizontalAxis, "y");
}

TEST_F(VXAccelerometerControlTest, ReadingsMoveThePositionByOrientationFactorsAndClamps) {
    struct Case {
        const char* label;
        std::vector<std::string> list;  // empty: the default
        const char* orientation;        // applied after creation
        double yAcceleration;
        double xg, yg, xi, yi;
        double xGravity, yGravity, xInstant, yInstant;
    };
    // The last four numbers are the expected results. In portrait y is reversed, so 0.25 becomes
    // -0.25. Gravity is limited to 0.5 either way: 0.7 becomes 0.5 and -0.9, reversed to 0.9,
    // becomes 0.5 too, while the instant 0.7 is not limited. A vertical factor of 2 turns 0.1 into
    // -0.2. In landscapeLeft the axes swap: device y 0.2 gives x 0.2, and device x 0.3 gives y
    // -0.3. An orientation outside the list is ignored, so the last case behaves as portrait.
    const std::vector<Case> cases = {
        {"quarter right", {}, "portrait", 1, 0.25, 0, 0.1, 0, 0.25, 0, 0.1, 0},
        {"clamped", {}, "portrait", 1, 0.7, -0.9, 0.7, 0, 0.5, 0.5, 0.7, 0},
        {"y inverted", {}, "portrait", 1, 0, 0.25, 0, 0.2, 0, -0.25, 0, -0.2},
        {"upside down", {}, "portraitUpsideDown", 1, 0.25, 0.25, 0.1, 0.2, -0.25, 0.25, -0.1, 0.2},
        {"vertical factor 2", {}, "portrait", 2, 0.1, 0.1, 0.3, 0.2, 0.1, -0.2, 0.3, -0.4},
        {"landscape left",
         {"portrait", "landscapeLeft"},
         "landscapeLeft",
         1,
         0.3,
         0.2,
         0.05,
         0.07,
         0.2,
         -0.3,
         0.07,
         -0.05},
        {"landscape right",
         {"landscapeRight"},
         "landscapeRight",
         1,
         0.3,
         0.2,
         0.05,
         0.07,
         -0.2,
         0.3,
         -0.07,
         0.05},
        {"landscape unsupported", {}, "landscapeLeft", 1, 0.25, 0, 0, 0, 0.25, 0, 0, 0},
    };
    for (const auto& c : cases) {
        auto params = Table::record({{"yAcceleration", c.yAcceleration}});
        // The key is set only when a list is given, because an empty orientation list is an error
        // and not a request for the default.
        if (!c.list.empty()) {
            auto list = Table::make();
            for (const auto& name : c.list) list->append(name);
            params->set("suportedOrientations", list);
        }
        auto control = VXAccelerometerControl::create(params);
        control->setOrientation(c.orientation);
        // Calling the handler directly needs no activation and no frame, so each case depends on
        // this one reading alone.
        control->onAccelerate(reading(c.xg, c.yg, c.xi, c.yi));
        EXPECT_NEAR(control->xGravity, c.xGravity, 1e-12) << c.label;
        EXPECT_NEAR(control->yGravity, c.yGravity, 1e-12) << c.label;
        EXPECT_NEAR(control->xInstant, c.xInstant, 1e-12) << c.label;
        EXPECT_NEAR(control->yInstant, c.yInstant, 1e-12) << c.label;
        // With the default scale 2, gravity g puts the position at (1/2 + g) of the span.
        EXPECT_NEAR(control->x, left + (0.5 + c.xGravity) * (right - left), 1e-9) << c.label;
        // Measured from the top edge: a gravity of -0.25 gives a quarter of the height, and the
        // limit of 0.5 gives the bottom edge exactly. The limit is what keeps the position on the
        // screen.
        EXPECT_NEAR(control->y, top + (0.5 + c.yGravity) * (bottom - top), 1e-9) << c.label;
    }
}

TEST_F(VXAccelerometerControlTest, CalibratingMakesTheLastReadingNeutral) {
    auto control = VXAccelerometerControl::create();
    control->onAccelerate(reading(0.2, -0.3, 0.05, 0.01));
    control->calibrate();
    // The offset is the negated raw reading, taken before the y axis is reversed: device y -0.3
    // gives 0.3. Adding it to the same reading gives 0.
    EXPECT_DOUBLE_EQ(control->xGravityOffset, -0.2);
    EXPECT_DOUBLE_EQ(control->yGravityOffset, 0.3);
    control->onAccelerate(reading(0.2, -0.3, 0.05, 0.01));
    EXPECT_EQ(control->xGravity, 0);
    EXPECT_EQ(control->yGravity, 0);
    // Calibration makes the instant values neutral as well, so the repeated 0.05 now counts as 0.
    EXPECT_EQ(control->xInstant, 0);
    EXPECT_EQ(control->x, (left + right) / 2);
    EXPECT_EQ(control->y, (top + bottom) / 2);
    // The totals are sums of the processed instant values: 0.05 then 0.
    EXPECT_DOUBLE_EQ(*control->xGravityTotal, 0.05);
    // The first instant y of 0.01 enters the sum reversed, as -0.01. Calibrating does not reset
    // the totals.
    EXPECT_DOUBLE_EQ(*control->yGravityTotal, -0.01);
}

TEST_F(VXAccelerometerControlTest, AnActiveControlFollowsTheTiltAndPostsItsOwnEvent) {
    auto control = VXAccelerometerControl::create(Table::record(
        {{"frequency", 50}, {"suportedOrientations", orientations({"portrait", "landscapeLeft"})}}));
    std::vector<TableRef> posted, raw;
    auto a = rt().events().addEventListener("accelerometerControl", [&](const TableRef& e) {
        posted.push_back(e);
        return false;
    });
    control->activate();
    // Added after the control has been activated, so this listener is registered behind the
    // control's own and would notice if the control had altered the shared event.
    auto b = rt().events().addEventListener("accelerometer", [&](const TableRef& e) {
        raw.push_back(e);
        return false;
    });

    // Setting the tilt delivers nothing by itself; the reading goes out with the next frame, and
    // one reading gives one posted event.
    rt().input().setTilt({0.25, 0, -1});
    rt().stepFrame();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0]->get("x"), Value(control->x));
    EXPECT_EQ(posted[0]->get("xGravity"), Value(0.25));
    EXPECT_EQ(posted[0]->get("xGravityTotal"), Value(0.25));
    EXPECT_EQ(posted[0]->get("zGravity"), Value(-1));
    // A gravity of 0.25 added to the centre at 0.5 puts the position at 0.75 of the width.
    EXPECT_NEAR(control->x, left + 0.75 * (right - left), 1e-9);
    // The other listeners of the reading see it as it came.
    ASSERT_EQ(raw.size(), 1u);
    EXPECT_EQ(raw[0]->get("name"), Value("accelerometer"));
    EXPECT_FALSE(raw[0]->has("x"));

    // Turned to landscape: the device's y now drives the horizontal position.
    rt().events().dispatchEvent(platform::makeEvent("orientation", {{"type", "landscapeLeft"}}));
    EXPECT_EQ(control->horizontalAxis, "y");
    rt().input().setTilt({0, 0.1, -1});
    rt().stepFrame();
    // Device x is now 0 and y is 0.1, so 0.1 can only have come from the swapped axis.
    EXPECT_NEAR(control->xGravity, 0.1, 1e-12);

    control->deactivate();
    // Position and event count are noted after deactivating; the strong tilt that follows would
    // change both if the control still listened.
    const double x = control->x;
    const std::size_t count = posted.size();
    rt().input().setTilt({-0.5, 0, -1});
    rt().advance(200);
    EXPECT_EQ(control->x, x);
    EXPECT_EQ(posted.size(), count);
    rt().events().dispatchEvent(platform::makeEvent("orientation", {{"type", "portrait"}}));
    // An inactive control misses the turn back to portrait and keeps its landscape axis, which the
    // last check builds on.
    EXPECT_EQ(control->horizontalAxis, "y");

    control->activate();
    rt().advance(100);
    // Still in landscape: the device's y, now 0, puts it back in the centre.
    EXPECT_NEAR(control->x, (left + right) / 2, 1e-9);
}
