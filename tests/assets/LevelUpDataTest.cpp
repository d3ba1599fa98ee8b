// The shipped level-up document agrees with the items table, the slot manager and the art: every
// level it keys is one the pet can reach, every listed item exists and unlocks at that very level
// (and every item that unlocks by level is listed there), one level offers the new pet, the coins
// rise with the level, and the frames the overlays draw are in the built sheets.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "Care/ApplicationConfiguration.hpp"
#include "Care/CharacterManager.hpp"
#include "ItemsManager/ItemDBManager.hpp"
#include "Screens/ScreenLevelUp/ScreenLevelUp.hpp"
#include "Startup.hpp"
#include "platform/Files.hpp"
#include "platform/Json.hpp"
#include "platform/SheetDescriptor.hpp"
#include "platform/support/TestRuntime.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXDB.hpp"

namespace {

using platform::TableRef;
using platform::Value;

class LevelUpDataTest : public test::RuntimeFixture {
  protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        zuu::startupThrough(rt(), "Utils");
        ASSERT_TRUE(vxlibrary::VXDB::copyDefaultDB(platform::Folder::Resource, "assets/productsDB.db"));
        auto path =
            rt().files().pathFor(Screens::ScreenLevelUp::kLevelUpDataFile, platform::Folder::Resource);
        ASSERT_TRUE(path);
        auto decoded = platform::json::decode(platform::Files::read(*path).value_or(""));
        ASSERT_TRUE(decoded.ok()) << decoded.error;
        document = decoded.value.tableOr();
        ASSERT_TRUE(document);
    }
    TableRef document;
};

TEST_F(LevelUpDataTest, LevelsItemsCoinsAndTheNewPetAgreeWithTheGame) {
    auto configuration = Care::ApplicationConfiguration::build();
    const double maxLevel = (*(*configuration)["level"].asTable())["maxLevel"].asNumber();
    auto db = ItemsManager::ItemDBManager::load();

    std::map<std::string, double> listedAt;
    std::set<double> newPetLevels;
    for (const Value& key : document->keys()) {
        const std::string name = key.toString();
        if (name == "coinsPerLevel") continue;
        const double level = std::stod(name);
        EXPECT_EQ(name, std::to_string(static_cast<int>(level))) << "a level as decimal text";
        EXPECT_GE(level, 2) << name << ": level 1 is never reached";
        EXPECT_LE(level, maxLevel) << name;
        TableRef record = document->get(key).tableOr();
        ASSERT_TRUE(record) << name;
        if ((*record)["unlockCharacter"] == Value(true)) {
            newPetLevels.insert(level);
            EXPECT_TRUE((*record)["unlockCharacterMessage"].isString()) << name;
        }
        if (TableRef items = (*record)["unlockedItems"].tableOr())
            for (const Value& entry : items->listPart()) {
                TableRef item = Screens::ScreenLevelUp::unlockedItem(entry.tableOr());
                ASSERT_TRUE(item) << name << ": " << entry.toString();
                const std::string id = (*item)["id"].stringOr("");
                EXPECT_EQ((*item)["unlockLevel"].numberOr(-1), level) << id;
                listedAt[id] = level;
            }
        if (TableRef equip = (*record)["equipItems"].tableOr())
            for (const Value& entry : equip->listPart()) {
                const Value item = (*entry.asTable())["name"];
                if (item.isString()) {
                    EXPECT_TRUE(db->getItemForID(item.asString())) << item.asString();
                }
            }
    }
    EXPECT_EQ(newPetLevels, (std::set<double>{Care::CharacterManager::kLevelToUnlockNewSlot}));

    // Every item that a level unlocks is shown by that level's overlay.
    auto every = db->getItemsForBetweenUnlockLevels(2, maxLevel, {});
    int unlocking = 0;
    while (auto item = every()) {
        ++unlocking;
        EXPECT_EQ(listedAt.count(item->id()), 1u) << item->id() << " unlocks at " << *item->unlockLevel();
    }
    EXPECT_GT(unlocking, 0);

    TableRef coins = (*document)["coinsPerLevel"].tableOr();
    ASSERT_TRUE(coins);
    ASSERT_GT(coins->length(), 0u);
    double lastLevel = 0, lastAmount = 0;
    for (const Value& entry : coins->listPart()) {
        const double level = (*entry.asTable())["level"].asNumber(),
                     amount = (*entry.asTable())["amount"].asNumber();
        EXPECT_GT(level, lastLevel);
        EXPECT_GE(amount, lastAmount);
        lastLevel = level;
        lastAmount = amount;
    }
    EXPECT_GE(lastLevel, maxLevel) << "every level has its own entry";
}

TEST_F(LevelUpDataTest, TheFramesTheOverlaysDrawAreInTheBuiltSheets) {
    const std::pair<const char*, const char*> frames[] = {
        {"assets.General.General-sheet", "star_popup"},
        {"assets.General.Tiles-sheet", "bg_menus"},
        {"assets.ScreenRoom5.ScreenRoom5-sheet", "bt_newzuu_pressed"},
        {"assets.Shop.Shop-sheet", "icon_coinpack2"},
        {"assets.ScreenMenu.ScreenMenu-sheet", "icon_tutorial"},
        {"assets.ScreenMenu.ScreenMenu-sheet", "icon_facebook"},
        {"assets.ScreenMenu.ScreenMenu-sheet", "icon_options"},
        {"assets.ScreenMenu.ScreenMenu-sheet", "icon_moregames"},
    };
    for (const auto& [sheet, frame] : frames) {
        auto descriptor = platform::loadSheetDescriptor(sheet);
        ASSERT_TRUE(descriptor) << sheet;
        EXPECT_TRUE(descriptor->getFrameIndex(frame)) << sheet << " " << frame;
    }
    // The tutorial's pages.
    TableRef pages = vxlibrary::global("configVXTutorial").tableOr();
    ASSERT_TRUE(pages && pages->length() > 0);
    for (const Value& page : pages->listPart()) {
        auto descriptor = platform::loadSheetDescriptor((*page.asTable())["sheetInfo"].asString());
        ASSERT_TRUE(descriptor);
        EXPECT_TRUE(descriptor->getFrameIndex((*page.asTable())["name"].asString()));
    }
}

}  // namespace
