// The timed button: its two states, the masked fill sliding in over delayTime, a second delay ignored,
// an early restore, pause, and a button removed by its owner.

#include "vxlibrary/VXTimedButton.hpp"

#include <gtest/gtest.h>

#include "Startup.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Stage.hpp"
#include "platform/support/TestRuntime.hpp"

namespace {

using platform::Table;
using platform::TableRef;
using platform::Value;
using vxlibrary::TimedButton;
using vxlibrary::VXTimedButton;

// Fixture that builds buttons on a started runtime. State 1 is the enabled button and state 2 the
// disabled one throughout these tests.
class VXTimedButtonTest : public test::RuntimeFixture {
  protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        zuu::startupThrough(rt(), "widget");
    }
    // The given table is completed in place, and entries the test has set, such as delayTime or
    // orientation, stay in it. The default argument is evaluated at each call, so two buttons
    // never share a table.
    std::shared_ptr<TimedButton> button(TableRef params = Table::make()) {
        params->set("enabledButtonParams", Table::record({{"style", 1}, {"label", "GO"}}));
        params->set("disabledButtonParams", Table::record({{"style", 1}, {"label", "WAIT"}}));
        params->set("fillImage", Table::record({{"name", "hud_bonusbar_fill"},
                                                {"imageSheet", "assets/Minigames/Minigames-sheet.png"},
                                                {"sheetInfo", "assets.Minigames.Minigames-sheet"}}));
        params->set("fillMask", "assets/Minigames/bonusbar_mask.png");
        auto b = VXTimedButton::newTimedButton(params);
        rt().stage().root()->insert(b);
        return b;
    }
};

TEST_F(VXTimedButtonTest, ADelayDisablesItWhileTheFillSlidesInAndASecondOneIsIgnored) {
    auto b = button();
    EXPECT_EQ(b->state(), Value(1));
    EXPECT_EQ(b->button()->currentStateIndex(), 1);
    EXPECT_FALSE(b->fillGroup()->isVisible());
    EXPECT_TRUE(b->fillGroup()->mask());
    // The image's own height is the unit for the expectations, so they hold whatever size the
    // sheet gives the fill.
    const double h = b->fillImage()->height();
    // The fill slides up from one image height below its end place.
    EXPECT_DOUBLE_EQ(b->initialY(), -50 + h);
    EXPECT_DOUBLE_EQ(b->finalY(), -50);

    b->delay();
    EXPECT_EQ(b->state(), Value(2));
    EXPECT_EQ(b->button()->currentStateIndex(), 2);
    EXPECT_TRUE(b->fillGroup()->isVisible());
    EXPECT_DOUBLE_EQ(b->fillImage()->y(), -50 + h);
    rt().advance(500);
    // Half of the 1000 ms wait leaves half a height to go. The tolerance of h / 20 equals 50 ms of
    // travel, or three frames, to allow for the frame the advance ends on.
    EXPECT_NEAR(b->fillImage()->y(), -50 + h / 2, h / 20);
    b->delay();
    rt().advance(250);
    EXPECT_EQ(b->state(), Value(2));
    // At 750 ms a quarter of the way is left. A fill started again by the second call would be 250
    // ms into its run, with three quarters left.
    EXPECT_NEAR(b->fillImage()->y(), -50 + h / 4, h / 20) << "the fill was not started again";
    // 500 + 250 + 270 = 1020 ms, just past the end of the first wait; a wait restarted at 500 ms
    // would still be running.
    rt().advance(270);
    EXPECT_EQ(b->state(), Value(1));
    EXPECT_EQ(b->button()->currentStateIndex(), 1);
    EXPECT_FALSE(b->fillGroup()->isVisible());
    EXPECT_DOUBLE_EQ(b->fillImage()->y(), -50);
}

TEST_F(VXTimedButtonTest, RestoreEndsTheWaitEarlyAndTheFillsEndIsIgnored) {
    auto b = button(Table::record({{"delayTime", 600}}));
    b->delay();
    rt().advance(200);
    b->restore();
    EXPECT_EQ(b->state(), Value(1));
    EXPECT_FALSE(b->fillGroup()->isVisible());
    // The fill is hidden by restore but not halted: it needs the remaining 400 ms to reach its end
    // place, and its end then finds the button already enabled.
    rt().advance(600);
    EXPECT_EQ(b->state(), Value(1));
    EXPECT_DOUBLE_EQ(b->fillImage()->y(), -50) << "the fill ran to its place";
    // A new delay starts a new wait, and the old fill (had it still run) would not end it.
    b->delay();
    // Halfway through the new 600 ms wait. The 320 ms that follow bring it to 620 ms, just past
    // its end.
    rt().advance(300);
    EXPECT_EQ(b->state(), Value(2));
    rt().advance(320);
    EXPECT_EQ(b->state(), Value(1));
}

TEST_F(VXTimedButtonTest, TheFillStartsAgainstTheOrientation) {
    struct Case {
        double ox, oy, dx, dy;  // offset of the start from the initial offsets, in image sizes
    };
    // The start lies one image size away on the side opposite to the orientation, and just the
    // sign of each component counts: (2, -3) gives (-1, 1), not (-2, 3). A zero component gives no
    // shift on that axis.
    for (const Case c : {Case{1, 0, -1, 0}, Case{-1, 0, 1, 0}, Case{0, 1, 0, -1}, Case{0, -1, 0, 1},
                         Case{0, 0, 0, 0}, Case{2, -3, -1, 1}}) {
        SCOPED_TRACE(std::to_string(c.ox) + ", " + std::to_string(c.oy));
        // The offsets all differ, so a swap of x and y, or of initial, final and group offsets,
        // would fail.
        auto b = button(Table::record({{"fillInitialOffsetX", 7},
                                       {"fillInitialOffsetY", 9},
                                       {"fillFinalOffsetX", 3},
                                       {"fillFinalOffsetY", 4},
                                       {"fillOffsetX", 11},
                                       {"fillOffsetY", -12},
                                       {"orientation", Table::record({{"x", c.ox}, {"y", c.oy}})}}));
        // For orientation (1, 0) this is 7 minus one image width, while y stays at 9.
        EXPECT_DOUBLE_EQ(b->initialX(), 7 + c.dx * b->fillImage()->width());
        EXPECT_DOUBLE_EQ(b->initialY(), 9 + c.dy * b->fillImage()->height());
        EXPECT_EQ(b->finalX(), 3);
        EXPECT_EQ(b->finalY(), 4);
        // fillOffsetX and fillOffsetY place the group that carries the fill; they do not enter the
        // image's own start and end places.
        EXPECT_EQ(b->fillGroup()->x(), 11);
        EXPECT_EQ(b->fillGroup()->y(), -12);
    }
}

TEST_F(VXTimedButtonTest, PauseHoldsTheFillAndTheWait) {
    auto b = button();
    b->delay();
    rt().advance(300);
    b->pause();
    const double held = b->fillImage()->y();
    // Twice the whole wait passes while paused, so a wait that ran on separately from the fill
    // would have enabled the button by now.
    rt().advance(2000);
    EXPECT_EQ(b->fillImage()->y(), held);
    EXPECT_EQ(b->state(), Value(2));
    b->resume();
    // About 700 ms of the wait were left at the pause; 720 ms carry it over the end.
    rt().advance(720);
    EXPECT_EQ(b->state(), Value(1));
    // Stopped, the fill stays where it was and the button stays disabled.
    b->delay();
    rt().advance(300);
    // Unlike pause, this drops the end of the wait for good. The button can still be enabled by
    // hand with restore.
    b->stop();
    rt().advance(2000);
    EXPECT_EQ(b->state(), Value(2));
    b->restore();
    EXPECT_EQ(b->state(), Value(1));
}

TEST_F(VXTimedButtonTest, AButtonRemovedByItsOwnerGetsNoFillEnd) {
    auto b = button();
    b->delay();
    rt().advance(300);
    b->removeSelf();
    // The wait would have ended 700 ms into this advance; state 2 shows that the end was not
    // delivered to the removed button.
    rt().advance(1500);
    EXPECT_EQ(b->state(), Value(2));
    // And one dropped while waiting leaves nothing running.
    auto dropped = button();
    dropped->delay();
    dropped->removeSelf();
    dropped.reset();
    // There is no expectation to check here: the advance runs past the moment the wait would have
    // ended, when a leftover callback would reach a button the test has let go.
    rt().advance(1500);
}

TEST_F(VXTimedButtonTest, TheModuleLoadsByItsPath) {
    auto loaded = rt().modules().load("vxlibrary.VXTimedButton");
    EXPECT_TRUE(loaded.ok()) << loaded.error;
    // The loaded module is itself the object that makes the buttons, so it can be asked for by its
    // C++ type.
    EXPECT_TRUE(loaded.module.asObjectOf<VXTimedButton>());
}

}  // namespace
