#pragma once

// Named events with a record payload, delivered synchronously to every listener of the name in the
// order the listeners were added. The runtime owns the platform-global one; display groups own
// their own. Listeners added during a dispatch are not called by it; removed ones are not called.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Subscription.hpp"
#include "platform/Value.hpp"

namespace platform {

class EventDispatcher {
  public:
    // Returns true when the listener handled the event.
    using Listener = std::function<bool(const TableRef& event)>;

    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // The subscription removes the listener when dropped; it is safe to drop after the dispatcher.
    Subscription addEventListener(const std::string& name, Listener listener);
    // The same, called before every listener added so far (for a step others' work depends on).
    Subscription prependEventListener(const std::string& name, Listener listener);
    // A listener given as a value keeps its identity and kind: a function (called with the event)
    // or a table whose field of the event's name is a function (called with the table and the
    // event; a table without one is passed over). A true first result handles the event. Any other
    // value is refused: nothing is added and the subscription is empty.
    enum class ValueKind { Function, Table };
    Subscription addEventListener(const std::string& name, const Value& listener);
    // Removes the earliest value listener of the name with that identity; false when there is none.
    bool removeEventListener(const std::string& name, const Value& listener);
    // The value listeners of that kind registered for the name, in the order they are called.
    Values valueListeners(const std::string& name, ValueKind kind) const;

    // The event's "name" field picks the listeners. Returns true when any listener handled it.
    bool dispatchEvent(const TableRef& event);
    // Dispatches until a listener handles it (the order display objects use for touches).
    bool dispatchUntilHandled(const TableRef& event);
    bool hasListeners(const std::string& name) const;
    std::size_t listenerCount(const std::string& name) const;
    void removeAll();

  private:
    struct Entry {
        std::uint64_t id = 0;
        std::shared_ptr<Listener> listener;  // shared so a dispatch holds it without copying the function
        bool removed = false;
        Value value;  // nil for a listener given as code
        ValueKind kind = ValueKind::Function;
    };
    struct State {
        std::unordered_map<std::string, std::vector<Entry>> byName;
        int dispatching = 0;
        // Ids follow the list order: appended ones count up from the middle of the range and
        // prepended ones count down from below it.
        std::uint64_t nextId = std::uint64_t{1} << 62;
        std::uint64_t nextFrontId = (std::uint64_t{1} << 62) - 1;
        bool pendingCompaction = false;
        void remove(const std::string& name, std::uint64_t id);
        void compact(const std::string& name);
        void compactAll();
    };
    bool dispatch(const TableRef& event, bool stopWhenHandled);
    Subscription append(const std::string& name, Entry entry);
    std::shared_ptr<State> state_;
};

// Makes an event record {name = name} with the given further fields.
TableRef makeEvent(const std::string& name, std::initializer_list<std::pair<Value, Value>> fields = {});

}  // namespace platform
