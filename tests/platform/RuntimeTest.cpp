#include "platform/Runtime.hpp"

#include <gtest/gtest.h>

#include "support/TestRuntime.hpp"

using platform::Runtime;
using platform::TimerEvent;

class RuntimeTest : public test::RuntimeFixture {};

TEST_F(RuntimeTest, DelayedCallFiresOnTheFirstFrameAtOrAfterItsTime) {
    std::vector<double> times;
    rt().timers().schedule(100, [&](const TimerEvent& e) { times.push_back(e.time); });
    rt().advance(80);
    EXPECT_TRUE(times.empty());
    rt().advance(50);
    ASSERT_EQ(times.size(), 1u);
    EXPECT_NEAR(times[0], 100.0, rt().frameMs());
}

TEST_F(RuntimeTest, RepeatCountsAndForever) {
    int three = 0, forever = 0;
    rt().timers().schedule(
        10, [&](const TimerEvent&) { ++three; }, 3);
    auto h = rt().timers().schedule(
        50, [&](const TimerEvent&) { ++forever; }, 0);
    rt().advance(1000);
    EXPECT_EQ(three, 3);  // at most once a frame, then finished
    EXPECT_GE(forever, 19);
    EXPECT_TRUE(rt().timers().cancel(h));
    EXPECT_FALSE(rt().timers().cancel(h));
}

TEST_F(RuntimeTest, ZeroDelayFiresOnTheNextFrameAndCancelDuringACallStopsIt) {
    int calls = 0;
    platform::TimerHandle self;
    self = rt().timers().schedule(
        0,
        [&](const TimerEvent&) {
            ++calls;
            rt().timers().cancel(self);
        },
        0);
    EXPECT_EQ(calls, 0);
    rt().stepFrame();
    rt().stepFrame();
    EXPECT_EQ(calls, 1);
}

TEST_F(RuntimeTest, PausedDelayKeepsTheTimeLeft) {
    int calls = 0;
    auto h = rt().timers().schedule(1000, [&](const TimerEvent&) { ++calls; });
    rt().advance(400);
    double left = rt().timers().pause(h);
    EXPECT_NEAR(left, 600, rt().frameMs());
    rt().advance(5000);
    EXPECT_EQ(calls, 0);
    rt().timers().resume(h);
    rt().advance(left - 20);
    EXPECT_EQ(calls, 0);
    rt().advance(40);
    EXPECT_EQ(calls, 1);
}

TEST_F(RuntimeTest, EnterFrameCarriesTheFrameTimeAndDeferredWorkRunsAfter) {
    std::vector<std::string> order;
    auto s = rt().events().addEventListener("enterFrame", [&](const platform::TableRef& e) {
        order.push_back("frame " + e->get("time").toString());
        rt().defer([&] { order.push_back("deferred"); });
        return false;
    });
    rt().stepFrame();
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[1], "deferred");
}

TEST_F(RuntimeTest, WallClockJumpsWithoutMovingTheMillisecondClock) {
    double ms = rt().clock().nowMs();
    double wall = rt().clock().wallSeconds();
    rt().clock().jumpWall(86400);
    EXPECT_EQ(rt().clock().nowMs(), ms);
    EXPECT_DOUBLE_EQ(rt().clock().wallSeconds(), wall + 86400);
}
