/*
 * Drives tweens on a display object through whole frames of a test runtime and checks its
 * properties along the way. A tween waits out its delay, takes the current values as its start,
 * calls onStart, moves the properties on each enterFrame, then sets the targets exactly and calls
 * onComplete. Expected values are computed from the runtime's clock, since a frame seldom falls on
 * a round millisecond. Parameters come either as TweenParams or as a Table with named easings and
 * callbacks.
 */
#include "platform/PlatformTweens.hpp"

#include <gtest/gtest.h>

#include "platform/LibraryError.hpp"
#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Rect.hpp"
#include "platform/support/TestRuntime.hpp"

using namespace platform;
using display::Rect;

namespace {

class PlatformTweensTest : public test::RuntimeFixture {
  protected:
    PlatformTweens& tweens() { return rt().tweens(); }
    // Sets the position outright, so that tests can count from x = 0 and y = 0.
    std::shared_ptr<Rect> rect() {
        auto r = Rect::create(0, 0, 10, 10);
        r->setPosition(0, 0);
        return r;
    }
    // Steps frames until the millisecond clock has reached ms.
    void until(double ms) {
        while (rt().clock().nowMs() < ms - 1e-9) rt().stepFrame();
    }
};

// Names no easing and no callbacks, so the motion is linear. Times are in milliseconds.
TweenParams to(std::vector<std::pair<std::string, double>> values, double time, double delay = 0) {
    TweenParams p;
    p.values = std::move(values);
    p.time = time;
    p.delay = delay;
    return p;
}

}  // namespace

TEST_F(PlatformTweensTest, ATweenStartsFromTheValuesItFindsAfterItsDelay) {
    auto r = rect();
    std::vector<std::string> calls;
    auto p = to({{"x", 100}, {"alpha", 0}}, 100, 50);
    p.onStart = [&](const display::DisplayObjectRef& o) {
        calls.push_back("start x=" + Value(o->x()).toString());
    };
    p.onComplete = [&](const display::DisplayObjectRef& o) {
        calls.push_back("done x=" + Value(o->x()).toString());
    };
    auto tween = tweens().tweenTo(r, std::move(p));
    // One enterFrame listener is present from the start, during the delay too, as the delay is
    // counted in frames as well.
    EXPECT_EQ(rt().events().listenerCount("enterFrame"), 1u);
    until(30);
    r->setX(20);  // during the delay: the tween takes it as its start
    until(100);
    EXPECT_EQ(calls, std::vector<std::string>{"start x=20"});
    // The path runs from 20, not from the 0 that x had when the tween was made. With the clock at
    // 100 the tween is 50 ms in, half-way: x = 20 + 80 * 50 / 100 = 60.
    EXPECT_NEAR(r->x(), 20 + 80 * (rt().clock().nowMs() - 50) / 100, 1e-9);
    EXPECT_NEAR(r->alpha(), 1 - (rt().clock().nowMs() - 50) / 100, 1e-9);
    until(150);
    EXPECT_EQ(calls, (std::vector<std::string>{"start x=20", "done x=100"}));
    // Compared exactly: the last step lands on the target itself, not on an interpolated value
    // near it.
    EXPECT_EQ(r->alpha(), 0);
    EXPECT_FALSE(tween->isRunning());
    EXPECT_EQ(tweens().running(), 0u);
    EXPECT_EQ(rt().events().listenerCount("enterFrame"), 0u);  // it listens only while a tween runs
}

TEST_F(PlatformTweensTest, APulseOfTwoTweensStartedTogetherGoesOutAndBack) {
    // To 1.3 in 75 ms, and after 100 ms back to 1 in 75 ms: the second starts from 1.3.
    auto r = rect();
    tweens().tweenTo(r, to({{"xScale", 1.3}, {"yScale", 1.3}}, 75));
    // Already registered while the first tween runs, yet it must not read its start until its
    // delay is over. Had it taken the scale now, it would go from 1 to 1 and the object would
    // never shrink back smoothly.
    tweens().tweenTo(r, to({{"xScale", 1}, {"yScale", 1}}, 75, 100));
    // Between the end of the first tween at 75 ms and the start of the second at 100 ms, so the
    // scale rests at its peak.
    until(90);
    EXPECT_DOUBLE_EQ(r->xScale(), 1.3);
    until(140);
    EXPECT_GT(r->xScale(), 1.0);
    EXPECT_LT(r->xScale(), 1.3);
    until(180);
    EXPECT_EQ(r->xScale(), 1);
    EXPECT_EQ(r->yScale(), 1);
}

TEST_F(PlatformTweensTest, FromJumpsToTheGivenValuesAndComesBack) {
    auto r = rect();
    r->setPosition(50, 60);
    // The given values are the start and the present ones the target, so both have to be read
    // before the jump. The jump needs no frame, which keeps the object from being drawn once in
    // its old place.
    tweens().tweenFrom(r, to({{"y", 500}, {"alpha", 0}}, 200));
    EXPECT_EQ(r->y(), 500);  // at once
    EXPECT_EQ(r->alpha(), 0);
    until(100);
    EXPECT_GT(r->y(), 60);
    EXPECT_LT(r->y(), 500);
    until(200);
    EXPECT_EQ(r->y(), 60);
    EXPECT_EQ(r->alpha(), 1);
    EXPECT_EQ(r->x(), 50);
}

TEST_F(PlatformTweensTest, TheTableFormNamesEasingsCallbacksAndProperties) {
    auto r = rect();
    int completed = 0;
    auto params = Table::record({{"time", 100},
                                 {"transition", "outQuad"},
                                 {"x", 100},
                                 {"tag", "ignored: not a number"},
                                 {"onComplete", Value(makeFunction([&](const Values& a) {
                                      // A callback given in a table receives the object as its
                                      // first argument.
                                      EXPECT_EQ(a.at(0), Value(r));
                                      ++completed;
                                  }))}});
    tweens().tweenTo(r, params);
    until(50);
    // An easing takes the elapsed time, the duration, the start and the change; here x starts at 0
    // and changes by 100.
    EXPECT_NEAR(r->x(), easing::outQuad(rt().clock().nowMs(), 100, 0, 100), 1e-9);
    EXPECT_GT(r->x(), 50);  // out-quad is past half-way at half time
    until(100);
    EXPECT_EQ(completed, 1);

    // Has to exist before the two calls below, because both warnings are logged while tweenTo
    // reads the table.
    log::Capture capture;
    auto own =
        makeFunction([](const Values& a) { return a.at(2).asNumber() + a.at(3).asNumber(); });  // jumps
    tweens().tweenTo(r, Table::record({{"time", 100}, {"transition", "wobbly"}, {"x", 0}, {"depth", 3}}));
    tweens().tweenTo(r, Table::record({{"time", 100}, {"transition", Value(own)}, {"y", 40}}));
    EXPECT_TRUE(
        capture.contains("WARNING : PlatformTweens : tweenTo - no easing \"wobbly\", linear instead"));
    EXPECT_TRUE(capture.contains(
        "WARNING : PlatformTweens : tweenTo - \"depth\" is not a numeric property of a rect"));
    // Both tweens began at 100 and last 100 ms, so they are half-way here.
    until(150);
    EXPECT_NEAR(r->x(), 100 - 100 * (rt().clock().nowMs() - 100) / 100, 1e-9);  // linear
    EXPECT_EQ(r->y(), 40);                                                      // the given function's
}

TEST_F(PlatformTweensTest, CancelStopsWhereItIsAndCallsNothing) {
    auto r = rect();
    bool completed = false;
    auto p = to({{"x", 100}}, 100);
    p.onComplete = [&](const display::DisplayObjectRef&) { completed = true; };
    auto tween = tweens().tweenTo(r, std::move(p));
    until(50);
    const double at = r->x();
    EXPECT_TRUE(tweens().cancelTween(tween));
    // Only the call that really stops a tween returns true; repeating it, or passing null, is
    // harmless and returns false.
    EXPECT_FALSE(tweens().cancelTween(tween));
    EXPECT_FALSE(tweens().cancelTween(nullptr));
    until(200);
    EXPECT_EQ(r->x(), at);
    EXPECT_FALSE(completed);
    EXPECT_EQ(rt().events().listenerCount("enterFrame"), 0u);
}

TEST_F(PlatformTweensTest, DissolveFadesOneOutAndTheOtherIn) {
    auto a = rect(), b = rect();
    b->setVisible(false);
    // 100 ms long after a delay of 20. The incoming object is shown and made fully transparent at
    // once, without waiting for the delay, so it cannot flash up at full strength.
    tweens().tweenDissolve(a, b, 100, 20);
    EXPECT_TRUE(b->isVisible());
    EXPECT_EQ(b->alpha(), 0);
    until(70);
    // At equal progress one alpha has lost what the other has gained, so the sum stays 1.
    EXPECT_NEAR(a->alpha() + b->alpha(), 1, 1e-9);
    EXPECT_GT(b->alpha(), 0);
    until(120);
    EXPECT_EQ(a->alpha(), 0);
    EXPECT_EQ(b->alpha(), 1);
}

TEST_F(PlatformTweensTest, ATweenWhoseObjectHasGoneEndsSilently) {
    auto r = rect();
    bool called = false;
    auto p = to({{"x", 100}}, 100);
    p.onComplete = [&](const display::DisplayObjectRef&) { called = true; };
    auto tween = tweens().tweenTo(r, std::move(p));
    // Drops the test's only reference to the rect. The tween must not keep the object alive; it
    // notices that the object is gone and ends without calling onComplete.
    r.reset();
    until(200);
    EXPECT_FALSE(called);
    EXPECT_FALSE(tween->isRunning());
    EXPECT_EQ(tweens().running(), 0u);
}

TEST_F(PlatformTweensTest, CallbacksMayChainAndCancelTweens) {
    auto r = rect();
    TweenRef second;
    auto p = to({{"x", 100}}, 50);
    p.onComplete = [&](const display::DisplayObjectRef& o) {
        // Adds a tween while the running ones are being stepped, so the stepping has to bear
        // changes to its own set. The first ends at about 50 ms and this one at about 100, within
        // the 120 below.
        second = tweens().tweenTo(o, to({{"x", 0}}, 50));
    };
    auto first = tweens().tweenTo(r, std::move(p));
    auto self = to({{"y", 100}}, 50);
    TweenRef cancelsItself;
    // Captured by reference because the handle is assigned only when tweenTo returns. That is in
    // time, as onStart runs on a later frame and not inside tweenTo.
    self.onStart = [&](const display::DisplayObjectRef&) { tweens().cancelTween(cancelsItself); };
    cancelsItself = tweens().tweenTo(r, std::move(self));
    until(120);
    EXPECT_EQ(r->x(), 0);  // out and back
    EXPECT_EQ(r->y(), 0);  // cancelled before its first step
    ASSERT_TRUE(second);
    EXPECT_FALSE(second->isRunning());
    EXPECT_THROW(tweens().tweenTo(nullptr, to({{"x", 1}}, 10)), LibraryError);
}

TEST_F(PlatformTweensTest, TweensEndOnTheFrameTheirTimeIsUp) {
    struct Case {
        int phase;  // frames stepped before the start
        double time, delay;
        std::uint64_t startedAfter, doneAfter;
    };
    // A frame lasts 1000/60 ms, about 16.67. So 500 ms take 30 frames, and a delay of 250 adds 15.
    // In the last case the delay of 100 ends on frame 6, and 175 ms are 10.5 frames, so it is done
    // on frame 11. Without a delay the start is seen on the first frame.
    const Case cases[] = {
        {7, 500, 0, 1, 30},
        {1, 500, 250, 15, 45},
        {2, 2 * 1000.0 / 60, 0, 1, 2},
        {5, 75, 100, 6, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "time " << c.time << ", delay " << c.delay);
        // Shifts the clock, so the start is not a round time. Where a duration is a whole number
        // of frames, rounding in the summed clock must not cost an extra frame.
        for (int i = 0; i < c.phase; ++i) rt().stepFrame();
        const std::uint64_t start = rt().frameCount();
        std::uint64_t started = 0, done = 0;
        auto p = to({{"x", 100}}, c.time, c.delay);
        p.onStart = [&](const display::DisplayObjectRef&) { started = rt().frameCount() - start; };
        p.onComplete = [&](const display::DisplayObjectRef&) { done = rt().frameCount() - start; };
        auto r = rect();
        tweens().tweenTo(r, std::move(p));
        // More than the longest case needs, which is 45 frames, so each tween is over before the
        // next case begins on the same clock.
        for (int i = 0; i < 100; ++i) rt().stepFrame();
        EXPECT_EQ(started, c.startedAfter);
        EXPECT_EQ(done, c.doneAfter);
        EXPECT_EQ(r->x(), 100);
    }
}
