#pragma once

// Item locks and the list of newly unlocked items. An item (any record with id, unlockLevel and
// unlockProduct: catalogue items as plain tables, the game room's activity records) is locked
// while no pet has reached its unlock level, its unlock product is not bought and the item itself
// is not owned. The new-items list, "ProductManagerNewItems.json", maps category to item id to the
// item's plain record; the catalogue screens keep it in memory while they show it.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/Value.hpp"

namespace vxlibrary {
class Product;
}

namespace ItemsManager {

class ItemsManager : public platform::Object {
    struct Private {
        explicit Private() = default;
    };

  public:
    static constexpr const char* kNewItemsFileName = "ProductManagerNewItems.json";

    // highestLevel: the highest level any pet slot has reached (read at every lock test).
    using HighestLevel = std::function<double()>;

    ItemsManager(Private, HighestLevel highestLevel) : highestLevel_(std::move(highestLevel)) {}
    static std::shared_ptr<ItemsManager> create(HighestLevel highestLevel);

    std::string typeName() const override { return "ItemsManager"; }
    const std::string& newItemsFileName() const { return newItemsFileName_; }
    // The list in memory; null until loaded.
    const platform::TableRef& newItems() const { return newItems_; }

    bool isItemLocked(const platform::TableRef& item) const;
    // True when the product named like the item's id is bought, or when there is no such product.
    bool isItemPurchased(const platform::TableRef& item) const;
    std::shared_ptr<vxlibrary::Product> getItemProduct(const platform::TableRef& item) const;

    // Read from the file on the first call after making or unloading (absent or unreadable: empty).
    const platform::TableRef& loadNewItems();
    const platform::TableRef& getNewItems() { return loadNewItems(); }
    // Memory only; a category left empty goes.
    void removeItemFromNewList(const platform::TableRef& item);
    bool saveNewItems();
    void unloadNewItems() { newItems_ = nullptr; }
    // Writes a fresh list of the level's items that are not owned, grouped by category, and returns
    // it; the list in memory stays as it is.
    platform::TableRef updateNewItemsForLevel(double level);

  private:
    HighestLevel highestLevel_;
    std::string newItemsFileName_ = kNewItemsFileName;
    platform::TableRef newItems_;
};

}  // namespace ItemsManager
