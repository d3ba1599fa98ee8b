/*
 * Drives the wall clock past both ends of its range, straight through jumpWall and by a script's
 * clock line, and checks that it stops there.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Clock.hpp"
#include "platform/HeadlessScript.hpp"
#include "platform/Runtime.hpp"
#include "platform/support/TestRuntime.hpp"

using platform::Clock;

namespace {

class ClockRangeTest : public test::RuntimeFixture {};

// Times past the range would overflow the integers they become (calendar dates, seeds, ids).
TEST_F(ClockRangeTest, AJumpStopsAtZeroAndAtTheLatestTimeTheClockHolds) {
    auto& clock = rt().clock();
    clock.jumpWall(-1e12);
    EXPECT_EQ(clock.wallSeconds(), 0);
    clock.jumpWall(1e300);
    EXPECT_EQ(clock.wallSeconds(), Clock::kMaxWallSeconds);
    // Counted from the held value: what the 1e300 jump had beyond the maximum is not remembered.
    clock.jumpWall(-10);
    EXPECT_EQ(clock.wallSeconds(), Clock::kMaxWallSeconds - 10);
    // NaN compares false with both bounds, so a plain clamp need not stop it; the time has to stay
    // as it was.
    clock.jumpWall(std::nan(""));
    EXPECT_EQ(clock.wallSeconds(), Clock::kMaxWallSeconds - 10);
}

TEST_F(ClockRangeTest, AScriptClockJumpCannotTakeTheWallTimeBelowZero) {
    platform::HeadlessDriver driver(rt(), dataDir() / "shots");
    auto script = platform::parseScript("clock -9999999999\nwait 100\n");
    ASSERT_TRUE(script.ok()) << script.error;
    ASSERT_EQ(driver.run(script), platform::HeadlessDriver::Outcome::Finished);
    // The jump stops at 0 and the wait adds 100 ms, which makes 0.1 s.
    EXPECT_NEAR(rt().clock().wallSeconds(), 0.1, 1e-6);
}

}  // namespace
