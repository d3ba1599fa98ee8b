#include "platform/Clock.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>

using platform::Clock;

// A frame's time comes from the frame count, so no error builds up over a run: every third frame
// at 60 a second is a whole number of milliseconds, exactly.
TEST(ClockTest, FrameTimesAreExactMultiplesOfTheFrame) {
    Clock clock(Clock::Mode::Virtual, 0);
    for (std::uint64_t frame = 1; frame <= 60 * 60 * 10; ++frame) {
        clock.stepFrame();
        if (frame % 3 == 0) {
            ASSERT_EQ(clock.nowMs(), static_cast<double>(frame / 3 * 50)) << frame;
        }
        // Never more than the clock's tick away from the exact frame time.
        ASSERT_NEAR(clock.nowMs(), static_cast<double>(frame) * 1000 / 60, Clock::kTickMs) << frame;
    }
    EXPECT_EQ(clock.frames(), 36000u);
    EXPECT_EQ(clock.nowMs(), 600000.0);
}

TEST(ClockTest, AdvancesBetweenFramesKeepFramesOnTheirGrid) {
    Clock clock(Clock::Mode::Virtual, 1000);
    clock.advanceMs(300);
    for (int i = 0; i < 120; ++i) clock.stepFrame();
    EXPECT_EQ(clock.nowMs(), 2300.0);
    EXPECT_DOUBLE_EQ(clock.wallSeconds(), 1002.3);
    clock.advanceMs(-5);   // time never runs back
    clock.advanceMs(0.5);  // a binary fraction of a millisecond is kept as it is
    EXPECT_EQ(clock.nowMs(), 2300.5);
}

TEST(ClockTest, OtherFrameRatesAndBadRates) {
    Clock thirty(Clock::Mode::Virtual, 0, 30);
    for (int i = 0; i < 90; ++i) thirty.stepFrame();
    EXPECT_EQ(thirty.nowMs(), 3000.0);
    EXPECT_EQ(thirty.frameMs(), 1000.0 / 30);
    for (double bad : {0.0, -60.0, std::numeric_limits<double>::quiet_NaN()}) {
        Clock clock(Clock::Mode::Virtual, 0, bad);
        EXPECT_EQ(clock.frameMs(), 1000.0 / 60) << bad;
    }
}

// In the window the millisecond clock is the same frame clock, paced by the loop; it skips whole
// frames only when the machine's time has run well ahead (a stall, a minimised window), and the
// wall clock follows the machine.
TEST(ClockTest, RealClockStepsByWholeFramesAndCatchesUpAfterAStall) {
    double machine = 0;
    Clock clock(Clock::Mode::Real, 5000, 60, [&] { return machine; });
    for (int i = 0; i < 120; ++i) {
        machine += 16.7;  // a little slower than the frame rate: within the slack, nothing is skipped
        clock.stepFrame();
    }
    EXPECT_EQ(clock.nowMs(), 2000.0);
    EXPECT_DOUBLE_EQ(clock.wallSeconds(), 5000 + machine / 1000);

    machine += 1000;  // a stall of a second
    clock.stepFrame();
    EXPECT_EQ(clock.frames(), static_cast<std::uint64_t>(machine * 60 / 1000));
    EXPECT_LE(clock.nowMs(), machine);
    EXPECT_GT(clock.nowMs(), machine - clock.frameMs());
    EXPECT_THROW(clock.advanceMs(10), std::logic_error);
}
