#pragma once

// Table-driven state machines. An object derives from StateMachine (or keeps one companion machine
// per machine it needs, with a back-link to itself) and is given a definition by addStateMachine.
// Inputs given while a transition runs are queued and handled after it, in order; inputs the current
// state does not list are ignored.

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "platform/Value.hpp"

namespace vxlibrary {

class StateMachine;

// Called with the machine (the companion where there is one) and the input's parameters.
using StateHandler = std::function<void(StateMachine& machine, const platform::Value& params)>;

// The next state, with a handler that runs between leaving and entering, or without one.
struct Transition {
    platform::Value state;
    StateHandler onTransition;

    Transition() = default;
    template <typename S>
    requires std::is_constructible_v<platform::Value, S> Transition(S&& next)
        : state(std::forward<S>(next)) {}
    Transition(platform::Value next, StateHandler handler)
        : state(std::move(next)), onTransition(std::move(handler)) {}
};

using TransitionTable = std::unordered_map<platform::Value, Transition, platform::ValueHash>;

struct StateDefinition {
    StateHandler onEnter;
    StateHandler onExit;
    TransitionTable transitionTable;
};

// Shared by every machine made from it and never changed once given.
struct MachineDefinition {
    platform::Value initialState;
    platform::Value initialParameters;  // what resetState passes when given none
    std::unordered_map<platform::Value, StateDefinition, platform::ValueHash> states;
};
using MachineDefinitionRef = std::shared_ptr<const MachineDefinition>;

class StateMachine {
  public:
    StateMachine() = default;
    virtual ~StateMachine() = default;
    StateMachine(const StateMachine&) = delete;
    StateMachine& operator=(const StateMachine&) = delete;

    const platform::Value& state() const { return state_; }
    const platform::Value& initialState() const;
    const platform::Value& initialParameters() const;
    const MachineDefinitionRef& definition() const { return definition_; }
    bool machineIsOnTransition() const { return machineIsOnTransition_; }
    std::size_t queuedInputs() const { return stateMachineQueue_.size(); }

    // Makes state current without running a handler; a state without a definition is an error.
    void loadState(const platform::Value& state);
    void enterState(const platform::Value& params = {});
    void exitState(const platform::Value& params = {});
    // Exit handler, transition handler, load, enter handler. Inputs given by these handlers are
    // handled at once unless a transition is running.
    void setState(const platform::Value& state, const StateHandler& onTransition = {},
                  const platform::Value& params = {});
    // To the initial state with params, or the definition's initialParameters when params is nil.
    void resetState(const platform::Value& params = {});
    void transitionWithInput(const platform::Value& input, const platform::Value& params = {});

  private:
    friend class VXStateMachine;
    void handleInput(const platform::Value& input, const platform::Value& params);

    MachineDefinitionRef definition_;
    platform::Value state_;
    std::shared_ptr<const StateDefinition> current_;  // points into definition_
    std::deque<std::pair<platform::Value, platform::Value>> stateMachineQueue_;
    bool machineIsOnTransition_ = false;
};

// The module, published as the global VXStateMachine. Its operations take the machine first.
class VXStateMachine : public platform::Object {
  public:
    static std::shared_ptr<VXStateMachine> load();
    std::string typeName() const override { return "VXStateMachine"; }

    // Gives the machine the definition and loads its initial state; no handler runs (call
    // resetState after it for the initial state's enter handler).
    static void addStateMachine(StateMachine& machine, MachineDefinitionRef definition);
    static void loadMachineState(StateMachine& machine, const platform::Value& state) {
        machine.loadState(state);
    }
    static void enterMachineState(StateMachine& machine, const platform::Value& params = {}) {
        machine.enterState(params);
    }
    static void exitMachineState(StateMachine& machine, const platform::Value& params = {}) {
        machine.exitState(params);
    }
    static void setMachineState(StateMachine& machine, const platform::Value& state,
                                const StateHandler& onTransition = {}, const platform::Value& params = {}) {
        machine.setState(state, onTransition, params);
    }
    static void resetMachineState(StateMachine& machine, const platform::Value& params = {}) {
        machine.resetState(params);
    }
    static void transitionMachineWithInput(StateMachine& machine, const platform::Value& input,
                                           const platform::Value& params = {}) {
        machine.transitionWithInput(input, params);
    }
};

}  // namespace vxlibrary
