/*
 * Gives an object or a table a life cycle of dead, alive and paused, with callbacks at each change
 * and optional notifications that trigger it. An operation wraps its arguments and sends an input
 * to the object's state machine, whose transition handler runs the callback, switches timers and
 * transitions, and updates the notification registrations in a set order. One definition, built
 * when the module loads, serves the machines of all objects, so what differs per object sits in
 * its machine. The module must be loaded before the first GameObject is constructed, because the
 * constructor fetches it. A table takes part through a frame object that calls the table's own
 * fields.
 */
#include "vxlibrary/VXGameObject.hpp"

#include <utility>

#include "platform/LibraryError.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXNotification.hpp"
#include "vxlibrary/VXUtil.hpp"

namespace vxlibrary {

using platform::FunctionRef;
using platform::TableRef;
using platform::Value;
using platform::Values;

namespace {

constexpr const char* kModule = "VXGameObject";

// The arguments of an operation on their way through the machine to the callbacks, nils kept.
class Arguments final : public platform::Object {
  public:
    explicit Arguments(Values v) : values(std::move(v)) {}
    std::string typeName() const override { return "gameObject_arguments"; }
    Values values;
};

// A payload of another kind, or none, gives an empty list, so the callbacks then get only the
// object.
Values argumentsOf(const Value& params) {
    auto arguments = params.asObjectOf<Arguments>();
    return arguments ? arguments->values : Values{};
}

Value argument(const Values& args, std::size_t i) {
    return i < args.size() ? args[i] : Value();
}

// Drops the table passed as self: {t, 5, nil} gives {5, nil}, and {t} gives an empty list.
Values rest(const Values& args) {
    return args.size() > 1 ? Values(args.begin() + 1, args.end()) : Values{};
}

std::string typeAndValue(const Value& v) {
    return std::string("got type ") + v.typeName() + " value " + VXUtil::injectiveToString(v) + " instead.";
}

// The frame of a table: callbacks and controls are the table's own fields, called through it.
class TableGameObject final : public platform::Object, public GameObject {
  public:
    // The base gets no callbacks, because gameObject_callback is overridden to read them from the
    // table.
    TableGameObject(const TableRef& table, Notifications notifications)
        : GameObject({}, std::move(notifications)), table_(table) {}
    std::string typeName() const override { return "gameObject_machine"; }

  protected:
    void gameObject_callback(Step step, const Values& arguments) override {
        // Indexed by the number of the step, so the order has to match the enumerators of Step.
        static constexpr const char* kFields[] = {"gameObject_onStart", "gameObject_onStop",
                                                  "gameObject_onPause", "gameObject_onResume"};
        TableRef table = table_.lock();
        if (!table) return;
        // Looked up at each step, so a callback field replaced after the table was extended takes
        // effect at the next one.
        Value callback = table->get(kFields[static_cast<int>(step)]);
        if (!callback.isFunction()) return;
        // The table goes first, as self: stopping t with 5 calls gameObject_onStop(t, 5).
        Values all{Value(table)};
        all.insert(all.end(), arguments.begin(), arguments.end());
        FunctionRef function = callback.asFunction();
        (*function)(all);
    }
    void gameObject_pauseAll() override {
        callOwn("pauseAllTimers");
        callOwn("pauseAllTransitions");
    }
    void gameObject_resumeAll() override {
        callOwn("resumeAllTimers");
        callOwn("resumeAllTransitions");
    }
    void gameObject_endAll() override {
        callOwn("stopAllTimers");
        callOwn("cancelAllTransitions");
    }

  private:
    // Finds the control by name at each call, so a replacement put in the table is used and a
    // missing one is skipped. The locked pointer keeps the table alive during the call.
    void callOwn(const char* operation) {
        TableRef table = table_.lock();
        if (!table) return;
        Value op = table->get(operation);
        if (!op.isFunction()) return;
        FunctionRef function = op.asFunction();
        (*function)({Value(table)});
    }

    // Weak because the table owns this frame through gameObject_machine; a strong pointer back
    // would be a cycle that keeps both alive.
    std::weak_ptr<platform::Table> table_;
};

// The value of an object that derives GameObject, for callbacks given as function values.
Value valueOf(GameObject& object) {
    // GameObject does not itself derive from platform::Object, so the cast looks for that base in
    // the complete object and gives nil when there is none. The object must be owned by a shared
    // pointer when a callback runs.
    auto* base = dynamic_cast<platform::Object*>(&object);
    return base ? Value(base->shared_from_this()) : Value();
}

// Adapts a function value to the native callback form, putting the object in front of the
// arguments. Anything but a function gives an empty callback, which gameObject_callback skips.
GameObject::Callback wrap(const Value& callback) {
    if (!callback.isFunction()) return {};
    return [function = callback.asFunction()](GameObject& object, const Values& arguments) {
        Values all{valueOf(object)};
        all.insert(all.end(), arguments.begin(), arguments.end());
        (*function)(all);
    };
}

// An absent table or field gives nil, meaning no callback; only a value of another type raises.
Value checkedCallback(const TableRef& callbacks, const char* key) {
    Value v = callbacks ? callbacks->get(key) : Value();
    if (!v.isNil() && !v.isFunction())
        platform::raise(kModule, "addFeaturesTo",
                        std::string("argument 'callbacks' field '") + key + "' expected nil or function, " +
                            typeAndValue(v));
    return v;
}

std::optional<std::string> checkedName(const TableRef& notifications, const char* key) {
    Value v = notifications ? notifications->get(key) : Value();
    if (v.isNil()) return std::nullopt;
    if (!v.isString())
        platform::raise(kModule, "addFeaturesTo",
                        std::string("argument 'notifications' field '") + key + "' expected nil or string, " +
                            typeAndValue(v));
    return v.asString();
}

// Resolves only a centre that was given. When names come without one, setGameObjectFeatures fills
// in the shared centre.
GameObject::Notifications notificationsFrom(const TableRef& table) {
    GameObject::Notifications n;
    Value observer = table ? table->get("notificationsObserver") : Value();
    if (!observer.isNil()) {
        n.notificationsObserver = observer.asObjectOf<VXNotification>();
        if (!n.notificationsObserver)
            platform::raise(kModule, "addFeaturesTo",
                            "argument 'notifications' field 'notificationsObserver' expected a notification "
                            "centre, " +
                                typeAndValue(observer));
    }
    n.pause = checkedName(table, "pause");
    n.resume = checkedName(table, "resume");
    n.teardown = checkedName(table, "teardown");
    return n;
}

// The frame in a table's gameObject_machine, for the operations stored in the table.
std::shared_ptr<GameObject> frameOf(const Values& args, const char* operation) {
    // Found through the table at each call, and returned as a shared pointer so that the frame
    // outlives an operation whose callback clears gameObject_machine.
    Value self = argument(args, 0);
    auto frame =
        self.isTable() ? self.asTable()->get("gameObject_machine").asObjectOf<GameObject>() : nullptr;
    if (!frame)
        platform::raise(kModule, operation,
                        "the object is not a game object: " + VXUtil::injectiveToString(self));
    return frame;
}

// Turns a member operation into a function for the table. The first argument selects the frame and
// the others are passed on, so calling it with (t, 7) runs the operation with {7}.
template <void (GameObject::*Operation)(const Values&)>
FunctionRef operation(const char* name) {
    return platform::makeFunction(
        [name](const Values& args) { ((*frameOf(args, name)).*Operation)(rest(args)); });
}

}  // namespace

// ---------------------------------------------------------------- GameObject

GameObject::GameObject(Callbacks callbacks, Notifications notifications) : module_(VXGameObject::shared()) {
    setGameObjectFeatures(std::move(callbacks), std::move(notifications));
}

GameObject::~GameObject() {
    // The machine can outlive its object, for instance while send still holds it. With owner_
    // null, the remaining steps skip the object instead of using freed memory.
    if (machine_) machine_->owner_ = nullptr;
}

// Always builds a new machine, so setting features again starts the object over from the
// definition's initial state, dead. The old machine is only detached: no stop step runs and onStop
// is not called.
void GameObject::setGameObjectFeatures(Callbacks callbacks, Notifications notifications) {
    // The shared centre is fetched only when some name needs it, so objects without notifications
    // do without VXNotification.
    if (!notifications.notificationsObserver &&
        (notifications.pause || notifications.resume || notifications.teardown))
        notifications.notificationsObserver = VXNotification::shared();
    auto machine = std::make_shared<GameObjectMachine>(GameObjectMachine::Private{});
    machine->centre_ = notifications.notificationsObserver;
    machine->pause_ = notifications.pause;
    machine->resume_ = notifications.resume;
    machine->teardown_ = notifications.teardown;
    VXStateMachine::addStateMachine(*machine, module_->definition_);
    machine->owner_ = this;

    // A machine someone still holds must not reach this object any more.
    if (machine_) machine_->owner_ = nullptr;
    machine_ = std::move(machine);
    callbacks_ = std::move(callbacks);
    notifications_ = std::move(notifications);
}

void GameObject::send(const Value& input, const Values& arguments) {
    auto machine = machine_;  // a callback may drop the object, and with it the machine
    machine->transitionWithInput(input, Value(std::make_shared<Arguments>(arguments)));
}

void GameObject::gameObject_start(const Values& arguments) {
    send(module_->kInputStart_, arguments);
}

void GameObject::gameObject_stop(const Values& arguments) {
    send(module_->kInputStop_, arguments);
}

void GameObject::gameObject_pause(const Values& arguments) {
    send(module_->kInputPause_, arguments);
}

void GameObject::gameObject_resume(const Values& arguments) {
    send(module_->kInputResume_, arguments);
}

const Value& GameObject::gameObject_state() const {
    return machine_->state();
}

bool GameObject::gameObject_isDead() const {
    return gameObject_state() == module_->kStateDead_;
}

bool GameObject::gameObject_isAlive() const {
    return gameObject_state() == module_->kStateAlive_;
}

bool GameObject::gameObject_isPaused() const {
    return gameObject_state() == module_->kStatePaused_;
}

// A step without a callback does nothing. TableGameObject overrides this to read the table's
// fields instead of callbacks_.
void GameObject::gameObject_callback(Step step, const Values& arguments) {
    Callback callback;  // a copy: the callback may destroy the object that holds it
    switch (step) {
        case Step::Start:
            callback = callbacks_.onStart;
            break;
        case Step::Stop:
            callback = callbacks_.onStop;
            break;
        case Step::Pause:
            callback = callbacks_.onPause;
            break;
        case Step::Resume:
            callback = callbacks_.onResume;
            break;
    }
    if (callback) callback(*this, arguments);
}

// The three bulk controls can be overridden, which lets TableGameObject go through the functions
// stored in its table.
void GameObject::gameObject_pauseAll() {
    pauseAllTimers();
    pauseAllTransitions();
}

void GameObject::gameObject_resumeAll() {
    resumeAllTimers();
    resumeAllTransitions();
}

void GameObject::gameObject_endAll() {
    stopAllTimers();
    cancelAllTransitions();
}

// ---------------------------------------------------------------- the module

namespace {

// Deregistering passes the same function that was registered, so the three are made once and
// shared by all machines.
struct Handlers {
    FunctionRef pause, resume, stop;
};

// The machine, not the game object, is registered as the observer, and the handler expects it as
// its first argument. Without a name or a centre nothing is registered.
void registerUnder(GameObjectMachine& m, const std::optional<std::string>& name, const FunctionRef& handler,
                   const std::shared_ptr<VXNotification>& centre) {
    if (name && centre) centre->registerHandler(*name, Value(m.shared_from_this()), handler);
}

void deregisterFrom(GameObjectMachine& m, const std::optional<std::string>& name, const FunctionRef& handler,
                    const std::shared_ptr<VXNotification>& centre) {
    if (name && centre) centre->deregister(*name, Value(m.shared_from_this()), handler);
}

}  // namespace

// Built before it is published, so whoever finds the module through the global also finds its keys
// and definition.
std::shared_ptr<VXGameObject> VXGameObject::load() {
    if (auto existing = global("VXGameObject").asObjectOf<VXGameObject>()) return existing;
    auto module = std::make_shared<VXGameObject>(Private{});
    module->build();
    publish("VXGameObject", module);
    return module;
}

std::shared_ptr<VXGameObject> VXGameObject::shared() {
    return requireGlobalObject<VXGameObject>("VXGameObject");
}

// The order matters: the handlers capture the input keys, and the transitions capture both the
// handlers and the state keys.
void VXGameObject::build() {
    kStatesKeyGroup_ = VXUtil::newKeyGroup("kStatesKeyGroup");
    kStateDead_ = VXUtil::newKey("kStateDead", kStatesKeyGroup_);
    kStateAlive_ = VXUtil::newKey("kStateAlive", kStatesKeyGroup_);
    kStatePaused_ = VXUtil::newKey("kStatePaused", kStatesKeyGroup_);
    kInputsKeyGroup_ = VXUtil::newKeyGroup("kInputsKeyGroup");
    kInputStart_ = VXUtil::newKey("kInputStart", kInputsKeyGroup_);
    kInputStop_ = VXUtil::newKey("kInputStop", kInputsKeyGroup_);
    kInputPause_ = VXUtil::newKey("kInputPause", kInputsKeyGroup_);
    kInputResume_ = VXUtil::newKey("kInputResume", kInputsKeyGroup_);

    // The handlers ignore the payload and drive the machine that registered them; a machine whose
    // object has gone does nothing.
    auto handler = [](Value input) {
        return platform::makeFunction([input = std::move(input)](const Values& args) {
            auto machine = argument(args, 0).asObjectOf<GameObjectMachine>();
            if (!machine || !machine->owner_) return;
            machine->transitionWithInput(input, Value(std::make_shared<Arguments>(Values{})));
        });
    };
    pauseHandler_ = handler(kInputPause_);
    resumeHandler_ = handler(kInputResume_);
    stopHandler_ = handler(kInputStop_);
    // Copied into each state handler below, so nothing there refers to a local of build() after it
    // returns.
    const Handlers h{pauseHandler_, resumeHandler_, stopHandler_};

    using Steps = void (*)(GameObjectMachine&, const Values&, const Handlers&);
    // Listens for pause and teardown only; the resume name is registered when the object pauses.
    // Registration comes before onStart, so an onStart that destroys the object leaves no later
    // step that would touch it.
    static constexpr Steps start = [](GameObjectMachine& m, const Values& args, const Handlers& h) {
        registerUnder(m, m.pause_, h.pause, m.centre_);
        registerUnder(m, m.teardown_, h.stop, m.centre_);
        if (auto* o = m.owner_) o->gameObject_callback(GameObject::Step::Start, args);
    };
    static constexpr Steps pause = [](GameObjectMachine& m, const Values& args, const Handlers& h) {
        // Resume is listened for only when a pause name exists too. An object given just a resume
        // name has to be resumed by a direct call.
        if (m.pause_) registerUnder(m, m.resume_, h.resume, m.centre_);
        // The callback runs while the timers and tweens still run.
        if (auto* o = m.owner_) o->gameObject_callback(GameObject::Step::Pause, args);
        // owner_ is tested again because the callback may have destroyed the object, whose
        // destructor clears it.
        if (auto* o = m.owner_) o->gameObject_pauseAll();
        deregisterFrom(m, m.pause_, h.pause, m.centre_);
    };
    // Mirrors pause: timers and transitions run again before onResume is called. It also swaps the
    // registrations back, which stopping from paused relies on, since the stop step removes only
    // the pause and teardown names and would leave resume registered.
    static constexpr Steps resume = [](GameObjectMachine& m, const Values& args, const Handlers& h) {
        registerUnder(m, m.pause_, h.pause, m.centre_);
        if (auto* o = m.owner_) o->gameObject_resumeAll();
        if (auto* o = m.owner_) o->gameObject_callback(GameObject::Step::Resume, args);
        if (m.pause_) deregisterFrom(m, m.resume_, h.resume, m.centre_);
    };
    static constexpr Steps stop = [](GameObjectMachine& m, const Values& args, const Handlers& h) {
        // The callback runs while the timers and tweens still exist.
        if (auto* o = m.owner_) o->gameObject_callback(GameObject::Step::Stop, args);
        if (auto* o = m.owner_) o->gameObject_endAll();
        // These need only the machine, so the registrations are removed even when onStop destroyed
        // the object.
        deregisterFrom(m, m.pause_, h.pause, m.centre_);
        deregisterFrom(m, m.teardown_, h.stop, m.centre_);
    };
    // Combines steps into one transition handler. The steps are plain function pointers and cannot
    // capture, so the handlers reach them as an argument.
    auto steps = [h](std::initializer_list<Steps> list) {
        std::vector<Steps> all(list);
        return StateHandler([h, all](StateMachine& machine, const Value& params) {
            auto* m = dynamic_cast<GameObjectMachine*>(&machine);
            if (!m) return;
            // Unpacked once for all steps: stopping a paused object with 5 passes 5 to onResume
            // and then to onStop.
            const Values args = argumentsOf(params);
            for (Steps s : all) s(*m, args, h);
        });
    };

    // Dead accepts start, alive accepts pause and stop, and paused accepts resume and stop. No
    // other pair is entered, such as start while alive or pause while dead. An input added here
    // needs its key, its steps and an entry for each state that accepts it.
    auto definition = std::make_shared<MachineDefinition>();
    definition->initialState = kStateDead_;
    definition->states[kStateDead_].transitionTable[kInputStart_] = Transition(kStateAlive_, steps({start}));
    definition->states[kStateAlive_].transitionTable[kInputPause_] =
        Transition(kStatePaused_, steps({pause}));
    definition->states[kStateAlive_].transitionTable[kInputStop_] = Transition(kStateDead_, steps({stop}));
    definition->states[kStatePaused_].transitionTable[kInputResume_] =
        Transition(kStateAlive_, steps({resume}));
    // Resumed before ended: onResume runs before onStop.
    definition->states[kStatePaused_].transitionTable[kInputStop_] =
        Transition(kStateDead_, steps({resume, stop}));
    definition_ = std::move(definition);
}

// Takes a table or an existing GameObject and returns the same value. All arguments are checked
// and read before anything is changed, so a wrong callback or name leaves the object as it was.
Value VXGameObject::addFeaturesTo(const Value& object, const Value& callbacks, const Value& notifications) {
    auto existing = object.asObjectOf<GameObject>();
    if (!object.isTable() && !existing)
        platform::raise(kModule, "addFeaturesTo",
                        "trying to extend non-table object " + VXUtil::injectiveToString(object));
    if (!callbacks.isNil() && !callbacks.isTable())
        platform::raise(kModule, "addFeaturesTo",
                        "argument 'callbacks' expected nil or table, " + typeAndValue(callbacks));
    if (!notifications.isNil() && !notifications.isTable())
        platform::raise(kModule, "addFeaturesTo",
                        "argument 'notifications' expected nil or table, " + typeAndValue(notifications));

    const TableRef callbackTable = callbacks.tableOr();
    const Value onStart = checkedCallback(callbackTable, "onStart");
    const Value onStop = checkedCallback(callbackTable, "onStop");
    const Value onPause = checkedCallback(callbackTable, "onPause");
    const Value onResume = checkedCallback(callbackTable, "onResume");
    GameObject::Notifications names = notificationsFrom(notifications.tableOr());

    // A native object keeps its features in members and is given no fields. Its callbacks are
    // wrapped so that they get the object as first argument, as a table's callbacks get the table.
    if (existing) {
        existing->setGameObjectFeatures({wrap(onStart), wrap(onStop), wrap(onPause), wrap(onResume)},
                                        std::move(names));
        return object;
    }

    const TableRef& table = object.asTable();
    // Made first: it is what can still fail (no centre for the names given).
    auto frame = std::make_shared<TableGameObject>(table, names);
    // The frame reaches timers and transitions through fields such as pauseAllTimers, and skips
    // those it cannot find, so the controls must be in place before the first operation.
    addTimerControlsToTable(table);
    ImprovedTransitionControls::addImprovedTransitionControlsToTable(table);
    // The table now owns the frame. Extending a table again replaces it, and the old frame's
    // destructor detaches its machine.
    table->set("gameObject_machine", frame);
    // The stored operations are not bound to this frame but look it up in the table they are
    // called with.
    table->set("gameObject_start", operation<&GameObject::gameObject_start>("gameObject_start"));
    table->set("gameObject_stop", operation<&GameObject::gameObject_stop>("gameObject_stop"));
    table->set("gameObject_pause", operation<&GameObject::gameObject_pause>("gameObject_pause"));
    table->set("gameObject_resume", operation<&GameObject::gameObject_resume>("gameObject_resume"));
    // Set even when nil, so extending the table again without onStart overwrites the earlier
    // callback.
    table->set("gameObject_onStart", onStart);
    table->set("gameObject_onStop", onStop);
    table->set("gameObject_onPause", onPause);
    table->set("gameObject_onResume", onResume);
    // Read from the frame and not from names, because the frame's own copy may have had the shared
    // centre filled in.
    const auto& centre = frame->gameObject_notifications().notificationsObserver;
    table->set("gameObject_notificationsObserver", centre ? Value(centre) : global("VXNotification"));
    // The machine holds its own copies of the three names, so changing these fields later does not
    // move its registrations.
    table->set("gameObject_pauseNotification", names.pause ? Value(*names.pause) : Value());
    table->set("gameObject_resumeNotification", names.resume ? Value(*names.resume) : Value());
    table->set("gameObject_teardownNotification", names.teardown ? Value(*names.teardown) : Value());
    return object;
}

}  // namespace vxlibrary
