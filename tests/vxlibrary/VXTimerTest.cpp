/*
 * Checks delayed calls on a virtual clock: when they fire, how often, and which of them the module
 * keeps in its list. The tests use free functions to schedule, pause, resume and cancel, and read
 * the resulting list from the loaded module object. The module has to be loaded before the first
 * call is scheduled, so the main fixture loads it in its set-up and a second fixture leaves that
 * step out. Time passes when a test advances or steps frames, which makes call counts and frame
 * numbers exact.
 */
#include "vxlibrary/VXTimer.hpp"

#include <gtest/gtest.h>

#include "platform/LibraryError.hpp"
#include "platform/support/TestRuntime.hpp"
#include "vxlibrary/Globals.hpp"

using platform::Value;
using vxlibrary::TimerEvent;
using vxlibrary::TimerRef;
using vxlibrary::VXTimer;

// Fixture with the timer module loaded; module_ gives the tests access to the list of tracked
// timers.
class VXTimerTest : public test::RuntimeFixture {
  protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        module_ = VXTimer::load();
    }
    void TearDown() override {
        // The module is released while the runtime it was loaded into still exists.
        module_.reset();
        RuntimeFixture::TearDown();
    }
    std::shared_ptr<VXTimer> module_;
};

TEST_F(VXTimerTest, ScheduleCallWithFalseMakesAnUntrackedOneShot) {
    int calls = 0;
    // The last argument is either a repeat count or false. False asks for a single call, as the
    // count of 1 shows, and keeps the timer out of the list.
    TimerRef t = vxlibrary::scheduleCall(
        500, [&](const TimerEvent&) { ++calls; }, false);
    EXPECT_EQ(t->count(), 1);
    EXPECT_TRUE(module_->timerArray().empty());
    rt().advance(2000);
    EXPECT_EQ(calls, 1);
}

TEST_F(VXTimerTest, TrackedTimersLeaveTheArrayWhenCancelledOrDone) {
    int calls = 0;
    TimerRef once = vxlibrary::scheduleCall(100, [&](const TimerEvent&) { ++calls; });
    // A count of 0 repeats without end, so this timer leaves the list by being cancelled.
    TimerRef forever = vxlibrary::scheduleCall(
        100, [&](const TimerEvent&) { ++calls; }, 0);
    TimerRef paused = vxlibrary::scheduleCall(
        100, [&](const TimerEvent&) { ++calls; }, 2);
    vxlibrary::pauseCall(paused);
    // The list keeps the order of scheduling, and a paused timer stays in it.
    EXPECT_EQ(module_->timerArray(), (std::vector<TimerRef>{once, forever, paused}));
    // At 150 ms the one-shot and the endless timer have each fired once, which makes two calls.
    rt().advance(150);
    EXPECT_EQ(module_->timerArray(), (std::vector<TimerRef>{forever, paused}));
    vxlibrary::cancelCall(forever);
    // A null timer is accepted and changes nothing.
    vxlibrary::cancelCall(nullptr);
    EXPECT_EQ(module_->timerArray(), (std::vector<TimerRef>{paused}));
    vxlibrary::resumeCall(paused);
    rt().advance(300);
    EXPECT_TRUE(module_->timerArray().empty());
    // One call from the one-shot, one from the endless timer before its cancel, and two from the
    // resumed timer.
    EXPECT_EQ(calls, 4);
}

TEST_F(VXTimerTest, CancelAllCallsCancelsTrackedTimersOnly) {
    int tracked = 0, untracked = 0;
    // The returned handle is dropped. The module's list still reaches the timer, and the untracked
    // one below fires without a handle too.
    vxlibrary::scheduleCall(
        100, [&](const TimerEvent&) { ++tracked; }, 0);
    vxlibrary::scheduleCall(200, [&](const TimerEvent&) { ++tracked; });
    vxlibrary::scheduleCall(
        200, [&](const TimerEvent&) { ++untracked; }, false);
    vxlibrary::cancelAllCalls();
    EXPECT_TRUE(module_->timerArray().empty());
    rt().advance(1000);
    EXPECT_EQ(tracked, 0);
    EXPECT_EQ(untracked, 1);
}

TEST_F(VXTimerTest, LoadingKeepsThePausableTimerOperationsInVXOldAndPublishesTheModule) {
    auto old = vxlibrary::VXOld();
    EXPECT_TRUE(old->get("pausableTimer").isTable());
    ASSERT_TRUE(old->get("scheduleCall").isFunction());
    EXPECT_TRUE(old->get("cancelCall").isFunction());
    // A second load returns the same object, so the list of tracked timers is not replaced.
    EXPECT_EQ(VXTimer::load(), module_);  // loaded once
    EXPECT_TRUE(vxlibrary::global("addTimerControlsToTable").isFunction());

    // The replaced scheduleCall underneath: a pausable timer that is not tracked.
    int calls = 0;
    auto listener = platform::makeFunction([&](const platform::Values&) { ++calls; });
    // The older function is called the way a script would call it: a list of values goes in and a
    // list comes out, with the timer handle first.
    Value handle = (*old->get("scheduleCall").asFunction())({100, listener}).at(0);
    ASSERT_TRUE(handle.asObjectOf<vxlibrary::PausableTimer>());
    EXPECT_TRUE(module_->timerArray().empty());
    rt().advance(200);
    EXPECT_EQ(calls, 1);
}

// Deliberately loads no module, so the test below meets the state before the set-up that the other
// tests rely on.
class VXTimerNotLoadedTest : public test::RuntimeFixture {};

TEST_F(VXTimerNotLoadedTest, DelayedCallsFailClearlyBeforeTheModuleIsLoaded) {
    try {
        (void)vxlibrary::scheduleCall(100, [](const TimerEvent&) {});
        // Reached when no exception was thrown; without it the test would pass silently in that
        // case.
        FAIL() << "no error";
    } catch (const platform::LibraryError& e) {
        EXPECT_STREQ(e.what(), "global 'VXTimer' is not loaded");
    }
}

TEST_F(VXTimerTest, CallsComeOnTheFrameTheyAreDue) {
    std::vector<std::uint64_t> frames;
    vxlibrary::scheduleCall(
        2000, [&](const TimerEvent&) { frames.push_back(rt().frameCount()); }, 3);
    for (int i = 0; i < 7; ++i) rt().stepFrame();
    TimerRef late =
        vxlibrary::scheduleCall(1000, [&](const TimerEvent&) { frames.push_back(rt().frameCount()); });
    for (int i = 0; i < 400; ++i) rt().stepFrame();
    // At 60 frames a second 2000 ms are 120 frames, so three calls come on frames 120, 240 and
    // 360. The second timer starts after frame 7 and needs 60 frames: 67.
    EXPECT_EQ(frames, (std::vector<std::uint64_t>{67, 120, 240, 360}));
}
