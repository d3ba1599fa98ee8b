/*
 * Checks how pausable timers count, pause, resume, cancel and report, by moving a test runtime's
 * clock and noting when listeners are called. A timer comes from the module's newTimer() with a
 * delay, a listener and optionally a count and options; advancing the runtime then delivers the
 * calls that are due. Calls arrive on frames, so measured times may be off by a frame or two and
 * most comparisons allow for that. Several tests pause, resume or cancel from within a listener,
 * where the timer is in the middle of its own call. The last two tests look at the platform
 * operations beneath the module and at a timer that outlives its runtime.
 */
#include "vxlibrary/VXPausableTimer.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "platform/LibraryError.hpp"
#include "platform/support/TestRuntime.hpp"
#include "vxlibrary/Globals.hpp"

using platform::Value;
using vxlibrary::PausableTimer;
using vxlibrary::TimerEvent;
using vxlibrary::TimerOptions;
using vxlibrary::TimerRef;
using vxlibrary::VXPausableTimer;

class VXPausableTimerTest : public test::RuntimeFixture {
  protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        module_ = VXPausableTimer::load();
    }
    void TearDown() override {
        // The fixture lets go of the module before the base class takes the runtime down.
        module_.reset();
        RuntimeFixture::TearDown();
    }
    double now() { return rt().clock().nowMs(); }
    double frame() { return rt().frameMs(); }

    std::shared_ptr<VXPausableTimer> module_;
};

TEST_F(VXPausableTimerTest, CountThreePausedMidIntervalRunsTheRestThenWholeIntervalsThenOnEnd) {
    std::vector<std::pair<std::string, double>> calls;
    TimerOptions options;
    options.onEnd = [&](const TimerEvent&) { calls.emplace_back("end", now()); };
    TimerRef timer = module_->newTimer(
        1000, [&](const TimerEvent&) { calls.emplace_back("call", now()); }, 3, std::move(options));
    rt().advance(1000 + frame());  // the first frame at or after the due time
    ASSERT_EQ(calls.size(), 1u);
    rt().advance(250);
    timer->pause();
    // 250 of the 1000 ms have been used up. The tolerance is needed because the first call came on
    // a frame, possibly a little after its due time.
    EXPECT_NEAR(timer->remainingTime(), 750, frame() + 1);
    rt().advance(5000);
    EXPECT_EQ(calls.size(), 1u);  // paused time never counts

    double resumedAt = now();
    timer->resume();
    // The rest of 750 and one whole interval of 1000 come to 1750, so 2500 ms would leave room for
    // a wrong extra call or an early end to show up.
    rt().advance(2500);
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_NEAR(calls[1].second - resumedAt, 750, 2 * frame());
    EXPECT_NEAR(calls[2].second - calls[1].second, 1000, 2 * frame());
    EXPECT_EQ(calls[3].first, "end");
    // The end listener runs at the same clock time as the third call, not on a later frame.
    EXPECT_EQ(calls[3].second, calls[2].second);
    EXPECT_EQ(timer->counter(), 3);
    EXPECT_TRUE(timer->isCancelled());
}

TEST_F(VXPausableTimerTest, PausedAfterItsDueMomentCallsOnTheFrameAfterResume) {
    int calls = 0;
    // Declared before either timer exists, because the first listener refers to it and it is
    // assigned only afterwards.
    TimerRef late;
    // Both are due on the same frame; the first pauses the second before its call is delivered.
    auto first = module_->newTimer(100, [&](const TimerEvent&) { late->pause(); });
    late = module_->newTimer(100, [&](const TimerEvent&) { ++calls; });
    rt().advance(1000);
    EXPECT_EQ(calls, 0);
    // The due moment had already passed when the pause came, so nothing is left. The call is held
    // back rather than lost, and a single frame after the resume delivers it.
    EXPECT_EQ(late->remainingTime(), 0);
    late->resume();
    rt().stepFrame();
    EXPECT_EQ(calls, 1);
}

TEST_F(VXPausableTimerTest, SecondPauseAndResumeOfARunningTimerChangeNothing) {
    int calls = 0;
    TimerRef timer = module_->newTimer(1000, [&](const TimerEvent&) { ++calls; });
    timer->resume();  // running: no second arming
    rt().advance(400);
    timer->pause();
    double left = timer->remainingTime();
    rt().advance(300);
    // Pausing again 300 ms later must not measure anew: about 600 ms are left, and a second
    // measurement would take the paused time off.
    timer->pause();
    EXPECT_EQ(timer->remainingTime(), left);
    timer->resume();
    rt().advance(3000);
    EXPECT_EQ(calls, 1);
}

TEST_F(VXPausableTimerTest, ListenerThatCancelsItsOwnTimerGetsNoFurtherCallsAndNoOnEnd) {
    // With a count of 1 the cancel comes during the final call, where the end would normally
    // follow. With 3 it also has to stop two further calls.
    for (int count : {1, 3}) {
        SCOPED_TRACE(count);
        int calls = 0, ends = 0;
        TimerOptions options;
        options.onEnd = [&](const TimerEvent&) { ++ends; };
        module_->newTimer(
            100,
            [&](const TimerEvent& e) {
                ++calls;
                // The timer is reached through the event, since the reference returned by
                // newTimer() is not kept here.
                e.source->cancel();
            },
            count, std::move(options));
        rt().advance(1000);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(ends, 0);
    }
}

TEST_F(VXPausableTimerTest, ListenerThatPausesItsTimerAfterAResumeStopsIt) {
    // The call after a resume arms the remaining intervals; a pause from that call must hold.
    int calls = 0;
    TimerRef timer = module_->newTimer(
        1000,
        [&](const TimerEvent& e) {
            ++calls;
            e.source->pause();
        },
        3);
    rt().advance(400);
    timer->pause();
    // About 600 ms are left, so the next call ends a partial interval and is the point at which
    // the timer goes back to whole ones.
    timer->resume();
    rt().advance(5000);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(timer->paused());
    timer->resume();
    rt().advance(1000);
    EXPECT_EQ(calls, 2);  // a whole interval after the resume
}

TEST_F(VXPausableTimerTest, ListenerThatPausesAndResumesItsTimerKeepsAWholeInterval) {
    std::vector<double> times;
    module_->newTimer(
        500,
        [&](const TimerEvent& e) {
            times.push_back(now());
            // Only the first call does this. If the timer then went on with the nothing left of
            // its old interval, the second call would come at once instead of 500 ms later.
            if (times.size() == 1) {
                e.source->pause();
                e.source->resume();
            }
        },
        0);
    rt().advance(1600);
    ASSERT_GE(times.size(), 2u);
    EXPECT_NEAR(times[1] - times[0], 500, 2 * frame());
}

TEST_F(VXPausableTimerTest, ListenersGetNameAndUserDataAndGoneRecordsAreNotCalled) {
    struct Record : vxlibrary::TimerEndListener {
        std::vector<std::string> seen;
        void timerEnd(const TimerEvent& e) override {
            seen.push_back(e.name.toString() + "/" + e.userData.toString());
        }
    };
    auto kept = std::make_shared<Record>();
    auto gone = std::make_shared<Record>();
    // Name and user data travel through the options into every event, so the record sees
    // "yawnTimer" and 7 joined as "yawnTimer/7".
    TimerOptions named;
    named.name = "yawnTimer";
    named.userData = 7;
    module_->newTimer(100, kept, 1, std::move(named));
    module_->newTimer(100, gone);
    // A table listener has its timerEnd called with itself and the event as a table.
    auto table = platform::Table::make();
    Value seenName;
    table->set("timerEnd", platform::makeFunction([&](const platform::Values& a) {
                   EXPECT_EQ(a.at(0), Value(table));
                   seenName = a.at(1).asTable()->get("name");
               }));
    TimerOptions tableOptions;
    tableOptions.name = "lidCloseTimer";
    module_->newTimer(100, table, 1, std::move(tableOptions));
    // The test gives up its only reference before the due time, while "kept" stays alive through
    // its own.
    gone.reset();
    rt().advance(200);
    EXPECT_EQ(kept->seen, std::vector<std::string>{"yawnTimer/7"});
    EXPECT_EQ(seenName, Value("lidCloseTimer"));
}

TEST_F(VXPausableTimerTest, SpeedStretchesPlatformDelaysButRemainingTimeStaysLogical) {
    module_->setSpeed(VXPausableTimer::SLOW);
    std::vector<double> times;
    TimerRef timer = module_->newTimer(100, [&](const TimerEvent&) { times.push_back(now()); });
    // At this speed a delay lasts twice as long on the platform, so 100 ms of clock time use up
    // only 50 of the timer's 100.
    rt().advance(100);
    timer->pause();
    EXPECT_NEAR(timer->remainingTime(), 50, frame());
    // The speed changes while the timer is paused. The remaining 50 logical milliseconds then take
    // 50 real ones, so the delay has to be worked out at the resume.
    module_->setSpeed(VXPausableTimer::NORMAL);
    double resumedAt = now();
    timer->resume();
    rt().advance(200);
    ASSERT_EQ(times.size(), 1u);
    EXPECT_NEAR(times[0] - resumedAt, 50, 2 * frame());
}

TEST_F(VXPausableTimerTest, ModuleWideOperationsWalkTheLiveTimers) {
    int calls = 0;
    auto a = module_->newTimer(1000, [&](const TimerEvent&) { ++calls; });
    auto b = module_->newTimer(1000, [&](const TimerEvent&) { ++calls; });
    b->cancel();
    module_->pauseAllTimers();
    EXPECT_EQ(module_->liveTimers().size(), 1u);  // the cancelled one is dropped
    EXPECT_TRUE(a->paused());
    rt().advance(2000);
    EXPECT_EQ(calls, 0);
    module_->resumeAllTimers();
    // Pausing came right after creation, so "a" still has its whole 1000 ms to run. "b" was
    // cancelled and must not come back with the resume.
    rt().advance(1100);
    EXPECT_EQ(calls, 1);
    // A count of 0 repeats without end, so in the 500 ms below this timer would call several times
    // if it were still running.
    auto c = module_->newTimer(
        100, [&](const TimerEvent&) { ++calls; }, 0);
    module_->cancelAllTimers();
    EXPECT_TRUE(module_->liveTimers().empty());
    rt().advance(500);
    EXPECT_EQ(calls, 1);
}

TEST_F(VXPausableTimerTest, ThePlatformsOwnOperationsAreKeptInVXOld) {
    auto ops = vxlibrary::VXOld()->get("pausableTimer").asTable();
    for (const char* name : {"scheduleCall", "cancelCall", "pauseCall", "resumeCall"})
        EXPECT_TRUE(ops->get(name).isFunction()) << name;
    Value eventName;
    auto listener = platform::makeFunction(
        [&](const platform::Values& a) { eventName = a.at(0).asTable()->get("name"); });
    Value handle = (*ops->get("scheduleCall").asFunction())({100, listener, 1}).at(0);
    // Pausing returns the time left, here nearly the whole delay, as no time has passed since the
    // scheduling.
    double left = (*ops->get("pauseCall").asFunction())({handle}).at(0).asNumber();
    EXPECT_NEAR(left, 100, 1);
    rt().advance(500);
    EXPECT_TRUE(eventName.isNil());
    (*ops->get("resumeCall").asFunction())({handle});
    rt().advance(200);
    // The platform's own event carries the plain name "timer", which shows that the kept
    // operations are the original ones and not the module's.
    EXPECT_EQ(eventName, Value("timer"));
}

TEST_F(VXPausableTimerTest, TimerTornDownAfterItsRuntimeLeavesTheNextRuntimeAlone) {
    TimerRef old = module_->newTimer(1000, [](const TimerEvent&) {});
    platform::RuntimeOptions o;
    o.documentsFolder = dataDir();
    runtime_.reset();  // the module and the timer outlive their runtime
    runtime_ = std::make_unique<platform::Runtime>(o);
    int calls = 0;
    auto fresh = rt().timers().schedule(100, [&](const platform::TimerEvent&) { ++calls; });
    // The equal ids are what gives this test its meaning: a timer that cancelled or paused by id
    // alone would hit the new runtime's timer, and the count below would stay at 0.
    ASSERT_EQ(fresh.id, 1u);  // the same id the old timer had armed
    old->cancel();
    old->pause();
    old->resume();
    rt().advance(200);
    EXPECT_EQ(calls, 1);
}
