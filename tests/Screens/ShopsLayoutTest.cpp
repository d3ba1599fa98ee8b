// The wardrobe, the decoration catalogue, the food lists, the potion list and the minigame list over
// the whole game at scale 1 and 2, looked over as a player would: no text past its frame or the screen, no
// control off the screen, no two buttons over each other. Each list is seen at rest at several scroll places
// and in the middle of a drag, and the catalogue's item list with its buy and unlock buttons up.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Application/Application.hpp"
#include "Application/Navigation.hpp"
#include "Care/CharacterManager.hpp"
#include "Hud/Hud.hpp"
#include "Screens/Catalogue/CatalogueCategoryLevel.hpp"
#include "Screens/Catalogue/CatalogueGroupLevel.hpp"
#include "Screens/Catalogue/CatalogueItemList.hpp"
#include "Screens/RoomFrame.hpp"
#include "Screens/ScreenFoodCategory/ScreenFoodCategory.hpp"
#include "Screens/ScreenFoodList/ScreenFoodList.hpp"
#include "Screens/ScreenPotionList/ScreenPotionList.hpp"
#include "Screens/ScreenRoom1/ScreenMinigames.hpp"
#include "Screens/ScreenRoom3/ScreenRoom3.hpp"
#include "Screens/ScreenRoom4/ScreenRoom4.hpp"
#include "Screens/Screens.hpp"
#include "Startup.hpp"
#include "e2e/support/InProcessScript.hpp"
#include "platform/Runtime.hpp"
#include "platform/input/Input.hpp"
#include "platform/scenes/SceneManager.hpp"
#include "platform/support/TestRuntime.hpp"
#include "support/FakeServices.hpp"
#include "support/FirstRun.hpp"
#include "support/LayoutCheck.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXCredits.hpp"
#include "vxlibrary/VXScrollList.hpp"

namespace {

using platform::Table;
using platform::Value;
using platform::input::Phase;
using namespace Screens::Catalogue;

// Starts the whole game on a headless surface, goes to a room, opens its lists and runs a layout
// check over the stage at each stop. The suite parameter is the surface scale, so every test runs
// once at 1 and once at 2. Navigation helpers wait for scene changes to finish before the overlay
// is looked up by type, and a wrong or absent overlay comes back as null for the test to assert
// on. Services, first-run marks and the surface are put in place before startup.
class ShopsLayout : public test::RuntimeFixture, public testing::WithParamInterface<int> {
  protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        rt().services().setAnalytics(std::make_unique<test::FakeAnalytics>());
        test::seedFirstRunSeen(dataDir());
        test::attachHeadlessSurface(rt(), GetParam());
        zuu::startup(rt());
        rt().advance(3500);
        vxlibrary::VXCredits::current()->setCredits("kCreditCoins", 1000);
    }
    std::shared_ptr<Application::Application> app() {
        return vxlibrary::global("Application").asObjectOf<Application::Application>();
    }
    // Waits up to 60 steps of 50 ms, 3 seconds in all, for transitions and queued requests to end,
    // then 600 ms more. Running out of steps is not reported here; it shows when the expected
    // overlay is not found.
    void settle() {
        for (int i = 0; i < 60 && (rt().scenes().isTransitioning() || rt().scenes().pendingRequests() > 0);
             ++i)
            rt().advance(50);
        rt().advance(600);
    }
    void enterRoom(int number) {
        app()->navigation()->goToScene(
            Table::record({{"phase", "goToScene"},
                           {"screenFile", Screens::roomSceneFile(number)},
                           {"options", Table::record({{"effect", ""}, {"time", 0}})}}));
        settle();
    }
    template <typename T>
    std::shared_ptr<T> shown() {
        return std::dynamic_pointer_cast<T>(rt().scenes().overlay());
    }
    template <typename T>
    std::shared_ptr<T> open(const char* file, const platform::TableRef& params = Table::make()) {
        rt().scenes().showOverlay(file, Table::record({{"effect", ""}, {"params", params}}));
        settle();
        return shown<T>();
    }
    void closeOverlay() {
        rt().scenes().hideOverlay("", 0);
        settle();
    }
    // Does not stop the test, so one run reports the problems of every place visited.
    void expectSound(const std::string& where) {
        const auto problems = test::layout::check(rt().stage());
        EXPECT_TRUE(problems.empty()) << where << " at scale " << GetParam() << ":\n"
                                      << test::layout::describe(problems);
    }
    // Every scroll place of a list, each checked, then a drag held half-way across it.
    void expectSoundWhileScrolling(const platform::display::DisplayObjectRef& table, int items,
                                   const std::string& where, bool horizontal) {
        // The ASSERT after this cast leaves only this helper; the calling test carries on.
        auto list = std::dynamic_pointer_cast<vxlibrary::ScrollList>(table);
        ASSERT_TRUE(list) << where;
        // Items are numbered from 1, and the count comes from the caller.
        for (int i = 1; i <= items; ++i) {
            list->focusOnItem(i);
            rt().advance(50);
            expectSound(where + ", item " + std::to_string(i) + " in front");
        }
        // Back to the first item, so that the drag, which goes left or up, pulls later items into
        // view.
        list->focusOnItem(1);
        rt().advance(50);
        const auto b = list->contentBounds();
        const double x = (b.xMin + b.xMax) / 2, y = (b.yMin + b.yMax) / 2;
        rt().input().touch(1, Phase::Began, x, y);
        rt().advance(20);
        // The finger stays down during the check. A horizontal list whose middle is at x = 160 is
        // dragged to 90, with y unchanged.
        rt().input().touch(1, Phase::Moved, horizontal ? x - 70 : x, horizontal ? y : y - 70);
        rt().advance(20);
        expectSound(where + ", in a drag");
        // Released where it was held, so lifting adds no movement; the 1500 ms that follow let the
        // list come to rest before the caller goes on.
        rt().input().touch(1, Phase::Ended, horizontal ? x - 70 : x, horizontal ? y : y - 70);
        rt().advance(1500);
    }
    // Works only while the current scene is a room, as the cast is not checked; call enterRoom
    // first.
    platform::TableRef background() {
        auto room = std::dynamic_pointer_cast<Screens::RoomFrame>(rt().scenes().currentScene());
        return Table::record({{"background", Value(room->background())}});
    }
};

TEST_P(ShopsLayout, TheWardrobeAndTheDecorationCatalogueLayOutCleanly) {
    enterRoom(2);
    auto wardrobe = open<CatalogueCategoryLevel>(kSkinCategoryFile);
    ASSERT_TRUE(wardrobe);
    expectSoundWhileScrolling(wardrobe->tableView(), 10, "the wardrobe", true);
    wardrobe->openCategory("kSkinCategoryHat");
    settle();
    auto groups = shown<CatalogueGroupLevel>();
    ASSERT_TRUE(groups);
    expectSound("the hats' groups");

    // An unowned hat on trial shows the buy button; a locked one the unlock and the disabled buy.
    app()->characterManager()->data()->set("highestLevel", 1);
    wardrobe = open<CatalogueCategoryLevel>(kSkinCategoryFile);
    wardrobe->openCategory("kSkinCategoryHat");
    settle();
    groups = shown<CatalogueGroupLevel>();
    ASSERT_TRUE(groups);
    bool sawBuy = false, sawUnlock = false;
    // Walks the groups from index 1 and stops once both kinds of button have been seen. A group
    // that has been opened is still walked to its end, so all of its trials are checked.
    for (std::size_t g = 1; g < groups->items().size() && !(sawBuy && sawUnlock); ++g) {
        groups->cellReleased(groups->items()[g]);
        settle();
        auto list = shown<CatalogueItemList>();
        ASSERT_TRUE(list);
        for (std::size_t i = 1; i < list->items().size(); ++i) {
            list->cellTapped(list->items()[i]);
            rt().advance(50);
            // An item that brings up no buy button is not a case for this check.
            if (!list->purchaseButton()) continue;
            sawBuy = true;
            // Accumulates, so a later hat without an unlock button does not erase an earlier
            // sighting. It is read only when the buy button is up, which is the pairing wanted.
            sawUnlock |= static_cast<bool>(list->unlockButton());
            expectSound(std::string("a hat on trial, ") + list->items()[i]->id());
        }
        list->back();
        settle();
        // Going back shows a group level again; it is fetched anew so that the next cell comes
        // from the overlay now on screen.
        groups = shown<CatalogueGroupLevel>();
        ASSERT_TRUE(groups);
    }
    // Without these two checks the loop could end having met neither button and still pass.
    EXPECT_TRUE(sawBuy);
    EXPECT_TRUE(sawUnlock);
    closeOverlay();

    auto decoration = open<CatalogueCategoryLevel>(kBackgroundSkinCategoryFile, background());
    ASSERT_TRUE(decoration);
    expectSoundWhileScrolling(decoration->tableView(), 3, "the decoration catalogue", true);
    closeOverlay();
}

TEST_P(ShopsLayout, TheFoodListsAndThePotionListLayOutCleanly) {
    enterRoom(3);
    // Each round starts again from the room's buy button, because closing the food list leaves no
    // category screen to return to.
    for (const auto& category : Screens::ScreenFoodCategory::categories()) {
        std::dynamic_pointer_cast<Screens::ScreenRoom3::ScreenRoom3>(rt().scenes().currentScene())
            ->buyReleased();
        settle();
        auto shop = shown<Screens::ScreenFoodCategory::ScreenFoodCategory>();
        ASSERT_TRUE(shop);
        expectSound("the food categories");
        shop->openCategory(category);
        settle();
        auto list = shown<Screens::ScreenFoodList::ScreenFoodList>();
        ASSERT_TRUE(list) << category.name;
        expectSoundWhileScrolling(list->tableView(), static_cast<int>(list->itemsOrder().size()),
                                  category.name, false);
        closeOverlay();
    }
    enterRoom(4);
    // Here the buy button leads straight to the list, with no category screen between.
    std::dynamic_pointer_cast<Screens::ScreenRoom4::ScreenRoom4>(rt().scenes().currentScene())->buyReleased();
    settle();
    auto potions = shown<Screens::ScreenPotionList::ScreenPotionList>();
    ASSERT_TRUE(potions);
    expectSoundWhileScrolling(potions->tableView(), static_cast<int>(potions->itemsOrder().size()),
                              "the potions", false);
}

// What an image draws, in content units: its stored picture, not the canvas it reports.
platform::display::Bounds drawn(const platform::display::DisplayObject& object) {
    return object.drawnBounds(object.contentMatrix());
}

// Strict comparisons, so boxes that merely touch do not overlap: 0 to 10 and 10 to 20 share no
// area. An empty box overlaps nothing.
bool overlaps(const platform::display::Bounds& a, const platform::display::Bounds& b) {
    return !a.empty && !b.empty && a.xMin < b.xMax && b.xMin < a.xMax && a.yMin < b.yMax && b.yMin < a.yMax;
}

TEST_P(ShopsLayout, TheMinigameListHasNoBandBetweenItsRowsAndItsBadgesClearTheRibbon) {
    enterRoom(1);
    auto list = open<Screens::ScreenRoom1::ScreenMinigames>(
        Application::sceneFile("minigamesScreen").c_str(),
        Table::record({{"overlayEndedCallbacksReference", Table::make()}}));
    ASSERT_TRUE(list);
    const auto ribbon = app()->hud()->header()->contentBounds();
    ASSERT_FALSE(ribbon.empty);
    // At rest: the first row stands clear of the ribbon and the rows as far apart as the columns (no
    // band between them); each NEW badge sits on its button's upper right corner, off the ribbon and
    // the close button.
    const auto& buttons = list->buttons();
    // Four buttons make two rows of two, the fewest that have both a column gap and a row gap to
    // compare.
    ASSERT_GE(buttons.size(), 4u);
    EXPECT_GT(buttons[0]->contentBounds().yMin, ribbon.yMax);
    const double columnGap = buttons[1]->contentBounds().xMin - buttons[0]->contentBounds().xMax;
    EXPECT_GT(columnGap, 0);
    EXPECT_LT(columnGap, 40);
    // Buttons i and i + 2 are in the same column, one row apart, so with four buttons only 0 and 2
    // are compared. Writing i + 2 on the left avoids subtracting from an unsigned size.
    for (std::size_t i = 0; i + 2 < buttons.size(); i += 2) {
        const double gap = buttons[i + 2]->contentBounds().yMin - buttons[i]->contentBounds().yMax;
        EXPECT_NEAR(gap, columnGap, 1) << "row " << i / 2 + 1;
    }
    std::vector<platform::display::DisplayObjectRef> badges;
    // A std::function, because the lambda has to call itself. It visits a parent before its
    // children and the children in order, so the badges come out in tree order, which the pairing
    // with buttons below relies on.
    std::function<void(const platform::display::DisplayObjectRef&)> find =
        [&](const platform::display::DisplayObjectRef& o) {
            if (o->name() == "newMarker") badges.push_back(o);
            if (auto g = std::dynamic_pointer_cast<platform::display::Group>(o))
                for (const auto& c : g->children()) find(c);
        };
    find(list->view());
    ASSERT_EQ(badges.size(), 2u);
    const auto close = list->closeButton()->contentBounds();
    for (std::size_t i = 0; i < badges.size(); ++i) {
        SCOPED_TRACE("badge " + std::to_string(i + 1));
        // The badge is measured by its visible picture and the button by its content box.
        const auto badge = drawn(*badges[i]), face = buttons[i]->contentBounds();
        EXPECT_GT(badge.yMin, ribbon.yMax + 2);
        EXPECT_FALSE(overlaps(badge, close));
        EXPECT_TRUE(overlaps(badge, face));
        EXPECT_GT(badge.xMax, face.xMax);
        EXPECT_LT(badge.yMin, face.yMin);
        // The badge must start in the right half: on a button from x = 100 to 180, beyond 140.
        EXPECT_GT(badge.xMin, face.xMin + face.width() / 2) << "clear of the label's middle";
    }
    expectSound("the minigame list");
    expectSoundWhileScrolling(list->tableView(), static_cast<int>(list->tableViewItems().size()),
                              "the minigame list", false);
}

// The value reaches SetUp through GetParam, and each scale gets a newly started game.
INSTANTIATE_TEST_SUITE_P(Scales, ShopsLayout, testing::Values(1, 2));

}  // namespace
