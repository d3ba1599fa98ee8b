/*
 * Decides whether items are locked or owned and keeps the list of newly unlocked ones. Lock tests
 * combine the highest level reached with purchases looked up in the product catalogue. The
 * new-items list is loaded on demand, edited in memory and written by saveNewItems().
 * updateNewItemsForLevel() writes the file directly, so a list already in memory shows the change
 * only after unloadNewItems() and another load.
 */
#include "ItemsManager/ItemsManager.hpp"

#include "ItemsManager/ItemDBManager.hpp"
#include "platform/LibraryError.hpp"
#include "vxlibrary/Product.hpp"
#include "vxlibrary/VXProductsDB.hpp"
#include "vxlibrary/VXTableToFile.hpp"

namespace ItemsManager {

using platform::Table;
using platform::TableRef;
using platform::Value;

namespace {

std::shared_ptr<vxlibrary::Product> productNamed(const Value& name) {
    if (!name.isString() || name.asString().empty()) return nullptr;
    return vxlibrary::VXProductsDB::current()->getProduct(name.asString());
}

// A missing product counts as not bought here, the reverse of isItemPurchased(), so an item
// without a product can still be locked.
bool bought(const std::shared_ptr<vxlibrary::Product>& product) {
    return product && product->alreadyBoughtProduct();
}

}  // namespace

std::shared_ptr<ItemsManager> ItemsManager::create(HighestLevel highestLevel) {
    return std::make_shared<ItemsManager>(Private{}, std::move(highestLevel));
}

std::shared_ptr<vxlibrary::Product> ItemsManager::getItemProduct(const TableRef& item) const {
    return item ? productNamed((*item)["id"]) : nullptr;
}

bool ItemsManager::isItemPurchased(const TableRef& item) const {
    auto product = getItemProduct(item);
    return !product || product->alreadyBoughtProduct();
}

bool ItemsManager::isItemLocked(const TableRef& item) const {
    if (!item) return false;
    const Value unlockLevel = (*item)["unlockLevel"];
    // Reaching the level is enough: with unlockLevel 5, level 4 is below and level 5 is not.
    // Without a callback the level is taken as 1, and an item without a numeric level is never
    // locked.
    const bool belowLevel =
        unlockLevel.isNumber() && (highestLevel_ ? highestLevel_() : 1) < unlockLevel.asNumber();
    if (!belowLevel) return false;
    if (bought(productNamed((*item)["unlockProduct"]))) return false;
    return !bought(getItemProduct(item));
}

const TableRef& ItemsManager::loadNewItems() {
    if (!newItems_) {
        newItems_ = vxlibrary::VXTableToFile::readObject(newItemsFileName_);
        // An empty table is kept after a failed read, so the file is not tried again until the
        // list is unloaded.
        if (!newItems_) newItems_ = Table::make();
    }
    return newItems_;
}

void ItemsManager::removeItemFromNewList(const TableRef& item) {
    if (!item) return;
    const Value category = (*item)["category"];
    TableRef entries = loadNewItems()->get(category).tableOr();
    if (!entries) return;
    // Setting an empty value removes the key. The entries table is shared with the list, so this
    // edits the list itself; removing a category's last id then drops the category too.
    entries->set((*item)["id"], Value());
    if (entries->keys().empty()) newItems_->set(category, Value());
}

bool ItemsManager::saveNewItems() {
    if (vxlibrary::VXTableToFile::write(loadNewItems(), newItemsFileName_)) return true;
    platform::warn("ItemsManager", "saveNewItems", "could not write " + newItemsFileName_);
    return false;
}

TableRef ItemsManager::updateNewItemsForLevel(double level) {
    auto list = Table::make();
    auto items = ItemDBManager::load()->getItemsForLevel(level);
    while (auto item = items()) {
        auto plain = item->toPlainTable();
        // Owned items are not new; an item without a product is never owned.
        if (auto product = getItemProduct(plain); product && product->alreadyBoughtProduct()) continue;
        const Value category = (*plain)["category"];
        TableRef entries = list->get(category).tableOr();
        if (!entries) {
            entries = Table::make();
            list->set(category, entries);
        }
        // Keyed by id, so of two rows with the same id in a category the later one stays.
        entries->set((*plain)["id"], plain);
    }
    if (!vxlibrary::VXTableToFile::write(list, newItemsFileName_))
        platform::warn("ItemsManager", "updateNewItemsForLevel", "could not write " + newItemsFileName_);
    return list;
}

}  // namespace ItemsManager
