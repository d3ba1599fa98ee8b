// Item locks by level, unlock product and ownership, and the list of the last level's new items.

#include "ItemsManager/ItemsManager.hpp"

#include <gtest/gtest.h>

#include "ItemsManager/ItemDBManager.hpp"
#include "Startup.hpp"
#include "platform/Files.hpp"
#include "platform/Json.hpp"
#include "platform/support/TestRuntime.hpp"
#include "vxlibrary/VXCredits.hpp"
#include "vxlibrary/VXProductsDB.hpp"

namespace {

using platform::Table;
using platform::TableRef;
using platform::Value;

// The manager gets the highest level through a function that reads the member highest, so a test
// changes the player's progress by assigning to it, with no need to create the manager again.
class ItemsManagerTest : public test::RuntimeFixture {
  protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        zuu::startupThrough(rt(), "Utils");
        items = ItemsManager::ItemsManager::create([this] { return highest; });
    }
    // A non-consumable product named name, bought or not.
    void product(const std::string& name, bool bought) {
        // The product grants one credit that bears its own name, and that credit is what marks it
        // as bought. Calling this again with the same name and another flag switches the
        // ownership.
        vxlibrary::VXProductsDB::current()->addNewProduct(Table::record(
            {{"name", name},
             {"purchaseCredits", Table::list({Table::record({{"name", name}, {"quantity", 1}})})},
             {"chargeCredits", Table::list({Table::record({{"name", "kCreditCoins"}, {"quantity", 10}})})},
             {"consumable", false}}));
        vxlibrary::VXCredits::current()->setCredits(name, bought ? 1 : 0, true);
    }
    double highest = 11;
    std::shared_ptr<ItemsManager::ItemsManager> items;
};

// Walks one item with unlock level 12 through the conditions in turn. At highest level 11 it is
// locked; at 12 it is open, so reaching the level is enough. Back at 11, only a bought unlock
// product or owning the item can open it.
TEST_F(ItemsManagerTest, LocksFollowTheHighestLevelTheUnlockProductAndOwnership) {
    auto item = Table::record({{"id", "kTestHat"}, {"unlockLevel", 12}, {"category", "hats"}});
    EXPECT_TRUE(items->isItemLocked(item));
    highest = 12;
    EXPECT_FALSE(items->isItemLocked(item));
    highest = 11;

    // An unlock product that exists but is not bought keeps the lock; bought, it lifts it.
    item->set("unlockProduct", "kTestUnlock");
    product("kTestUnlock", false);
    EXPECT_TRUE(items->isItemLocked(item));
    product("kTestUnlock", true);
    EXPECT_FALSE(items->isItemLocked(item));
    // A product name that is not in the products database cannot lift the lock, so the item is
    // locked again and the ownership checks below start from a locked item.
    item->set("unlockProduct", "kNoSuchProduct");
    EXPECT_TRUE(items->isItemLocked(item));

    // Owning the item itself lifts the lock.
    product("kTestHat", false);
    EXPECT_TRUE(items->isItemLocked(item));
    EXPECT_FALSE(items->isItemPurchased(item));
    // The level is still 11 and the unlock product still unknown, so ownership alone opens the
    // item.
    product("kTestHat", true);
    EXPECT_FALSE(items->isItemLocked(item));
    EXPECT_TRUE(items->isItemPurchased(item));

    // Without an unlock level nothing is locked; without a product an item counts as purchased.
    EXPECT_FALSE(items->isItemLocked(Table::record({{"id", "kTestFree"}})));
    // An item without a product has nothing to buy. Code that must tell it from a bought one has
    // to ask getItemProduct as well, as the new items test does.
    EXPECT_TRUE(items->isItemPurchased(Table::record({{"id", "kTestFree"}})));
    EXPECT_FALSE(items->getItemProduct(Table::record({{"id", "kTestFree"}})));
}

TEST_F(ItemsManagerTest, TheNewItemsListHoldsTheLastLevelsItemsNotOwned) {
    // A level of the shipped catalogue with at least two items.
    auto db = ItemsManager::ItemDBManager::load();
    double level = 0;
    std::vector<TableRef> ofLevel;
    // Stops at the first level from 2 to 59 with two or more items. The list is cleared in each
    // round, so it holds one level's items, and level is set last to the level they belong to.
    for (double l = 2; l < 60 && ofLevel.size() < 2; ++l) {
        ofLevel.clear();
        auto it = db->getItemsForLevel(l);
        while (auto item = it()) ofLevel.push_back(item->toPlainTable());
        level = l;
    }
    ASSERT_GE(ofLevel.size(), 2u);
    const TableRef owned = ofLevel[0];
    // Makes the first item owned, so that one item of the level has to be left out of the list.
    product((*owned)["id"].asString(), true);

    auto list = items->updateNewItemsForLevel(level);
    std::size_t listed = 0;
    // The list maps a category to a table of items by id, so the items are counted over all the
    // categories.
    for (const auto& category : list->keys()) listed += list->get(category).asTable()->keys().size();
    std::size_t notOwned = 0;
    for (const auto& item : ofLevel)
        if (!items->getItemProduct(item) || !items->isItemPurchased(item)) ++notOwned;
    // An item without a product counts as purchased but is still listed as new, which is why the
    // loop above tests for a missing product first.
    EXPECT_EQ(listed, notOwned);
    // The fallback table covers a category that is absent altogether, as happens when the owned
    // item was the only one in it.
    EXPECT_FALSE(list->get((*owned)["category"]).tableOr(Table::make())->get((*owned)["id"]).isTable());
    // updateNewItemsForLevel returns the list and writes it to the file, but does not load it into
    // the manager.
    EXPECT_FALSE(items->newItems()) << "the list in memory is not touched";

    // Written to the file; a second level replaces the first.
    const TableRef loaded = items->getNewItems();
    // Compared as JSON text, because the loaded list is made of other tables than the returned
    // one.
    EXPECT_EQ(platform::json::encode(Value(loaded)), platform::json::encode(Value(list)));
    // This level lies above 100, where the catalogue has no items, so an empty list replaces the
    // first one in the file.
    auto later = items->updateNewItemsForLevel(level + 100);
    EXPECT_TRUE(later->keys().empty());
    EXPECT_EQ(items->getNewItems(), loaded) << "a screen keeps its list until it unloads";
    // Drops the list in memory, so the next getNewItems reads the file and finds the later, empty
    // list.
    items->unloadNewItems();
    EXPECT_TRUE(items->getNewItems()->keys().empty());
}

// Hats holds one item and rugs two. Removing one from each makes hats disappear, while rugs stays
// with one left.
TEST_F(ItemsManagerTest, RemovingTheLastNewItemOfACategoryRemovesTheCategory) {
    auto hat = Table::record({{"id", "kHatA"}, {"category", "hats"}});
    auto list =
        Table::record({{"hats", Table::record({{"kHatA", hat}})},
                       {"rugs", Table::record({{"kRugA", Table::make()}, {"kRugB", Table::make()}})}});
    ASSERT_TRUE(platform::Files::writeAtomic(dataDir() / ItemsManager::ItemsManager::kNewItemsFileName,
                                             platform::json::encode(Value(list))));
    // Nothing has loaded the list yet; the removal does so itself.
    items->removeItemFromNewList(hat);
    items->removeItemFromNewList(Table::record({{"id", "kRugA"}, {"category", "rugs"}}));
    // An unknown category and id are ignored.
    items->removeItemFromNewList(Table::record({{"id", "kX"}, {"category", "none"}}));
    EXPECT_FALSE(items->getNewItems()->has("hats"));
    EXPECT_EQ(items->getNewItems()->get("rugs").asTable()->keys().size(), 1u);
    ASSERT_TRUE(items->saveNewItems());
    // Forces the next read to come from the file, which shows that the removal was saved and not
    // just made in memory.
    items->unloadNewItems();
    EXPECT_FALSE(items->getNewItems()->has("hats"));

    // An unreadable file reads as an empty list.
    ASSERT_TRUE(platform::Files::writeAtomic(dataDir() / ItemsManager::ItemsManager::kNewItemsFileName, "{"));
    items->unloadNewItems();
    EXPECT_TRUE(items->getNewItems()->keys().empty());
}

}  // namespace
