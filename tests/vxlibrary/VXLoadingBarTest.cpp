/*
 * Checks a bar whose fill images all show the same fraction of a range, by moving or by scaling.
 * make() builds the parameter table, keeps it in params and creates the bar from it; a test then
 * sets a value and reads back positions, scales or the calls an animation function received.
 * Without the animated flag the images jump to their place. With it each one travels at its own
 * speed, and the tests let time pass with run() or frame by frame with stepFrame().
 */
#include "vxlibrary/VXLoadingBar.hpp"

#include <gtest/gtest.h>

#include "platform/LibraryError.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/support/StyleImagesFixture.hpp"

using platform::Table;
using platform::TableRef;
using platform::Value;
using vxlibrary::LoadingBar;
using vxlibrary::VXLoadingBar;

namespace {

class VXLoadingBarTest : public test::StyleImagesFixture {
  protected:
    // Fill images of 40 x 10, one per speed (a negative speed leaves it without one).
    std::shared_ptr<LoadingBar> make(std::initializer_list<double> speeds,
                                     std::initializer_list<std::pair<Value, Value>> more = {}) {
        auto fills = Table::make();
        for (double s : speeds) {
            auto entry = Table::record({{"image", rectImage(40, 10)}});
            // Leaves the key out altogether, which lets a test tell a missing speed from a speed
            // of 0.
            if (s >= 0) entry->set("speed", s);
            fills->append(entry);
        }
        // Kept in the fixture because the bar fills in missing parameters in this table, and a
        // test reads them back from it.
        params = Table::record({{"fillImages", fills}});
        for (const auto& [k, v] : more) params->set(k, v);
        return VXLoadingBar::newLoadingBar(params);
    }
    TableRef params;
};

TEST_F(VXLoadingBarTest, LoadPublishesTheAnimationNames) {
    VXLoadingBar::load();
    EXPECT_EQ(vxlibrary::global("kLoadingBarAnimationMove"), Value("kLoadingBarAnimationMove"));
    EXPECT_EQ(vxlibrary::global("kLoadingBarAnimationScale"), Value("kLoadingBarAnimationScale"));
}

TEST_F(VXLoadingBarTest, TheFractionIsTheDistanceFromTheMinimumAndIsNotClamped) {
    auto bar = make({1});
    // Empty at x -40 (orientation x 1), full at 0.
    EXPECT_DOUBLE_EQ(bar->initialX(), -40);
    EXPECT_DOUBLE_EQ(bar->finalX(), 0);
    EXPECT_DOUBLE_EQ(bar->fillImages()[0].image->x(), -40);
    struct Case {
        double value, fraction, x;
    };
    // With a range of 0 to 100, a value of 50 gives x = -40 + 0.5 * 40 = -20, and 150 runs past
    // the full position to 20. A value of -10 is 10 away from the minimum, so it shows 0.1 and not
    // -0.1, at -36.
    for (const Case& c : {Case{50, 0.5, -20}, Case{150, 1.5, 20}, Case{-10, 0.1, -36}}) {
        bar->setValue(c.value);
        EXPECT_DOUBLE_EQ(bar->value(), c.value);
        EXPECT_DOUBLE_EQ(bar->percent(), c.fraction) << c.value;
        EXPECT_DOUBLE_EQ(bar->fillImages()[0].image->x(), c.x) << c.value;
    }
}

TEST_F(VXLoadingBarTest, AMinimumEqualToTheMaximumShowsZero) {
    auto bar = make({1}, {{"minValue", 10}, {"maxValue", 10}, {"initialValue", 30}});
    // An empty range has no fraction to compute, so the bar ignores the initial 30, and later the
    // 70, and stays at 0.
    EXPECT_DOUBLE_EQ(bar->value(), 0);
    bar->setValue(70, true);
    EXPECT_DOUBLE_EQ(bar->value(), 0);
    EXPECT_DOUBLE_EQ(bar->percent(), 0);
    EXPECT_DOUBLE_EQ(bar->fillImages()[0].image->x(), -40);
}

TEST_F(VXLoadingBarTest, ParametersAreCompletedAndTheBarStandsAtTheTopCentre) {
    auto bar = make({1});
    EXPECT_EQ(params->get("maxValue"), Value(100));
    EXPECT_EQ(params->get("animation"), Value("kLoadingBarAnimationMove"));
    EXPECT_EQ(params->get("transition"), Value("linear"));
    EXPECT_DOUBLE_EQ(bar->x(), 160);
    EXPECT_DOUBLE_EQ(bar->y(), 0);
}

TEST_F(VXLoadingBarTest, TheHeaderBarsFillFromTheBottomUpwards) {
    // Orientation (0, -1), top inset 6, bottom inset 5, a fill 40 high: y from h - 6 to 5.
    auto bar = make(
        {1},
        {{"orientation", Table::record({{"x", 0}, {"y", -1}})}, {"fillInsetTop", 6}, {"fillInsetBottom", 5}});
    // The 10 is the height of the fill image. The top inset sets where the fill starts and the
    // bottom inset where it ends, while x stays put because the orientation has no x part.
    EXPECT_DOUBLE_EQ(bar->initialY(), 10 - 6);
    EXPECT_DOUBLE_EQ(bar->finalY(), 5);
    EXPECT_DOUBLE_EQ(bar->initialX(), 0);
    EXPECT_DOUBLE_EQ(bar->initialXScale(), 1);
    EXPECT_DOUBLE_EQ(bar->finalXScale(), 1);
    EXPECT_DOUBLE_EQ(bar->initialYScale(), 1);
    EXPECT_DOUBLE_EQ(bar->finalYScale(), 0.001);
    bar->setValue(100);
    EXPECT_DOUBLE_EQ(bar->fillImages()[0].image->y(), 5);
}

TEST_F(VXLoadingBarTest, BackgroundMaskedFillsAndForegroundStandInThatOrder) {
    auto bar = make({1, 1}, {{"backgroundImage", rectImage(50, 20, "back")},
                             {"foregroundImage", rectImage(50, 20, "front")},
                             {"mask", "assets/General/level_mask.png"},
                             {"fillOffsetX", 3},
                             {"fillOffsetY", 4}});
    ASSERT_EQ(bar->numChildren(), 3u);
    EXPECT_EQ(bar->child(0), bar->background());
    EXPECT_EQ(bar->child(1), bar->fillGroup());
    EXPECT_EQ(bar->child(2), bar->foreground());
    EXPECT_EQ(bar->background()->name(), "back");
    EXPECT_EQ(bar->fillGroup()->numChildren(), 2u);
    EXPECT_TRUE(bar->fillGroup()->mask());
    EXPECT_DOUBLE_EQ(bar->fillGroup()->x(), 3);
    EXPECT_DOUBLE_EQ(bar->fillGroup()->y(), 4);
}

TEST_F(VXLoadingBarTest, AnAnimatedMoveTakesDistanceOverSpeedAndSpeedZeroStaysOnlyWhenAnimated) {
    // 40 units at bar speed 1 and image speed 2: 20 ms, i.e. two frames.
    auto bar = make({2, 0, -1});
    bar->setValue(100, true);
    // Of the 20 ms the first image needs, one frame covers only a part, so it must be between its
    // two ends.
    rt().stepFrame();
    const double afterOne = bar->fillImages()[0].image->x();
    EXPECT_GT(afterOne, -40);
    EXPECT_LT(afterOne, 0);
    rt().stepFrame();
    EXPECT_DOUBLE_EQ(bar->fillImages()[0].image->x(), 0);
    // A speed of 0 and a missing speed both leave an image where it was when the move is animated;
    // the plain setValue below places all three.
    EXPECT_DOUBLE_EQ(bar->fillImages()[1].image->x(), -40);
    EXPECT_DOUBLE_EQ(bar->fillImages()[2].image->x(), -40);
    bar->setValue(50);
    for (const auto& fill : bar->fillImages()) EXPECT_DOUBLE_EQ(fill.image->x(), -20);
}

TEST_F(VXLoadingBarTest, PauseHoldsTheFillAndStopLeavesItWhereItIs) {
    auto bar = make({0.1});  // 40 units in 400 ms
    bar->setValue(100, true);
    run(100);
    // About a quarter of the way, near -30, as the default transition is linear.
    const double held = bar->fillImages()[0].image->x();
    bar->pause();
    // More than the 300 ms still to go, so a fill that was not held would be at 0 by now.
    run(500);
    EXPECT_DOUBLE_EQ(bar->fillImages()[0].image->x(), held);
    bar->resume();
    run(100);
    const double stopped = bar->fillImages()[0].image->x();
    EXPECT_GT(stopped, held);
    bar->stop();
    run(500);
    EXPECT_DOUBLE_EQ(bar->fillImages()[0].image->x(), stopped);
}

TEST_F(VXLoadingBarTest, TheScaleAnimationScalesAndNeedsSpeedsWhenAnimated) {
    auto bar = make({1, -1}, {{"animation", "kLoadingBarAnimationScale"}});
    // An empty bar is scaled to 0.001, not 0. Half full is therefore 0.001 + 0.5 * 0.999 = 0.5005,
    // as checked below.
    EXPECT_DOUBLE_EQ(bar->fillImages()[0].image->xScale(), 0.001);
    bar->setValue(50);
    EXPECT_NEAR(bar->fillImages()[1].image->xScale(), 0.5005, 1e-12);
    EXPECT_DOUBLE_EQ(bar->fillImages()[1].image->yScale(), 1);
    try {
        // The second image has no speed. The plain setValue above accepted that, but an animated
        // scale refuses it with an error.
        bar->setValue(100, true);
        ADD_FAILURE() << "no error";
    } catch (const platform::LibraryError& e) {
        EXPECT_STREQ(
            e.what(),
            "ERROR : VXLoadingBar : setPercent - an animated scale needs a speed that is not 0 on every "
            "fill image");
    }
}

TEST_F(VXLoadingBarTest, AFunctionAnimationGetsTheBarTheFractionAndTheFlagAndAnUnknownNameDoesNothing) {
    std::vector<std::pair<double, bool>> calls;
    auto animation = platform::makeFunction([&](const platform::Values& a) {
        EXPECT_TRUE(a.at(0).asObjectOf<LoadingBar>());
        calls.emplace_back(a.at(1).asNumber(), a.at(2).truthy());
    });
    auto bar = make({1}, {{"animation", Value(animation)}});
    bar->setValue(25, true);
    // The first call comes from creating the bar, which shows its initial value without animation;
    // the second is the 25 of 100 set above.
    EXPECT_EQ(calls, (std::vector<std::pair<double, bool>>{{0, false}, {0.25, true}}));

    auto still = make({1}, {{"animation", "sideways"}, {"initialValue", 50}});
    EXPECT_DOUBLE_EQ(still->percent(), 0.5);
    // The fraction is still kept, but no image is moved, not even to the empty position at -40.
    EXPECT_DOUBLE_EQ(still->fillImages()[0].image->x(), 0);
}

TEST_F(VXLoadingBarTest, ABarNeedsItsFillList) {
    try {
        // An empty table reaches the check with no fill list at all, which the message reports as
        // nil.
        VXLoadingBar::newLoadingBar(Table::make());
        ADD_FAILURE() << "no error";
    } catch (const platform::LibraryError& e) {
        EXPECT_STREQ(e.what(),
                     "ERROR : VXLoadingBar : new - fillImages expected a list of {image, speed}, got nil");
    }
}

}  // namespace
