/*
 * Keeps a list of entries per notification name and calls them in order when that name is
 * notified. Entries are shared between the registry and the snapshot of a running notification, so
 * the removed flag is how a removal reaches a notification already under way. Entries whose owner
 * or handler has died are dropped lazily, during notify or the next registration of the name.
 */
#include "vxlibrary/VXNotification.hpp"

#include <algorithm>
#include <utility>

#include "platform/LibraryError.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXUtil.hpp"

namespace vxlibrary {

using platform::FunctionRef;
using platform::Value;
using platform::Values;

namespace {

// Compares identity without locking, so it also works on an expired pointer. A new object at a
// reused address is not mistaken for a dead one, because the weak pointer still holds the old
// control block.
template <typename T>
bool sameControlBlock(const std::weak_ptr<T>& a, const std::shared_ptr<T>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

Value firstResult(const Values& results) {
    return results.empty() ? Value() : results.front();
}

}  // namespace

std::shared_ptr<VXNotification> VXNotification::create() {
    return std::make_shared<VXNotification>(Private{});
}

std::shared_ptr<VXNotification> VXNotification::load() {
    if (auto existing = global("VXNotification").asObjectOf<VXNotification>()) return existing;
    auto centre = create();
    publish("VXNotification", centre);
    return centre;
}

std::shared_ptr<VXNotification> VXNotification::shared() {
    return requireGlobalObject<VXNotification>("VXNotification");
}

// The returned function holds a and b for as long as it lives. Registered as an owned handler with
// its own owner as a or b, it would keep that owner alive and the entry would not expire.
FunctionRef VXNotification::signal(Value a, FunctionRef handler, Value b) {
    if (!handler) platform::raise("VXNotification", "signal", "handler expected, got nil");
    return platform::makeFunction(
        [a = std::move(a), handler = std::move(handler), b = std::move(b)](const Values& args) {
            Values all{a, b};
            all.insert(all.end(), args.begin(), args.end());
            return (*handler)(all);
        });
}

Value VXNotification::ownerValue(const Entry& e) {
    if (const auto* t = std::get_if<std::weak_ptr<platform::Table>>(&e.owner)) return Value(t->lock());
    if (const auto* o = std::get_if<std::weak_ptr<platform::Object>>(&e.owner)) return Value(o->lock());
    return {};
}

bool VXNotification::sameOwner(const Entry& e, const Value& owner) {
    if (const auto* t = std::get_if<std::weak_ptr<platform::Table>>(&e.owner))
        return owner.isTable() && sameControlBlock(*t, owner.asTable());
    if (const auto* o = std::get_if<std::weak_ptr<platform::Object>>(&e.owner))
        return owner.isObject() && sameControlBlock(*o, owner.asObject());
    return false;
}

// An owned entry keeps its handler in handler and an ownerless one in weakHandler, so the
// comparison has to pick the field that is filled.
bool VXNotification::sameHandler(const Entry& e, const FunctionRef& handler) {
    return hasOwner(e) ? e.handler == handler : sameControlBlock(e.weakHandler, handler);
}

// Looks the name up afresh, because a handler run earlier in the same notification may have
// dropped the list or made the map rehash.
void VXNotification::removeEntry(const std::string& name, const EntryRef& entry) {
    entry->removed = true;
    auto it = registry_.find(name);
    if (it == registry_.end()) return;
    std::erase(it->second, entry);
}

void VXNotification::purgeGone(List& list) {
    std::erase_if(list, [](const EntryRef& e) {
        bool gone = hasOwner(*e) ? ownerValue(*e).isNil() : e->weakHandler.expired();
        if (gone) {
            e->removed = true;
            // A snapshot may still hold the entry, so the handler is released here, together with
            // whatever it captured.
            e->handler.reset();
        }
        return gone;
    });
}

void VXNotification::registerHandler(const std::string& name, const Value& owner, FunctionRef handler) {
    if (!handler) platform::raise("VXNotification", "register", "handler expected, got nil");
    auto entry = std::make_shared<Entry>();
    if (owner.isTable()) {
        entry->owner = std::weak_ptr<platform::Table>(owner.asTable());
        entry->handler = std::move(handler);
    } else if (owner.isObject()) {
        entry->owner = std::weak_ptr<platform::Object>(owner.asObject());
        entry->handler = std::move(handler);
    } else if (owner.isNil()) {
        // Only a weak reference is taken: a function made inside the call and kept by nobody is
        // gone once registration returns.
        entry->weakHandler = handler;
    } else {
        platform::raise("VXNotification", "register",
                        "owner must be a table or an object, got " + VXUtil::injectiveToString(owner));
    }
    auto& list = registry_[name];
    purgeGone(list);
    list.push_back(std::move(entry));
}

void VXNotification::deregister(const std::string& name, const Value& owner, const FunctionRef& handler) {
    auto it = registry_.find(name);
    if (it == registry_.end()) return;
    // Erasing the list makes notify return nothing for the name, whereas removing its entries one
    // by one leaves an empty list and an empty result.
    if (owner.isNil() && !handler) {
        for (const auto& e : it->second) e->removed = true;
        registry_.erase(it);
        return;
    }
    std::erase_if(it->second, [&](const EntryRef& e) {
        bool match = (!handler || sameHandler(*e, handler)) && (owner.isNil() || sameOwner(*e, owner));
        if (match) e->removed = true;
        return match;
    });
}

std::optional<Values> VXNotification::notify(const std::string& name, const Values& payload) {
    auto it = registry_.find(name);
    if (it == registry_.end()) return std::nullopt;
    // Handlers may change the registry, or drop the last outside reference to this centre.
    const List snapshot = it->second;
    // Serves as the handler argument and also keeps this centre alive until the loop ends.
    const Value centre(shared_from_this());
    Values results;
    for (const auto& entry : snapshot) {
        if (entry->removed) continue;
        Values args;
        args.reserve(payload.size() + 2);
        FunctionRef handler;
        if (hasOwner(*entry)) {
            Value owner = ownerValue(*entry);
            if (owner.isNil()) {
                removeEntry(name, entry);
                entry->handler.reset();
                continue;
            }
            // The local copy keeps the function alive while it runs, even if the handler removes
            // its own entry.
            handler = entry->handler;
            args.push_back(std::move(owner));
        } else {
            handler = entry->weakHandler.lock();
            if (!handler) {
                removeEntry(name, entry);
                continue;
            }
        }
        args.push_back(centre);
        args.insert(args.end(), payload.begin(), payload.end());
        results.push_back(firstResult((*handler)(args)));
    }
    return results;
}

}  // namespace vxlibrary
