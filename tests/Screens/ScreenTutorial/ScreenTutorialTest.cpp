// The tutorial's pages and NEXT, its continuation and its back key, alone and as the first overlay
// of the controller's first-run chain (before a small identity card of the test's own).

#include "Navigation/SceneFiles.hpp"
#include "Screens/ScreenTutorial/ScreenTutorial.hpp"

#include <gtest/gtest.h>

#include "Application/support/CareFixture.hpp"
#include "Utils/Utils.hpp"
#include "platform/ModuleRegistry.hpp"
#include "platform/input/Input.hpp"
#include "platform/scenes/SceneManager.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXDB.hpp"
#include "vxlibrary/VXSettingsFile.hpp"

namespace {

using platform::Table;
using platform::TableRef;
using platform::Value;
using Screens::ScreenTutorial::ScreenTutorial;

TableRef g_cardParams;
int g_cards = 0;

// The identity card as the chain uses it: it runs its callback on close and closes itself unless
// the callback answered true.
class TestCard : public platform::scenes::Scene {
  public:
    void createScene(const TableRef& event) override {
        ++g_cards;
        g_cardParams = (*event)["params"].tableOr();
    }
};

class ScreenTutorialTest : public test::CareFixture {
  protected:
    void SetUp() override {
        CareFixture::SetUp();
        // A failed copy is fatal here, so the test body is skipped instead of booting without the
        // product database.
        ASSERT_TRUE(vxlibrary::VXDB::copyDefaultDB(platform::Folder::Resource, "assets/productsDB.db"));
        g_cards = 0;
        g_cardParams = nullptr;
    }
    void registerCard() {
        // The factory makes a new card for each showing; the tests that expect a card register it
        // before boot().
        platform::scenes::registerScene(rt().modules(), Navigation::sceneFile("identificationScreen"),
                                        [] { return std::make_shared<TestCard>(); });
    }
    void TearDown() override {
        // The global outlives the fixture, and its table holds the chain's callback with whatever
        // that captured, so it is let go before the base tears down.
        g_cardParams = nullptr;
        CareFixture::TearDown();
    }
    // Null both when no overlay is up and when another scene has taken its place, so a false
    // result also covers the card replacing the tutorial.
    std::shared_ptr<ScreenTutorial> tutorial() {
        return std::dynamic_pointer_cast<ScreenTutorial>(rt().scenes().overlay());
    }
    std::shared_ptr<ScreenTutorial> open(const TableRef& params) {
        rt().scenes().showOverlay(Navigation::sceneFile("tutorialScreen"),
                                  Table::record({{"effect", ""}, {"params", params}}));
        rt().advance(50);
        return tutorial();
    }
    // Needs a card that has been shown, since its recorded parameters are dereferenced. An empty
    // or falsy answer slides the card out over 400 ms, and the 500 ms wait outlasts that.
    void closeCard() {
        auto results = (*(*g_cardParams)["callback"].asFunction())({});
        if (results.empty() || !results[0].truthy()) rt().scenes().hideOverlay("slideDown", 400);
        rt().advance(500);
    }
    Value setting(const char* key) { return vxlibrary::VXSettingsFile::current()->read(key); }
    // Turns true with the first tick, so it lags the moment the clock is started.
    bool clockRunning() { return app->chronometer()->tickCount() > 0; }
};

TEST_F(ScreenTutorialTest, NPressesOfNextReachTheEndWhichRunsTheContinuationOnce) {
    boot();
    int calls = 0;
    auto screen = open(
        Table::record({{"callback", platform::makeFunction([&](const platform::Values&) { ++calls; })}}));
    ASSERT_TRUE(screen);
    EXPECT_EQ(std::string(screen->view()->name()), "TUTORIAL");
    const auto n = screen->pageCount();
    ASSERT_EQ(n, 8);
    // The state is the page number: 1 before the first press, 8 before the last, then 9, where
    // there is no image. The flag is still nil before each press, so only the eighth can have
    // written it.
    for (std::int64_t page = 1; page <= n; ++page) {
        EXPECT_EQ(screen->pages().state(), Value(page));
        ASSERT_TRUE(screen->pageImage()) << page;
        EXPECT_EQ(screen->pageImage()->parent().get() != nullptr, true);
        EXPECT_TRUE(setting("didShowTutorial").isNil());
        screen->pressNext();
    }
    EXPECT_EQ(screen->pages().state(), Value(n + 1));
    EXPECT_FALSE(screen->pageImage());
    EXPECT_EQ(setting("didShowTutorial"), Value(true));
    EXPECT_EQ(calls, 1);
    screen->pressNext();
    EXPECT_EQ(calls, 1) << "NEXT in the end state changes nothing";
    rt().advance(1000);
    EXPECT_EQ(tutorial(), screen) << "closing is the continuation's";
}

TEST_F(ScreenTutorialTest, WithoutAContinuationItClosesAfterTheLastPageAndTheBackKeyClosesAtAnyPage) {
    boot();
    auto screen = open(Table::make());
    for (std::int64_t i = 0; i < screen->pageCount(); ++i) screen->pressNext();
    // 250 ms falls inside the 500 ms fade and the next 400 make 650, past its end.
    rt().advance(250);
    EXPECT_TRUE(tutorial()) << "the cross-fade takes 500 ms";
    rt().advance(400);
    EXPECT_FALSE(tutorial());

    // The first half has set the flag; writing nil clears it, so the last check can show that the
    // back key leaves it unset.
    vxlibrary::VXSettingsFile::current()->write("didShowTutorial", Value());
    int calls = 0;
    screen = open(
        Table::record({{"callback", platform::makeFunction([&](const platform::Values&) { ++calls; })}}));
    screen->pressNext();
    EXPECT_TRUE(rt().input().key("back", "up"));
    rt().advance(700);
    EXPECT_FALSE(tutorial());
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(setting("didShowTutorial").isNil());
}

TEST_F(ScreenTutorialTest, AFirstStartShowsTheTutorialThenTheCardAndStartsTheClockAfterThem) {
    registerCard();
    firstRun = true;
    boot();
    rt().advance(50);
    auto screen = tutorial();
    ASSERT_TRUE(screen) << "the first run opens the tutorial";
    EXPECT_EQ(setting("firstPlay"), Value(false));
    for (std::int64_t i = 0; i < screen->pageCount(); ++i) screen->pressNext();
    rt().advance(100);
    EXPECT_EQ(g_cards, 1) << "the card replaces the tutorial";
    EXPECT_FALSE(tutorial());
    rt().advance(5000);
    EXPECT_FALSE(clockRunning()) << "the card is still up";
    closeCard();  // 500 ms of it after the continuation
    // The 500 ms spent in closeCard count too: 2900 ms after the callback there is no tick yet, at
    // 3100 there is.
    rt().advance(2400);
    EXPECT_FALSE(clockRunning());
    rt().advance(200);
    EXPECT_TRUE(clockRunning());
}

TEST_F(ScreenTutorialTest, LeavingTheFirstRunTutorialWithTheBackKeyStillRunsTheRestOfTheChain) {
    registerCard();
    firstRun = true;
    boot();
    rt().advance(50);
    ASSERT_TRUE(tutorial());
    tutorial()->pressNext();
    EXPECT_TRUE(rt().input().key("back", "up"));
    rt().advance(700);
    EXPECT_FALSE(tutorial());
    EXPECT_TRUE(setting("didShowTutorial").isNil());
    EXPECT_EQ(g_cards, 1);
    // Already true while the card is still up, so the mark does not wait for the card to close.
    EXPECT_EQ(setting("didShowIdentification"), Value(true));
    closeCard();
    rt().advance(3100);
    EXPECT_TRUE(clockRunning());
}

TEST_F(ScreenTutorialTest, WithoutAnIdentityCardSceneTheChainGoesOnToTheClock) {
    // A build whose card names a scene nothing registers.
    vxlibrary::publish("identificationScreenLuaFile", "Screens.ScreenIdentification.NotBuilt");
    firstRun = true;
    boot();
    rt().advance(50);
    // No time passes between presses, so the overlay stays in place and each lookup finds it.
    for (std::int64_t i = 0; i < tutorial()->pageCount(); ++i) tutorial()->pressNext();
    rt().advance(600);
    EXPECT_FALSE(tutorial()) << "nothing replaces the tutorial: it slides away";
    EXPECT_EQ(setting("didShowIdentification"), Value(false)) << "kept for the card once it exists";
    rt().advance(3100);
    EXPECT_TRUE(clockRunning());
}

}  // namespace
