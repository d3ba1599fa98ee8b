// The modal pop-up: one per group, shown and hidden by its owner, removable at once mid-slide, and
// nothing under its veil can be touched.

#include "PopUps/WarningPopUp.hpp"

#include <gtest/gtest.h>

#include "Startup.hpp"
#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Group.hpp"
#include "platform/display/Rect.hpp"
#include "platform/display/Stage.hpp"
#include "platform/input/Input.hpp"
#include "platform/support/TestRuntime.hpp"

namespace {

using platform::Table;
using platform::TableRef;
using platform::Value;
using PopUps::WarningPopUp;

// The log capture is a member and so exists before SetUp runs; it holds whatever startup logs as
// well. The group is put on the stage for the pop-ups to be added to.
class WarningPopUpTest : public test::RuntimeFixture {
  protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        zuu::startupThrough(rt(), "Utils");
        group = platform::display::Group::create();
        rt().stage().root()->insert(group);
    }
    // Steps the runtime by whole frames, 60 to a second, so slides and fades advance without
    // waiting for real time.
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt().stepFrame();
    }
    platform::display::GroupRef group;
    platform::log::Capture log;
};

TEST_F(WarningPopUpTest, OnePopUpPerGroupAndANewOneAfterRemoval) {
    // Drops the lines logged during startup, so that the check for warnings below sees only what
    // the pop-up causes.
    log.clear();
    auto first = WarningPopUp::addPopUpOnGroup(group, Table::record({{"title", "One"}}));
    ASSERT_TRUE(first);
    // A second pop-up on the same group is refused with an empty result, and the first stays in
    // place.
    EXPECT_FALSE(WarningPopUp::addPopUpOnGroup(group, Table::record({{"title", "Two"}})));
    EXPECT_EQ(WarningPopUp::popUpOnGroup(*group), first);

    // Removed at once while it still slides in: gone, and the tween engine has nothing to say.
    frames(5);
    WarningPopUp::removePopUpOnGroup(group, false);
    EXPECT_FALSE(WarningPopUp::popUpOnGroup(*group));
    EXPECT_FALSE(group->holds(*first));
    // Five frames are about 83 ms, well within the slide of about 436 ms. Running on for a second
    // would bring out a tween left working on the removed pop-up.
    frames(60);
    EXPECT_FALSE(log.contains("WARNING")) << log.text();

    // Null parameters are accepted, and the group is free again after the removal.
    auto second = WarningPopUp::addPopUpOnGroup(group, nullptr);
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    // Animated removal: it hides first and goes when the box has left.
    WarningPopUp::removePopUpOnGroup(group, true);
    EXPECT_TRUE(group->holds(*second));
    // Two seconds are ample, as hiding is over within one second in the test below.
    frames(120);
    EXPECT_FALSE(group->holds(*second));
}

// Only confirm parameters are given, so there is no cancel button, and the veil starts out
// invisible. Nothing is touched, so the button's handler must not run during showing or hiding.
TEST_F(WarningPopUpTest, ShowSlidesTheBoxToTheCentreAndHideSendsItBelow) {
    bool released = false;
    auto popUp = WarningPopUp::create(
        Table::record({{"title", "T"},
                       {"confirmButtonParams",
                        Table::record({{"label", "OK"},
                                       {"style", "warningBuyButton"},
                                       {"onRelease", platform::makeFunction([&](const platform::Values&) {
                                            released = true;
                                            return Value(true);
                                        })}})}}));
    EXPECT_FALSE(popUp->background()->isVisible());
    EXPECT_FALSE(popUp->cancelButton());
    ASSERT_TRUE(popUp->confirmButton());
    EXPECT_EQ(popUp->confirmButton()->x(), 65);
    EXPECT_EQ(popUp->confirmButton()->y(), 45);
    popUp->show();
    frames(60);  // 1 s: the veil (500 ms) and the box (about 436 ms) are in
    EXPECT_NEAR(popUp->background()->alpha(), 1, 1e-9);
    // 240 is half the screen height of 480.
    EXPECT_NEAR(popUp->box()->y(), 240, 1e-6);

    bool done = false;
    // The callback runs once the hiding has ended, by which time veil and box are both invisible.
    popUp->hide([&] { done = true; });
    frames(60);
    EXPECT_TRUE(done);
    EXPECT_FALSE(popUp->background()->isVisible());
    EXPECT_FALSE(popUp->box()->isVisible());
    // y grows downwards, so a value above 480 is past the bottom edge.
    EXPECT_GT(popUp->box()->y(), 480);
    EXPECT_FALSE(released);
}

TEST_F(WarningPopUpTest, TheVeilSwallowsEveryTouch) {
    int below = 0;
    // Covers the whole 320 by 480 screen, so a touch anywhere that got past the veil would be
    // counted.
    auto target = platform::display::Rect::create(0, 0, 320, 480);
    target->setHitTestable(true);
    auto sub = target->addEventListener("touch", [&](const TableRef&) {
        ++below;
        return true;
    });
    // Goes in before the pop-up is created, so that the pop-up lies over it.
    rt().stage().root()->insert(0, target);
    auto popUp = WarningPopUp::create(nullptr);
    popUp->show();
    // Lets the veil and the box finish coming in before the touch.
    frames(60);
    using platform::input::Phase;
    rt().input().touch(1, Phase::Began, 20, 20);
    rt().input().touch(1, Phase::Ended, 20, 20);
    EXPECT_EQ(below, 0);
    popUp->removeSelf();
    // The same point reaches the target once the pop-up is gone. Without this, the count of 0
    // above could also mean that the target was never touchable.
    rt().input().touch(2, Phase::Began, 20, 20);
    EXPECT_GT(below, 0);
}

}  // namespace
