#pragma once

// The notification centre: named notifications delivered synchronously to registered handlers.
//
// Handlers are platform::FunctionRef called with platform::Values:
//   registered with an owner:    handler(owner, centre, payload...)
//   registered without owner:    handler(centre, payload...)
// The centre arrives as an Object value (Value::asObjectOf<VXNotification>()).
//
// Lifetime: the centre never keeps an owner alive. An owner is a shared table or object held by a weak
// pointer; once it has gone its entries are never called again and are dropped, with their handlers,
// at the next notification or registration of that name. The handler of an owned entry is held strongly
// while the owner lives, so it must not capture its owner strongly (the owner is its first argument).
// An entry without owner holds its handler weakly: the caller keeps the FunctionRef alive as long as it
// wants the calls, and an entry whose handler has gone is removed by the next notification of its name.
//
// Registering, deregistering and notifying from inside a handler is allowed: a notification calls the
// entries present when it began, in registration order, skipping those removed since.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/Value.hpp"

namespace vxlibrary {

class VXNotification : public platform::Object {
    struct Private {
        explicit Private() = default;
    };

  public:
    explicit VXNotification(Private) {}

    // A new, private centre with a registry of its own.
    static std::shared_ptr<VXNotification> create();
    // Creates the app-wide centre and publishes it as the global "VXNotification"; a second call returns
    // the centre already published.
    static std::shared_ptr<VXNotification> load();
    // The published app-wide centre; raises when it is not loaded.
    static std::shared_ptr<VXNotification> shared();

    // An operation that calls handler(a, b, its own arguments...) and gives back the handler's results.
    static platform::FunctionRef signal(platform::Value a, platform::FunctionRef handler, platform::Value b);

    std::string typeName() const override { return "VXNotification"; }

    // Appends an entry to the name's list ("register" in the module's own terms; a keyword in C++).
    // owner: nil for none, else a table or an object. The same owner and handler twice make two entries.
    void registerHandler(const std::string& name, const platform::Value& owner,
                         platform::FunctionRef handler);
    // With neither owner nor handler, drops the name's whole list. Otherwise removes every entry whose
    // handler is the one given (when given) and whose owner is the one given (when given); entries without
    // owner never match a given owner.
    void deregister(const std::string& name, const platform::Value& owner = {},
                    const platform::FunctionRef& handler = nullptr);
    // Calls the name's handlers and returns one slot per handler called, in call order, holding its first
    // result (nil when it returned nothing). Nothing for a name without list; an empty list for an empty
    // one. An error raised by a handler reaches the caller and the later handlers are not called.
    std::optional<platform::Values> notify(const std::string& name, const platform::Values& payload = {});

    // Whether the name has a list (possibly empty).
    bool hasList(const std::string& name) const { return registry_.count(name) > 0; }

  private:
    using Owner =
        std::variant<std::monostate, std::weak_ptr<platform::Table>, std::weak_ptr<platform::Object>>;

    struct Entry {
        Owner owner;
        platform::FunctionRef handler;                  // owned entries
        std::weak_ptr<platform::Function> weakHandler;  // entries without owner
        bool removed = false;
    };
    using EntryRef = std::shared_ptr<Entry>;
    using List = std::vector<EntryRef>;

    static bool hasOwner(const Entry& e) { return e.owner.index() != 0; }
    // The owner as a value, or nil when it has gone.
    static platform::Value ownerValue(const Entry& e);
    static bool sameOwner(const Entry& e, const platform::Value& owner);
    static bool sameHandler(const Entry& e, const platform::FunctionRef& handler);

    void removeEntry(const std::string& name, const EntryRef& entry);
    void purgeGone(List& list);

    std::unordered_map<std::string, List> registry_;
};

}  // namespace vxlibrary
