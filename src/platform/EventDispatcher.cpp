/*
 * Keeps a list of entries per event name in a State that the dispatcher shares with a running
 * dispatch, while subscriptions hold it weakly. A dispatch takes the ids present at its start and
 * looks each one up again before calling it, so listeners may add and remove freely meanwhile.
 * Removal during a dispatch only flags entries; the outermost dispatch erases them when it ends.
 * That lookup is a binary search, so both ways of adding must keep the ids of a list ascending.
 */
#include "platform/EventDispatcher.hpp"

#include <algorithm>

namespace platform {

EventDispatcher::EventDispatcher() : state_(std::make_shared<State>()) {}
EventDispatcher::~EventDispatcher() = default;

void EventDispatcher::State::remove(const std::string& name, std::uint64_t id) {
    auto it = byName.find(name);
    if (it == byName.end()) return;
    for (auto& e : it->second)
        if (e.id == id) e.removed = true;
    // Erasing moves the entries behind, so it is done only while no dispatch, of whatever name, is
    // running.
    if (dispatching == 0) {
        compact(name);
    } else {
        pendingCompaction = true;
    }
}

void EventDispatcher::State::compactAll() {
    pendingCompaction = false;
    // The names are copied first because compact may erase a map node, which would invalidate an
    // iterator walking byName.
    std::vector<std::string> names;
    for (const auto& [n, v] : byName) names.push_back(n);
    for (const auto& n : names) compact(n);
}

void EventDispatcher::State::compact(const std::string& name) {
    auto it = byName.find(name);
    if (it == byName.end()) return;
    auto& v = it->second;
    v.erase(std::remove_if(v.begin(), v.end(), [](const Entry& e) { return e.removed; }), v.end());
    // A name without entries leaves the map, so dispatch and listenerCount return early for it.
    if (v.empty()) byName.erase(it);
}

Subscription EventDispatcher::append(const std::string& name, Entry entry) {
    const std::uint64_t id = entry.id = state_->nextId++;
    state_->byName[name].push_back(std::move(entry));
    // The weak pointer lets the subscription outlive the State: lock then yields null and the
    // removal does nothing.
    std::weak_ptr<State> weak = state_;
    return Subscription([weak, name, id] {
        if (auto s = weak.lock()) s->remove(name, id);
    });
}

Subscription EventDispatcher::addEventListener(const std::string& name, Listener listener) {
    Entry entry;
    entry.listener = std::make_shared<Listener>(std::move(listener));
    return append(name, std::move(entry));
}

Subscription EventDispatcher::addEventListener(const std::string& name, const Value& listener) {
    Entry entry;
    entry.value = listener;
    if (listener.isFunction()) {
        entry.kind = ValueKind::Function;
        entry.listener = std::make_shared<Listener>([f = listener.asFunction()](const TableRef& event) {
            const Values results = (*f)({Value(event)});
            return !results.empty() && results.front().truthy();
        });
    } else if (listener.isTable()) {
        entry.kind = ValueKind::Table;
        entry.listener = std::make_shared<Listener>([t = listener.asTable(), name](const TableRef& event) {
            // The field is looked up at each call, so a method set or replaced after registration
            // is the one that runs.
            const Value method = t->get(name);
            if (!method.isFunction()) return false;
            const Values results = (*method.asFunction())({Value(t), Value(event)});
            return !results.empty() && results.front().truthy();
        });
    } else {
        return {};
    }
    return append(name, std::move(entry));
}

bool EventDispatcher::removeEventListener(const std::string& name, const Value& listener) {
    auto it = state_->byName.find(name);
    if (it == state_->byName.end() || listener.isNil()) return false;
    for (const auto& e : it->second)
        if (!e.removed && e.listener && !e.value.isNil() && e.value == listener) {
            // The loop must end here, since remove may have erased the entry e refers to, or the
            // whole list.
            state_->remove(name, e.id);
            return true;
        }
    return false;
}

Values EventDispatcher::valueListeners(const std::string& name, ValueKind kind) const {
    Values out;
    auto it = state_->byName.find(name);
    if (it == state_->byName.end()) return out;
    for (const auto& e : it->second)
        if (!e.removed && !e.value.isNil() && e.kind == kind) out.push_back(e.value);
    return out;
}

Subscription EventDispatcher::prependEventListener(const std::string& name, Listener listener) {
    // Taking ids downwards and inserting at the front keeps the list ascending: append gives 2^62,
    // then two prepends give 2^62-1 and 2^62-2, and the list reads 2^62-2, 2^62-1, 2^62.
    std::uint64_t id = state_->nextFrontId--;
    auto& entries = state_->byName[name];
    Entry entry;
    entry.id = id;
    entry.listener = std::make_shared<Listener>(std::move(listener));
    entries.insert(entries.begin(), std::move(entry));
    std::weak_ptr<State> weak = state_;
    return Subscription([weak, name, id] {
        if (auto s = weak.lock()) s->remove(name, id);
    });
}

bool EventDispatcher::dispatchEvent(const TableRef& event) {
    return dispatch(event, false);
}
bool EventDispatcher::dispatchUntilHandled(const TableRef& event) {
    return dispatch(event, true);
}

bool EventDispatcher::dispatch(const TableRef& event, bool stopWhenHandled) {
    if (!event) return false;
    std::string name = event->get("name").stringOr("");
    auto state = state_;  // the dispatcher may go during a listener
    auto it = state->byName.find(name);
    if (it == state->byName.end()) return false;
    // Ids stay meaningful when the vector reallocates, which iterators and references to entries
    // do not. An entry added during the loop has an id outside this list and waits for the next
    // dispatch.
    std::vector<std::uint64_t> ids;
    ids.reserve(it->second.size());
    for (const auto& e : it->second) ids.push_back(e.id);

    bool handled = false;
    ++state->dispatching;
    // Runs on every way out, an exception from a listener included. A nested dispatch only lowers
    // the count, so entries are never erased under an outer loop.
    struct Done {
        State& s;
        const std::string& n;
        ~Done() {
            if (--s.dispatching == 0) {
                s.compact(n);
                // Set when something was removed mid-dispatch, possibly under another name than
                // the one compacted above.
                if (s.pendingCompaction) s.compactAll();
            }
        }
    } done{*state, name};
    for (std::uint64_t id : ids) {
        auto list = state->byName.find(name);
        if (list == state->byName.end()) break;
        // Entries stay in ascending id order (see nextId), and compaction keeps the order.
        auto entry = std::lower_bound(list->second.begin(), list->second.end(), id,
                                      [](const Entry& e, std::uint64_t x) { return e.id < x; });
        if (entry != list->second.end() && entry->id != id) entry = list->second.end();
        // The flag is read just before the call, so a listener removed by an earlier one in this
        // same dispatch is not called.
        if (entry == list->second.end() || entry->removed) continue;
        auto l = entry->listener;  // the vector may grow during the call
        if ((*l)(event)) {
            handled = true;
            if (stopWhenHandled) break;
        }
    }
    return handled;
}

bool EventDispatcher::hasListeners(const std::string& name) const {
    return listenerCount(name) > 0;
}

std::size_t EventDispatcher::listenerCount(const std::string& name) const {
    auto it = state_->byName.find(name);
    if (it == state_->byName.end()) return 0;
    return static_cast<std::size_t>(
        std::count_if(it->second.begin(), it->second.end(), [](const Entry& e) { return !e.removed; }));
}

void EventDispatcher::removeAll() {
    // Flagging comes first so that a running dispatch skips the rest of its listeners; the entries
    // themselves go when it ends.
    for (auto& [name, v] : state_->byName)
        for (auto& e : v) e.removed = true;
    if (state_->dispatching == 0) {
        state_->byName.clear();
    } else {
        state_->pendingCompaction = true;
    }
}

TableRef makeEvent(const std::string& name, std::initializer_list<std::pair<Value, Value>> fields) {
    auto t = Table::make();
    t->set("name", name);
    for (const auto& [k, v] : fields) t->set(k, v);
    return t;
}

}  // namespace platform
