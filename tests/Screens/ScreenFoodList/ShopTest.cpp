// The kitchen's and bathroom's shops over the real controller and rooms: the category grid and its
// sort, the shop rows (stat lines, names, locked rows), each outcome of a buy tap, the purchase
// listener on rows built before and after a purchase, the action of each path, the back key
// against the back button, and the potion list's order and differences.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Navigation/SceneFiles.hpp"
#include "Screens/ScreenFoodCategory/ScreenFoodCategory.hpp"
#include "Screens/ScreenFoodList/ScreenFoodList.hpp"
#include "Screens/ScreenPotionList/ScreenPotionList.hpp"
#include "Screens/ScreenRoom3/ScreenRoom3.hpp"
#include "Screens/ScreenRoom4/ScreenRoom4.hpp"
#include "Screens/support/RoomFixture.hpp"
#include "platform/Files.hpp"
#include "platform/Format.hpp"
#include "platform/Json.hpp"
#include "platform/Log.hpp"
#include "platform/display/Text.hpp"
#include "platform/widget/Button.hpp"
#include "vxlibrary/VXScrollList.hpp"
#include "vxlibrary/VXShop.hpp"

namespace {

using platform::Table;
using platform::TableRef;
using platform::Value;
using Screens::ScreenFoodCategory::ScreenFoodCategory;
using Screens::ScreenFoodList::ScreenFoodList;
using Screens::ScreenFoodList::ShopItemRow;
using Screens::ScreenPotionList::ScreenPotionList;

// Runs the food and potion shops as a player would: helpers enter the kitchen (room 3) or the
// bathroom (room 4), call the room's buyReleased() and wait for the overlay, after which the tests
// tap rows and compare wallet, labels and action counts. showList() goes round the category grid
// and hands the food list its params directly. Two recorders set before each test watch every
// purchase: purchases counts the bought notifications and alerts collects the titles of refusals
// that would have reached the player. Screens come back as null when a different overlay is on
// top, so tests assert on them before use.
class ShopTest : public test::RoomFixture {
  protected:
    void SetUp() override {
        RoomFixture::SetUp();
        didBuy_ = platform::makeFunction([this](const platform::Values&) { ++purchases; });
        vxlibrary::VXNotification::shared()->registerHandler(vxlibrary::kNotificationDidBuy, {}, didBuy_);
        // The shop's refusals would show alerts; the lists must never reach them.
        vxlibrary::VXShop::current()->setAlertPresenter(
            [this](const std::string& title, const std::string&, const std::vector<std::string>&,
                   vxlibrary::AlertListener) { alerts.push_back(title); });
    }
    std::shared_ptr<ScreenFoodCategory> openFoodShop() {
        enter(3);
        room<Screens::ScreenRoom3::ScreenRoom3>()->buyReleased();
        rt().advance(600);
        return overlay<ScreenFoodCategory>();
    }
    // A constant that matches no category opens nothing. The grid then stays on top and the cast
    // at the end gives null, which the caller's assertion reports.
    std::shared_ptr<ScreenFoodList> openCategory(const char* constant) {
        auto shop = openFoodShop();
        for (const auto& c : Screens::ScreenFoodCategory::categories())
            if (std::string(c.constant) == constant) shop->openCategory(c);
        rt().advance(100);
        return overlay<ScreenFoodList>();
    }
    std::shared_ptr<ScreenPotionList> openPotions() {
        enter(4);
        room<Screens::ScreenRoom4::ScreenRoom4>()->buyReleased();
        rt().advance(600);
        return overlay<ScreenPotionList>();
    }
    // The food list over the kitchen with a list of our own.
    std::shared_ptr<ScreenFoodList> showList(const TableRef& info, const std::vector<std::string>& order) {
        enter(3);
        // The order travels as a list of its own next to the entries, because a table keyed by id
        // does not say in which order the rows should stand.
        auto ids = Table::make();
        for (const auto& id : order) ids->append(id);
        rt().scenes().showOverlay(
            Navigation::sceneFile("foodListScreen"),
            Table::record(
                {{"effect", ""},
                 {"params", Table::record({{"itemsInfo", info}, {"itemsOrder", ids}, {"name", "test"}})}}));
        rt().advance(100);
        return overlay<ScreenFoodList>();
    }
    // The cast doubles as a check of which screen is on top: it gives null both when no overlay is
    // open and when the open one is of another type.
    template <typename T>
    std::shared_ptr<T> overlay() {
        return std::dynamic_pointer_cast<T>(rt().scenes().overlay());
    }
    // Finds a row only among those the list has built so far. Null can therefore mean an unknown
    // id or a row still too far below the screen, and one test relies on the second meaning.
    static std::shared_ptr<ShopItemRow> row(const ScreenFoodList& list, const std::string& id) {
        for (const auto& r : list.rows())
            if (r->id() == id) return r;
        return nullptr;
    }
    // Sends both halves of the key press, then lets a little time pass so that the screen can
    // react before the caller looks.
    void backKey() {
        rt().input().key("back", "down");
        rt().input().key("back", "up");
        rt().advance(20);
    }
    // Reads the session's counter for one action and gives 0 when the session, the counts or the
    // action itself is still absent, so tests can call it before anything was bought.
    long actionCount(const char* action) {
        TableRef session = (*app->data())["session"].tableOr();
        TableRef counts = session ? (*session)["actionCount"].tableOr() : nullptr;
        return counts ? static_cast<long>((*counts)[action].numberOr(0)) : 0;
    }
    // Reads the wallet from its file and not from memory, so it shows what a purchase really
    // saved. A missing file is decoded as empty text, which is not valid JSON, and so ends as
    // null.
    TableRef storedWallet() {
        auto decoded =
            platform::json::decode(platform::Files::read(dataDir() / "VXCreditsFile.json").value_or(""));
        return decoded.ok() ? decoded.value.tableOr() : nullptr;
    }
    // Gives an empty text for null or for an object that is not styled text, so a wrong object
    // shows up as a failed comparison and not as a crash.
    static std::string text(const platform::display::DisplayObjectRef& object) {
        auto styled = std::dynamic_pointer_cast<vxlibrary::VXText::StyledText>(object);
        return styled ? styled->text() : "";
    }
    // Works like text(), with one step more: a button without a label also gives an empty text.
    static std::string label(const platform::display::DisplayObjectRef& button) {
        auto b = std::dynamic_pointer_cast<platform::widget::Button>(button);
        return b && b->label() ? b->label()->text() : "";
    }

    // A member, so capturing begins before SetUp() runs and covers the messages of the start-up
    // too.
    platform::log::Capture log;
    int purchases = 0;
    std::vector<std::string> alerts;
    platform::FunctionRef didBuy_;
};

TEST_F(ShopTest, TheGridShowsTheSixCategoriesInOrderAndTheBackKeyClosesTheShop) {
    auto shop = openFoodShop();
    ASSERT_TRUE(shop);
    EXPECT_EQ(std::string(shop->view()->name()), "Foods");
    ASSERT_EQ(shop->buttons().size(), 6u);
    const char* labels[] = {"MEALS", "DRINKS", "FRUITS", "VEGGIES", "SUSHIS", "SWEETS"};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(label(shop->buttons()[i]), labels[i]);
        EXPECT_EQ(shop->buttons()[i]->x(), i % 2 ? 68 : -64) << i;
        // The whole-number division comes before the cast, so both buttons of a row share one y.
        // Index 3 stands at x 68 and y -110 + 116 = 6, index 4 at x -64 and y 122.
        EXPECT_EQ(shop->buttons()[i]->y(), -110 + 116 * static_cast<double>(i / 2)) << i;
    }
    backKey();
    rt().advance(600);
    EXPECT_EQ(rt().scenes().overlayName(), "");
    // Closing the shop uncovers the kitchen it was opened over; no change of scene is involved.
    EXPECT_EQ(rt().scenes().currentSceneName(), Screens::roomSceneFile(3));
}

TEST_F(ShopTest, FoodsSortByLevelThenPriceThenIdAndOneWithoutAProductAtPriceZero) {
    auto entries = Table::record({{"kFoodPear", Table::record({{"unlockLevel", 5}})},       // 25 coins
                                  {"kFoodBanana", Table::record({{"unlockLevel", 1}})},     // 20
                                  {"kFoodRadish", Table::record({{"unlockLevel", 1}})},     // 20
                                  {"kFoodCarrot", Table::make()},                           // level 0, 15
                                  {"kFoodNothing", Table::record({{"unlockLevel", 1}})}});  // no product
    // The entry without a level counts as level 0 and comes first. Of the three at level 1, the
    // one without a product sorts at price 0, then banana and radish tie at 20 and fall back to
    // their ids. The pear's level 5 puts it last.
    EXPECT_EQ(
        Screens::ScreenFoodCategory::sortedIds(*::Game::Context::of(rt()), entries),
        (std::vector<std::string>{"kFoodCarrot", "kFoodNothing", "kFoodBanana", "kFoodRadish", "kFoodPear"}));
    EXPECT_TRUE(
        log.contains("WARNING : ScreenFoodCategory : openCategory - food kFoodNothing has no product"));
}

TEST_F(ShopTest, ACategoryOpensItsFoodsSortedAndASlideOffOpensNothing) {
    auto shop = openFoodShop();
    ASSERT_TRUE(shop);
    auto fruits = shop->buttons()[2];
    const auto b = fruits->contentBounds();
    const double x = (b.xMin + b.xMax) / 2, y = (b.yMin + b.yMax) / 2;
    rt().input().touch(1, platform::input::Phase::Began, x, y);
    rt().advance(20);
    // 30 units below the button's lower edge, so the finger is clearly off it.
    rt().input().touch(1, platform::input::Phase::Moved, x, b.yMax + 30);
    rt().advance(20);
    // The finger returns and is lifted over the button. Leaving it once must be enough to cancel
    // the press, even though the touch ends inside.
    rt().input().touch(1, platform::input::Phase::Moved, x, y);
    rt().input().touch(1, platform::input::Phase::Ended, x, y);
    rt().advance(100);
    EXPECT_TRUE(overlay<ScreenFoodCategory>())
        << "a press that left the button opened " << rt().scenes().overlayName();

    // A plain tap on the same button still has to work, which shows that the cancelled press left
    // nothing behind.
    tap(fruits);
    rt().advance(100);
    auto list = overlay<ScreenFoodList>();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->name(), "FRUITS");
    EXPECT_EQ(list->itemsOrder(), (std::vector<std::string>{"kFoodAppleGreen", "kFoodBanana", "kFoodPear",
                                                            "kFoodCherry", "kFoodWatermelon"}));
    // The category's constant is found on the entry itself, so a row or a purchase can tell where
    // its food belongs without asking the grid.
    EXPECT_EQ((*list->itemsInfo())["kFoodPear"].asTable()->get("category"), Value("kFoodCategoryFruit"));
    EXPECT_EQ(app->hud()->title(), "FRUITS");
}

TEST_F(ShopTest, AnUnreadableFoodDocumentOpensAnEmptyList) {
    auto shop = openFoodShop();
    ASSERT_TRUE(shop);
    // Set on the open grid before a category is chosen, as the document is read when
    // openCategory() runs.
    shop->setFoodFile("assets/Data/NoSuchFood.json");
    shop->openCategory(Screens::ScreenFoodCategory::categories()[0]);
    rt().advance(100);
    auto list = overlay<ScreenFoodList>();
    // A failed read still opens the list, with no rows; the only trace of the failure is the
    // warning in the log.
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->itemsOrder().empty());
    EXPECT_TRUE(list->rows().empty());
    EXPECT_TRUE(log.contains(
        "WARNING : ScreenFoodCategory : read - File assets/Data/NoSuchFood.json does not exist."));
}

TEST_F(ShopTest, RowsShowCapitalisedNamesAndOnlyTheStatLinesTheEntryHas) {
    // The samples fix what starts a word: a space or a hyphen does, while an apostrophe, a digit
    // or an underscore does not. The letters after the first are made small, so "BREAD" becomes
    // "Bread" and "y_z" becomes "Y_z".
    const std::pair<const char*, const char*> names[] = {{"big BREAD loaf", "Big Bread Loaf"},
                                                         {"o'neil's pie-crust", "O'neil's Pie-Crust"},
                                                         {"x2 y_z", "X2 Y_z"}};
    for (const auto& [given, shown] : names)
        EXPECT_EQ(Screens::ScreenFoodList::capitalizedWords(given), shown);

    auto info = Table::record(
        {{"kFoodBread", Table::record({{"id", "kFoodBread"}, {"name", "big BREAD loaf"}, {"love", 5}})},
         {"kFoodTea",
          Table::record({{"id", "kFoodTea"}, {"name", "tea"}, {"food", 15}, {"love", 3}, {"energy", 2}})},
         {"kFoodWater", Table::record({{"id", "kFoodWater"}, {"name", "water"}})}});
    auto list = showList(info, {"kFoodBread", "kFoodTea", "kFoodWater"});
    ASSERT_TRUE(list);
    auto bread = row(*list, "kFoodBread");
    ASSERT_TRUE(bread);
    EXPECT_EQ(bread->nameText()->text(), "Big Bread Loaf");
    // The entry has love but neither food nor energy, and a missing stat must give no line at all,
    // not one reading "+0".
    ASSERT_EQ(bread->statLines().size(), 1u);
    EXPECT_EQ(std::string(bread->statLines()[0]->name()), "stat:icon_mini_love");
    EXPECT_EQ(bread->statLines()[0]->y(), -0.5);
    EXPECT_EQ(text(bread->statLines()[0]->findByName("value")), "+5");
    auto tea = row(*list, "kFoodTea");
    ASSERT_EQ(tea->statLines().size(), 3u);
    EXPECT_EQ(std::string(tea->statLines()[2]->name()), "stat:icon_mini_energy");
    // Three lines close up so that the last, half a line high, ends inside the row.
    EXPECT_LT(tea->statLines()[2]->y() + 9, ShopItemRow::kHeight / 2);
    EXPECT_TRUE(row(*list, "kFoodWater")->statLines().empty());
    // Owned counts and prices.
    EXPECT_EQ(bread->amountText()->text(), "3");
    // The entry above holds neither price nor count. Both come from elsewhere, the price from the
    // product and the count from the wallet, even when the list was given its own entries.
    EXPECT_EQ(label(bread->buyButton()), "10");
}

TEST_F(ShopTest, LockedRowsShowTheirLevelAndTheUnlockButtonOnlyWhereThereIsAnUnlockProduct) {
    auto list = openCategory("kFoodCategoryFruit");
    ASSERT_TRUE(list);
    // The three fruits stand for the three states of a row: unlocked, locked with a product that
    // unlocks it early, and locked until the level is reached.
    auto apple = row(*list, "kFoodAppleGreen"), pear = row(*list, "kFoodPear"),
         cherry = row(*list, "kFoodCherry");
    ASSERT_TRUE(apple && pear && cherry);
    EXPECT_FALSE(apple->locked());
    EXPECT_EQ(apple->image()->alpha(), 1);
    EXPECT_TRUE(apple->buyButton()->isVisible());
    EXPECT_TRUE(apple->amountHolder()->isVisible());
    EXPECT_FALSE(apple->unlockLevelGroup()->isVisible());
    // No unlock button is made for a row that is unlocked from the start, so code that uses the
    // pointer has to test it first.
    EXPECT_FALSE(apple->unlockButton());

    EXPECT_TRUE(pear->locked());
    EXPECT_EQ(pear->image()->alpha(), ShopItemRow::kLockedAlpha);
    EXPECT_FALSE(pear->buyButton()->isVisible());
    EXPECT_FALSE(pear->amountHolder()->isVisible());
    EXPECT_TRUE(pear->unlockLevelGroup()->isVisible());
    ASSERT_TRUE(pear->unlockButton());
    EXPECT_TRUE(pear->unlockButton()->isVisible());
    // The label is the price of the unlock, not of the pear, which costs 25.
    EXPECT_EQ(label(pear->unlockButton()), "50");

    // Locked by level with no way to unlock early: no button, no count.
    EXPECT_TRUE(cherry->locked());
    EXPECT_TRUE(cherry->unlockLevelGroup()->isVisible());
    EXPECT_FALSE(cherry->unlockButton());
    EXPECT_FALSE(cherry->buyButton()->isVisible());
}

TEST_F(ShopTest, EachBuyOutcome) {
    struct Case {
        const char* what;
        double coins;
        int taps;
        // Both are totals after the taps, so unitsAfter still includes the unit owned at the
        // start.
        double unitsAfter, coinsAfter;
    };
    // The apple costs 15; one is owned at the start.
    const Case cases[] = {{"enough coins", 100, 1, 2, 85},
                          {"too few coins", 10, 1, 1, 10},
                          {"two quick taps, coins for one", 20, 2, 2, 5},
                          {"two quick taps, coins for two", 30, 2, 3, 0}};
    // In the third case the first tap takes 20 to 5 coins and the second is refused because 5 is
    // less than 15, leaving 2 units. In the fourth, 30 goes to 15 and then to exactly 0, so a
    // price equal to the balance must be accepted.
    for (const Case& c : cases) {
        // The wallet carries over from one case to the next, so both credits are set anew before
        // the list is built.
        setCredit("kCreditCoins", c.coins);
        setCredit("kFoodAppleGreen", 1);
        auto list = openCategory("kFoodCategoryFruit");
        ASSERT_TRUE(list) << c.what;
        purchases = 0;
        // The session's counter keeps growing over the cases, so it is compared as a difference,
        // while purchases is simply put back to 0.
        const long before = actionCount("kActionPurchaseFood");
        auto apple = row(*list, "kFoodAppleGreen");
        for (int i = 0; i < c.taps; ++i) tap(apple->buyButton());
        EXPECT_EQ(credit("kFoodAppleGreen"), c.unitsAfter) << c.what;
        EXPECT_EQ(credit("kCreditCoins"), c.coinsAfter) << c.what;
        EXPECT_GE(credit("kCreditCoins"), 0) << c.what;
        // One unit was there before the taps; the rest were bought, and each must have brought one
        // notification and one action.
        const int bought = static_cast<int>(c.unitsAfter - 1);
        EXPECT_EQ(purchases, bought) << c.what;
        EXPECT_EQ(actionCount("kActionPurchaseFood") - before, bought) << c.what;
        EXPECT_EQ(apple->amountText()->text(), platform::format("%d", {Value(c.unitsAfter)})) << c.what;
        // A purchase writes the wallet: the stored document holds the price and the units together.
        if (bought > 0) {
            auto stored = storedWallet();
            ASSERT_TRUE(stored) << c.what;
            // The fallback of -1 matters in the last case, where 0 coins are expected: with 0 as
            // the fallback, a missing entry would pass as an empty purse.
            EXPECT_EQ((*stored)["kCreditCoins"].numberOr(-1), c.coinsAfter) << c.what;
            EXPECT_EQ((*stored)["kFoodAppleGreen"].numberOr(-1), c.unitsAfter) << c.what;
        }
        // A refusal for lack of coins has to stay silent: the list turns the tap down before the
        // shop would raise its alert.
        EXPECT_TRUE(alerts.empty()) << c.what;
        // Closed on every pass, so the next case builds new rows from the wallet it has just set.
        list->close();
        rt().advance(600);
    }
}

TEST_F(ShopTest, APurchasePopsTheCountAndTheKitchenOffersTheFood) {
    setCredit("kCreditCoins", 100);
    auto list = openCategory("kFoodCategoryFruit");
    ASSERT_TRUE(list);
    auto banana = row(*list, "kFoodBanana");
    tap(banana->buyButton());
    rt().advance(60);
    // Caught in the middle of the pop, 60 ms after the tap. By 360 ms the scale must be back at
    // exactly 1, or the holder would stay swollen.
    EXPECT_GT(banana->amountHolder()->xScale(), 1.05);
    rt().advance(300);
    EXPECT_EQ(banana->amountHolder()->xScale(), 1);
    list->close();
    rt().advance(600);
    // The kitchen is asked only after the shop has closed, when its list of owned foods must
    // include the new one.
    auto kitchen = room<Screens::ScreenRoom3::ScreenRoom3>();
    const auto& owned = kitchen->foodList();
    EXPECT_NE(std::find(owned.begin(), owned.end(), "kFoodBanana"), owned.end());
}

TEST_F(ShopTest, AnEarlyUnlockTurnsTheRowUnlockedWithTheUnlockActionAndNoPop) {
    setCredit("kCreditCoins", 100);
    auto list = openCategory("kFoodCategoryFruit");
    ASSERT_TRUE(list);
    auto pear = row(*list, "kFoodPear");
    tap(pear->unlockButton());
    rt().advance(50);
    EXPECT_EQ(credit("kFoodPearUnlock"), 1);
    // The unlock costs 50 of the 100 coins. It gives the right to buy pears but no pear, so it has
    // a credit of its own.
    EXPECT_EQ(credit("kCreditCoins"), 50);
    EXPECT_FALSE(pear->locked());
    EXPECT_EQ(pear->image()->alpha(), 1);
    EXPECT_TRUE(pear->buyButton()->isVisible());
    EXPECT_TRUE(pear->amountHolder()->isVisible());
    // After an unlock the button is hidden but still exists, unlike on a row that never had one,
    // where the pointer is null.
    EXPECT_FALSE(pear->unlockButton()->isVisible());
    EXPECT_FALSE(pear->unlockLevelGroup()->isVisible());
    // Read 50 ms after the tap, about when a purchase would show the count enlarged, so a pop
    // started by mistake would be seen.
    EXPECT_EQ(pear->amountHolder()->xScale(), 1);
    EXPECT_EQ(actionCount("kActionUnlockFood"), 1);
    // An unlock has its own action and must not count as a food purchase as well.
    EXPECT_EQ(actionCount("kActionPurchaseFood"), 0);
    // Bought once: asking again is refused without an alert.
    list->buy("kFoodPearUnlock");
    EXPECT_EQ(credit("kCreditCoins"), 50);
    EXPECT_TRUE(alerts.empty());
}

TEST_F(ShopTest, ARowBuiltAfterAPurchaseShowsItAndTheListenerChangesOnlyBuiltRows) {
    setCredit("kCreditCoins", 500);
    // The entries come from the food document the shop itself reads, so levels and unlock products
    // are the real ones.
    TableRef foods = Screens::readResource("ShopTest", Screens::ScreenFoodCategory::kFoodFile);
    TableRef all = (*foods)["info"].asTable();
    // Nine rows are more than the list builds at first. The pear stands last so that its row does
    // not exist yet when its unlock is bought.
    const std::vector<std::string> order = {"kFoodBread",  "kFoodBurguer", "kFoodWater",
                                            "kFoodTea",    "kFoodCarrot",  "kFoodRadish",
                                            "kFoodBanana", "kFoodCookie",  "kFoodPear"};
    auto info = Table::make();
    for (const auto& id : order) info->set(id, all->get(id));
    auto list = showList(info, order);
    ASSERT_TRUE(list);
    ASSERT_FALSE(row(*list, "kFoodPear")) << "the last row is built only when it comes near the screen";
    // Bought through the list itself, because there is no row and so no button to tap.
    list->buy("kFoodPearUnlock");
    EXPECT_EQ(credit("kFoodPearUnlock"), 1);
    // The wallet has the unlock but the action is not counted, whereas the same unlock with its
    // row built counts 1. The action therefore depends on a built row.
    EXPECT_EQ(actionCount("kActionUnlockFood"), 0);
    // Drag the list up until its last row is built.
    for (int i = 0; i < 6 && !row(*list, "kFoodPear"); ++i) {
        // Each drag runs from y 420 up to 120, that is 300 units in steps of 30. The loop stops as
        // soon as the pear's row exists and gives up after six drags, so a list that never builds
        // it fails at the assertion below instead of hanging.
        rt().input().touch(1, platform::input::Phase::Began, 160, 420);
        for (int y = 420; y >= 120; y -= 30) {
            rt().input().touch(1, platform::input::Phase::Moved, 160, y);
            // One frame for each move lets the list follow the finger and build rows on the way.
            rt().stepFrame();
        }
        rt().input().touch(1, platform::input::Phase::Ended, 160, 120);
        rt().advance(400);
    }
    auto pear = row(*list, "kFoodPear");
    ASSERT_TRUE(pear);
    // The listener had no row to change when the unlock was bought, so the row must have read the
    // wallet when it was built.
    EXPECT_FALSE(pear->locked());
    EXPECT_TRUE(pear->buyButton()->isVisible());
}

TEST_F(ShopTest, TheBackButtonReturnsToTheCategoriesAndTheBackKeyClosesTheShop) {
    auto list = openCategory("kFoodCategorySweet");
    ASSERT_TRUE(list && list->backButton());
    // The button goes up one step to the grid, while the key further down leaves the whole shop
    // from the same kind of list.
    tap(list->backButton());
    rt().advance(100);
    ASSERT_TRUE(overlay<ScreenFoodCategory>());
    overlay<ScreenFoodCategory>()->openCategory(Screens::ScreenFoodCategory::categories()[5]);
    rt().advance(100);
    ASSERT_TRUE(overlay<ScreenFoodList>());
    // Pressed on the list and not on the grid, so an empty overlay name afterwards shows that the
    // key did not stop at the categories.
    backKey();
    rt().advance(600);
    EXPECT_EQ(rt().scenes().overlayName(), "");
    // The header asked for the interstitial after the list closed.
    TableRef session = (*app->data())["session"].asTable();
    EXPECT_GE((*session)["sessionBannerCalled"].numberOr(0), 1);
}

TEST_F(ShopTest, ThePotionListKeepsTheDocumentsOrderAndItsOwnActions) {
    setCredit("kCreditCoins", 1000);
    auto list = openPotions();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->name(), "POTIONS");
    // There is no grid of categories above the potions, so there is nothing to go back to and the
    // button is not made.
    EXPECT_FALSE(list->backButton());
    EXPECT_EQ(list->itemsOrder(),
              (std::vector<std::string>{"kPotionHungry", "kPotionAffection", "kPotionEnergy", "kPotionRemedy",
                                        "kPotionLvlup", "kPotionGrowup", "kPotionShrink", "kPotionPanacea"}));
    auto hungry = row(*list, "kPotionHungry"), remedy = row(*list, "kPotionRemedy");
    ASSERT_TRUE(hungry && remedy);
    // Without a description the stat lines show; with one, only the description.
    EXPECT_FALSE(hungry->description());
    EXPECT_EQ(hungry->statLines().size(), 1u);
    EXPECT_TRUE(remedy->description());
    EXPECT_TRUE(remedy->statLines().empty());
    // The picture stands further in than a food's.
    EXPECT_EQ(hungry->image()->x() - hungry->image()->width() / 2, -150 + 12);

    tap(hungry->buyButton());
    // One tap buys one unit on top of the one already owned.
    EXPECT_EQ(credit("kPotionHungry"), 2);
    EXPECT_EQ(actionCount("kActionPurchaseItem"), 1);

    // It is the fifth id in the order above, which is the item the call to focusOnItem(5) brings
    // into view.
    auto lvlup = row(*list, "kPotionLvlup");
    ASSERT_TRUE(lvlup && lvlup->locked() && lvlup->unlockButton());
    // Scrolled into view: the list takes no touch below the screen.
    std::dynamic_pointer_cast<vxlibrary::ScrollList>(list->tableView())->focusOnItem(5);
    tap(lvlup->unlockButton());
    EXPECT_FALSE(lvlup->locked());
    // The 1 is left from the hunger potion bought before; the unlock must add nothing to it, nor
    // to the food's unlock action below.
    EXPECT_EQ(actionCount("kActionPurchaseItem"), 1) << "an unlock performs no action";
    EXPECT_EQ(actionCount("kActionUnlockFood"), 0);

    backKey();
    rt().advance(600);
    EXPECT_EQ(rt().scenes().overlayName(), "");
}

TEST_F(ShopTest, APotionOrderIdWithoutAnEntryIsSkippedAndMissingProductsLoseTheirButtons) {
    enter(4);
    // The first id of the order given below has no entry here, and the last entry names an unlock
    // product that does not exist.
    auto info = Table::record(
        {{"kPotionHungry", Table::record({{"id", "kPotionHungry"}, {"name", "hunger"}, {"food", 50}})},
         {"kPotionOdd", Table::record({{"id", "kPotionOdd"},
                                       {"name", "odd"},
                                       {"unlockLevel", 30},
                                       {"unlockProduct", "kPotionOddUnlock"}})}});
    rt().scenes().showOverlay(
        Navigation::sceneFile("potionListScreen"),
        Table::record(
            {{"effect", ""},
             {"params",
              Table::record({{"itemsInfo", info},
                             {"itemsOrder", Table::list({"kPotionGone", "kPotionHungry", "kPotionOdd"})},
                             {"name", "Potions"}})}}));
    rt().advance(100);
    auto list = overlay<ScreenPotionList>();
    ASSERT_TRUE(list);
    // Only the id without an entry drops out; the others keep their order and the list still
    // opens.
    EXPECT_EQ(list->itemsOrder(), (std::vector<std::string>{"kPotionHungry", "kPotionOdd"}));
    EXPECT_TRUE(log.contains("WARNING : ScreenPotionList : createScene - no entry for kPotionGone, skipped"));
    auto odd = row(*list, "kPotionOdd");
    ASSERT_TRUE(odd);
    // Without a product there is no price to show, so neither button is made and both pointers are
    // null.
    EXPECT_FALSE(odd->buyButton());
    EXPECT_FALSE(odd->unlockButton());
    // The lock comes from the level of 30 alone and does not need a product, so the row stays
    // listed and locked.
    EXPECT_TRUE(odd->locked());
    EXPECT_TRUE(
        log.contains("WARNING : ScreenPotionList : newTableViewItem - entry kPotionOdd has no product"));
    // Checked apart from the warning about the missing product: the row reports both problems, and
    // one must not hide the other.
    EXPECT_TRUE(log.contains("kPotionOddUnlock, which does not exist"));
}

}  // namespace
