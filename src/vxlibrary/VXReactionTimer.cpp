/*
 * A reaction timer run as a state machine: the public calls and the timers' own callbacks only
 * give an input, and one transition table picks the next state and the action to run. onStart sets
 * the timer that leads to onGoal, and onGoal sets the one that leads to onStop, so a run ends
 * without further calls. The actions keep the clock readings from which onStop works out the
 * reaction time, and pauses are added up so that they do not count.
 */
#include "vxlibrary/VXReactionTimer.hpp"

#include <cmath>

#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXTable.hpp"

namespace vxlibrary {

using platform::Table;
using platform::TableRef;
using platform::Value;

namespace {

constexpr const char* kModule = "VXReactionTimer";

// Zero passes, while NaN, an infinity or a negative number raises, so the arithmetic in onStop
// works on finite settings.
double milliseconds(const TableRef& params, const char* field) {
    Value v = (*params)[field];
    if (!v.isNumber() || !std::isfinite(v.asNumber()) || v.asNumber() < 0)
        platform::raise(
            kModule, "new",
            std::string(field) + " expected a number not below 0 got " + v.toString() + " instead.");
    return v.asNumber();
}

// The action of a transition, run on the timer that owns the machine.
StateHandler action(void (VXReactionTimer::*f)()) {
    // The static_cast holds because the table comes from the private definition(), which create()
    // attaches to a VXReactionTimer. Attached to another kind of machine it would be undefined
    // behaviour.
    return [f](StateMachine& machine, const Value&) { (static_cast<VXReactionTimer&>(machine).*f)(); };
}

}  // namespace

void VXReactionTimer::load() {
    auto module = Table::make();
    module->set("new", platform::makeFunction([](const platform::Values& args) {
                    return Value(create(args.empty() ? nullptr : args[0].tableOr()));
                }));
    publish(kModule, module);
}

// Built once and shared by the timers, so it must hold no state of a single run. There are two
// paused states so that a resume returns to the phase it left. A paused timer has transitions for
// resume and reset, not for stop.
MachineDefinitionRef VXReactionTimer::definition() {
    static const MachineDefinitionRef shared = [] {
        auto d = std::make_shared<MachineDefinition>();
        d->initialState = kStateStoped;
        auto reset = Transition(kStateStoped, action(&VXReactionTimer::onReset));
        d->states[Value(kStateStoped)].transitionTable = {
            {Value(kInputStart), Transition(kStateStarted, action(&VXReactionTimer::onStart))},
            {Value(kInputReset), reset}};
        d->states[Value(kStateStarted)].transitionTable = {
            {Value(kInputPause), Transition(kStateStartedPaused, action(&VXReactionTimer::onPause))},
            {Value(kInputReachGoal), Transition(kStateGoal, action(&VXReactionTimer::onGoal))},
            {Value(kInputStop), Transition(kStateStoped, action(&VXReactionTimer::onStop))},
            {Value(kInputReset), reset}};
        d->states[Value(kStateGoal)].transitionTable = {
            {Value(kInputPause), Transition(kStateGoalPaused, action(&VXReactionTimer::onPause))},
            {Value(kInputStop), Transition(kStateStoped, action(&VXReactionTimer::onStop))},
            {Value(kInputReset), reset}};
        d->states[Value(kStateStartedPaused)].transitionTable = {
            {Value(kInputResumeStart), Transition(kStateStarted, action(&VXReactionTimer::onResume))},
            {Value(kInputReset), reset}};
        d->states[Value(kStateGoalPaused)].transitionTable = {
            {Value(kInputResumeStart), Transition(kStateGoal, action(&VXReactionTimer::onResume))},
            {Value(kInputReset), reset}};
        return d;
    }();
    return shared;
}

std::shared_ptr<VXReactionTimer> VXReactionTimer::create(TableRef params) {
    params =
        VXTable::insertDefaultKeys(std::move(params), Table::record({{"timegoal", 0}, {"timeout", 5000}}));
    // std::make_shared cannot reach the private constructor, hence the plain new.
    std::shared_ptr<VXReactionTimer> timer(new VXReactionTimer());
    timer->timegoal_ = milliseconds(params, "timegoal");
    timer->timeout_ = milliseconds(params, "timeout");
    VXStateMachine::addStateMachine(*timer, definition());
    return timer;
}

double VXReactionTimer::now() {
    return platform::Runtime::current().clock().nowMs();
}

// The weak pointer keeps a pending callback from holding its own timer alive. The text behind
// which is not copied, so it must outlive the callback, as the string constants of the class do.
TimerCallback VXReactionTimer::input(const char* which) {
    std::weak_ptr<VXReactionTimer> weak = std::static_pointer_cast<VXReactionTimer>(shared_from_this());
    return [weak, which](const TimerEvent&) {
        if (auto self = weak.lock()) self->transitionWithInput(Value(which));
    };
}

void VXReactionTimer::start() {
    transitionWithInput(Value(kInputStart));
}
void VXReactionTimer::strikeGoal() {
    transitionWithInput(Value(kInputReachGoal));
}
void VXReactionTimer::stop() {
    transitionWithInput(Value(kInputStop));
}
void VXReactionTimer::pause() {
    transitionWithInput(Value(kInputPause));
}
void VXReactionTimer::resume() {
    transitionWithInput(Value(kInputResumeStart));
}
void VXReactionTimer::reset() {
    transitionWithInput(Value(kInputReset));
}

// stopTime_ and reactionTime_ are left alone here: without a reset in between, the "start" event
// still carries the values of the last run.
void VXReactionTimer::onStart() {
    startTime_ = now();
    pausedTime_ = 0;
    startTimer(timegoal_, input(kInputReachGoal));
    post("start");
}

void VXReactionTimer::onGoal() {
    post("goal");
    startTimer(timeout_, input(kInputStop));
}

// Started at 5000 with timegoal 1000 and 200 paused, the planned goal is 6200, so a stop at 6450
// gives 250 and one at 6000 gives -200.
void VXReactionTimer::onStop() {
    stopAllTimers();
    stopTime_ = now();
    reactionTime_ = stopTime_ - (startTime_ + timegoal_ + pausedTime_);
    post("stop");
}

void VXReactionTimer::onPause() {
    pauseStartTime_ = now();
    pauseAllTimers();
}

// Pauses add up over a run: paused at 2000 and resumed at 2500 adds 500. Clearing the start marks
// the timer as no longer paused.
void VXReactionTimer::onResume() {
    pausedTime_ += now() - pauseStartTime_.value_or(now());
    pauseStartTime_.reset();
    resumeAllTimers();
}

// Posts no event, so listeners hear nothing of a reset.
void VXReactionTimer::onReset() {
    startTime_ = stopTime_ = reactionTime_ = pausedTime_ = 0;
    pauseStartTime_.reset();
    stopAllTimers();
}

void VXReactionTimer::post(const char* phase) {
    auto event =
        Table::record({{"name", "reactionTimer"},
                       {"target", Value(std::static_pointer_cast<VXReactionTimer>(shared_from_this()))},
                       {"phase", phase},
                       {"startTime", startTime_},
                       {"stopTime", stopTime_},
                       {"reactionTime", reactionTime_}});
    platform::Runtime::current().events().dispatchEvent(event);
}

}  // namespace vxlibrary
