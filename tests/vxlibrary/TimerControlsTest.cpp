/*
 * Checks that a group of timers can be started, paused, resumed and stopped together or by name,
 * and that the group ends its timers when it goes. Time moves only when a test advances the
 * runtime, so the expected call times can be worked out exactly up to the frame length. Listeners
 * made by the fixture note the time of each call under a label; tests then read those notes or the
 * lists of running and paused timers. One test drives the same operations as methods on a plain
 * table.
 */
#include "vxlibrary/TimerControls.hpp"

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "platform/LibraryError.hpp"
#include "platform/support/TestRuntime.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXTimer.hpp"

using platform::Table;
using platform::Value;
using platform::Values;
using vxlibrary::TimerControls;
using vxlibrary::TimerEvent;

class TimerControlsTest : public test::RuntimeFixture {
  protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        vxlibrary::VXTimer::load();
    }
    // The controls stop their timers as they are destroyed, so they have to go while the runtime
    // is still there.
    void TearDown() override {
        controls_.reset();
        RuntimeFixture::TearDown();
    }
    double now() { return rt().clock().nowMs(); }
    double frame() { return rt().frameMs(); }
    // A listener that records when it was called under a label.
    vxlibrary::TimerCallback record(const std::string& label) {
        // The label is copied into the listener, but the fixture is held by pointer, so no
        // listener may run after the fixture is gone.
        return [this, label](const TimerEvent&) { calls_[label].push_back(now()); };
    }
    // Asking for an unknown label adds an empty entry to the map. Check calls_.empty() before
    // using this, not after.
    std::size_t callsOf(const std::string& label) { return calls_[label].size(); }

    // Constructed with the fixture, before SetUp loads VXTimer, so making controls must not depend
    // on that module; only starting a timer does.
    std::unique_ptr<TimerControls> controls_ = std::make_unique<TimerControls>();
    std::map<std::string, std::vector<double>> calls_;
};

TEST_F(TimerControlsTest, PauseAndResumeAllTimersOfAnObjectKeepTheirRemainders) {
    controls_->startTimer("a", 1000, record("a"));
    controls_->startTimer(1500, record("unnamed"));
    rt().advance(400);
    controls_->pauseAllTimers();
    EXPECT_TRUE(controls_->timers().empty());
    EXPECT_EQ(controls_->pausedTimers().size(), 2u);
    rt().advance(5000);
    EXPECT_TRUE(calls_.empty());

    double resumedAt = now();
    controls_->resumeAllTimers();
    EXPECT_EQ(controls_->timers().size(), 2u);
    EXPECT_TRUE(controls_->pausedTimers().empty());
    rt().advance(2000);
    ASSERT_EQ(callsOf("a"), 1u);
    ASSERT_EQ(callsOf("unnamed"), 1u);
    // Of 1000 ms, 400 had passed before the pause, which leaves 600; the unnamed timer has 1500 -
    // 400 = 1100 left. The 5000 ms spent paused do not count. Two frames of slack are allowed
    // because timers are served frame by frame.
    EXPECT_NEAR(calls_["a"][0] - resumedAt, 600, 2 * frame());
    EXPECT_NEAR(calls_["unnamed"][0] - resumedAt, 1100, 2 * frame());
    EXPECT_TRUE(controls_->timers().empty());  // run out and held by nothing
}

TEST_F(TimerControlsTest, PauseAndResumeByName) {
    controls_->startTimer("a", 1000, record("a"));
    controls_->startTimer("b", 1000, record("b"));
    rt().advance(300);
    controls_->pauseTimer("a");
    // An unknown name is ignored, so callers need not check whether the timer still exists.
    controls_->pauseTimer("nothing");
    controls_->resumeTimer("b");  // running: nothing
    rt().advance(1000);
    EXPECT_EQ(callsOf("a"), 0u);
    EXPECT_EQ(callsOf("b"), 1u);
    ASSERT_EQ(controls_->pausedTimers().size(), 1u);
    EXPECT_EQ(controls_->pausedTimers()[0].name, Value("a"));
    controls_->resumeTimer("a");
    // "a" was paused after 300 of its 1000 ms and has 700 left, so 800 ms are enough for it to
    // fire.
    rt().advance(800);
    EXPECT_EQ(callsOf("a"), 1u);
}

TEST_F(TimerControlsTest, NamedTimerReplacesItsRunningOrPausedNamesake) {
    controls_->startTimer("x", 500, record("old running"));
    rt().advance(200);
    // Starting "x" again stops the first one, which had 300 ms left and would otherwise fire
    // within the next 1000.
    controls_->startTimer("x", 500, record("new"));
    rt().advance(1000);
    EXPECT_EQ(callsOf("old running"), 0u);
    EXPECT_EQ(callsOf("new"), 1u);

    controls_->startTimer("y", 500, record("old paused"));
    controls_->pauseTimer("y");
    controls_->startTimer("y", 500, record("newer"));
    // If starting "y" had left the paused namesake in place, this call would bring it back to life
    // beside the new one.
    controls_->resumeAllTimers();
    rt().advance(1000);
    EXPECT_EQ(callsOf("old paused"), 0u);
    EXPECT_EQ(callsOf("newer"), 1u);
}

TEST_F(TimerControlsTest, UnnamedTimersStartedWhileOthersArePausedAreAllReachedByTheAllOperations) {
    controls_->startTimer("a", 1000, record("a"));
    controls_->pauseAllTimers();
    controls_->startTimer(300, record("u1"));
    controls_->startTimer(300, record("u2"), 0);
    controls_->resumeAllTimers();
    auto running = controls_->timers();
    ASSERT_EQ(running.size(), 3u);
    // Unnamed timers are told apart by position alone. Two that shared one could not both be
    // reached by pausing or stopping the whole group.
    EXPECT_NE(running[1].position, running[2].position);
    controls_->stopAllTimers();
    EXPECT_TRUE(controls_->timers().empty());
    EXPECT_TRUE(controls_->pausedTimers().empty());
    rt().advance(2000);
    EXPECT_TRUE(calls_.empty());
}

TEST_F(TimerControlsTest, StopAllTimersStopsPausedTimersForGood) {
    controls_->startTimer("a", 300, record("a"), 0);
    controls_->startTimer(300, record("u"));
    controls_->pauseTimer("a");
    // Stopping also forgets the paused timer, so neither of the resume calls below finds anything
    // to start.
    controls_->stopAllTimers();
    controls_->resumeAllTimers();
    controls_->resumeTimer("a");
    rt().advance(2000);
    EXPECT_TRUE(calls_.empty());
}

TEST_F(TimerControlsTest, ControlsThatGoStopTheirTimers) {
    controls_->startTimer("running", 300, record("running"), 0);
    controls_->startTimer("paused", 300, record("paused"));
    controls_->pauseTimer("paused");
    auto tracked = vxlibrary::requireGlobalObject<vxlibrary::VXTimer>("VXTimer");
    // VXTimer keeps its own list, in which a paused timer still counts. Dropping the controls
    // therefore has to clear both entries there.
    EXPECT_EQ(tracked->timerArray().size(), 2u);
    controls_.reset();
    EXPECT_TRUE(tracked->timerArray().empty());
    rt().advance(1000);
    EXPECT_TRUE(calls_.empty());
}

TEST_F(TimerControlsTest, TableObjectsGetTheOperationsAsMethods) {
    auto object = Table::make();
    (*vxlibrary::global("addTimerControlsToTable").asFunction())({object});
    int ends = 0, unnamed = 0;
    Value eventName = "unset";
    // A table can itself be the listener: its timerEnd is called with the table first and the
    // event second, which is why the event is read at index 1.
    object->set("timerEnd", platform::makeFunction([&](const Values& a) {
                    ++ends;
                    eventName = a.at(1).asTable()->get("name");
                }));
    auto call = [&](const char* op, Values args) {
        // The installed operations are plain functions that expect their object as the first
        // argument, as in a method call.
        args.insert(args.begin(), object);
        (*object->get(op).asFunction())(args);
    };
    call("startTimer", {"yawnTimer", 500, object});
    // Without a leading name the first argument is the delay. The trailing 2 is the number of
    // calls, matched by the count of 2 below.
    call("startTimer", {200, platform::makeFunction([&](const Values&) { ++unnamed; }), 2});
    rt().advance(100);
    call("pauseAllTimers", {});
    rt().advance(2000);
    EXPECT_EQ(ends + unnamed, 0);
    call("resumeAllTimers", {});
    rt().advance(1000);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(eventName.isNil());  // timers of the controls carry no name
    EXPECT_EQ(unnamed, 2);

    call("startTimer", {"again", 100, object});
    call("stopTimer", {"again"});
    rt().advance(500);
    EXPECT_EQ(ends, 1);

    // The operations check their object: a table that was never given timer controls is refused
    // with an error.
    EXPECT_THROW((*object->get("stopAllTimers").asFunction())({Table::make()}), platform::LibraryError);
}

TEST_F(TimerControlsTest, OwnerKeptAliveOnlyByItsOwnListenerGoesWithTheRuntime) {
    // The owner's listener holds the owner; when the runtime drops its timers the owner goes from
    // inside that teardown and stops its other timer.
    struct Owner : TimerControls {};
    auto owner = std::make_shared<Owner>();
    owner->startTimer("b", 1000, [](const TimerEvent&) {});
    // The timer that holds the owner is started between the two others, so when it is dropped the
    // owner still has timers from before and after it to stop.
    owner->startTimer("a", 1000, [owner](const TimerEvent&) {});
    owner->startTimer("c", 1000, [](const TimerEvent&) {});
    std::weak_ptr<Owner> watched = owner;
    // From here on the listener of "a" is the only thing that keeps the owner alive.
    owner.reset();
    EXPECT_FALSE(watched.expired()) << "its own listener keeps it";
    runtime_.reset();
    EXPECT_TRUE(watched.expired()) << "the runtime's timers are gone, and the owner with them";
}
