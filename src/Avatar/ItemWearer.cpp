/*
 * Runs the changes of worn and tried items. Each operation resolves the item's path names before
 * it touches the display, so an unknown name changes nothing. Occupancy is a map from path entry
 * to item: equipping writes it and unequipping erases it, while a preview replaces only what is
 * displayed, which is how unpreviewItem knows what to put back. An item's own announcements follow
 * the update of its record.
 */
#include "Avatar/ItemWearer.hpp"

#include <cstdint>

#include "Avatar/AvatarFactory.hpp"
#include "platform/LibraryError.hpp"

namespace Avatar {

using platform::TableRef;
using platform::Value;

namespace {

std::vector<std::string> namesOf(const TableRef& item, const char* field) {
    std::vector<std::string> names;
    if (auto list = item ? item->get(field).tableOr() : nullptr)
        for (std::size_t i = 1; i <= list->length(); ++i)
            names.push_back(list->at(static_cast<std::int64_t>(i)).toString());
    return names;
}

}  // namespace

ItemWearer::~ItemWearer() = default;

std::string ItemWearer::itemId(const TableRef& item) {
    return item ? item->get("id").stringOr("") : "";
}

std::optional<std::vector<TableRef>> ItemWearer::resolvePaths(const TableRef& item, const char* field,
                                                              const char* operation) {
    std::vector<TableRef> resolved;
    for (const auto& name : namesOf(item, field)) {
        auto path = pathForName(name);
        // Two separate failures: the name may be unknown, or its path may lead to no level.
        if (!path || !levelAt(path)) {
            platform::warn(
                module_, operation,
                "path " + name + " of item " + itemId(item) + " does not exist in the " + avatarName_);
            return std::nullopt;
        }
        resolved.push_back(path);
    }
    return resolved;
}

bool ItemWearer::equipItem(const TableRef& item, bool save) {
    if (itemId(item).empty()) {
        platform::warn(module_, "equipItem", "item has no id");
        return false;
    }
    // Kept in a local until return, because members are still used after announce has run.
    auto hold = holdDuringChange();
    auto inserts = resolvePaths(item, "insertPaths", "equipItem");
    auto occupies = inserts ? resolvePaths(item, "occupiesPaths", "equipItem") : std::nullopt;
    if (!inserts || !occupies) return false;
    auto element = item->get("elementInfo").tableOr();
    // An item that only occupies paths needs no elementInfo, since nothing is built for it.
    if (!inserts->empty() && !element) {
        platform::warn(module_, "equipItem", "item " + itemId(item) + " has no elementInfo");
        return false;
    }
    for (const auto& path : *inserts) {
        // The old item comes off all its paths, not just this one: if it held A and B and the new
        // item needs A, B is freed too. This must precede the adding, since unequipping empties
        // the level. Force skips mayUnequip.
        unequipItemOnPath(path, true);
        (void)addElementToPath(element, path);
        occupyPathWithItem(path, item);
    }
    for (const auto& path : *occupies) {
        unequipItemOnPath(path, true);
        // No element is added here, but the path is reserved: a later item that needs it finds
        // this one and takes it off.
        occupyPathWithItem(path, item);
    }
    equipedItems_->set(itemId(item), true);
    announce(Change::Inserted, item);
    announce(Change::Equipped, item);
    equipped(save);
    return true;
}

bool ItemWearer::unequipItem(const TableRef& item, bool force) {
    if (!item) return false;
    if (!force && !mayUnequip(item)) return false;
    auto hold = holdDuringChange();
    auto inserts = resolvePaths(item, "insertPaths", "unequipItem");
    auto occupies = inserts ? resolvePaths(item, "occupiesPaths", "unequipItem") : std::nullopt;
    if (!inserts || !occupies) return false;
    for (const auto* list : {&*inserts, &*occupies})
        for (const auto& path : *list) {
            removeElementsFromPath(path);
            unoccupyPath(path);
        }
    // Nil rather than false, so the id reads like that of an item never worn.
    equipedItems_->set(itemId(item), Value());
    announce(Change::Removed, item);
    announce(Change::Unequipped, item);
    return true;
}

bool ItemWearer::previewItem(const TableRef& item) {
    if (itemId(item).empty()) return false;
    auto hold = holdDuringChange();
    auto inserts = resolvePaths(item, "insertPaths", "previewItem");
    auto occupies = inserts ? resolvePaths(item, "occupiesPaths", "previewItem") : std::nullopt;
    if (!inserts || !occupies) return false;
    auto element = item->get("elementInfo").tableOr();
    if (!inserts->empty() && !element) {
        platform::warn(module_, "previewItem", "item " + itemId(item) + " has no elementInfo");
        return false;
    }
    for (const auto& path : *inserts) {
        // Only the display is emptied; the occupant keeps its entry in the map and is announced as
        // Removed, not Unequipped. An occupant of two of these paths is announced for each.
        removeElementsFromPath(path);
        (void)addElementToPath(element, path);
        if (auto occupant = getItemOnPath(path)) announce(Change::Removed, occupant);
    }
    for (const auto& path : *occupies) {
        removeElementsFromPath(path);
        if (auto occupant = getItemOnPath(path)) announce(Change::Removed, occupant);
    }
    previewedItems_->set(itemId(item), previewEntry(item));
    announce(Change::Inserted, item);
    announce(Change::Previewed, item);
    return true;
}

bool ItemWearer::unpreviewItem(const TableRef& item) {
    if (itemId(item).empty()) return false;
    auto hold = holdDuringChange();
    auto inserts = resolvePaths(item, "insertPaths", "unpreviewItem");
    auto occupies = inserts ? resolvePaths(item, "occupiesPaths", "unpreviewItem") : std::nullopt;
    if (!inserts || !occupies) return false;
    for (const auto* list : {&*inserts, &*occupies})
        for (const auto& path : *list) {
            removeElementsFromPath(path);
            // equipItem first unequips this same occupant from all its paths, so one that spans
            // several paths is rebuilt without doubled elements. What is worn ends up as before,
            // hence save is false.
            if (auto occupant = getItemOnPath(path)) (void)equipItem(occupant, false);
        }
    previewedItems_->set(itemId(item), Value());
    announce(Change::Removed, item);
    announce(Change::Unpreviewed, item);
    return true;
}

void ItemWearer::removeElementsFromPath(const TableRef& path) {
    // Empties the whole level, including children that no item added.
    if (auto level = levelAt(path)) level->removeAllElements();
}

void ItemWearer::occupyPathWithItem(const TableRef& path, const TableRef& item) {
    // The key is the table's address, so two lists with equal names are different paths. Holding
    // the path in the entry keeps that address from being reused while it is a key.
    if (path) occupiedPaths_[path.get()] = {path, item};
}

void ItemWearer::unoccupyPath(const TableRef& path) {
    if (path) occupiedPaths_.erase(path.get());
}

TableRef ItemWearer::getItemOnPath(const TableRef& path) const {
    if (!path) return nullptr;
    auto it = occupiedPaths_.find(path.get());
    return it == occupiedPaths_.end() ? nullptr : it->second.second;
}

void ItemWearer::unequipItemOnPath(const TableRef& path, bool force) {
    // A path without an occupant is left alone, even if its level holds elements.
    if (auto occupant = getItemOnPath(path)) (void)unequipItem(occupant, force);
}

}  // namespace Avatar
