/*
 * Answers questions about the function and table listeners held by an event dispatcher, without
 * changing it. The three query functions work on a dispatcher directly; load wraps each in a
 * global function that first finds the dispatcher of the display object given as an argument.
 */
#include "vxlibrary/VXObjectListeners.hpp"

#include "platform/display/DisplayObject.hpp"
#include "vxlibrary/Globals.hpp"

namespace vxlibrary::VXObjectListeners {

using platform::EventDispatcher;
using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;
using Kind = EventDispatcher::ValueKind;

bool hasListenerForEvent(const EventDispatcher& events, const std::string& name) {
    return !events.valueListeners(name, Kind::Function).empty() ||
           !events.valueListeners(name, Kind::Table).empty();
}

// A value can only sit in the list of its own kind, so just that list is searched, by value
// equality.
bool isListenerOnObject(const EventDispatcher& events, const std::string& name, const Value& listener) {
    if (!listener.isFunction() && !listener.isTable()) return false;
    for (const Value& l : events.valueListeners(name, listener.isFunction() ? Kind::Function : Kind::Table))
        if (l == listener) return true;
    return false;
}

TableRef getListenersForEvent(const EventDispatcher& events, const std::string& name) {
    TableRef list = Table::make();
    for (Kind kind : {Kind::Function, Kind::Table})
        for (const Value& l : events.valueListeners(name, kind)) list->append(l);
    return list;
}

namespace {

// The dispatcher of a display object given as the first argument; null for anything else.
EventDispatcher* eventsOf(const Values& args) {
    // Null covers both a missing argument and one that is not a display object; the published
    // functions turn it into false or an empty list instead of raising.
    if (args.empty()) return nullptr;
    auto object = args[0].asObjectOf<platform::display::DisplayObject>();
    return object ? &object->events() : nullptr;
}

std::string nameOf(const Values& args) {
    return args.size() > 1 ? args[1].stringOr("") : "";
}

}  // namespace

Value load() {
    publish("hasListenerForEvent", platform::makeFunction([](const Values& args) {
                auto* events = eventsOf(args);
                return Value(events && hasListenerForEvent(*events, nameOf(args)));
            }));
    publish("isListenerOnObject", platform::makeFunction([](const Values& args) {
                auto* events = eventsOf(args);
                // The size check comes before args[2] is read, so a call without a listener gives
                // false.
                return Value(events && args.size() > 2 && isListenerOnObject(*events, nameOf(args), args[2]));
            }));
    publish("getListenersForEvent", platform::makeFunction([](const Values& args) {
                auto* events = eventsOf(args);
                // Callers get a new table in either case, so they can walk the result without
                // testing for nil.
                return Value(events ? getListenersForEvent(*events, nameOf(args)) : Table::make());
            }));
    return Value(true);
}

}  // namespace vxlibrary::VXObjectListeners
