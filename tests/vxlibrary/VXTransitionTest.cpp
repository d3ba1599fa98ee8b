#include "vxlibrary/VXTransition.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/LibraryError.hpp"
#include "platform/display/Rect.hpp"
#include "platform/support/TestRuntime.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXTransitionImproved.hpp"

using platform::FunctionRef;
using platform::Table;
using platform::TableRef;
using platform::TweenParams;
using platform::TweenRef;
using platform::Value;
using platform::Values;
using platform::display::DisplayObjectRef;
using platform::display::Rect;
using vxlibrary::TransitionControls;
using vxlibrary::VXTransition;

namespace {

class VXTransitionTest : public test::RuntimeFixture {
  protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        module = VXTransition::load();
    }
    void TearDown() override {
        module.reset();
        RuntimeFixture::TearDown();
    }

    // Kept for the whole test: a tween whose object has gone ends without a word.
    std::shared_ptr<Rect> rect() { return kept.emplace_back(Rect::create(-5, -5, 10, 10)); }
    // Steps frames until the millisecond clock has reached ms.
    void until(double ms) {
        while (rt().clock().nowMs() < ms - 1e-9) rt().stepFrame();
    }
    // x to the value in the time; its onComplete notes the label.
    TweenParams toX(double x, double time, const std::string& label, double delay = 0) {
        TweenParams p;
        p.values = {{"x", x}};
        p.time = time;
        p.delay = delay;
        p.onComplete = [this, label](const DisplayObjectRef&) { completed.push_back(label); };
        return p;
    }
    Values call(const TableRef& table, const char* operation, Values args) {
        args.insert(args.begin(), Value(table));
        return (*table->get(operation).asFunction())(args);
    }

    std::shared_ptr<VXTransition> module;
    std::vector<std::shared_ptr<Rect>> kept;
    std::vector<std::string> completed;
};

// An object that owns its platform tweens through the controls.
class Pet : public platform::Object, public TransitionControls {};

}  // namespace

TEST_F(VXTransitionTest, LoadingKeepsThePlatformsOwnOperationsInVXOld) {
    EXPECT_EQ(VXTransition::load(), module);
    EXPECT_EQ(vxlibrary::global("VXTransition").asObjectOf<VXTransition>(), module);
    EXPECT_TRUE(vxlibrary::global("addTransitionControlsToTable").isFunction());
    auto old = vxlibrary::VXOld();
    for (const char* name : {"tweenTo", "tweenFrom", "tweenDissolve", "cancelTween"})
        EXPECT_TRUE(old->get(name).isFunction()) << name;

    // The old operation is the platform's alone: its tween is not tracked.
    auto r = rect();
    Values out = (*old->get("tweenTo").asFunction())({Value(r), Table::record({{"x", 50}, {"time", 100}})});
    ASSERT_EQ(out.size(), 1u);
    auto handle = out[0].asObjectOf<platform::Tween>();
    ASSERT_TRUE(handle);
    EXPECT_TRUE(module->trackedTweens().empty());
    EXPECT_EQ((*old->get("cancelTween").asFunction())({Value()}), Values{Value(false)});
    until(100);
    EXPECT_EQ(r->x(), 50);
}

TEST_F(VXTransitionTest, ACancelledTrackedTweenNeverCallsOnComplete) {
    auto a = rect(), b = rect(), c = rect(), d = rect(), e = rect();
    // Handles dropped at once: the tracking reaches them all the same.
    vxlibrary::tweenTo(a, toX(100, 100, "to"));
    vxlibrary::tweenFrom(b, toX(100, 100, "from"));
    vxlibrary::tweenDissolve(c, d, 100);
    TweenRef held = vxlibrary::tweenTo(rect(), toX(100, 100, "held"));
    vxlibrary::tweenTo(e, toX(100, 100, "untracked"), false);
    EXPECT_EQ(module->trackedTweens().size(), 4u);

    until(50);
    const double aAt = a->x(), bAt = b->x(), cAt = c->alpha();
    vxlibrary::cancelAllTweens();
    until(300);
    EXPECT_EQ(completed, std::vector<std::string>{"untracked"});
    EXPECT_EQ(e->x(), 100);
    // Stopped where they were.
    EXPECT_EQ(a->x(), aAt);
    EXPECT_EQ(b->x(), bAt);
    EXPECT_EQ(c->alpha(), cAt);
    EXPECT_GT(a->x(), 0);
    EXPECT_LT(a->x(), 100);
    // Only the handle a caller holds is still listed.
    EXPECT_EQ(module->trackedTweens(), std::vector<TweenRef>{held});
    held.reset();
    EXPECT_TRUE(module->trackedTweens().empty());

    // Cancelling what is absent or has ended is harmless.
    vxlibrary::cancelTween(nullptr);
    TweenRef done = vxlibrary::tweenTo(a, toX(0, 10, "done"));
    until(400);
    vxlibrary::cancelTween(done);
    vxlibrary::cancelAllTweens();
    EXPECT_EQ(completed, (std::vector<std::string>{"untracked", "done"}));
}

TEST_F(VXTransitionTest, OneCancelledTweenLeavesTheOthersRunning) {
    auto a = rect(), b = rect();
    TweenRef first = vxlibrary::tweenTo(a, toX(100, 100, "first"));
    vxlibrary::tweenTo(b, toX(100, 100, "second"));
    until(30);
    vxlibrary::cancelTween(first);
    vxlibrary::cancelTween(first);
    until(200);
    EXPECT_EQ(completed, std::vector<std::string>{"second"});
    EXPECT_FALSE(first->isRunning());
}

TEST_F(VXTransitionTest, PlatformTweensHaveNoPauseAndRunOnWhileTheGamesTweensArePaused) {
    // The time text's pulse: up to 1.3 in 75 ms, and from 100 ms back to 1 in 75 ms.
    auto text = rect();
    TweenParams up, down;
    up.values = {{"xScale", 1.3}, {"yScale", 1.3}};
    up.time = 75;
    down.values = {{"xScale", 1}, {"yScale", 1}};
    down.time = 75;
    down.delay = 100;
    down.onComplete = [this](const DisplayObjectRef&) { completed.push_back("pulse"); };
    vxlibrary::tweenTo(text, std::move(up));
    vxlibrary::tweenTo(text, std::move(down));

    // Beside it, one of the game's own tweens, paused at once.
    auto engine = vxlibrary::VXTransitionImproved::load();
    auto clock = Table::record({{"x", 0}});
    engine->to(Value(clock), Table::record({{"x", 100}, {"time", 400}}));
    until(50);
    engine->pauseAll();
    const double pausedAt = clock->get("x").asNumber();

    until(80);
    EXPECT_DOUBLE_EQ(text->xScale(), 1.3);
    until(200);
    EXPECT_EQ(completed, std::vector<std::string>{"pulse"});
    EXPECT_EQ(text->xScale(), 1);
    EXPECT_EQ(text->yScale(), 1);
    EXPECT_EQ(clock->get("x").asNumber(), pausedAt);
    engine->resumeAll();
    until(300);
    EXPECT_GT(clock->get("x").asNumber(), pausedAt);

    // The per-object controls have nothing to pause with either.
    auto owner = Table::make();
    VXTransition::addTransitionControlsToTable(Value(owner));
    for (const char* name :
         {"pauseTransition", "resumeTransition", "pauseAllTransitions", "resumeAllTransitions"})
        EXPECT_TRUE(owner->get(name).isNil()) << name;
}

TEST_F(VXTransitionTest, TableControlsRegisterByNameAndByNumber) {
    auto owner = Table::make();
    (*vxlibrary::global("addTransitionControlsToTable").asFunction())({Value(owner)});
    auto controls = TransitionControls::of(Value(owner));
    ASSERT_TRUE(controls);
    for (const char* name : {"startTransition", "cancelTransition", "cancelAllTransitions"})
        EXPECT_TRUE(owner->get(name).isFunction()) << name;

    // The same name again: the first tween is cancelled, the second takes its place.
    TweenRef h1 = vxlibrary::tweenTo(rect(), toX(10, 100, "h1"));
    TweenRef h2 = vxlibrary::tweenTo(rect(), toX(10, 100, "h2"));
    EXPECT_EQ(call(owner, "startTransition", {Value("move"), Value(h1)}), Values{Value("move")});
    EXPECT_EQ(call(owner, "startTransition", {Value("move"), Value(h2)}), Values{Value("move")});
    EXPECT_FALSE(h1->isRunning());
    EXPECT_EQ(controls->registeredTransition(Value("move")), h2);

    // Numbers: one past the run from 1 of entries still held.
    TweenRef n1 = vxlibrary::tweenTo(rect(), toX(10, 100, "n1"));
    EXPECT_EQ(call(owner, "startTransition", {Value(n1)}), Values{Value(1)});
    EXPECT_EQ(call(owner, "startTransition", {Value(vxlibrary::tweenTo(rect(), toX(10, 100, "n2")))}),
              Values{Value(2)});
    call(owner, "cancelTransition", {Value(1)});
    EXPECT_FALSE(n1->isRunning());
    EXPECT_FALSE(controls->registeredTransition(Value(1)));
    EXPECT_EQ(controls->startTransition(vxlibrary::tweenTo(rect(), toX(10, 100, "n3"))), 1);

    // A key that holds nothing.
    call(owner, "cancelTransition", {Value("nothing")});
    until(200);
    EXPECT_EQ(completed, (std::vector<std::string>{"h2", "n2", "n3"}));
    // Ended and dropped by everyone: out of the registry.
    EXPECT_FALSE(controls->registeredTransition(Value(2)));
}

TEST_F(VXTransitionTest, CancelAllTransitionsCancelsEveryRegisteredTween) {
    auto pet = std::make_shared<Pet>();
    TweenRef walk = vxlibrary::tweenTo(rect(), toX(10, 100, "walk"));
    pet->startTransition(Value("walk"), walk);
    pet->startTransition(Value(7), vxlibrary::tweenTo(rect(), toX(10, 100, "seven")));
    pet->startTransition(vxlibrary::tweenTo(rect(), toX(10, 100, "one")));
    vxlibrary::tweenTo(rect(), toX(10, 100, "other"));
    until(20);
    pet->cancelAllTransitions();
    until(200);
    EXPECT_EQ(completed, std::vector<std::string>{"other"});
    // The entries stay while their handles are held.
    EXPECT_EQ(pet->registeredTransition(Value("walk")), walk);
    // Adding the controls again to an object that has them empties its registry.
    VXTransition::addTransitionControlsToTable(Value(pet));
    EXPECT_FALSE(pet->registeredTransition(Value("walk")));
}

TEST_F(VXTransitionTest, ControlsRejectBadArguments) {
    auto owner = Table::make();
    VXTransition::addTransitionControlsToTable(Value(owner));
    auto handle = vxlibrary::tweenTo(rect(), toX(1, 10, "x"));
    struct Case {
        const char* what;
        std::function<void()> run;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"a table as name",
         [&] {
             call(owner, "startTransition", {Value(Table::make()), Value(handle)});
         },
         "ERROR : VXTransition : startTransition - name expected a key that is not a table, got "},
        {"no handle", [&] { call(owner, "startTransition", {Value("a")}); },
         "ERROR : VXTransition : startTransition - handle expected, got nil"},
        {"not a table", [&] { VXTransition::addTransitionControlsToTable(Value(3)); },
         "ERROR : VXTransition : addTransitionControlsToTable - object expected a table, got 3"},
    };
    for (const auto& c : cases) {
        try {
            c.run();
            ADD_FAILURE() << c.what << ": no error";
        } catch (const platform::LibraryError& e) {
            EXPECT_EQ(std::string(e.what()).substr(0, c.message.size()), c.message) << c.what;
        }
    }
    // An operation taken to a table without the controls.
    auto other = Table::make();
    other->set("cancelAllTransitions", owner->get("cancelAllTransitions"));
    EXPECT_THROW(call(other, "cancelAllTransitions", {}), platform::LibraryError);
}
