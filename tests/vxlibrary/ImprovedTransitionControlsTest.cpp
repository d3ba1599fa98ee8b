/*
 * Exercises the registry that keeps tweens under a name or a number, used as a plain object, as a
 * base class and as functions placed on a table. Tweens come from the shared engine and are
 * registered with startTransition; the tests then move the runtime's clock and read back the
 * animated values. Callbacks append labels to one list in the order they run, so comparing that
 * list checks order and number of calls together. The engine is loaded after the runtime is set up
 * and released before it is torn down.
 */
#include "vxlibrary/ImprovedTransitionControls.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/Animatable.hpp"
#include "platform/Clock.hpp"
#include "platform/LibraryError.hpp"
#include "platform/Log.hpp"
#include "platform/support/TestRuntime.hpp"

using platform::makeFunction;
using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;
using vxlibrary::ImprovedTransitionControls;
using vxlibrary::TweenCallback;
using vxlibrary::TweenParams;
using vxlibrary::TweenRef;
using vxlibrary::VXTransitionImproved;

namespace {

// An animatable object that owns its tweens through the controls.
class Pet : public platform::Object, public platform::Animatable, public ImprovedTransitionControls {
  public:
    double x = 0;
    // Only x can be animated; for another name the empty result says there is no such number,
    // which differs from a value of 0.
    std::optional<double> getNumeric(std::string_view name) const override {
        if (name == "x") return x;
        return std::nullopt;
    }
    // False means the name is unknown and nothing was changed.
    bool setNumeric(std::string_view name, double value) override {
        if (name != "x") return false;
        x = value;
        return true;
    }
};

// Neither animatable nor an owner of controls, for the cases where adding controls must be
// refused.
class Plain : public platform::Object {};

}  // namespace

class ImprovedTransitionControlsTest : public test::RuntimeFixture {
  protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        engine = VXTransitionImproved::load();
    }
    void TearDown() override {
        engine.reset();
        RuntimeFixture::TearDown();
    }

    // The label is copied into the callback, but the list is reached through the fixture, so the
    // callback must not run after the fixture is gone.
    TweenCallback note(const std::string& label) {
        return [this, label](const Value&) { calls.push_back(label); };
    }
    // A tween of the table's x to the end value in the time, noting its stop.
    TweenRef moveX(const TableRef& box, double end, double time, const std::string& label) {
        TweenParams p;
        p.x = end;
        p.time = time;
        p.onStop = note(label + " stop");
        return engine->to(box, p);
    }
    static double num(const TableRef& t, const char* key) { return t->get(key).asNumber(); }

    std::shared_ptr<VXTransitionImproved> engine;
    // A registry with no owner object, used directly by the tests that need no table or object of
    // their own.
    ImprovedTransitionControls controls;
    std::vector<std::string> calls;
};

TEST_F(ImprovedTransitionControlsTest, NamedRegistrationCancelsTheTweenItReplaces) {
    auto box = Table::record({{"x", 0}});
    TweenRef t1 = moveX(box, 100, 1000, "t1");
    EXPECT_EQ(controls.startTransition("explosionTransition", t1), "explosionTransition");
    TweenRef t2 = moveX(box, 50, 1000, "t2");
    controls.startTransition("explosionTransition", t2);
    // Already stopped with no frame run in between: the cancelling happens inside startTransition.
    EXPECT_TRUE(t1->hasStopped());
    EXPECT_EQ(calls, std::vector<std::string>{"t1 stop"});
    EXPECT_EQ(controls.registeredTransition("explosionTransition"), t2);
    rt().advance(1100);
    // Both tweens aimed at the same x. Ending on 50 and not on 100 shows that the replaced one no
    // longer writes.
    EXPECT_EQ(num(box, "x"), 50);
    EXPECT_EQ(calls, (std::vector<std::string>{"t1 stop", "t2 stop"}));
}

TEST_F(ImprovedTransitionControlsTest, OnCompleteRegisteringUnderItsOwnNameChainsTweens) {
    auto box = Table::record({{"x", 0}});
    TweenParams first;
    first.x = 10;
    first.time = 100;
    first.onStop = note("first stop");
    // Captures by reference, which works because the callback runs inside advance below, while
    // this test's locals still exist.
    first.onComplete = [&](const Value& object) {
        calls.push_back("first complete");
        TweenParams next;
        next.x = 20;
        next.time = 100;
        next.onStop = note("second stop");
        controls.startTransition("walk", engine->to(object, next));
    };
    controls.startTransition("walk", engine->to(box, first));
    // 150 ms is past the first tween's 100 but short of the end of the second, which starts at
    // about 100.
    rt().advance(150);
    // The name is taken over during onComplete, before the first tween's own stop is reported.
    // That stop still comes exactly once, so replacing a tween that is just finishing does not
    // cancel it again.
    EXPECT_EQ(calls, (std::vector<std::string>{"first complete", "first stop"}));
    TweenRef second = controls.registeredTransition("walk");
    ASSERT_TRUE(second);
    EXPECT_FALSE(second->hasStopped());
    rt().advance(150);
    EXPECT_EQ(num(box, "x"), 20);
    EXPECT_EQ(calls, (std::vector<std::string>{"first complete", "first stop", "second stop"}));
}

TEST_F(ImprovedTransitionControlsTest, CancelAllReachesOnlyTheTweensStillRunning) {
    auto box = Table::record({{"x", 0}, {"y", 0}});
    TweenRef done = moveX(box, 5, 0, "done");  // held here, so its entry stays
    controls.startTransition("done", done);
    TweenParams p;
    p.y = 100;
    p.time = 1000;
    p.onStop = note("running stop");
    // Registered without a name, so cancelAllTransitions has to reach numbered entries as well as
    // named ones.
    controls.startTransition(engine->to(box, p));
    rt().advance(100);
    ASSERT_TRUE(done->hasStopped());
    EXPECT_EQ(controls.registeredTransition("done"), done);

    controls.cancelAllTransitions();
    // The finished tween is still registered, but its stop is not reported a second time.
    EXPECT_EQ(calls, (std::vector<std::string>{"done stop", "running stop"}));
    EXPECT_EQ(engine->runningCount(), 0u);
}

TEST_F(ImprovedTransitionControlsTest, PauseAllAndResumeAllContinueFromTheHeldValues) {
    auto a = Table::record({{"x", 0}});
    auto b = Table::record({{"x", 0}});
    // Both tweens cover 1000 units in 1000 ms, one up and one down, so the change in x equals the
    // milliseconds passed. That lets the last checks compare x directly with the length of a
    // frame.
    controls.startTransition(moveX(a, 1000, 1000, "a"));
    controls.startTransition(moveX(b, -1000, 1000, "b"));
    rt().advance(200);
    controls.pauseAllTransitions();
    // The held values are read one frame after the pause, so a last change in that frame is not
    // mistaken for movement while paused.
    rt().stepFrame();
    const double heldA = num(a, "x"), heldB = num(b, "x");
    rt().advance(1000);
    // A full second passes, longer than the tweens had left, and nothing moves.
    EXPECT_EQ(num(a, "x"), heldA);
    EXPECT_EQ(num(b, "x"), heldB);
    controls.resumeAllTransitions();
    rt().stepFrame();
    // One frame on, to the clock's tick.
    EXPECT_NEAR(num(a, "x"), heldA + rt().frameMs(), platform::Clock::kTickMs);
    EXPECT_NEAR(num(b, "x"), heldB - rt().frameMs(), platform::Clock::kTickMs);
}

TEST_F(ImprovedTransitionControlsTest, KeysNumberFromOneAndAbsentKeysDoNothing) {
    auto box = Table::record({{"x", 0}});
    EXPECT_EQ(controls.startTransition(moveX(box, 10, 1000, "one")), 1);
    // Kept in a variable so that its state can be checked; the tween before it is left to the
    // engine and the registry.
    TweenRef two = moveX(box, 10, 1000, "two");
    EXPECT_EQ(controls.startTransition(two), 2);

    controls.pauseTransition(2);
    EXPECT_FALSE(two->isActive());
    controls.resumeTransition(2);
    EXPECT_TRUE(two->isActive());

    // A name never used and a number never given out: no error, and no callback runs.
    controls.pauseTransition("none");
    controls.resumeTransition(7);
    controls.cancelTransition("none");
    EXPECT_TRUE(calls.empty());

    // Number 1 stops and nobody holds it: it drops out and its number is free again.
    controls.cancelTransition(1);
    EXPECT_EQ(calls, std::vector<std::string>{"one stop"});
    EXPECT_FALSE(controls.registeredTransition(1));
    // Number 2 is still taken, so the new key is the lowest free number and not a running count.
    EXPECT_EQ(controls.startTransition(moveX(box, 10, 1000, "three")), 1);
    // An empty reference is an error, unlike an absent key.
    EXPECT_THROW(controls.startTransition(TweenRef()), platform::LibraryError);
}

TEST_F(ImprovedTransitionControlsTest, TableControlsAreFieldsTakingTheTableFirst) {
    auto box = Table::record({{"x", 0}});
    // Puts the table in front of the arguments, as the functions expect, and looks the function up
    // again on each call, so it uses whatever the table holds at that moment.
    auto call = [&](const char* op, Values args) {
        args.insert(args.begin(), Value(box));
        return (*box->get(op).asFunction())(args);
    };
    VXTransitionImproved::addImprovedTransitionControlsToTable(box);
    ASSERT_TRUE(box->get("vxtransitions").isObject());

    TweenRef a = moveX(box, 100, 1000, "a");
    TweenRef b = moveX(box, 100, 1000, "b");
    EXPECT_EQ(call("startTransition", {"slide", a}), Values{Value("slide")});
    // The named entry did not use up a number, so the first unnamed tween gets 1.
    EXPECT_EQ(call("startTransition", {b}), Values{Value(1)});
    call("pauseTransition", {"slide"});
    EXPECT_FALSE(a->isActive());
    call("resumeTransition", {"slide"});
    call("pauseAllTransitions", {});
    EXPECT_FALSE(a->isActive());
    EXPECT_FALSE(b->isActive());
    call("resumeAllTransitions", {});
    EXPECT_TRUE(b->isActive());
    call("cancelTransition", {1});
    // Only b was cancelled; a stays registered under slide.
    EXPECT_EQ(calls, std::vector<std::string>{"b stop"});

    // Adding the controls again: the tweens registered before run on, out of reach.
    VXTransitionImproved::addImprovedTransitionControlsToTable(box);
    // The second adding gave the table an empty registry, so this call finds nothing to cancel,
    // and a runs on.
    call("cancelAllTransitions", {});
    EXPECT_FALSE(a->hasStopped());
    EXPECT_EQ(calls, std::vector<std::string>{"b stop"});

    // A table that never had the controls added. The function works on the table it is given, not
    // on the one it was taken from, so it must complain.
    auto bare = Table::make();
    try {
        (*box->get("cancelAllTransitions").asFunction())({bare});
        ADD_FAILURE() << "no error";
    } catch (const platform::LibraryError& e) {
        // Finding the prefix at position 0 means the message starts with it; the wording after it
        // is left open.
        EXPECT_EQ(std::string(e.what()).rfind("ERROR : VXTransitionImproved : cancelAllTransitions - ", 0),
                  0u)
            << e.what();
    }
}

TEST_F(ImprovedTransitionControlsTest, DestroyingTheOwnerStopsItsTweensWithoutCallingThem) {
    platform::log::Capture log;
    auto pet = std::make_shared<Pet>();
    // A second target that outlives the pet. Its tween can therefore only stop because the pet's
    // registry held it, not because its target went away.
    auto shadow = Table::record({{"x", 0}});
    TweenParams p;
    p.x = 100;
    p.time = 1000;
    p.onStop = note("stop");
    p.onComplete = note("complete");
    pet->startTransition("walk", engine->to(pet, p));
    TweenRef other = engine->to(shadow, p);
    pet->startTransition(other);
    rt().advance(100);
    // This must drop the last reference: if the engine or a tween kept the pet alive, its tweens
    // would run on and the checks below would fail.
    pet.reset();
    EXPECT_TRUE(other->hasStopped());
    EXPECT_EQ(engine->runningCount(), 0u);
    // Runs past the tweens' full time, so a late stop or complete call would still show up in the
    // list.
    rt().advance(1000);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(ImprovedTransitionControlsTest, AddingControlsToAnObjectThatHasThemEmptiesItsRegistry) {
    auto pet = std::make_shared<Pet>();
    TweenParams p;
    p.x = 100;
    TweenRef walk = engine->to(pet, p);
    pet->startTransition("walk", walk);
    VXTransitionImproved::addImprovedTransitionControlsToTable(pet);
    EXPECT_FALSE(pet->registeredTransition("walk"));
    // The controls found are the pet's own base part, compared by address, and not a separate
    // registry made for it.
    EXPECT_EQ(ImprovedTransitionControls::of(pet).get(), pet.get());
    pet->cancelAllTransitions();
    // Emptying the registry forgets the tween without stopping it, so cancelling everything
    // afterwards no longer reaches it.
    EXPECT_FALSE(walk->hasStopped());

    EXPECT_THROW(VXTransitionImproved::addImprovedTransitionControlsToTable(std::make_shared<Plain>()),
                 platform::LibraryError);
    // Asking an object without controls gives null, while trying to add them to it throws.
    EXPECT_FALSE(ImprovedTransitionControls::of(std::make_shared<Plain>()));
}
