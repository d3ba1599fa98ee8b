// The main menu: its entries and their layout, what each entry opens, the tutorial's way back to
// it, the back key, and the +1 button around the more-games page.

#include "Navigation/SceneFiles.hpp"
#include "Screens/ScreenMenu/ScreenMenu.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Application/support/CareFixture.hpp"
#include "Screens/ScreenSettings/ScreenSettings.hpp"
#include "Screens/ScreenTutorial/ScreenTutorial.hpp"
#include "platform/display/Text.hpp"
#include "platform/input/Input.hpp"
#include "platform/scenes/SceneManager.hpp"
#include "platform/widget/Button.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXDB.hpp"
#include "vxlibrary/VXNatives/VXGooglePlus.hpp"
#include "vxlibrary/VXNotification.hpp"
#include "vxlibrary/support/RecordingPlugins.hpp"

namespace {

using platform::Table;
using platform::Value;
using Screens::ScreenMenu::ScreenMenu;

// Each test boots the application anew with a recorder standing in for the +1 plug-in, then works
// the menu as an overlay. The recorder keeps every request as text, such as
// "removePlusOneButton()", so the tests can compare both the last call and the whole list in
// order.
class ScreenMenuTest : public test::CareFixture {
  protected:
    void SetUp() override {
        CareFixture::SetUp();
        // Copied before boot(), so the product database is in place when the application starts.
        ASSERT_TRUE(vxlibrary::VXDB::copyDefaultDB(platform::Folder::Resource, "assets/productsDB.db"));
        boot();
        // The +1 module over a plug-in that records what it is asked.
        googlePlus = std::make_unique<test::RecordingPlugin>(vxlibrary::VXGooglePlus::kPlugin);
        googlePlus->offer({"init", "createPlusOneButton", "removePlusOneButton"});
        test::installPlugins({googlePlus.get()});
        vxlibrary::publish("VXGooglePlus", vxlibrary::VXGooglePlus::load());
        EXPECT_EQ(plusOne(), (std::vector<std::string>{"init()"}));  // no bundle is set
        // Drops the init() call, so a test's list starts with what the menu itself asks for.
        googlePlus->clear();
    }
    std::shared_ptr<ScreenMenu> open() {
        rt().scenes().showOverlay(Navigation::sceneFile("menuScreen"),
                                  Table::record({{"effect", ""}, {"params", Table::make()}}));
        rt().advance(50);
        return menu();
    }
    // Null when no overlay shows and also when it is another screen, so one truth check covers
    // both cases.
    std::shared_ptr<ScreenMenu> menu() {
        return std::dynamic_pointer_cast<ScreenMenu>(rt().scenes().overlay());
    }
    std::string overlayName() { return rt().scenes().overlayName(); }
    const std::vector<std::string>& plusOne() const { return googlePlus->calls(); }
    // The fixture owns the recorder; installPlugins gets only a bare pointer, so the recorder has
    // to outlive the calls made through it.
    std::unique_ptr<test::RecordingPlugin> googlePlus;
};

TEST_F(ScreenMenuTest, FourEntriesInTwoColumnsAndTwoRowsWithTheirNamesInCapitals) {
    auto screen = open();
    ASSERT_TRUE(screen);
    EXPECT_EQ(std::string(screen->view()->name()), "Menu");
    ASSERT_EQ(screen->buttons().size(), 4u);
    const char* ids[] = {"Tutorial", "Facebook", "Settings", "MoreGames"};
    const char* labels[] = {"TUTORIAL", "SHARE", "OPTIONS", "MORE GAMES"};
    // The last entry, i = 3, falls in column 1 and row 1: x = -64 + 132 = 68 and y = -110 + 116 =
    // 6.
    for (std::size_t i = 0; i < 4; ++i) {
        auto button = std::dynamic_pointer_cast<platform::widget::Button>(screen->buttons()[i]);
        ASSERT_TRUE(button);
        EXPECT_EQ(button->id(), Value(ids[i]));
        EXPECT_EQ(button->label()->text(), labels[i]);
        // Column i mod 2 and row i div 2 of the page: 132 and 116 units apart.
        EXPECT_EQ(button->x(), -64 + 132 * static_cast<double>(i % 2)) << i;
        EXPECT_EQ(button->y(), -110 + 116 * static_cast<double>(i / 2)) << i;
    }
}

// The two ways out of the options differ: the back key leaves no overlay at all, while their own
// back button leads to the menu again.
TEST_F(ScreenMenuTest, TheOptionsReplaceTheMenuAndTheirBackButtonBuildsANewOne) {
    auto first = open();
    EXPECT_EQ(plusOne(), (std::vector<std::string>{"createPlusOneButton(8, 60, 2, 1)"}));
    first->pressEntry("Settings");
    rt().advance(50);
    EXPECT_EQ(overlayName(), Navigation::sceneFile("settingsScreen"));
    EXPECT_EQ(plusOne().back(), "removePlusOneButton()") << "the +1 button goes with the menu";
    rt().input().key("back", "up");  // the options' back key closes them entirely
    rt().advance(500);
    EXPECT_EQ(overlayName(), "");

    open()->pressEntry("Settings");
    rt().advance(50);
    // Forgets the calls of both earlier menus, so the list at the end holds just the one creation
    // made by the menu that comes back.
    googlePlus->clear();
    auto options =
        std::dynamic_pointer_cast<Screens::ScreenSettings::ScreenSettings>(rt().scenes().overlay());
    ASSERT_TRUE(options);
    options->pressBack();
    rt().advance(50);
    EXPECT_TRUE(menu());
    // `first` still holds the old menu, so its address cannot be reused and a different pointer
    // proves a different object.
    EXPECT_NE(menu(), first);
    EXPECT_EQ(plusOne(), (std::vector<std::string>{"createPlusOneButton(8, 60, 2, 1)"}));
}

TEST_F(ScreenMenuTest, TheTutorialComesBackToTheMenuAtItsEndButNotAfterTheBackKey) {
    open()->pressEntry("Tutorial");
    rt().advance(50);
    auto tutorial =
        std::dynamic_pointer_cast<Screens::ScreenTutorial::ScreenTutorial>(rt().scenes().overlay());
    ASSERT_TRUE(tutorial);
    // One press per page: the press on the last page is the one that leaves. The local pointer
    // keeps the tutorial alive while the menu takes its place.
    for (std::int64_t i = 0; i < tutorial->pageCount(); ++i) tutorial->pressNext();
    rt().advance(50);
    EXPECT_TRUE(menu()) << "the last NEXT brings the menu back";

    menu()->pressEntry("Tutorial");
    rt().advance(50);
    rt().input().key("back", "up");
    rt().advance(700);
    // An empty name shows that neither the tutorial nor the menu is left, unlike after the last
    // NEXT.
    EXPECT_EQ(overlayName(), "");
}

TEST_F(ScreenMenuTest, TheBackKeyClosesTheMenuAndTheMoreGamesPageTakesThePlusOneButtonAway) {
    open();
    auto centre = vxlibrary::VXNotification::shared();
    (void)centre->notify(Screens::ScreenMenu::kMoreGamesOpenedNotification);
    EXPECT_EQ(plusOne().back(), "removePlusOneButton()");
    (void)centre->notify(Screens::ScreenMenu::kMoreGamesClosedNotification);
    EXPECT_EQ(plusOne().back(), "createPlusOneButton(8, 60, 2, 1)");

    // The key reports that it was handled. The menu is still the overlay 200 ms later and gone
    // after 500 ms.
    EXPECT_TRUE(rt().input().key("back", "up"));
    rt().advance(200);
    EXPECT_TRUE(menu()) << "sliding down for 400 ms";
    rt().advance(300);
    EXPECT_EQ(overlayName(), "");
    // Without this the calls recorded while the menu was open would still be listed, and the empty
    // list below would prove nothing.
    googlePlus->clear();
    (void)centre->notify(Screens::ScreenMenu::kMoreGamesClosedNotification);
    EXPECT_TRUE(plusOne().empty()) << "a closed menu no longer listens";
}

}  // namespace
