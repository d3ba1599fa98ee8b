// Scene navigation over small test scenes: the shared pet, gift group and header bar across a
// minigame round trip, the last room, the first-run chain's order, and gift grants that always
// retrieve their prize.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Application/Navigation.hpp"
#include "Application/support/CareFixture.hpp"
#include "Utils/Utils.hpp"
#include "platform/ModuleRegistry.hpp"
#include "platform/display/Rect.hpp"
#include "platform/display/Stage.hpp"
#include "platform/scenes/Scene.hpp"
#include "platform/scenes/SceneManager.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXDB.hpp"

namespace {

using platform::Table;
using platform::TableRef;
using platform::Value;

// Records what it was shown with and reports its events as screens do.
struct Shown {
    // Holds the scene's file as the navigation resolves it, so tests compare it with
    // Navigation::sceneFile.
    std::string name;
    TableRef params;
};
// The scene factory takes no arguments, so screens reach the running test's list through this
// pointer. It is null outside a test, and createScene then records nothing.
std::vector<Shown>* g_shown = nullptr;

// An empty screen for every registered scene name. Only createScene adds to the list, so the list
// counts creations: a scene shown again without being rebuilt adds no entry.
class TestScreen : public platform::scenes::Scene {
  public:
    void createScene(const TableRef& event) override {
        if (g_shown) g_shown->push_back({sceneName(), (*event)["params"].tableOr()});
        post("createScene", event);
    }
    void willEnterScene(const TableRef& e) override { post("willEnterScene", e); }
    void enterScene(const TableRef& e) override { post("enterScene", e); }
    void exitScene(const TableRef& e) override { post("exitScene", e); }
    void didExitScene(const TableRef& e) override { post("didExitScene", e); }

  private:
    void post(const char* phase, const TableRef& event) {
        // The view goes along with the phase and name, so listeners get the same kind of event for
        // each of the five phases.
        Utils::dispatchScreenNotification(Value(view()), phase, sceneName(), event);
    }
};

// Runs a Navigation of its own beside the booted controller, with a pet, header bar, gift spawner
// and prize manager that the test can inspect. The controller's navigation exists too, so a test
// that needs a single answer has to drop nav first.
class NavigationTest : public test::CareFixture {
  protected:
    void SetUp() override {
        CareFixture::SetUp();
        // Copied before the boot, so the product data is in place when the controller starts. A
        // failure here makes gtest skip the test body.
        ASSERT_TRUE(vxlibrary::VXDB::copyDefaultDB(platform::Folder::Resource, "assets/productsDB.db"));
        boot();
        g_shown = &shown;
        for (const char* name : {"screenRoom1", "screenRoom2", "preGameScreen", "tutorialScreen",
                                 "identificationScreen", "levelUpScreen", "giftScreen", "minigameX"}) {
            std::string file = Navigation::sceneFile(name);
            // A name without a file gets one, such as Test.minigameX, and it is published as
            // minigameXFile so that later lookups by name have an answer.
            if (file.empty()) {
                file = std::string("Test.") + name;
                vxlibrary::publish(std::string(name) + "File", Value(file));
            }
            platform::scenes::registerScene(rt().modules(), file,
                                            [] { return std::make_shared<TestScreen>(); });
        }
        // The controller's own first room, shown as a test screen, is not this test's.
        rt().advance(100);
        // Cleared after the advance, or the controller's first room would be entry 0 in every
        // test.
        shown.clear();
        pet = platform::display::Group::create();
        hud = platform::display::Group::create();
        gifts = Sprites::GiftSpawner::create();
        pet->insert(platform::display::Rect::create(-40, -60, 80, 120));
        // Written before the manager is created from it. The list is empty, so the only prizes are
        // those a test gives.
        ASSERT_TRUE(platform::Files::writeAtomic(dataDir() / "Prizes.json", R"({"prizes": {}})"));
        Care::PrizeManagerParams p;
        p.configurationFileName = "Prizes.json";
        p.configurationFileDirectory = platform::Folder::Documents;
        prizes = Care::PrizeManager::create(p);
        nav = Application::Navigation::create({app, pet, gifts, hud, prizes});
    }
    void TearDown() override {
        // Cleared first, so that a screen created during the teardown cannot write to the list.
        // The navigation is then released before the base fixture takes the runtime down.
        g_shown = nullptr;
        nav.reset();
        CareFixture::TearDown();
    }
    // Asks for navigation as the game does, through a notification, and then advances time so that
    // the new scene is created before the caller looks. The scene value is the view being left; it
    // is omitted when nil.
    void go(const char* phase, const std::string& file, const Value& scene = {}) {
        auto payload = Table::record({{"phase", phase},
                                      {"screenFile", file},
                                      {"options", Table::record({{"effect", ""}, {"time", 0}})}});
        if (!scene.isNil()) payload->set("scene", scene);
        (void)vxlibrary::VXNotification::shared()->notify(Navigation::kNavigationNotification,
                                                          {Value(payload)});
        rt().advance(100);
    }
    // Runs the callback a screen was given, as the screen does when it closes. An empty result
    // list becomes nil.
    Value call(const TableRef& params) {
        auto results = (*(*params)["callback"].asFunction())({});
        return results.empty() ? Value() : results[0];
    }
    bool onStage(const platform::display::DisplayObjectRef& o) {
        // True only for a direct child of the stage root; an object inside a scene's view does not
        // count.
        return o->parent().get() == rt().stage().root().get();
    }
    std::vector<Shown> shown;
    // This pet hides the base fixture's member of the same name, which has to be written
    // test::CareFixture::pet.
    std::shared_ptr<platform::display::Group> pet, hud;
    std::shared_ptr<Sprites::GiftSpawner> gifts;
    std::shared_ptr<Care::PrizeManager> prizes;
    std::shared_ptr<Application::Navigation> nav;
};

TEST_F(NavigationTest, TheSharedPetSurvivesAMinigameRoundTrip) {
    // The controller's own navigation answers, with the pet and the header bar it is given.
    nav.reset();
    nav = app->navigation();
    ASSERT_TRUE(nav);
    nav->setCharacter(pet);
    nav->setHud(hud);
    // The controller's navigation hands its own spawner to the rooms, so the checks have to look
    // at that one.
    gifts = app->giftSpawner();
    const std::string room = Navigation::sceneFile("screenRoom1");
    go("goToScene", room);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ((*shown[0].params)["character"], Value(pet));
    EXPECT_EQ((*shown[0].params)["gifts"], Value(gifts));
    EXPECT_EQ((*app->data())["lastScreen"], Value(room));
    EXPECT_DOUBLE_EQ(pet->x(), 160);
    EXPECT_DOUBLE_EQ(pet->y(), 270);
    // The room puts the pet into its own view, as rooms do.
    auto view = rt().scenes().currentScene()->view();
    view->insert(pet);
    view->insert(gifts);
    // Started so that the pause on entering the minigame can be observed.
    app->chronometer()->start();

    // The minigame does not open directly: the pre-game screen comes first and receives the
    // minigame's file as nextScreenFile.
    go("goToMinigame", Navigation::sceneFile("minigameX"), Value(view));
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].name, Navigation::sceneFile("preGameScreen"));
    EXPECT_EQ((*shown[1].params)["nextScreenFile"], Value(Navigation::sceneFile("minigameX")));
    EXPECT_TRUE(app->chronometer()->paused());
    // Gives the old room time to be purged. Anything still in its view would go with it, so the
    // three shared groups must have moved to the stage by now.
    rt().advance(600);
    // Rescued from the purged room: on the stage, hidden, the pet parked out of sight.
    for (const auto& part :
         {platform::display::DisplayObjectRef(pet), platform::display::DisplayObjectRef(hud),
          platform::display::DisplayObjectRef(gifts)}) {
        EXPECT_TRUE(onStage(part));
        EXPECT_FALSE(part->isVisible());
    }
    EXPECT_LT(pet->x(), 0);
    // The pre-game screen must not replace the remembered room.
    EXPECT_NE((*app->data())["lastScreen"], Value(Navigation::sceneFile("preGameScreen")));

    go("goToScene", room);
    // A third entry means the room was built anew, so it has to be given the pet again and put it
    // back in place.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ((*shown[2].params)["character"], Value(pet));
    EXPECT_TRUE(pet->isVisible() && hud->isVisible() && gifts->isVisible());
    EXPECT_DOUBLE_EQ(pet->x(), 160);
    EXPECT_DOUBLE_EQ(pet->y(), 270);
    EXPECT_FALSE(app->chronometer()->paused());
}

TEST_F(NavigationTest, FirstRunChainShowsTutorialThenIdentityCardThenStartsTheClock) {
    auto settings = vxlibrary::VXSettingsFile::current();
    settings->write("firstPlay", true, true);
    settings->write("didShowIdentification", false, true);
    settings->write("didShowUnlockCharacter", Value(), true);
    int continued = 0;
    // The counter shows when the chain lets the game go on: it must stay at 0 until the last
    // screen is closed.
    nav->runFirstRunChain([&] { ++continued; });
    rt().advance(100);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].name, Navigation::sceneFile("tutorialScreen"));
    // Written before the tutorial ends: a game closed now shows the identity card next time.
    EXPECT_EQ(vxlibrary::VXSettingsFile::current()->read("firstPlay"), Value(false));
    EXPECT_EQ(continued, 0);
    (void)call(shown[0].params);
    // The callback only requests the next screen; time has to pass before it is created.
    rt().advance(100);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].name, Navigation::sceneFile("identificationScreen"));
    EXPECT_EQ(vxlibrary::VXSettingsFile::current()->read("didShowIdentification"), Value(true));
    EXPECT_EQ(continued, 0);
    // At level 1 there is no new-pet offer: closing the card runs the continuation.
    EXPECT_TRUE(call(shown[1].params).isNil());
    EXPECT_EQ(continued, 1);

    // A later start shows nothing and continues at once.
    nav->runFirstRunChain([&] { ++continued; });
    rt().advance(100);
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_EQ(continued, 2);
}

TEST_F(NavigationTest, GiftsThatCannotBeGivenAsConfiguredFallBackAndAreAlwaysRetrieved) {
    gifts->gameObject_start({Value(Table::record({{"gifts", Table::make()}}))});
    // Taken before the grants, so that the coins check does not depend on the starting balance.
    const double coins = credit("kCreditCoins");
    struct Case {
        TableRef prize;
        // The type the prize has after the grant, or null when nothing can be given.
        const char* grantedType;
    };
    // The unknown food is passed over for the next in the list, bread. The unknown item falls back
    // to its foods and gives water. The hat is given as it is, and the last type is not known, so
    // the grant returns false.
    const Case cases[] = {
        {Table::record({{"type", "coins"}, {"values", Table::list({40})}}), "coins"},
        {Table::record({{"type", "food"}, {"foods", Table::list({"kFoodNoSuch", "kFoodBread"})}}), "food"},
        {Table::record(
             {{"type", "equipItem"}, {"productId", "kNoSuchItem"}, {"foods", Table::list({"kFoodWater"})}}),
         "food"},
        {Table::record({{"type", "equipItem"}, {"productId", "kHat1Color01"}}), "equipItem"},
        {Table::record({{"type", "mystery"}}), nullptr},
    };
    for (const auto& c : cases) ASSERT_TRUE(prizes->givePrize(c.prize));
    rt().advance(100);
    ASSERT_EQ(gifts->giftCount(), 5);
    // A copy of the list, so the loop does not depend on the spawner's own container while gifts
    // are being granted.
    std::vector<std::shared_ptr<Sprites::Gift>> boxes(gifts->gifts().begin(), gifts->gifts().end());
    for (const auto& box : boxes) {
        const bool granted = nav->grantGift(box);
        // Each box is matched to its case by its prize table, so the order of the boxes does not
        // matter. The result is used without a check, so every box must belong to a case.
        const auto& c = *std::find_if(std::begin(cases), std::end(cases),
                                      [&](const Case& k) { return k.prize == box->data(); });
        EXPECT_EQ(granted, c.grantedType != nullptr);
        if (c.grantedType) {
            // A fallback rewrites the type in the prize's own table: the unknown item now reads
            // food.
            EXPECT_EQ((*box->data())["type"], Value(c.grantedType));
        }
    }
    // Also counts the prize that could not be granted: it must be retrieved too, or it would stay
    // in the list.
    EXPECT_EQ(prizes->prizes()->length(), 0u);
    EXPECT_EQ(credit("kCreditCoins"), coins + 40);
    EXPECT_EQ(credit("kHat1Color01"), 1);
    EXPECT_GE(credit("kFoodBread"), 1);
    EXPECT_GE(credit("kFoodWater"), 1);
    // An owned item gives a food instead.
    TableRef again = Table::record(
        {{"type", "equipItem"}, {"productId", "kHat1Color01"}, {"foods", Table::list({"kFoodCookie"})}});
    // Relies on the loop above having granted the hat, which makes this one a duplicate.
    ASSERT_TRUE(prizes->givePrize(again));
    rt().advance(100);
    for (const auto& box : gifts->gifts())
        if (box->data() == again) {
            EXPECT_TRUE(nav->grantGift(box));
        }
    // Also guards the loop: if no box had matched, the type would still be equipItem.
    EXPECT_EQ((*again)["type"], Value("food"));
    EXPECT_GE(credit("kFoodCookie"), 1);
}

}  // namespace

TEST_F(NavigationTest, ALevelIncreaseSetsThePetsLevelThenOpensTheLevelUpOverlay) {
    rt().events().dispatchEvent(
        platform::makeEvent("playerLevel", {{"phase", "levelIncrease"}, {"currentLevel", 5}}));
    rt().advance(100);
    // Qualified, because the level is set on the controller's pet and not on this fixture's
    // display group.
    ASSERT_TRUE(test::CareFixture::pet->level);
    EXPECT_EQ(*test::CareFixture::pet->level, 5);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().name, Navigation::sceneFile("levelUpScreen"));
    // Logged through the published analytics (by each navigation that listens: the test's own too).
    auto logged = analytics("LevelUp");
    ASSERT_FALSE(logged.empty());
    EXPECT_EQ((*(*logged[0])["params"].asTable())["currentLevel"], platform::Value("5"));
    // No earlier level-up has been logged, so the time since the last one is reported as 0, as
    // text like the other figures.
    EXPECT_EQ((*(*logged[0])["params"].asTable())["timeSinceLastLevelUp"], platform::Value("0"));
}
