/*
 * Runs small state machines through VXStateMachine and checks which handlers run, in which order
 * and with which parameters. The handlers append to the log of the owner behind the machine, so a
 * test compares one vector of strings to see the whole sequence. A machine needs its owner set and
 * a definition added before it takes inputs. walkingMachine() builds a fresh definition at each
 * call, so a test may swap handlers or add transitions without touching another test.
 */
#include "vxlibrary/VXStateMachine.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/LibraryError.hpp"
#include "platform/support/TestRuntime.hpp"
#include "vxlibrary/Globals.hpp"

using platform::Value;
using vxlibrary::MachineDefinition;
using vxlibrary::StateDefinition;
using vxlibrary::StateMachine;
using vxlibrary::Transition;
using vxlibrary::VXStateMachine;

namespace {

// A companion machine with a back-link, as objects with several machines keep them.
struct Owner {
    std::vector<std::string> log;
};
struct Companion : StateMachine {
    Owner* owner = nullptr;  // the test's own owner outlives the machine
};

// The cast is unchecked, so these handlers may only be given to a Companion whose owner is already
// set.
std::vector<std::string>& logOf(StateMachine& m) {
    return static_cast<Companion&>(m).owner->log;
}

// The text is captured by value, as the handler outlives the argument. logs("enter idle") run with
// 5 appends "enter idle:5", and without parameters "enter idle:nil".
vxlibrary::StateHandler logs(const std::string& what) {
    return
        [what](StateMachine& m, const Value& params) { logOf(m).push_back(what + ":" + params.toString()); };
}

// idle -go-> walking (plain), idle -jump-> flying (with a handler); walking -stop-> idle;
// "done" has no transition table.
std::shared_ptr<MachineDefinition> walkingMachine() {
    auto def = std::make_shared<MachineDefinition>();
    def->initialState = "idle";
    def->initialParameters = "init";
    // A bare state name converts to a transition without a handler. The handler given to "jump"
    // runs between idle's exit and flying's enter.
    def->states["idle"] = StateDefinition{
        logs("enter idle"),
        logs("exit idle"),
        {{"go", "walking"}, {"jump", Transition("flying", logs("transition"))}, {"finish", "done"}}};
    def->states["walking"] = StateDefinition{logs("enter walking"), logs("exit walking"), {{"stop", "idle"}}};
    def->states["flying"] = StateDefinition{logs("enter flying"), {}, {{"land", "idle"}}};
    def->states["done"] = StateDefinition{logs("enter done"), {}, {}};
    return def;
}

}  // namespace

class VXStateMachineTest : public test::RuntimeFixture {
  protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        VXStateMachine::load();
        machine_.owner = &owner_;
    }
    std::vector<std::string>& log() { return owner_.log; }
    // Declared before machine_, so it is destroyed after it and the machine's owner pointer stays
    // valid.
    Owner owner_;
    Companion machine_;
};

TEST_F(VXStateMachineTest, NewMachineIsInItsInitialStateAndResetRunsExitThenEnterWithInitialParameters) {
    EXPECT_TRUE(vxlibrary::global("VXStateMachine").isObject());
    VXStateMachine::addStateMachine(machine_, walkingMachine());
    EXPECT_EQ(machine_.state(), Value("idle"));
    // Adding the definition puts the machine in its initial state without running that state's
    // enter handler.
    EXPECT_TRUE(log().empty());
    machine_.resetState();
    EXPECT_EQ(log(), (std::vector<std::string>{"exit idle:init", "enter idle:init"}));
    log().clear();
    // An argument replaces the definition's "init" for both handlers.
    machine_.resetState(5);
    EXPECT_EQ(log(), (std::vector<std::string>{"exit idle:5", "enter idle:5"}));
}

TEST_F(VXStateMachineTest, PlainAndHandledTransitionsRunTheirHandlersInOrder) {
    VXStateMachine::addStateMachine(machine_, walkingMachine());
    machine_.transitionWithInput("go", 1);
    EXPECT_EQ(machine_.state(), Value("walking"));
    EXPECT_EQ(log(), (std::vector<std::string>{"exit idle:1", "enter walking:1"}));
    log().clear();
    machine_.transitionWithInput("stop");
    machine_.transitionWithInput("jump", 2);
    EXPECT_EQ(machine_.state(), Value("flying"));
    EXPECT_EQ(log(), (std::vector<std::string>{"exit walking:nil", "enter idle:nil", "exit idle:2",
                                               "transition:2", "enter flying:2"}));
}

TEST_F(VXStateMachineTest, InputsGivenByAHandlerAreQueuedAndHandledInOrderAfterTheTransition) {
    auto def = walkingMachine();
    // Entering walking gives two inputs: "stop" (walking -> idle), then "jump", looked up in idle.
    def->states["walking"].onEnter = [](StateMachine& m, const Value&) {
        logOf(m).push_back("enter walking");
        m.transitionWithInput("stop", "a");
        m.transitionWithInput("jump", "b");
        // The state has already changed when the enter handler runs, but the transition still
        // counts as running, so both inputs wait.
        EXPECT_EQ(m.state(), Value("walking"));  // not yet
        EXPECT_EQ(m.queuedInputs(), 2u);
        logOf(m).push_back("enter walking done");
    };
    VXStateMachine::addStateMachine(machine_, def);
    machine_.transitionWithInput("go");
    EXPECT_EQ(machine_.state(), Value("flying"));
    EXPECT_EQ(log(), (std::vector<std::string>{"exit idle:nil", "enter walking", "enter walking done",
                                               "exit walking:a", "enter idle:a", "exit idle:b",
                                               "transition:b", "enter flying:b"}));
    EXPECT_FALSE(machine_.machineIsOnTransition());
}

TEST_F(VXStateMachineTest, UnlistedInputsAreDroppedAndTheQueueBehindThemStillRuns) {
    auto def = walkingMachine();
    // Traced: "land" is dropped, "stop" leads to idle, "jump" to flying, and the second "land"
    // back to idle.
    def->states["walking"].onEnter = [](StateMachine& m, const Value&) {
        m.transitionWithInput("land");  // walking has no "land": dropped, not kept for flying
        m.transitionWithInput("stop");
        m.transitionWithInput("jump");
        m.transitionWithInput("land");
    };
    VXStateMachine::addStateMachine(machine_, def);
    machine_.transitionWithInput("go");
    EXPECT_EQ(machine_.state(), Value("idle"));

    machine_.transitionWithInput("finish");
    // Cleared after "finish", whose own handlers have logged, so that the three dropped inputs
    // must leave the log empty.
    log().clear();
    for (const char* input : {"go", "stop", "finish"}) machine_.transitionWithInput(input);
    EXPECT_EQ(machine_.state(), Value("done"));
    EXPECT_TRUE(log().empty());
}

TEST_F(VXStateMachineTest, AbsentStatesFailWithTheLoadError) {
    VXStateMachine::addStateMachine(machine_, walkingMachine());
    // Nil and an unknown name both count as absent; the message shows nil bare and the name in
    // quotes.
    for (const Value& state : {Value(), Value("nowhere")}) {
        try {
            machine_.loadState(state);
            FAIL() << "no error";
        } catch (const platform::LibraryError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "ERROR : VXStateMachine : loadMachineState - the machine was asked to move to an "
                      "absent state " +
                          (state.isNil() ? std::string("nil") : std::string("\"nowhere\"")));
        }
    }
    // A transition that failed leaves the machine able to take inputs.
    auto def = walkingMachine();
    // The table accepts a target that has no definition; the error comes when the input is given.
    def->states["idle"].transitionTable["lost"] = "nowhere";
    Companion other;
    other.owner = &owner_;
    VXStateMachine::addStateMachine(other, def);
    EXPECT_THROW(other.transitionWithInput("lost"), platform::LibraryError);
    EXPECT_FALSE(other.machineIsOnTransition());
    other.transitionWithInput("finish");
    EXPECT_EQ(other.state(), Value("done"));
}

TEST_F(VXStateMachineTest, DirectSetStateHandlesInputsOfItsHandlersAtOnce) {
    auto def = walkingMachine();
    // "land" is given while flying is being entered and is handled before setMachineState returns,
    // so the machine ends in idle.
    def->states["flying"].onEnter = [](StateMachine& m, const Value&) { m.transitionWithInput("land"); };
    VXStateMachine::addStateMachine(machine_, def);
    VXStateMachine::setMachineState(machine_, "flying");
    EXPECT_EQ(machine_.state(), Value("idle"));
}
