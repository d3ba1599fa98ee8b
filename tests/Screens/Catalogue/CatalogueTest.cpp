// The wardrobe and the decoration catalogue over the whole game: the category, group and item
// levels opened from the bedroom and a room's background, with the real pet, wallet and items.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Application/Application.hpp"
#include "Application/Navigation.hpp"
#include "Care/CharacterManager.hpp"
#include "Care/CharacterPet.hpp"
#include "Character/Character.hpp"
#include "ItemsManager/Item.hpp"
#include "ItemsManager/ItemsManager.hpp"
#include "PopUps/WarningPopUp.hpp"
#include "Screens/Catalogue/CatalogueCategoryLevel.hpp"
#include "Screens/Catalogue/CatalogueGroupLevel.hpp"
#include "Screens/Catalogue/CatalogueItemList.hpp"
#include "Screens/RoomFrame.hpp"
#include "Startup.hpp"
#include "platform/Database.hpp"
#include "platform/Files.hpp"
#include "platform/Json.hpp"
#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "platform/input/Input.hpp"
#include "platform/scenes/SceneManager.hpp"
#include "platform/support/TestRuntime.hpp"
#include "support/FakeServices.hpp"
#include "support/FirstRun.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXCredits.hpp"
#include "vxlibrary/VXScrollList.hpp"

namespace {

using platform::Table;
using platform::TableRef;
using platform::Value;
using namespace Screens::Catalogue;

// Drives the wardrobe and decoration catalogue through a started application, with touches and
// virtual time in place of a player. The fixture starts the program and enters a room, and the
// tests open a catalogue level as an overlay, tap its cells and buttons, and then read the result
// from the pet or room background, the coin balance, the saved JSON files and the recorded
// analytics events. The overlay is replaced whenever a level opens another, so a test fetches the
// one now showing instead of keeping an old pointer. Pet level, coins and worn items are set
// before a level is opened, since its cells are built from them.
class CatalogueTest : public test::RuntimeFixture {
  protected:
    // The order matters. The base fixture comes first because everything after it uses rt(), and
    // the fake analytics and the first-run data must be in place before startup runs. The 3500 ms
    // of virtual time pass before a room is entered.
    void SetUp() override {
        RuntimeFixture::SetUp();
        auto analytics = std::make_unique<test::FakeAnalytics>();
        // The plain pointer is taken before the move, because the unique_ptr is null afterwards.
        // The services own the object from then on.
        analytics_ = analytics.get();
        rt().services().setAnalytics(std::move(analytics));
        test::seedFirstRunSeen(dataDir());
        zuu::startup(rt());
        rt().advance(3500);
        enterRoom(2);
    }

    std::shared_ptr<Application::Application> app() {
        return vxlibrary::global("Application").asObjectOf<Application::Application>();
    }
    // Presumes that the application's character is a CharacterPet. The result of the cast is used
    // at once, with no null check.
    std::shared_ptr<Character::Character> pet() {
        return std::dynamic_pointer_cast<Care::CharacterPet>(app()->character())->character();
    }
    // Runs virtual time in 50 ms steps until no transition or scene request is left, for at most
    // 60 steps or 3000 ms, so a stuck transition cannot hang the test. It reports nothing when it
    // gives up; the checks that follow show it. One more step always runs after the loop.
    void settle() {
        for (int i = 0; i < 60 && (rt().scenes().isTransitioning() || rt().scenes().pendingRequests() > 0);
             ++i)
            rt().advance(50);
        rt().advance(50);
    }
    // Changes room through the application's own navigation rather than the scene manager, and
    // returns once the scenes have settled.
    void enterRoom(int number) {
        app()->navigation()->goToScene(
            Table::record({{"phase", "goToScene"},
                           {"screenFile", Screens::roomSceneFile(number)},
                           {"options", Table::record({{"effect", ""}, {"time", 0}})}}));
        settle();
    }
    // Writes straight into the character manager's data. A level that is already open is not told,
    // so tests set this first or open the level again.
    void setHighestLevel(double level) { app()->characterManager()->data()->set("highestLevel", level); }
    // Returns null when the overlay that ends up showing is not a Level, so callers assert the
    // result before using it. The default argument is evaluated on each call, which gives every
    // opening a params table of its own.
    template <typename Level>
    std::shared_ptr<Level> open(const char* file, const TableRef& params = Table::make()) {
        rt().scenes().showOverlay(file, Table::record({{"effect", ""}, {"params", params}}));
        settle();
        return shown<Level>();
    }
    // Null when no overlay is up or when it is of another type, which lets a test check the kind
    // of level as well as its presence.
    template <typename Level>
    std::shared_ptr<Level> shown() {
        return std::dynamic_pointer_cast<Level>(rt().scenes().overlay());
    }
    // Decoration levels act on a room's background and take it through their params. The current
    // scene must be a RoomFrame, as the cast is not checked.
    TableRef background() {
        auto room = std::dynamic_pointer_cast<Screens::RoomFrame>(rt().scenes().currentScene());
        return Table::record({{"background", Value(room->background())}});
    }
    // Touches the middle of the object's bounds, down for 20 ms and then up, and lets any overlay
    // change finish. At least 90 ms of virtual time pass: 20, 20 and the last 50 of settle. A null
    // object fails the test but returns only from this helper, so the test body carries on.
    void tap(const platform::display::DisplayObjectRef& o) {
        ASSERT_TRUE(o);
        const auto b = o->contentBounds();
        const double x = (b.xMin + b.xMax) / 2, y = (b.yMin + b.yMax) / 2;
        rt().input().touch(1, platform::input::Phase::Began, x, y);
        rt().advance(20);
        rt().input().touch(1, platform::input::Phase::Ended, x, y);
        rt().advance(20);
        settle();
    }
    // Opens the item list of a group over the bedroom, the group's items as the level gives them.
    std::shared_ptr<CatalogueItemList> openList(const std::string& group, bool decoration = false) {
        // The back button parameters name the category level that belongs to the chosen list, so
        // going back from a decoration list does not land in the wardrobe.
        auto params = Table::record(
            {{"itemsOrder", Value(listOf(itemsForGroup(group)))},
             {"backButtonEventParams",
              Table::record({{"filename", decoration ? kBackgroundSkinCategoryFile : kSkinCategoryFile},
                             {"params", Table::make()}})}});
        if (decoration) params->set("background", (*background())["background"]);
        return open<CatalogueItemList>(decoration ? kBackgroundSkinListFile : kSkinListFile, params);
    }
    // Looks only among the cells the list has built. Null can therefore mean an item on a page not
    // yet focused, not just an item outside the list.
    std::shared_ptr<CatalogueItemCell> cell(const CatalogueItemList& list, const std::string& id) {
        for (const auto& c : list.items())
            if (c->id() == id) return c;
        return nullptr;
    }
    // Looks at equipped items only. An item on trial is previewed, not equipped, and gives false
    // here even while its cell is selected.
    bool wears(const std::string& id) { return pet()->equipedItems()->get(Value(id)).truthy(); }
    // Reads the pet back from disk, so a test sees what was saved and not what is in memory. Null
    // when the file cannot be read.
    TableRef savedPet() {
        auto text = platform::Files::read(dataDir() / "CharacterConfiguration.json");
        return text ? platform::json::decode(*text).value.tableOr() : nullptr;
    }
    double coins() { return vxlibrary::VXCredits::current()->getCredits("kCreditCoins"); }
    // Matches the event name alone and ignores its parameters. The list is never cleared, so it
    // covers the whole test from startup on.
    bool logged(const std::string& name) {
        return std::any_of(analytics_->events.begin(), analytics_->events.end(),
                           [&](const auto& e) { return e.first == name; });
    }

    // Not owned; valid as long as the runtime's services keep the fake.
    test::FakeAnalytics* analytics_ = nullptr;
};

// ---- order

TEST_F(CatalogueTest, SortsByUnlockFirstLevelPriceThenIdAndCopesWithPartlyPricedItems) {
    auto record = [](const char* id, double level) {
        return Table::record({{"id", id}, {"unlockLevel", level}});
    };
    auto ids = [](const TableRef& list) {
        std::vector<std::string> out;
        for (const Value& v : list->listPart()) out.push_back(idOf(v.tableOr()));
        return out;
    };
    // Without a value in first no item is pulled to the front and the plain order applies.
    struct Case {
        const char* name;
        std::vector<TableRef> items;
        std::optional<std::string> first;
        std::vector<std::string> expected;
    };
    // Each row isolates one rule by making a weaker one disagree. In "level" the hat is cheaper
    // but unlocks at 3 against 1, so the cloth leads. In "unequip first" the named item leads
    // although its level is 9 against 1. In "absent level counts 0" item c goes before b despite
    // its later id.
    const std::vector<Case> cases = {
        // kHat1Color01 costs 100, kCloth1Color01 180: the price wins over the id.
        {"price",
         {record("kCloth1Color01", 1), record("kHat1Color01", 1)},
         {},
         {"kHat1Color01", "kCloth1Color01"}},
        {"level",
         {record("kHat1Color01", 3), record("kCloth1Color01", 1)},
         {},
         {"kCloth1Color01", "kHat1Color01"}},
        {"id without products", {record("zz", 1), record("aa", 1)}, {}, {"aa", "zz"}},
        {"unequip first", {record("aa", 1), record("kHatUnequip", 9)}, "kHatUnequip", {"kHatUnequip", "aa"}},
        {"absent level counts 0",
         {Table::record({{"id", "b"}, {"unlockLevel", 1}}), Table::record({{"id", "c"}})},
         {},
         {"c", "b"}},
    };
    for (const auto& c : cases) {
        auto list = listOf(c.items);
        // Sorts the table in place, so the second call below works on a list that is already
        // sorted.
        sortItems(list, c.first);
        EXPECT_EQ(ids(list), c.expected) << c.name;
        sortItems(list, c.first);  // the list the back button hands back keeps its order
        EXPECT_EQ(ids(list), c.expected) << c.name << " again";
    }
    // A cycle: hat before cloth by price, cloth before "kD" by id, "kD" (no product) before hat by
    // id. The sort still ends with every item once, the same way each time.
    auto cyclic = listOf({record("kD", 1), record("kHat1Color01", 1), record("kCloth1Color01", 1)});
    // With a cycle no order satisfies every pair, so the test fixes no particular sequence. It
    // asks only that equal input gives equal output and that nothing is lost or doubled.
    sortItems(cyclic, std::nullopt);
    auto once = ids(cyclic);
    auto again = listOf({record("kD", 1), record("kHat1Color01", 1), record("kCloth1Color01", 1)});
    sortItems(again, std::nullopt);
    EXPECT_EQ(ids(again), once);
    // Sorting the ids by plain string order makes the comparison independent of where the cyclic
    // sort put them.
    std::sort(once.begin(), once.end());
    EXPECT_EQ(once, (std::vector<std::string>{"kCloth1Color01", "kD", "kHat1Color01"}));
}

// ---- icons

TEST_F(CatalogueTest, AMissingIconAvatarGivesThePlainIconWithAWarningAndANoSizeIconIsNotScaled) {
    // Must be alive before the icon is made, since the warning is read from what it captures.
    platform::log::Capture capture;
    auto element = Table::record(
        {{"id", "kAvatarElementRect"},
         {"params",
          Table::record({{"width", 200}, {"height", 20}, {"color", Table::list({255, 0, 0, 255})}})}});
    auto item = Table::record(
        {{"id", "stray"}, {"iconAvatar", "kNoSuchAvatar"}, {"insertPaths", Table::list({"Hat"})}});
    auto icon = newItemIcon(item, element, readIconConfigurations("test"), true, "CatalogueTest");
    ASSERT_TRUE(icon);
    EXPECT_NE(capture.text().find(
                  "WARNING : CatalogueTest : newItemIcon - no icon avatar kNoSuchAvatar for item stray"),
              std::string::npos)
        << capture.text();
    // The width is the tighter limit: 78 / 200 is 0.39 while 45 / 20 is 2.25, and the smaller
    // factor keeps the whole icon inside the box.
    EXPECT_NEAR(icon->xScale(), 78.0 / 200.0, 1e-9);  // fitted into 78 x 45, proportions kept
    // With a width and height of 0 there is no ratio to fit by, so the scale has to stay at 1. The
    // icon configurations are null in this call too.
    auto empty = Table::record(
        {{"id", "kAvatarElementRect"}, {"params", Table::record({{"width", 0}, {"height", 0}})}});
    auto none = newItemIcon(Table::record({{"id", "none"}}), empty, nullptr, true, "CatalogueTest");
    EXPECT_EQ(none->xScale(), 1);
}

// ---- category level

TEST_F(CatalogueTest, WardrobeHasTenPagesLockedTailAndWingsRemoveAllLastAndNewBadges) {
    auto manager = app()->itemsManager();
    TableRef hat = itemForID("kHat2Color01");
    // Entered before the level opens, under the category's id, because the category cell takes its
    // badge from this table.
    manager->getNewItems()->set("kSkinCategoryHat", Table::record({{"kHat2Color01", Value(hat)}}));
    auto level = open<CatalogueCategoryLevel>(kSkinCategoryFile);
    ASSERT_TRUE(level);
    // 18 categories and the remove-all entry. Two entries to a page make ten pages, with the last
    // one holding a single cell.
    EXPECT_EQ(level->itemsData()->get("itemsOrder").asTable()->length(), 19u);
    EXPECT_EQ(level->unequipItem(), "kCharacterUnequip");
    auto list = std::dynamic_pointer_cast<vxlibrary::ScrollList>(level->tableView());
    ASSERT_TRUE(list);
    // Cells exist once their page has been focused, so the list is moved to the end before the
    // last cells are looked up.
    list->focusOnItem(10);
    // Captures level by reference and so searches whichever level the variable holds at the time
    // of the call. Null when the cell is not built.
    auto find = [&](const std::string& id) -> std::shared_ptr<CatalogueCategoryCell> {
        for (const auto& c : level->cells())
            if (c->itemId() == id) return c;
        return nullptr;
    };
    auto tail = find("kSkinCategoryTail"), wings = find("kSkinCategoryWing"),
         removeAll = find("kCharacterUnequip");
    ASSERT_TRUE(tail && wings && removeAll);
    EXPECT_TRUE(tail->locked());
    EXPECT_TRUE(tail->unlockLevelGroup()->isVisible());
    EXPECT_TRUE(wings->locked());
    EXPECT_FALSE(removeAll->locked());
    EXPECT_EQ(removeAll->page(), level->page(10));
    list->focusOnItem(8);
    ASSERT_TRUE(find("kSkinCategoryHat"));
    EXPECT_TRUE(find("kSkinCategoryHat")->isNew());
    EXPECT_FALSE(find("kSkinCategoryCostume")->isNew());

    // A locked cell opens nothing.
    tap(tail->button());
    // Compares the pointer and not just the type, which also rules out that the category level was
    // closed and opened afresh.
    EXPECT_EQ(shown<CatalogueCategoryLevel>(), level);

    // Once a pet reaches level 20 the tail opens; the decoration catalogue has 3 pages.
    setHighestLevel(20);
    level = open<CatalogueCategoryLevel>(kSkinCategoryFile);
    std::dynamic_pointer_cast<vxlibrary::ScrollList>(level->tableView())->focusOnItem(9);
    // Cleared first, so that the assertion below can only pass with a cell of the newly opened
    // level and not with the old locked one.
    tail = nullptr;
    for (const auto& c : level->cells())
        if (c->itemId() == "kSkinCategoryTail") tail = c;
    ASSERT_TRUE(tail);
    EXPECT_FALSE(tail->locked());
    EXPECT_FALSE(tail->unlockLevelGroup()->isVisible());
    auto decoration = open<CatalogueCategoryLevel>(kBackgroundSkinCategoryFile, background());
    ASSERT_TRUE(decoration);
    // Six entries at two to a page give the three pages.
    EXPECT_EQ(decoration->itemsData()->get("itemsOrder").asTable()->length(), 6u);
    EXPECT_EQ(decoration->unequipItem(), "kBackgroundUnequip");
}

TEST_F(CatalogueTest, RemoveAllAsksFirstCancelKeepsEverythingAndOkTakesAllOffAndSaves) {
    ASSERT_TRUE(pet()->equipItem(itemForID("kHat2Color01"), true));
    auto level = open<CatalogueCategoryLevel>(kSkinCategoryFile);
    // Called directly instead of through the remove-all cell. The second call comes while the
    // first pop-up is still up, and the count over the view's children must stay at 1.
    level->showRemoveAllConfirmation();
    level->showRemoveAllConfirmation();  // not stacked
    int popUps = 0;
    for (const auto& child : level->view()->children())
        if (std::dynamic_pointer_cast<PopUps::WarningPopUp>(child)) ++popUps;
    EXPECT_EQ(popUps, 1);
    auto popUp = PopUps::WarningPopUp::popUpOnGroup(*level->view());
    ASSERT_TRUE(popUp);
    // The pop-up gets 600 ms before its button is tapped, and the same again after cancelling
    // before it is expected to be gone.
    rt().advance(600);
    tap(popUp->cancelButton());
    rt().advance(600);
    EXPECT_TRUE(wears("kHat2Color01"));
    EXPECT_FALSE(PopUps::WarningPopUp::popUpOnGroup(*level->view()));

    level->showRemoveAllConfirmation();
    rt().advance(600);
    tap(PopUps::WarningPopUp::popUpOnGroup(*level->view())->confirmButton());
    EXPECT_FALSE(wears("kHat2Color01"));
    EXPECT_TRUE(wears("kBody1Color01"));  // the colour stays
    auto saved = savedPet();
    ASSERT_TRUE(saved);
    // The hat has to be gone from the file as well, which shows that confirming saves the pet
    // without the catalogue being closed first.
    EXPECT_FALSE((*saved)["items"].asTable()->has(Value("kHat2Color01")));
}

TEST_F(CatalogueTest, ASingleGroupCategoryOpensItsListAndTheBackKeyClosesTheWholeCatalogue) {
    auto level = open<CatalogueCategoryLevel>(kSkinCategoryFile);
    // This category has a single group, so the group level is skipped and the item list opens
    // directly. The hat category further down has several and stops at the group level.
    level->openCategory("kSkinCategoryBody");
    settle();
    auto list = shown<CatalogueItemList>();
    ASSERT_TRUE(list);
    tap(list->backButton());
    // Fetched anew, because the back button opened another category level and the first pointer no
    // longer belongs to the overlay on show.
    ASSERT_TRUE(shown<CatalogueCategoryLevel>());
    shown<CatalogueCategoryLevel>()->openCategory("kSkinCategoryHat");
    settle();
    ASSERT_TRUE(shown<CatalogueGroupLevel>());
    // True means that the key was handled. From the group level it closes the catalogue outright,
    // where the on-screen back button of the list went to the category level.
    EXPECT_TRUE(rt().input().key("back", "up"));
    rt().advance(1000);
    settle();
    EXPECT_EQ(rt().scenes().overlayName(), "");
}

// ---- group level

TEST_F(CatalogueTest, GroupLevelPutsTheUnequipCellFirstSelectsWornGroupsAndTheUnequipCellTakesThemOff) {
    // Worn before the level opens, so that its group cell is already selected when the level is
    // built.
    ASSERT_TRUE(pet()->equipItem(itemForID("kHat1Color01"), true));
    auto level = open<CatalogueGroupLevel>(
        kSkinGroupFile, Table::record({{"categoryId", "kSkinCategoryHat"},
                                       {"categoryName", "Hat"},
                                       {"itemsOrder", Value(listOf(iconsForCategory("kSkinCategoryHat")))},
                                       {"unequipItem", "kHatUnequip"}}));
    ASSERT_TRUE(level);
    // Guards the fixed positions 0, 1 and 2 read below.
    ASSERT_GE(level->items().size(), 3u);
    auto unequip = level->items()[0];
    EXPECT_EQ(unequip->groupId(), "kHatUnequip");
    EXPECT_FALSE(unequip->selected());
    // kHat2 opens at level 1, kHat1 at level 2: lower levels first.
    EXPECT_EQ(level->items()[1]->groupId(), "kHat2");
    auto worn = level->items()[2];
    EXPECT_EQ(worn->groupId(), "kHat1");
    EXPECT_TRUE(worn->selected());
    EXPECT_FALSE(level->items()[1]->selected());
    // The same level stays open, so the worn cell must drop its selection by itself. The unequip
    // cell acts like a button and is not left selected.
    tap(unequip->button());
    EXPECT_FALSE(wears("kHat1Color01"));
    EXPECT_FALSE(worn->selected());
    EXPECT_FALSE(unequip->selected());
    EXPECT_FALSE((*savedPet())["items"].asTable()->has(Value("kHat1Color01")));
}

TEST_F(CatalogueTest, WithoutTheRemoveAllAndUndoItemsTheLevelsShowNoSuchCellsAndSaySo) {
    auto db = ItemsManager::Item::itemClass()->connection();
    ASSERT_TRUE(db);
    // Deleted before either level is opened. The first id concerns the category level, the second
    // the item list, and both must open without their special cell.
    db->exec("DELETE FROM items WHERE id IN ('kCharacterUnequip', 'kUndoEquip')");
    platform::log::Capture capture;
    auto level = open<CatalogueCategoryLevel>(kSkinCategoryFile);
    ASSERT_TRUE(level);
    // One less than the usual 19, so only the remove-all entry is missing and the categories are
    // intact.
    EXPECT_EQ(level->itemsData()->get("itemsOrder").asTable()->length(), 18u);
    EXPECT_EQ(level->unequipItem(), "");
    auto list = openList("kHat2");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->undoItem(), "");
    // Positions in the table start at 1. Without the undo entry the first real item moves up to
    // the front.
    EXPECT_EQ(idOf(list->itemsOrder()->at(1).asTable()), "kHat2Color01");
    EXPECT_NE(capture.text().find("no remove-all item kCharacterUnequip"), std::string::npos)
        << capture.text();
    EXPECT_NE(capture.text().find("no undo item kUndoEquip"), std::string::npos) << capture.text();
}

// ---- item list

TEST_F(CatalogueTest, ListPutsUndoFirstAndShowsAWornItemOnALaterPageSelected) {
    // Above the level 6 at which kHat1Color02 unlocks, so the worn item is not a locked one.
    setHighestLevel(10);
    ASSERT_TRUE(pet()->equipItem(itemForID("kHat1Color02"), true));
    auto list = openList("kHat1");
    ASSERT_TRUE(list);
    EXPECT_EQ(idOf(list->itemsOrder()->at(1).asTable()), "kUndoEquip");
    auto worn = cell(*list, "kHat1Color02");
    ASSERT_TRUE(worn);  // on page 2, built when the list focused it
    EXPECT_TRUE(worn->selected());
    EXPECT_FALSE(cell(*list, "kUndoEquip")->selected());
}

TEST_F(CatalogueTest, BuyingAnItemOnTrialTakesTheCoinsAndWearsItAtOnce) {
    auto list = openList("kHat2");
    auto hat = cell(*list, "kHat2Color01");
    ASSERT_TRUE(hat);
    EXPECT_TRUE(hat->purchaseGroup()->isVisible());
    // The first tap only puts the hat on trial. Its level is reached, so the purchase button
    // appears and no unlock button does.
    tap(hat->button());
    EXPECT_TRUE(hat->selected());
    ASSERT_TRUE(list->purchaseButton());
    EXPECT_FALSE(list->unlockButton());
    EXPECT_TRUE(logged("kActionPreview"));
    const double before = coins();
    // The purchase button has one button per state, and the tap has to go to the one now showing.
    tap(list->purchaseStateButton()->currentStateButton());
    EXPECT_EQ(coins(), before - 120);  // kHat2Color01's price
    EXPECT_FALSE(list->purchaseButton());
    EXPECT_FALSE(hat->purchaseGroup()->isVisible());
    EXPECT_TRUE(wears("kHat2Color01"));
    // Read while the list is still open: the purchase itself saves the pet, not the closing of the
    // catalogue.
    EXPECT_TRUE((*savedPet())["items"].asTable()->has(Value("kHat2Color01")));
    EXPECT_TRUE(logged("kActionPurchaseSkin"));
}

TEST_F(CatalogueTest, TooFewCoinsBuyNothingAndALockedItemIsUnlockedEarlyByItsUnlockProduct) {
    // Far below the price of 120, so the purchase must fail. The coins, the worn items and the
    // offer to buy all stay as they were.
    vxlibrary::VXCredits::current()->setCredits("kCreditCoins", 10);
    auto list = openList("kHat2");
    auto hat = cell(*list, "kHat2Color01");
    tap(hat->button());
    tap(list->purchaseStateButton()->currentStateButton());
    EXPECT_EQ(coins(), 10);
    EXPECT_FALSE(wears("kHat2Color01"));
    EXPECT_TRUE(list->purchaseButton());

    // kHat1Color02: level 6, unlock product kHat1Color02Unlock for 50 coins.
    vxlibrary::VXCredits::current()->setCredits("kCreditCoins", 1000);
    list = openList("kHat1");
    auto locked = cell(*list, "kHat1Color02");
    // The item may sit on the second page, whose cells are not there until the list is focused on
    // it.
    if (!locked) {
        std::dynamic_pointer_cast<vxlibrary::ScrollList>(list->tableView())->focusOnItem(2);
        locked = cell(*list, "kHat1Color02");
    }
    ASSERT_TRUE(locked);
    EXPECT_TRUE(locked->locked());
    EXPECT_TRUE(locked->unlockLevelGroup()->isVisible());
    tap(locked->button());
    ASSERT_TRUE(list->purchaseButton());
    // False is the disabled state: a locked item shows its purchase button but cannot be bought
    // until it is unlocked.
    EXPECT_EQ(list->purchaseStateButton()->currentState(), Value(false));
    ASSERT_TRUE(list->unlockButton());
    tap(list->purchaseStateButton()->currentStateButton());  // disabled: buys nothing
    EXPECT_EQ(coins(), 1000);
    // The touch goes to the first child of the unlock group. Unlocking costs 50, so 1000 becomes
    // 950, and the open cell switches from its level mark to its price without the list being
    // rebuilt.
    tap(list->unlockButton()->children().front());
    EXPECT_EQ(coins(), 950);
    EXPECT_FALSE(locked->locked());
    EXPECT_FALSE(locked->unlockLevelGroup()->isVisible());
    EXPECT_TRUE(locked->purchaseGroup()->isVisible());
    EXPECT_FALSE(list->unlockButton());
    ASSERT_TRUE(list->purchaseButton());
    EXPECT_EQ(list->purchaseStateButton()->currentState(), Value(true));
    EXPECT_TRUE(locked->selected());  // still on trial, not owned
    EXPECT_FALSE(wears("kHat1Color02"));
    EXPECT_TRUE(logged("kActionUnlockSkin"));
}

TEST_F(CatalogueTest, LeavingKeepsAnOwnedTrialOnAndEndsUnownedAndLockedTrials) {
    struct Case {
        const char* name;
        const char* group;
        const char* item;
        double level;
        bool owned;
        bool keptOn;
    };
    // The first two rows use the same hat at the same level and differ only in ownership, so that
    // alone decides whether it stays on. The third is an item the pet's level does not reach.
    const std::vector<Case> cases = {
        {"owned", "kHat2", "kHat2Color01", 1, true, true},
        {"unowned", "kHat2", "kHat2Color01", 1, false, false},
        {"locked", "kHat3", "kHat3Color01", 1, false, false},
    };
    for (const auto& c : cases) {
        setHighestLevel(c.level);
        // Ownership is kept as a credit under the item's own id, 1 for owned and 0 for not.
        vxlibrary::VXCredits::current()->setCredits(c.item, c.owned ? 1 : 0);
        // Clears what the previous case left behind. The owned case ends with kHat2Color01 worn,
        // and the unowned case would otherwise start with it on. Nothing may be worn to begin
        // with, so the result of taking the item off is ignored.
        pet()->restoreItems();
        (void)pet()->unequipItem(itemForID(c.item), true);
        auto list = openList(c.group);
        auto target = cell(*list, c.item);
        ASSERT_TRUE(target) << c.name;
        tap(target->button());
        EXPECT_TRUE(target->selected()) << c.name;
        EXPECT_EQ(static_cast<bool>(list->purchaseButton()), !c.owned) << c.name;
        tap(list->closeButton());
        rt().advance(1000);
        settle();
        // Memory and file must agree, and no preview may outlive the catalogue.
        EXPECT_EQ(wears(c.item), c.keptOn) << c.name;
        EXPECT_EQ((*savedPet())["items"].asTable()->has(Value(c.item)), c.keptOn) << c.name;
        EXPECT_TRUE(pet()->previewedItems()->size() == 0) << c.name;
    }
}

TEST_F(CatalogueTest, ShownItemsLeaveTheNewListWrittenOnLeaving) {
    setHighestLevel(10);
    auto manager = app()->itemsManager();
    manager->getNewItems()->set("kSkinCategoryHat",
                                Table::record({{"kHat2Color01", Value(itemForID("kHat2Color01"))},
                                               {"kHat2Color02", Value(itemForID("kHat2Color02"))}}));
    // Written to disk up front with both hats, so the file read at the end shows whether leaving
    // the list wrote it again.
    ASSERT_TRUE(manager->saveNewItems());
    auto list = openList("kHat2");
    auto first = cell(*list, "kHat2Color01");
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isNew());
    // The tap ends the badge at once in the cell, while the file is checked only after the list
    // has closed. The second hat is never tapped and must keep its entry.
    tap(first->button());
    EXPECT_FALSE(first->isNew());
    tap(list->closeButton());
    rt().advance(1000);
    settle();
    auto text = platform::Files::read(dataDir() / "ProductManagerNewItems.json");
    ASSERT_TRUE(text);
    auto written = platform::json::decode(*text).value.tableOr();
    auto hats = (*written)["kSkinCategoryHat"].tableOr();
    ASSERT_TRUE(hats);
    EXPECT_FALSE(hats->has(Value("kHat2Color01")));
    EXPECT_TRUE(hats->has(Value("kHat2Color02")));
}

TEST_F(CatalogueTest, DecorationListBuysAndWearsARugOnTheRoomBackgroundAndSavesIt) {
    // Held from the start because a decoration is previewed, worn and saved on the room's
    // background and not on the pet.
    auto room = std::dynamic_pointer_cast<Screens::RoomFrame>(rt().scenes().currentScene());
    auto list = openList("kRug1", true);
    ASSERT_TRUE(list);
    auto rug = cell(*list, "kRug1Color02");
    ASSERT_TRUE(rug);
    tap(rug->button());
    EXPECT_TRUE(room->background()->previewedItems()->has(Value("kRug1Color02")));
    ASSERT_TRUE(list->purchaseButton());
    const double before = coins();
    tap(list->purchaseStateButton()->currentStateButton());
    // The exact price is not the point here, only that the rug was paid for.
    EXPECT_LT(coins(), before);
    EXPECT_TRUE(room->background()->equipedItems()->has(Value("kRug1Color02")));
    auto text = platform::Files::read(dataDir() / room->background()->fileName());
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("kRug1Color02"), std::string::npos);
    // A wall stays on when its selected cell is tapped.
    list = openList("kWall1", true);
    auto wall = cell(*list, "kWall1Color01");
    ASSERT_TRUE(wall);
    EXPECT_TRUE(wall->selected());
    tap(wall->button());
    EXPECT_TRUE(wall->selected());
    EXPECT_TRUE(room->background()->equipedItems()->has(Value("kWall1Color01")));
}

}  // namespace
