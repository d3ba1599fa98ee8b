/*
 * Drives scripted touches through the runtime's input and checks the swipe events that VXSwipe
 * sends to a display object. The fixture lays a panel over a larger object: the panel's swipes are
 * logged as "direction phase" strings, and the touch phases that get through to the lower object
 * are logged too. Two kinds of swipe come out of this: "ended" ones, judged by average speed at
 * the lift, and "moved" ones, sent as soon as a move passes a set limit. The tests advance the
 * clock by hand, so distance and time together fix the speed.
 */
#include "vxlibrary/VXSwipe.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Runtime.hpp"
#include "platform/display/Rect.hpp"
#include "platform/display/Stage.hpp"
#include "platform/input/Input.hpp"
#include "platform/support/TestRuntime.hpp"

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::input::Phase;
using vxlibrary::VXSwipe;

class VXSwipeTest : public test::RuntimeFixture {
  protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        VXSwipe::load();
        below = platform::display::Rect::create(0, 0, 320, 480);
        rt().stage().root()->insert(below);
        belowListener = below->addEventListener("touch", [this](const TableRef& e) {
            belowPhases.push_back(e->get("phase").stringOr(""));
            return true;
        });
        panel = platform::display::Rect::create(0, 100, 320, 300);
        // Inserted after `below`, so the panel lies on top and is the first to meet a touch at
        // (160, 250).
        rt().stage().root()->insert(panel);
        // Listening for "swipe" does not yet make the panel detect any; events arrive only while
        // VXSwipe::addSwipeEventListener is in force on it.
        swipes = panel->addEventListener("swipe", [this](const TableRef& e) {
            sent.push_back(e->get("direction").stringOr("") + " " + e->get("phase").stringOr(""));
            events.push_back(e);
            return true;
        });
    }
    void TearDown() override {
        // The reverse of SetUp: subscriptions go before the objects they listen to, and both go
        // before the runtime is torn down.
        swipes.reset();
        belowListener.reset();
        panel.reset();
        below.reset();
        RuntimeFixture::TearDown();
    }
    // From (160, 250) by (dx, dy) over ms, in one move, then lifted there.
    void stroke(double dx, double dy, double ms, bool lift = true) {
        auto& in = rt().input();
        in.touch(1, Phase::Began, 160, 250);
        // The time has to pass between the began and the move, since the swipe speed is the
        // distance over exactly this span.
        rt().advance(ms);
        in.touch(1, Phase::Moved, 160 + dx, 250 + dy);
        if (lift) in.touch(1, Phase::Ended, 160 + dx, 250 + dy);
    }

    std::shared_ptr<platform::display::Rect> below, panel;
    std::vector<std::string> sent, belowPhases;
    std::vector<TableRef> events;
    platform::Subscription swipes, belowListener;
};

// Each axis is judged by itself: (-80, 90) in 300 ms is about 267 units a second to the left and
// 300 down, so both are sent, while 90 or 40 units in a second are too slow.
TEST_F(VXSwipeTest, TheAverageSpeedAtTheLift) {
    struct Case {
        double dx, dy, ms;
        std::vector<std::string> expected;
    };
    // The frame clock rounds the time up a little: 120 units in "one second" stays above 100 a second.
    const std::vector<Case> cases = {
        {-120, 0, 1000, {"left ended"}},
        {-90, 0, 1000, {}},
        {0, 0, 1000, {}},
        {150, 0, 1000, {"right ended"}},
        {0, -60, 300, {"up ended"}},
        {0, 80, 300, {"down ended"}},
        {-80, 90, 300, {"left ended", "down ended"}},  // the horizontal one first
        {40, 0, 1000, {}},
    };
    for (const auto& c : cases) {
        // A new object each round covers the panel and takes the stroke; it is removed at the end
        // so that the next one starts without leftovers.
        auto object = platform::display::Rect::create(0, 100, 320, 300);
        rt().stage().root()->insert(object);
        // Declared before the subscription, because the listener holds a reference to it and has
        // to be gone first.
        std::vector<std::string> got;
        auto sub = object->addEventListener("swipe", [&](const TableRef& e) {
            got.push_back(e->get("direction").stringOr("") + " " + e->get("phase").stringOr(""));
            return true;
        });
        VXSwipe::addSwipeEventListener(object);
        stroke(c.dx, c.dy, c.ms);
        EXPECT_EQ(got, c.expected) << c.dx << "," << c.dy << " in " << c.ms;
        object->removeSelf();
    }
}

TEST_F(VXSwipeTest, TheEventCarriesTheTouchAndTheTouchGoesOn) {
    VXSwipe::addSwipeEventListener(panel);
    stroke(-120, 0, 500);
    ASSERT_EQ(events.size(), 1u);
    const auto& e = events[0];
    EXPECT_EQ(e->get("name"), Value("swipe"));
    EXPECT_EQ(e->get("direction"), Value("left"));
    // The position at the lift, 160 - 120 = 40, while xStart keeps the place where the touch
    // began.
    EXPECT_EQ(e->get("x"), Value(40));
    EXPECT_EQ(e->get("xStart"), Value(160));
    EXPECT_EQ(e->get("id"), Value(1));
    EXPECT_TRUE(e->get("time").isNumber());
    EXPECT_EQ(e->get("target"), Value(panel));
    // Not handled: the began went on to the object below; the rest was the panel's (its focus).
    EXPECT_EQ(belowPhases, (std::vector<std::string>{"began"}));
    EXPECT_FALSE(rt().input().focus(1));
}

TEST_F(VXSwipeTest, ALimitSwipesDuringTheMoveAndTheRestOfTheTouchIsIgnored) {
    VXSwipe::addSwipeEventListener(panel, Table::record({{"xLimit", 50}}));
    auto& in = rt().input();
    // The limit itself does not count: 100 to 150 is exactly 50 and sends nothing, 151 makes 51
    // and does. Speed plays no part in a move, for 50 units in 50 ms is fast already.
    in.touch(1, Phase::Began, 100, 250);
    rt().advance(50);
    in.touch(1, Phase::Moved, 150, 250);  // 50: not yet
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(VXSwipe::swipeState(panel), Value(vxlibrary::kSwipeStateBegan));
    in.touch(1, Phase::Moved, 151, 250);
    EXPECT_EQ(sent, std::vector<std::string>{"right moved"});
    EXPECT_EQ(VXSwipe::swipeState(panel), Value(vxlibrary::kSwipeStateEnded));
    in.touch(1, Phase::Moved, 300, 250);
    in.touch(1, Phase::Ended, 300, 250);  // fast, but this touch has swiped
    EXPECT_EQ(sent.size(), 1u);
    // The next touch may swipe again.
    in.touch(1, Phase::Began, 200, 250);
    // 60 units to the left, past the limit of 50; the new began has cleared the ended state.
    in.touch(1, Phase::Moved, 140, 250);
    EXPECT_EQ(sent, (std::vector<std::string>{"right moved", "left moved"}));
}

TEST_F(VXSwipeTest, OneMoveBeyondBothLimitsSendsBothHorizontalFirst) {
    VXSwipe::addSwipeEventListener(panel, Table::record({{"xLimit", 30}, {"yLimit", 30}}));
    // Without the lift, so that what is sent can come only from the move.
    stroke(-40, -35, 100, false);
    EXPECT_EQ(sent, (std::vector<std::string>{"left moved", "up moved"}));
}

TEST_F(VXSwipeTest, ASecondAddChangesNothingAndRemoveStopsIt) {
    auto first = Table::record({{"speedSensitivity", 500}});
    VXSwipe::addSwipeEventListener(panel, first);
    EXPECT_EQ(first->get("speedSensitivity"), Value(500));
    EXPECT_TRUE(first->get("xLimit").isNumber());  // completed in place
    auto second = Table::record({{"speedSensitivity", 1}});
    VXSwipe::addSwipeEventListener(panel, second);
    // The first table stays in force as the very same object, and the second is not even completed
    // with defaults.
    EXPECT_EQ(VXSwipe::swipeParams(panel), first);
    EXPECT_FALSE(second->has("xLimit"));
    stroke(-120, 0, 1000);  // 120 a second is below 500
    EXPECT_TRUE(sent.empty());
    VXSwipe::removeSwipeEventListener(panel);
    EXPECT_FALSE(VXSwipe::hasSwipeEventListener(panel));
    VXSwipe::addSwipeEventListener(panel);
    // The same stroke now swipes, so the removal also dropped the old sensitivity of 500 and the
    // defaults apply.
    stroke(-120, 0, 1000);
    EXPECT_EQ(sent, std::vector<std::string>{"left ended"});
    VXSwipe::removeSwipeEventListener(panel);
    stroke(-120, 0, 1000);
    EXPECT_EQ(sent.size(), 1u);
}

TEST_F(VXSwipeTest, ACancelSendsNothing) {
    VXSwipe::addSwipeEventListener(panel);
    rt().input().touch(1, Phase::Began, 160, 250);
    rt().advance(100);
    // 150 units in 100 ms would be a swipe at a lift; the cancel ends the touch without judging
    // it.
    rt().input().touch(1, Phase::Moved, 10, 250);
    rt().input().cancelAllTouches();
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(rt().input().focus(1));
}

TEST_F(VXSwipeTest, LiftsWithoutAStartOrWithoutDuration) {
    VXSwipe::addSwipeEventListener(panel);
    auto& in = rt().input();
    // Began above the panel (on the object below only), lifted on it without a move: no start.
    in.touch(1, Phase::Began, 160, 50);
    rt().advance(100);
    in.touch(1, Phase::Ended, 160, 250);
    EXPECT_TRUE(sent.empty());
    // Lifted in the millisecond it began: any movement is fast, and no division by zero.
    in.touch(2, Phase::Began, 160, 250);
    in.touch(2, Phase::Ended, 150, 250);
    EXPECT_EQ(sent, std::vector<std::string>{"left ended"});
    in.touch(3, Phase::Began, 160, 250);
    // Neither distance nor time: without movement there is no direction, so even a zero duration
    // sends nothing.
    in.touch(3, Phase::Ended, 160, 250);
    EXPECT_EQ(sent.size(), 1u);
}
