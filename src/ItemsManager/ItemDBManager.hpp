#pragma once

// The read-only catalogue of wardrobe and decoration items over the table items of "data.db".
// Loading it registers the conversion from text to number (a text that is no number reads as 0),
// opens the connection "sqlite3" that it shares with the product catalogue, creates the table when it
// is missing and closes the connection on the system's exit event. Lookups come in the order the
// database gives, except the level-range lookup, which is shuffled on the runtime's generator.

#include <memory>
#include <string>
#include <vector>

#include "ItemsManager/Item.hpp"
#include "platform/Subscription.hpp"
#include "platform/Value.hpp"
#include "vxlibrary/Persistent.hpp"

namespace ItemsManager {

using ItemIterator = vxlibrary::Iterator<Item>;

class ItemDBManager : public platform::Object {
  public:
    // The module of the current runtime, loaded on first use (published as the global "ItemDBManager").
    static std::shared_ptr<ItemDBManager> load();

    ItemDBManager() = default;

    ItemIterator getItemsForLevel(double level) const;
    // Items whose unlockLevel lies in [lowest, highest] and, unless categories is empty, whose
    // category is one of them; in random order, so the first is a random pick.
    ItemIterator getItemsForBetweenUnlockLevels(double lowest, double highest,
                                                const std::vector<std::string>& categories = {}) const;
    ItemIterator getItemsForID(const std::string& id) const;
    // The first item with that id, or nullptr.
    std::shared_ptr<Item> getItemForID(const std::string& id) const;
    // Items of the category whose isIcon column holds exactly "true".
    ItemIterator getIconsForCategory(const std::string& category) const;
    ItemIterator getItemsForGroup(const std::string& group) const;

    // Fills the table with one row per entry of each skins document of the resource folder, in the
    // documents' order, in one transaction: a missing or unreadable document stops it and adds no row.
    void createDB() const;

  private:
    platform::Subscription exitListener_;
};

}  // namespace ItemsManager
