/*
 * Runs state machines from shared, unchanging definitions: an input is looked up in the current
 * state's table, and a match runs the exit handler, the transition handler, the load and the enter
 * handler. Handlers may send further inputs; during such a transition they wait in a queue, which
 * the outer transitionWithInput empties afterwards. addStateMachine has to come first, because a
 * machine without a current state ignores its inputs.
 */
#include "vxlibrary/VXStateMachine.hpp"
#include "vxlibrary/VXUtil.hpp"

#include "platform/LibraryError.hpp"
#include "vxlibrary/Globals.hpp"

namespace vxlibrary {

using platform::Value;

namespace {

// The getters return references, so the nil they give without a definition must outlive the call.
const Value kNil;

}  // namespace

const Value& StateMachine::initialState() const {
    return definition_ ? definition_->initialState : kNil;
}

const Value& StateMachine::initialParameters() const {
    return definition_ ? definition_->initialParameters : kNil;
}

void StateMachine::loadState(const Value& state) {
    const StateDefinition* found = nullptr;
    if (definition_ && !state.isNil()) {
        auto it = definition_->states.find(state);
        if (it != definition_->states.end()) found = &it->second;
    }
    // Raised before any member changes, so a failed load keeps the previous state.
    if (!found)
        platform::raise(
            "VXStateMachine", "loadMachineState",
            "the machine was asked to move to an absent state " + VXUtil::injectiveToString(state));
    state_ = state;
    // Points at the one state but shares ownership of the whole definition, which therefore lives
    // as long as this pointer does.
    current_ = std::shared_ptr<const StateDefinition>(definition_, found);
}

void StateMachine::enterState(const Value& params) {
    auto current = current_;  // a handler may move the machine on
    if (current && current->onEnter) current->onEnter(*this, params);
}

void StateMachine::exitState(const Value& params) {
    auto current = current_;
    if (current && current->onExit) current->onExit(*this, params);
}

void StateMachine::setState(const Value& state, const StateHandler& onTransition, const Value& params) {
    exitState(params);
    if (onTransition) onTransition(*this, params);
    // Until here the handlers still see the old state; an absent target raises only after they
    // have run.
    loadState(state);
    enterState(params);
}

void StateMachine::resetState(const Value& params) {
    Value initial = initialState();
    // Goes through setState, so the current state's exit handler runs even when the machine is
    // already in its initial state.
    setState(initial, {}, params.isNil() ? initialParameters() : params);
}

void StateMachine::transitionWithInput(const Value& input, const Value& params) {
    if (machineIsOnTransition_) {
        stateMachineQueue_.emplace_back(input, params);
        return;
    }
    handleInput(input, params);
    // Each queued input is looked up in the state the ones before it produced.
    while (!stateMachineQueue_.empty() && !machineIsOnTransition_) {
        // Moved out first, as pop_front destroys the entry and the handlers may append to the
        // queue.
        auto [nextInput, nextParams] = std::move(stateMachineQueue_.front());
        stateMachineQueue_.pop_front();
        handleInput(nextInput, nextParams);
    }
}

void StateMachine::handleInput(const Value& input, const Value& params) {
    auto current = current_;  // keeps the transition entry alive while its handlers run
    if (!current) return;
    auto entry = current->transitionTable.find(input);
    // An unlisted input leaves before the flag is set, so no handler runs.
    if (entry == current->transitionTable.end()) return;
    machineIsOnTransition_ = true;
    try {
        setState(entry->second.state, entry->second.onTransition, params);
    } catch (...) {
        // A failed transition leaves no half-done chain behind it.
        machineIsOnTransition_ = false;
        stateMachineQueue_.clear();
        throw;
    }
    machineIsOnTransition_ = false;
}

std::shared_ptr<VXStateMachine> VXStateMachine::load() {
    if (auto existing = global("VXStateMachine").asObjectOf<VXStateMachine>()) return existing;
    auto module = std::make_shared<VXStateMachine>();
    publish("VXStateMachine", module);
    return module;
}

void VXStateMachine::addStateMachine(StateMachine& machine, MachineDefinitionRef definition) {
    if (!definition) platform::raise("VXStateMachine", "addStateMachine", "the definition is absent");
    machine.definition_ = std::move(definition);
    machine.stateMachineQueue_.clear();
    machine.machineIsOnTransition_ = false;
    // Needs the new definition in place, since loadState searches it.
    machine.loadState(machine.definition_->initialState);
}

}  // namespace vxlibrary
