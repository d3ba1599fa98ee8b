/*
 * Keeps a per-runtime table from physics bodies to their id and owning piece. Both links are weak,
 * so an entry keeps neither alive, and lookups treat an entry whose body is gone as absent.
 */
#include "Screens/ScreenMinigameBalloon/Pieces.hpp"

#include <map>

namespace Screens::ScreenMinigameBalloon::BodyIds {

namespace {

struct Entry {
    std::weak_ptr<platform::physics::Body> body;
    std::string id;
    std::weak_ptr<platform::Object> owner;
};
// Keyed by the body's address, checked against the weak link, so a new body at an old address is
// never taken for the old one.
struct Registry {
    std::map<const platform::physics::Body*, Entry> entries;
};

std::shared_ptr<Registry> registry() {
    return platform::Runtime::current().cache<Registry>();
}

// The pointer returned leads into the map, so it must be used before the entry is erased.
const Entry* find(const std::shared_ptr<platform::physics::Body>& body) {
    // Lookups may come when no runtime is current; they then find nothing.
    if (!body || !platform::Runtime::hasCurrent()) return nullptr;
    auto r = registry();
    auto it = r->entries.find(body.get());
    if (it == r->entries.end() || it->second.body.lock() != body) return nullptr;
    return &it->second;
}

}  // namespace

void set(const std::shared_ptr<platform::physics::Body>& body, const std::string& id,
         const std::shared_ptr<platform::Object>& owner) {
    if (!body) return;
    auto r = registry();
    // Dropping the entries of dead bodies on each new name keeps the map from growing round after
    // round.
    std::erase_if(r->entries, [](const auto& e) { return e.second.body.expired(); });
    r->entries[body.get()] = Entry{body, id, owner};
}

std::string idOf(const std::shared_ptr<platform::physics::Body>& body) {
    const Entry* e = find(body);
    return e ? e->id : std::string();
}

std::shared_ptr<platform::Object> ownerOf(const std::shared_ptr<platform::physics::Body>& body) {
    const Entry* e = find(body);
    // A body can still have its id when its owner is already gone; the result is then null.
    return e ? e->owner.lock() : nullptr;
}

void forget(const std::shared_ptr<platform::physics::Body>& body) {
    if (body && platform::Runtime::hasCurrent()) registry()->entries.erase(body.get());
}

}  // namespace Screens::ScreenMinigameBalloon::BodyIds
