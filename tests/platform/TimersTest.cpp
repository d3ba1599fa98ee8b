#include "platform/Timers.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/Clock.hpp"
#include "support/TestRuntime.hpp"

using platform::TimerEvent;
using platform::TimerHandle;

class TimersTest : public test::RuntimeFixture {
  protected:
    void stepTo(std::uint64_t frame) {
        while (rt().frameCount() < frame) rt().stepFrame();
    }
};

// A timer due at a frame's time fires in that frame, wherever it was started and however long it
// runs: frame times do not drift below their exact value.
TEST_F(TimersTest, ATimerDueAtAFramesTimeFiresInThatFrame) {
    struct Case {
        std::uint64_t phase;  // frames stepped before it is started
        double delay;
        std::uint64_t firesAfter;  // frames after the start
    };
    const Case cases[] = {
        {0, 2000, 120},
        {0, 50, 3},
        {7, 1000, 60},
        {1, 16.0 * 1000 / 60, 16},
        {2, 2 * 1000.0 / 60, 2},
        {1000, 60000, 3600},
        {5, 0, 1},
        {10, 1000.0 / 60, 1},
        {3, 17, 2},
        {59, 3000, 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "phase " << c.phase << ", delay " << c.delay);
        stepTo(rt().frameCount() + c.phase);
        const std::uint64_t start = rt().frameCount();
        std::vector<std::uint64_t> fired;
        std::vector<double> times;
        rt().timers().schedule(c.delay, [&](const TimerEvent& e) {
            fired.push_back(rt().frameCount() - start);
            times.push_back(e.time);
        });
        const double due = rt().clock().nowMs() + c.delay;
        stepTo(start + c.firesAfter + 2);
        ASSERT_EQ(fired, std::vector<std::uint64_t>{c.firesAfter});
        EXPECT_NEAR(times[0], due, rt().frameMs());
        EXPECT_GE(times[0], due - platform::Clock::kTickMs);
    }
}

TEST_F(TimersTest, RepeatingTimerKeepsToTheFrameOfEachInterval) {
    std::vector<std::uint64_t> fired;
    rt().timers().schedule(
        500, [&](const TimerEvent&) { fired.push_back(rt().frameCount()); }, 4);
    rt().advance(3000);
    EXPECT_EQ(fired, (std::vector<std::uint64_t>{30, 60, 90, 120}));
}

TEST_F(TimersTest, PausedAndResumedOnFrameBoundariesTheRestIsExact) {
    std::vector<std::uint64_t> fired;
    auto h = rt().timers().schedule(1000, [&](const TimerEvent&) { fired.push_back(rt().frameCount()); });
    stepTo(21);
    EXPECT_EQ(rt().timers().pause(h), 650.0);
    stepTo(100);
    EXPECT_EQ(rt().timers().resume(h), 650.0);
    stepTo(200);
    EXPECT_EQ(fired, std::vector<std::uint64_t>{139});
}

// Memory follows the live timers: a cancelled or paused timer's queue entry goes at once.
TEST_F(TimersTest, CancelledAndPausedTimersLeaveTheQueue) {
    auto& timers = rt().timers();
    auto keep = timers.schedule(60000, [](const TimerEvent&) {});
    for (int i = 0; i < 200000; ++i) {
        auto h = timers.schedule(1e9, [](const TimerEvent&) {});
        ASSERT_TRUE(timers.cancel(h));
    }
    EXPECT_EQ(timers.pending(), 1u);
    EXPECT_EQ(timers.queued(), 1u);

    std::vector<TimerHandle> paused;
    for (int i = 0; i < 100; ++i) paused.push_back(timers.schedule(1000, [](const TimerEvent&) {}));
    for (auto h : paused) timers.pause(h);
    EXPECT_EQ(timers.queued(), 1u);
    for (auto h : paused) timers.resume(h);
    EXPECT_EQ(timers.queued(), 101u);
    // Pausing and resuming again and again does not pile up entries either.
    for (int i = 0; i < 1000; ++i) {
        timers.pause(keep);
        timers.resume(keep);
    }
    EXPECT_EQ(timers.queued(), 101u);
    timers.cancelAll();
    EXPECT_EQ(timers.queued(), 0u);
    EXPECT_EQ(timers.pending(), 0u);
}

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's count of the bytes allocated and not freed (its header is not always installed).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();

// A burst of pending timers, cancelled one by one or fired, gives back what it held (the map's
// buckets among it), not only its entries.
TEST_F(TimersTest, ABurstOfTimersGivesItsMemoryBackOnceGone) {
    auto& timers = rt().timers();
    auto keep = timers.schedule(60000, [](const TimerEvent&) {});
    const std::size_t before = __sanitizer_get_current_allocated_bytes();
    for (bool fired : {false, true}) {
        SCOPED_TRACE(fired ? "fired" : "cancelled");
        std::vector<TimerHandle> burst;
        for (int i = 0; i < 200000; ++i)
            burst.push_back(timers.schedule(fired ? 10 : 1e9, [](const TimerEvent&) {}));
        EXPECT_GT(__sanitizer_get_current_allocated_bytes(), before + 200000 * 64);
        if (fired)
            stepTo(rt().frameCount() + 2);
        else
            for (auto h : burst) ASSERT_TRUE(timers.cancel(h));
        burst.clear();
        burst.shrink_to_fit();
        EXPECT_EQ(timers.pending(), 1u);
        EXPECT_LT(__sanitizer_get_current_allocated_bytes(), before + 64 * 1024);
    }
    EXPECT_TRUE(timers.isActive(keep));
}
#endif

TEST_F(TimersTest, AListenerThatCancelsOrRearmsAnotherDueTimerInTheSameFrameIsHeededThere) {
    std::vector<int> calls;
    TimerHandle second, third;
    rt().timers().schedule(100, [&](const TimerEvent&) {
        calls.push_back(1);
        rt().timers().cancel(second);
        // Paused and resumed in the frame it is due: it waits for the next frame.
        rt().timers().pause(third);
        rt().timers().resume(third);
    });
    second = rt().timers().schedule(100, [&](const TimerEvent&) { calls.push_back(2); });
    third = rt().timers().schedule(100, [&](const TimerEvent&) { calls.push_back(3); });
    rt().advance(100);
    EXPECT_EQ(calls, std::vector<int>{1});
    rt().stepFrame();
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
    EXPECT_EQ(rt().timers().queued(), 0u);
}

// The window's runtime steps the same frame clock (paced by its loop rather than by the test).
class WindowTimersTest : public TimersTest {
    void customise(platform::RuntimeOptions& o) override { o.virtualTime = false; }
};

TEST_F(WindowTimersTest, ATimerDueAtAFramesTimeFiresInThatFrameInTheWindowToo) {
    ASSERT_FALSE(rt().clock().isVirtual());
    std::vector<std::uint64_t> fired;
    rt().timers().schedule(
        1000, [&](const TimerEvent&) { fired.push_back(rt().frameCount()); }, 2);
    stepTo(130);
    EXPECT_EQ(fired, (std::vector<std::uint64_t>{60, 120}));
    EXPECT_NEAR(rt().clock().nowMs(), 130 * 1000.0 / 60, platform::Clock::kTickMs);
}
