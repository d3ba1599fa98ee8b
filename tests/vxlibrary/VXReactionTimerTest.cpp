/*
 * Runs reaction timers on the runtime's virtual clock and checks their events, states and time
 * arithmetic. A listener stores every "reactionTimer" event with the clock time of its arrival,
 * and the tests compare the phases and times collected. A full run sends start, then goal after
 * timegoal milliseconds, then stop, either by call or once the time-out after the goal has passed.
 * The reaction time counts from the planned goal without the pauses, so an early stop gives a
 * negative value. Timers act on frame steps, which is why most times are compared within a few
 * frames.
 */
#include "vxlibrary/VXReactionTimer.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/LibraryError.hpp"
#include "platform/support/TestRuntime.hpp"
#include "vxlibrary/VXTimer.hpp"

using platform::Table;
using platform::TableRef;
using platform::Value;
using vxlibrary::VXReactionTimer;

class VXReactionTimerTest : public test::RuntimeFixture {
  protected:
    // "at" is the clock when the event arrived; the other times are copied from the event itself.
    struct Seen {
        std::string phase;
        double at, startTime, stopTime, reactionTime;
    };
    void SetUp() override {
        RuntimeFixture::SetUp();
        // Loaded before any test creates a reaction timer, since the goal and the time-out run on
        // VXTimer.
        vxlibrary::VXTimer::load();
        listener_ = rt().events().addEventListener("reactionTimer", [this](const TableRef& e) {
            seen_.push_back({e->get("phase").asString(), rt().clock().nowMs(), e->get("startTime").asNumber(),
                             e->get("stopTime").asNumber(), e->get("reactionTime").asNumber()});
            // Runs after the event is recorded, so a hook that calls the timer cannot put a later
            // event ahead of this one.
            if (onEvent_) onEvent_(e);
            return false;
        });
    }
    void TearDown() override {
        // Drops the subscription while the runtime it was made on still exists.
        listener_.reset();
        RuntimeFixture::TearDown();
    }
    std::vector<std::string> phases() const {
        std::vector<std::string> out;
        for (const auto& s : seen_) out.push_back(s.phase);
        return out;
    }
    // The length of one step, used as the tolerance: a timer due between two frames fires at the
    // later one.
    double frame() { return rt().frameMs(); }

    platform::Subscription listener_;
    std::vector<Seen> seen_;
    std::function<void(const TableRef&)> onEvent_;
};

TEST_F(VXReactionTimerTest, GoalThenStopMeasuresFromTheGoal) {
    auto t = VXReactionTimer::create(Table::record({{"timegoal", 1000}}));
    EXPECT_EQ(t->state(), Value(VXReactionTimer::kStateStoped));
    EXPECT_EQ(t->timeout(), 5000);
    t->start();
    const double started = t->startTime();
    EXPECT_EQ(t->state(), Value(VXReactionTimer::kStateStarted));
    t->start();  // ignored while running
    EXPECT_EQ(t->startTime(), started);
    // The extra frame makes sure that the step on which the goal falls due has run.
    rt().advance(1000 + frame());
    ASSERT_EQ(phases(), (std::vector<std::string>{"start", "goal"}));
    EXPECT_NEAR(seen_[1].at - started, 1000, frame());
    EXPECT_EQ(t->state(), Value(VXReactionTimer::kStateGoal));
    // Brings the total to 1350 ms after the start, so the reaction time is 1350 - 1000 = 350.
    rt().advance(350 - frame());
    t->stop();
    ASSERT_EQ(phases(), (std::vector<std::string>{"start", "goal", "stop"}));
    EXPECT_NEAR(seen_[2].reactionTime, 350, frame());
    EXPECT_EQ(seen_[2].reactionTime, t->reactionTime());
    EXPECT_EQ(seen_[2].startTime, started);
    EXPECT_EQ(t->state(), Value(VXReactionTimer::kStateStoped));
}

TEST_F(VXReactionTimerTest, EarlyStopIsNegativeAndNoGoalFollows) {
    auto t = VXReactionTimer::create(Table::record({{"timegoal", 1000}}));
    t->start();
    rt().advance(500);
    t->stop();
    // The planned goal is the start plus timegoal: stopping at 500 gives 500 - 0 - 1000 = -500.
    EXPECT_DOUBLE_EQ(t->reactionTime(), t->stopTime() - t->startTime() - 1000);
    EXPECT_NEAR(t->reactionTime(), -500, frame());
    // Goal and time-out would both have passed by 6000 ms, so a timer left running after the stop
    // would show up here.
    rt().advance(7000);
    EXPECT_EQ(phases(), (std::vector<std::string>{"start", "stop"}));
}

TEST_F(VXReactionTimerTest, PausesDelayGoalAndTimeOutAndDoNotCount) {
    auto t = VXReactionTimer::create(Table::record({{"timegoal", 1000}, {"timeout", 2000}}));
    t->start();
    const double started = t->startTime();
    rt().advance(400);
    t->pause();
    EXPECT_EQ(t->state(), Value(VXReactionTimer::kStateStartedPaused));
    t->stop();  // paused states answer only resume and reset
    t->strikeGoal();
    EXPECT_EQ(t->state(), Value(VXReactionTimer::kStateStartedPaused));
    // Only 600 ms were left to the goal, so it would have struck during this wait if the pause did
    // not hold it.
    rt().advance(1000);
    EXPECT_EQ(phases(), (std::vector<std::string>{"start"}));
    t->resume();
    EXPECT_NEAR(t->pausedTime(), 1000, frame());
    EXPECT_FALSE(t->pauseStartTime());
    // 400 ms ran before the pause and 600 after it, which makes the 1000 of timegoal. With the
    // pause of 1000, the goal arrives about 2000 ms after the start.
    rt().advance(600 + frame());
    ASSERT_EQ(phases(), (std::vector<std::string>{"start", "goal"}));
    EXPECT_NEAR(seen_[1].at - started, 2000, 2 * frame());

    // After the goal: a pause of 500 pushes the time-out back by as much.
    t->pause();
    EXPECT_EQ(t->state(), Value(VXReactionTimer::kStateGoalPaused));
    rt().advance(500);
    t->resume();
    const double resumed = rt().clock().nowMs();
    // Stops two frames short of the time-out, then crosses it with four more, so both an early and
    // a late stop would be noticed.
    rt().advance(2000 - 2 * frame());
    EXPECT_EQ(phases().size(), 2u);
    rt().advance(4 * frame());
    ASSERT_EQ(phases(), (std::vector<std::string>{"start", "goal", "stop"}));
    EXPECT_NEAR(seen_[2].at - resumed, 2000, 2 * frame());
    // Measured from the planned goal, paused time left out: about the time-out.
    EXPECT_NEAR(t->reactionTime(), 2000, 3 * frame());
}

TEST_F(VXReactionTimerTest, TimesOutAfterTheDefaultTimeout) {
    // Without a table the goal follows almost at once: start, goal and the full time-out of 5000
    // ms fit into the time advanced below.
    auto t = VXReactionTimer::create();
    t->start();
    rt().advance(5000 + 3 * frame());
    ASSERT_EQ(phases(), (std::vector<std::string>{"start", "goal", "stop"}));
    EXPECT_NEAR(t->reactionTime(), 5000, 2 * frame());
}

TEST_F(VXReactionTimerTest, ResetFromEveryStateSaysNothingAndClearsTheTimes) {
    // "reach" brings a new timer into the state to be reset; its events are cleared before the
    // reset.
    struct Case {
        const char* name;
        std::function<void(VXReactionTimer&)> reach;
    };
    const std::vector<Case> cases = {
        {"stopped", [](VXReactionTimer&) {}},
        {"started", [](VXReactionTimer& t) { t.start(); }},
        {"goal", [](VXReactionTimer& t) { t.start(), t.strikeGoal(); }},
        {"started paused", [](VXReactionTimer& t) { t.start(), t.pause(); }},
        {"goal paused", [](VXReactionTimer& t) { t.start(), t.strikeGoal(), t.pause(); }},
    };
    for (const auto& c : cases) {
        auto t = VXReactionTimer::create(Table::record({{"timegoal", 300}}));
        // Moves the clock on, so that a start time of 0 after the reset cannot be just the current
        // time.
        rt().advance(100);
        c.reach(*t);
        seen_.clear();
        t->reset();
        EXPECT_EQ(t->state(), Value(VXReactionTimer::kStateStoped)) << c.name;
        EXPECT_EQ(t->startTime(), 0) << c.name;
        EXPECT_EQ(t->pausedTime(), 0) << c.name;
        EXPECT_FALSE(t->pauseStartTime()) << c.name;
        // Longer than goal and time-out together (300 + 5000), so anything the reset left
        // scheduled would fire.
        rt().advance(6000);
        EXPECT_TRUE(seen_.empty()) << c.name;
        EXPECT_TRUE(t->timers().empty() && t->pausedTimers().empty()) << c.name;
    }
}

TEST_F(VXReactionTimerTest, AnEarlyStrikeKeepsThePlannedGoalAndTheLateTimerIsIgnored) {
    auto t = VXReactionTimer::create(Table::record({{"timegoal", 1000}}));
    t->start();
    rt().advance(200);
    t->strikeGoal();
    rt().advance(900);  // the goal timer strikes again in the goal state
    EXPECT_EQ(phases(), (std::vector<std::string>{"start", "goal"}));
    t->stop();
    // The clock stands at 200 + 900 = 1100 and the planned goal at 1000, hence 100. Counting from
    // the strike would give 900.
    EXPECT_NEAR(t->reactionTime(), 100, frame());
}

TEST_F(VXReactionTimerTest, AListenerCallRunsAfterTheCurrentTransition) {
    auto t = VXReactionTimer::create(Table::record({{"timegoal", 1000}}));
    std::vector<std::string> statesSeen;
    onEvent_ = [&](const TableRef& e) {
        statesSeen.push_back(t->state().asString());
        if (e->get("phase").asString() == "start") {
            t->stop();
            // Queued: the start is not finished yet.
            EXPECT_EQ(t->stopTime(), 0);
        }
    };
    t->start();
    // Both events are out when start() returns: the queued stop runs at the end of the start,
    // without a frame step.
    EXPECT_EQ(phases(), (std::vector<std::string>{"start", "stop"}));
    EXPECT_EQ(t->state(), Value(VXReactionTimer::kStateStoped));
    // No virtual time passes between start and stop, so the result is 0 - 1000, with no frame
    // tolerance needed.
    EXPECT_NEAR(t->reactionTime(), -1000, 0.001);
    rt().advance(2000);
    EXPECT_EQ(phases().size(), 2u);
}

TEST_F(VXReactionTimerTest, ADestroyedTimerFiresNothing) {
    auto t = VXReactionTimer::create(Table::record({{"timegoal", 100}}));
    t->start();
    // This releases the timer object through its pointer; it is not the timer's own reset() tested
    // above.
    t.reset();
    seen_.clear();
    rt().advance(6000);
    EXPECT_TRUE(seen_.empty());
    // A time-out that is not a number is rejected at creation, before any timer runs.
    EXPECT_THROW(VXReactionTimer::create(Table::record({{"timeout", "soon"}})), platform::LibraryError);
}
