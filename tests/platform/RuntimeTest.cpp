/*
 * Drives a runtime by hand through advance and stepFrame and checks when its timers, deferred
 * calls and system events take effect. Time passes in whole frames, so timer checks allow for a
 * frame's length instead of expecting exact moments. Callbacks write into locals of the test, and
 * the order and number of those entries is what gets compared. The last test builds several
 * runtimes itself, without the fixture, to follow which one is current as they are destroyed.
 */
#include "platform/Runtime.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/input/Input.hpp"
#include "support/TestRuntime.hpp"

using platform::Runtime;
using platform::TimerEvent;

class RuntimeTest : public test::RuntimeFixture {};

TEST_F(RuntimeTest, DelayedCallFiresOnTheFirstFrameAtOrAfterItsTime) {
    std::vector<double> times;
    rt().timers().schedule(100, [&](const TimerEvent& e) { times.push_back(e.time); });
    rt().advance(80);
    EXPECT_TRUE(times.empty());
    // 80 and 50 make 130 ms, which passes the 100 ms mark once; the call is finished after that.
    rt().advance(50);
    ASSERT_EQ(times.size(), 1u);
    EXPECT_NEAR(times[0], 100.0, rt().frameMs());
}

TEST_F(RuntimeTest, RepeatCountsAndForever) {
    int three = 0, forever = 0;
    rt().timers().schedule(
        10, [&](const TimerEvent&) { ++three; }, 3);
    // A repeat count of 0 means without end, so this timer goes on until its handle is cancelled.
    auto h = rt().timers().schedule(
        50, [&](const TimerEvent&) { ++forever; }, 0);
    rt().advance(1000);
    EXPECT_EQ(three, 3);  // at most once a frame, then finished
    // 1000 ms hold 20 periods of 50; one fewer is accepted because calls land on frames and the
    // last may fall just outside.
    EXPECT_GE(forever, 19);
    // cancel reports whether it ended a live timer: true the first time, false once the handle has
    // nothing left to stop.
    EXPECT_TRUE(rt().timers().cancel(h));
    EXPECT_FALSE(rt().timers().cancel(h));
}

TEST_F(RuntimeTest, ZeroDelayFiresOnTheNextFrameAndCancelDuringACallStopsIt) {
    int calls = 0;
    // Declared ahead of the call because the callback needs the handle that schedule has yet to
    // return. Capturing it by reference works since a zero delay does not fire inside schedule:
    // calls is still 0 right after it.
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
    // The timer repeats without end, so this second frame would raise calls to 2 if the cancel
    // made from inside the callback had not held.
    rt().stepFrame();
    EXPECT_EQ(calls, 1);
}

TEST_F(RuntimeTest, PausedDelayKeepsTheTimeLeft) {
    int calls = 0;
    auto h = rt().timers().schedule(1000, [&](const TimerEvent&) { ++calls; });
    rt().advance(400);
    // pause hands back the time still to run: 1000 - 400 leaves about 600 ms, give or take a
    // frame.
    double left = rt().timers().pause(h);
    EXPECT_NEAR(left, 600, rt().frameMs());
    // Much longer than the time left, to show that a paused timer uses none of it up.
    rt().advance(5000);
    EXPECT_EQ(calls, 0);
    rt().timers().resume(h);
    // Stops 20 ms short of the remaining time, and the next 40 ms go 20 past it, so the call must
    // fall between the two checks.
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
    // Both entries come from the one stepFrame: the listener queues the work during the frame
    // event, and the queue is run later in that same frame.
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[1], "deferred");
}

TEST_F(RuntimeTest, WallClockJumpsWithoutMovingTheMillisecondClock) {
    double ms = rt().clock().nowMs();
    double wall = rt().clock().wallSeconds();
    // The jump is in seconds, one day here; the millisecond clock must not move by even a
    // fraction, hence the exact comparison.
    rt().clock().jumpWall(86400);
    EXPECT_EQ(rt().clock().nowMs(), ms);
    EXPECT_DOUBLE_EQ(rt().clock().wallSeconds(), wall + 86400);
}

// Work that throws leaves the queue sound: what was deferred after it runs at the next pass, and no
// moved-from call is left behind to throw on the next frame.
TEST_F(RuntimeTest, DeferredWorkThatThrowsKeepsTheRestForTheNextPass) {
    std::vector<std::string> ran;
    rt().defer([&] { ran.push_back("a"); });
    rt().defer([&] {
        ran.push_back("b");
        // Queued while the pass is running and before the throw, so it must survive the failure
        // and take its place behind "c".
        rt().defer([&] { ran.push_back("d"); });
        throw std::runtime_error("b failed");
    });
    rt().defer([&] { ran.push_back("c"); });
    // The exception leaves runDeferred and reaches the caller, and "c" has not run yet.
    EXPECT_THROW(rt().runDeferred(), std::runtime_error);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
    EXPECT_NO_THROW(rt().stepFrame());
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "c", "d"}));
    // Another frame adds nothing: each call, the one that threw included, is run once.
    EXPECT_NO_THROW(rt().stepFrame());
    EXPECT_EQ(ran.size(), 4u);
}

TEST_F(RuntimeTest, DeferredWorkWaitsForTheNextPassEvenOutsideAFrame) {
    bool ran = false;
    rt().defer([&] { ran = true; });
    EXPECT_FALSE(ran);
    rt().runDeferred();
    EXPECT_TRUE(ran);
}

TEST_F(RuntimeTest, WorkForAfterTheFirstFrameWaitsWhileItIsHeldAndRunsAtOnceOtherwise) {
    std::vector<std::string> ran;
    rt().afterFirstFrame([&] { ran.push_back("not held"); });
    EXPECT_EQ(ran, (std::vector<std::string>{"not held"}));
    rt().holdUntilFirstFrame();
    rt().afterFirstFrame([&] {
        ran.push_back("a");
        // Queued while the held work is being let go. It runs on the spot, between "a" and "b", so
        // the hold is already lifted when the first piece runs.
        rt().afterFirstFrame([&] { ran.push_back("queued by a"); });
    });
    rt().afterFirstFrame([&] { ran.push_back("b"); });
    rt().stepFrame();
    EXPECT_EQ(ran.size(), 1u) << "frames go by; only firstFrameShown lets it go";
    rt().firstFrameShown();
    EXPECT_EQ(ran, (std::vector<std::string>{"not held", "a", "queued by a", "b"}));
    // A second call finds nothing waiting and repeats nothing; later work runs at once, which
    // makes the fifth entry.
    rt().firstFrameShown();
    rt().afterFirstFrame([&] { ran.push_back("later"); });
    EXPECT_EQ(ran.back(), "later");
    EXPECT_EQ(ran.size(), 5u);
}

TEST_F(RuntimeTest, AFakeSuspendResumesOnceAtTheNextInput) {
    std::vector<std::string> seen;
    auto sub = rt().events().addEventListener("system", [&](const platform::TableRef& e) {
        seen.push_back((*e)["type"].stringOr(""));
        return false;
    });
    rt().fakeSuspend();
    rt().fakeSuspend();  // still waiting: nothing more goes out
    // Passing frames do not end the suspend; it waits for input.
    rt().advance(100);
    EXPECT_EQ(seen, (std::vector<std::string>{"applicationSuspend"}));
    rt().input().touch(1, platform::input::Phase::Began, 10, 10);
    rt().input().touch(1, platform::input::Phase::Ended, 10, 10);
    rt().input().pressKey("a");
    // The first touch sends the resume, and the touch's end and the key press after it add no
    // further event.
    EXPECT_EQ(seen, (std::vector<std::string>{"applicationSuspend", "applicationResume"}));
    EXPECT_FALSE(rt().fakeSuspended());

    // A real resume answers a waiting fake suspend; the next input sends no second one.
    rt().fakeSuspend();
    rt().dispatchSystemEvent(platform::kApplicationResume);
    rt().endFakeSuspend();
    rt().input().pressKey("a");
    // Two events from the first round plus one suspend and one resume from the second make 4.
    EXPECT_EQ(seen.size(), 4u);
}

namespace {

// Records which runtime is current when it goes.
struct CurrentAtDestruction : platform::Object {
    // Points at a local of the test, which must therefore outlive the runtime that holds this
    // object.
    const Runtime** seen;
    explicit CurrentAtDestruction(const Runtime** s) : seen(s) {}
    // Asks hasCurrent first because current throws when no runtime is alive, and a throw from a
    // destructor would end the program.
    ~CurrentAtDestruction() override { *seen = Runtime::hasCurrent() ? &Runtime::current() : nullptr; }
    std::string typeName() const override { return "probe"; }
};

}  // namespace

// Runtimes may go in any order: the current one is always the youngest still alive, and a runtime
// that goes while a younger one is current is current itself while it tears down.
TEST(RuntimeLifetimeTest, DestroyedOutOfOrderTheCurrentRuntimeIsTheYoungestAlive) {
    const auto folder = test::freshFolder("runtimes");
    auto make = [&] {
        platform::RuntimeOptions o;
        o.documentsFolder = folder;
        o.picturesFolder = folder / "Pictures";
        return std::make_unique<Runtime>(o);
    };
    auto a = make();
    auto b = make();
    auto c = make();
    const Runtime* seen = nullptr;
    // Taken before the reset, which empties b; afterwards the address is compared and not
    // followed.
    const Runtime* const bAddress = b.get();
    // The test keeps no reference of its own, so the object dies with b's globals, and its
    // destructor sees what is current in the middle of b's teardown.
    b->globals()->set("probe", platform::Value(std::make_shared<CurrentAtDestruction>(&seen)));
    b.reset();
    EXPECT_EQ(seen, bAddress);
    ASSERT_TRUE(Runtime::hasCurrent());
    EXPECT_EQ(&Runtime::current(), c.get());
    a.reset();
    // The oldest runtime goes while a younger one is current, and c stays in place.
    EXPECT_EQ(&Runtime::current(), c.get());
    c.reset();
    EXPECT_FALSE(Runtime::hasCurrent());
    EXPECT_THROW(Runtime::current(), std::logic_error);

    // Now the youngest goes first, so the current runtime has to fall back to the older d.
    auto d = make();
    auto e = make();
    e.reset();
    EXPECT_EQ(&Runtime::current(), d.get());
    d.reset();
    std::filesystem::remove_all(folder);
}
