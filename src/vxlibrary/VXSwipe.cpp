/*
 * Registers touch listeners on display objects and turns their touches into swipe events. Adding a
 * listener creates a recognizer with its own state machine, stores it in the module's map and
 * subscribes onTouch, which measures travel and speed and hands a direction to send. send gives up
 * the touch focus, dispatches the event and moves the machine to its ended state, which mutes the
 * rest of the touch until another one begins. Look-ups go through find, which also clears out
 * entries of objects that are gone.
 */
#include "vxlibrary/VXSwipe.hpp"

#include <cmath>
#include <limits>
#include <map>
#include <optional>

#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "platform/Subscription.hpp"
#include "platform/input/Input.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXStateMachine.hpp"
#include "vxlibrary/VXTable.hpp"

namespace vxlibrary {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::display::DisplayObject;
using platform::display::DisplayObjectRef;

namespace {

MachineDefinitionRef swipeMachine() {
    // Built on the first call and shared by the recognizers; what differs per object is the
    // StateMachine member that runs it.
    static const MachineDefinitionRef definition = [] {
        auto d = std::make_shared<MachineDefinition>();
        d->initialState = Value(kSwipeStateBegan);
        d->states[Value(kSwipeStateBegan)].transitionTable[Value(kSwipeInputEnd)] =
            Transition(kSwipeStateEnded);
        d->states[Value(kSwipeStateEnded)].transitionTable[Value(kSwipeInputBegin)] =
            Transition(kSwipeStateBegan);
        return d;
    }();
    return definition;
}

}  // namespace

// What one object's swipe recognition keeps.
struct SwipeRecognizer {
    std::weak_ptr<DisplayObject> object;
    TableRef params;
    StateMachine machine;
    std::optional<double> startTime;
    platform::Subscription listener;

    bool onTouch(const TableRef& event);
    void send(const TableRef& touch, const char* direction, int id);
};

namespace {

platform::input::Input& input() {
    return platform::Runtime::current().input();
}

double number(const TableRef& event, const char* key) {
    return event->get(key).numberOr(0);
}

}  // namespace

void SwipeRecognizer::send(const TableRef& touch, const char* direction, int id) {
    auto target = object.lock();
    if (!target) return;
    // Focus is released before the listeners run, so they can set a focus of their own without
    // this call undoing it.
    input().setFocus(nullptr, id);
    auto event = Table::make();
    // The fields go into a new table because name is replaced: writing into the touch itself would
    // change it for its other listeners.
    touch->forEach([&](const Value& k, const Value& v) { event->set(k, v); });
    event->set("name", kSwipeEvent);
    event->set("direction", direction);
    target->events().dispatchEvent(event);
    // Comes after the dispatch, so swipeState read inside a listener still gives the began state
    // for the first swipe of a touch.
    machine.transitionWithInput(Value(kSwipeInputEnd));
}

bool SwipeRecognizer::onTouch(const TableRef& event) {
    auto target = object.lock();
    if (!target) return false;
    const std::string phase = event->get("phase").stringOr("");
    const int id = static_cast<int>(number(event, "id"));
    const double xLimit = params->get("xLimit").numberOr(std::numeric_limits<double>::infinity());
    const double yLimit = params->get("yLimit").numberOr(std::numeric_limits<double>::infinity());
    const double dx = number(event, "x") - number(event, "xStart");
    const double dy = number(event, "y") - number(event, "yStart");
    if (phase == "began") {
        // For this touch only: the focus ends with it.
        input().setFocus(target, id);
        startTime = number(event, "time");
        machine.transitionWithInput(Value(kSwipeInputBegin));
        return false;
    }
    // This also skips the "ended" phase of a touch that has swiped. Nothing is left to do there:
    // send released the focus, and the next "began" overwrites startTime.
    if (machine.state() == Value(kSwipeStateEnded)) return false;
    if (phase == "moved") {
        if (!startTime) startTime = number(event, "time");
        // The limit itself does not count: with xLimit 50 and a start at x 100, 150 sends nothing
        // and 151 sends "right". An infinite limit leaves recognition to the speed test at the
        // lift.
        if (dx < -xLimit)
            send(event, "left", id);
        else if (dx > xLimit)
            send(event, "right", id);
        if (dy < -yLimit)
            send(event, "up", id);
        else if (dy > yLimit)
            send(event, "down", id);
    } else if (phase == "ended") {
        input().setFocus(nullptr, id);
        if (startTime) {
            // Event times are in milliseconds, speeds in units per second. A dx of 30 over 200 ms
            // gives 150 and passes a sensitivity of 100; over 500 ms it gives 60 and does not.
            const double duration = (number(event, "time") - *startTime) / 1000;
            const double sensitivity = params->get("speedSensitivity").numberOr(100);
            // A lift in the millisecond it began: any movement counts as fast.
            auto speed = [duration](double d) {
                if (duration > 0) return std::fabs(d) / duration;
                return d != 0 ? std::numeric_limits<double>::infinity() : 0.0;
            };
            if (speed(dx) >= sensitivity) {
                if (dx < 0)
                    send(event, "left", id);
                else if (dx > 0)
                    send(event, "right", id);
            }
            if (speed(dy) >= sensitivity) {
                if (dy < 0)
                    send(event, "up", id);
                else if (dy > 0)
                    send(event, "down", id);
            }
        }
        // Without a start (a touch that began elsewhere) there is no speed: nothing is sent.
        startTime.reset();
    } else if (phase == "cancelled") {
        input().setFocus(nullptr, id);
        startTime.reset();
    }
    return false;
}

std::shared_ptr<SwipeRecognizer> VXSwipe::find(const DisplayObjectRef& object) {
    auto& map = load()->recognizers_;
    // The sweep comes before the look-up because the key is a raw address: a new object may be
    // created where a dead one was, and would otherwise be taken for it.
    for (auto it = map.begin(); it != map.end();) {
        if (it->second->object.expired())
            it = map.erase(it);
        else
            ++it;
    }
    if (!object) return nullptr;
    auto it = map.find(object.get());
    return it == map.end() ? nullptr : it->second;
}

std::shared_ptr<VXSwipe> VXSwipe::load() {
    if (auto existing = global("VXSwipe").asObjectOf<VXSwipe>()) return existing;
    auto module = std::make_shared<VXSwipe>();
    publish("VXSwipe", module);
    return module;
}

void VXSwipe::addSwipeEventListener(const DisplayObjectRef& object, const TableRef& given) {
    if (!object) throw platform::LibraryError("ERROR : VXSwipe : addSwipeEventListener - no object");
    if (find(object)) return;
    TableRef params = given ? given : Table::make();
    // Fills the caller's own table, which onTouch reads again at each touch event, so a later
    // change to it takes effect without registering again.
    VXTable::insertDefaultKeys(params, Table::record({{"speedSensitivity", 100},
                                                      {"xLimit", std::numeric_limits<double>::infinity()},
                                                      {"yLimit", std::numeric_limits<double>::infinity()}}));
    auto r = std::make_shared<SwipeRecognizer>();
    r->object = object;
    r->params = params;
    VXStateMachine::addStateMachine(r->machine, swipeMachine());
    // The callback holds the recognizer weakly, as the recognizer owns the subscription. Locking
    // it for the call keeps it alive even if a swipe listener removes the registration meanwhile.
    std::weak_ptr<SwipeRecognizer> weak = r;
    r->listener = object->addEventListener("touch", [weak](const TableRef& event) {
        auto self = weak.lock();
        return self ? self->onTouch(event) : false;
    });
    load()->recognizers_[object.get()] = r;
}

void VXSwipe::removeSwipeEventListener(const DisplayObjectRef& object) {
    auto r = find(object);
    if (!r) return;
    r->listener.reset();
    load()->recognizers_.erase(object.get());
}

bool VXSwipe::hasSwipeEventListener(const DisplayObjectRef& object) {
    return find(object) != nullptr;
}

Value VXSwipe::swipeState(const DisplayObjectRef& object) {
    auto r = find(object);
    return r ? r->machine.state() : Value();
}

TableRef VXSwipe::swipeParams(const DisplayObjectRef& object) {
    auto r = find(object);
    return r ? r->params : nullptr;
}

}  // namespace vxlibrary
