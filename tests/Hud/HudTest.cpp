// The header bar over the running controller: need bars following the need managers, the coin
// counter following the wallet, the buttons' and bars' posts, the pulses and the moves per screen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Application/support/CareFixture.hpp"
#include "Care/ApplicationConfiguration.hpp"
#include "Hud/Hud.hpp"
#include "Navigation/SceneFiles.hpp"
#include "Utils/Utils.hpp"
#include "platform/display/Stage.hpp"
#include "platform/input/Input.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXCredits.hpp"
#include "vxlibrary/VXNotification.hpp"
#include "vxlibrary/VXShop.hpp"

namespace {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;
using platform::input::Phase;

// Each test uses the header that the booted controller owns, so a post may also change rooms or
// open an overlay. That is why many steps are followed by a wait before the next one.
class HudTest : public test::CareFixture {
  protected:
    void SetUp() override {
        CareFixture::SetUp();
        boot();
        hud = app->hud();
        ASSERT_TRUE(hud);
    }
    void TearDown() override {
        // Lets go of the header before the base class takes the application down, so this
        // reference does not keep it alive longer.
        hud.reset();
        CareFixture::TearDown();
    }
    // Counts the posts of a notification and keeps the last payload.
    struct Posts {
        int count = 0;
        Value last;
        platform::FunctionRef handler;  // the centre holds handlers without owner weakly
    };
    // The caller must keep the returned object for as long as it wants to listen: it owns the
    // handler, and once it goes the centre's weak hold finds nothing to call.
    std::shared_ptr<Posts> listen(const std::string& name) {
        auto posts = std::make_shared<Posts>();
        // The handler captures a plain pointer. Capturing the shared one would make the record and
        // its own handler keep each other alive.
        Posts* p = posts.get();
        posts->handler = platform::makeFunction([p](const Values& args) {
            ++p->count;
            // The payload is taken to be the last argument; a post without arguments leaves an
            // empty value.
            p->last = args.empty() ? Value() : args.back();
        });
        vxlibrary::VXNotification::shared()->registerHandler(name, Value(), posts->handler);
        return posts;
    }
    // Presses and lifts at the middle of the object's bounds, with 20 ms after each. The point is
    // worked out once, so an object still moving could be missed; tests let animations end before
    // they tap.
    void tap(const platform::display::DisplayObjectRef& o) {
        const auto b = o->contentBounds();
        const double x = (b.xMin + b.xMax) / 2, y = (b.yMin + b.yMax) / 2;
        rt().input().touch(1, Phase::Began, x, y);
        rt().advance(20);
        rt().input().touch(1, Phase::Ended, x, y);
        rt().advance(20);
    }
    // Sends one phase of a screen change without building the screen. The view is an empty group
    // whose name supplies the title, and leaving viewName out gives a view without a name.
    void screen(const char* phase, const std::string& scene, const std::string& viewName = "") {
        auto view = platform::display::Group::create();
        if (!viewName.empty()) view->setName(viewName);
        Utils::dispatchScreenNotification(Value(view), phase, scene, Table::make());
    }
    std::shared_ptr<Hud::Hud> hud;
};

TEST_F(HudTest, NeedBarsFollowTheNeedManagersChecks) {
    auto credits = vxlibrary::VXCredits::current();
    struct Case {
        const char* status;
        const char* credit;
        // The wanted fill in percent of the need's maximum, not an amount of credit.
        double value;
    };
    for (const Case& c :
         {Case{Care::kStatusHungry, "kCreditFood", 30}, Case{Care::kStatusTired, "kCreditEnergy", 64},
          Case{Care::kStatusSad, "kCreditLove", 100}}) {
        auto manager = app->statusManagers().at(c.status);
        const double max = manager->trials()->getMaxTrials();
        // Turns the percentage into credit: with a maximum of 50, 30 percent is 15, and the bar
        // should again read 100 * 15 / 50 = 30.
        credits->setCredits(c.credit, c.value * max / 100, true);
        manager->checkAndNotify();
        // Gives the bar time to reach its new value after the check.
        rt().advance(200);
        auto bar = hud->statusBar(c.credit);
        ASSERT_TRUE(bar) << c.credit;
        // Worked out from what the wallet really holds and capped at 100, since credit above the
        // maximum must not overfill the bar.
        EXPECT_NEAR(bar->value(), std::min(100.0, 100 * credits->getCredits(c.credit) / max), 1e-9)
            << c.credit;
    }
    // Coins are no need, so they have a counter but no status bar.
    EXPECT_FALSE(hud->statusBar("kCreditCoins"));
}

TEST_F(HudTest, CoinCounterCountsToTheWalletInFiveSteps) {
    // Lets a count left over from the start finish, so the label and the wallet agree before the
    // test begins.
    rt().advance(400);
    auto credits = vxlibrary::VXCredits::current();
    const double start = credits->getCredits("kCreditCoins");
    EXPECT_EQ(hud->coinsHolder()->label()->value(), start);
    credits->setCredits("kCreditCoins", start + 500, true);
    (void)vxlibrary::VXNotification::shared()->notify(vxlibrary::kNotificationDidBuy, {Value(Table::make())});
    // Read with no time passed since the post: the first step is already taken, yet the label is
    // still short of the target.
    const double first = hud->coinsHolder()->label()->value();
    EXPECT_GT(first, start);
    EXPECT_LT(first, start + 500);
    rt().advance(300);
    EXPECT_EQ(hud->coinsHolder()->label()->value(), start + 500);
    EXPECT_EQ(hud->coinsHolder()->label()->text(), std::to_string(static_cast<int>(start + 500)));
    // A retrieved prize and the level-up reward refresh it too; other prize phases do not.
    credits->setCredits("kCreditCoins", start + 20, true);
    (void)vxlibrary::VXNotification::shared()->notify("kPrizeManagerNotification",
                                                      {Value(Table::record({{"phase", "givePrize"}}))});
    // The wait matters here, because a count wrongly started by "givePrize" would only show after
    // some time. The wallet already holds start + 20 while the label must stay at start + 500.
    rt().advance(300);
    EXPECT_EQ(hud->coinsHolder()->label()->value(), start + 500);
    (void)vxlibrary::VXNotification::shared()->notify("kPrizeManagerNotification",
                                                      {Value(Table::record({{"phase", "retrievePrize"}}))});
    rt().advance(300);
    // The label counts downwards as well, here from start + 500 to start + 20.
    EXPECT_EQ(hud->coinsHolder()->label()->value(), start + 20);
    credits->setCredits("kCreditCoins", start + 7, true);
    (void)vxlibrary::VXNotification::shared()->notify(Hud::kLevelUpRewardNotification);
    rt().advance(300);
    EXPECT_EQ(hud->coinsHolder()->label()->value(), start + 7);
}

TEST_F(HudTest, ButtonsAndBarsPostTheirNotifications) {
    // Lets the opening movements end, so the buttons are where tap() looks for them.
    rt().advance(1000);
    auto camera = listen(Hud::kCameraNotification);
    auto edit = listen(Hud::kEditBackgroundNotification);
    auto next = listen(Hud::kGoToNextSceneNotification);
    auto previous = listen(Hud::kGoToPreviousSceneNotification);
    auto scene = listen(Hud::kGoToSceneNotification);
    tap(hud->cameraButton());
    tap(hud->editBackgroundButton());
    // The room opens its decoration catalogue over itself; the back key closes it again.
    rt().advance(600);
    (void)rt().input().key("back", "up");
    rt().advance(1000);
    // The room on screen answers the arrows: each change ends before the next tap.
    tap(hud->rightButton());
    rt().advance(600);
    tap(hud->leftButton());
    rt().advance(600);
    EXPECT_EQ(camera->count, 1);
    EXPECT_EQ(edit->count, 1);
    EXPECT_EQ(next->count, 1);
    EXPECT_EQ(previous->count, 1);
    EXPECT_EQ(scene->count, 0);
    for (auto [credit, room] :
         {std::pair{"kCreditFood", "screenRoom3"}, std::pair{"kCreditEnergy", "screenRoom2"},
          std::pair{"kCreditLove", "screenRoom1"}}) {
        // Compared with the count just before the tap, so each bar is shown to post exactly once.
        const int before = scene->count;
        tap(hud->statusBar(credit));
        rt().advance(600);
        EXPECT_EQ(scene->count, before + 1) << credit;
        // The payload is the scene file itself.
        EXPECT_EQ(scene->last, Value(Navigation::sceneFile(room))) << credit;
    }
    // The level bar posts the same notification as the need bars, with room 5 as its target.
    tap(hud->levelBar());
    EXPECT_EQ(scene->last, Value(Navigation::sceneFile("screenRoom5")));
    // The coin counter is a display only.
    const int before = scene->count + camera->count + edit->count;
    tap(hud->coinsHolder());
    EXPECT_EQ(scene->count + camera->count + edit->count, before);
}

TEST_F(HudTest, ABarPulsesWhileItsConditionLasts) {
    auto manager = app->statusManagers().at(Care::kStatusHungry);
    auto bar = hud->statusBar("kCreditFood");
    // Posts a change of the hungry status as a manager would. With withManager false the payload
    // lacks the manager, which the bar needs before it pulses.
    auto status = [&](const char* phase, bool withManager = true) {
        auto payload = Table::record({{"phase", phase}, {"status", Care::kStatusHungry}});
        if (withManager) payload->set("statusManager", Value(manager));
        (void)vxlibrary::VXNotification::shared()->notify("kStatusNotification", {Value(payload)});
    };
    // Ending a condition that never began must leave the bar at its normal size.
    status("didDeactivate");
    rt().advance(300);
    EXPECT_DOUBLE_EQ(bar->xScale(), 1);
    status("didActivate");
    double smallest = 1;
    // Samples the scale every 20 ms for 600 ms. A sample can fall beside the lowest point, hence
    // the tolerance of 0.02 around 0.9.
    for (int i = 0; i < 30; ++i) {
        rt().advance(20);
        smallest = std::min(smallest, bar->xScale());
    }
    EXPECT_NEAR(smallest, 0.9, 0.02);
    // 730 ms after the activation the bar is still below full size, so the pulse repeats and is no
    // single dip.
    rt().advance(130);
    EXPECT_LT(bar->xScale(), 1);  // still throbbing
    status("didDeactivate");
    rt().advance(250);
    EXPECT_DOUBLE_EQ(bar->xScale(), 1);
    EXPECT_DOUBLE_EQ(bar->yScale(), 1);
    // A further wait shows that no repeat was left running after the bar settled.
    rt().advance(500);
    EXPECT_DOUBLE_EQ(bar->xScale(), 1);
    // Without a manager nothing moves.
    status("didActivate", false);
    rt().advance(100);
    EXPECT_DOUBLE_EQ(bar->xScale(), 1);
}

TEST_F(HudTest, LevelBarShowsTwoDigitsAndTheMaximum) {
    // Level, fill in percent and whether the maximum is reached are passed in, so both looks can
    // be checked without playing up to level 60.
    auto seven = Hud::Hud::newLevelBar(*Game::Context::of(rt()), 7, 40, false);
    EXPECT_EQ(seven->label()->text(), "07");
    EXPECT_FALSE(seven->maxLevelImage()->isVisible());
    auto max = Hud::Hud::newLevelBar(*Game::Context::of(rt()), 60, 100, true);
    EXPECT_EQ(max->label()->text(), "60");
    EXPECT_TRUE(max->maxLevelImage()->isVisible());
    EXPECT_TRUE(max->maxLevelImage2()->isVisible());
    // The fill is checked only after a wait, the label and the images at once.
    rt().advance(200);
    EXPECT_DOUBLE_EQ(max->bar()->value(), 100);
    // The controller's own bar shows the slot's level.
    auto level = app->characterManager()->levelManager();
    char digits[8];
    // The level is a number with a fraction type, so it is cut to an integer and padded to two
    // digits, as 7 gives "07".
    std::snprintf(digits, sizeof digits, "%02d", static_cast<int>(level->getLevel()));
    EXPECT_EQ(hud->levelBar()->label()->text(), digits);
}

TEST_F(HudTest, ScreensSetTheTitleAndMovePartsByGroup) {
    // The expected places are measured from the published screen edges, so the checks do not
    // depend on one screen size.
    const double top = vxlibrary::global("screenTop").numberOr(0);
    const double left = vxlibrary::global("screenLeft").numberOr(0);
    // The fallback gives the test a usable scene name even if room 3 has no scene file.
    const std::string kitchen =
        Navigation::sceneFile("screenRoom3").empty() ? "Test.kitchen" : Navigation::sceneFile("screenRoom3");
    // The title changes in this first phase already and is shown in capitals, so "Kitchen" becomes
    // "KITCHEN".
    screen("willEnterScene", kitchen, "Kitchen");
    EXPECT_EQ(hud->title(), "KITCHEN");
    screen("enterScene", kitchen, "Kitchen");
    // The menu keeps the title but sends the header buttons away and hides the arrows.
    const std::string menu = Navigation::sceneFile("menuScreen");
    ASSERT_FALSE(menu.empty());
    screen("willEnterScene", menu, "Menu");
    EXPECT_EQ(hud->title(), "MENU");
    // Moves are animated; positions are read once half a second has passed.
    rt().advance(500);
    // The buttons wait 150 above the top edge while the header group holding the title stays at
    // its usual 75 below it.
    EXPECT_DOUBLE_EQ(hud->headerButtons()->y(), top - 150);
    EXPECT_DOUBLE_EQ(hud->headerGroup()->y(), top + 75);
    // 30 beyond the left edge, against 31 inside it when the arrow is shown.
    EXPECT_DOUBLE_EQ(hud->leftButton()->x(), left - 30);
    screen("exitScene", menu);
    rt().advance(500);
    screen("didExitScene", menu);
    // Carries the kitchen's view again, which brings its title back after the menu has closed.
    screen("overlayEnded", kitchen, "Kitchen");
    EXPECT_EQ(hud->title(), "KITCHEN");
    EXPECT_DOUBLE_EQ(hud->headerButtons()->y(), 0);
    EXPECT_DOUBLE_EQ(hud->leftButton()->x(), left + 31);
    // The gift overlay hides the whole header; a view without a name leaves the title.
    const std::string gift = Navigation::sceneFile("giftScreen");
    ASSERT_FALSE(gift.empty());
    screen("willEnterScene", gift);
    rt().advance(500);
    EXPECT_EQ(hud->title(), "KITCHEN");
    // The header group goes from 75 below the top edge to 75 above it, while the top group does
    // not move.
    EXPECT_DOUBLE_EQ(hud->headerGroup()->y(), top - 75);
    EXPECT_DOUBLE_EQ(hud->topGroup()->y(), 0);
    screen("exitScene", gift);
    rt().advance(500);
    EXPECT_DOUBLE_EQ(hud->headerGroup()->y(), top + 75);
    // The picture overlay: the buttons leave and the whole top rises; its exit counts an advert occasion.
    const std::string picture = Navigation::sceneFile("pictureScreen");
    ASSERT_FALSE(picture.empty());
    screen("willEnterScene", picture, "PICTURE");
    rt().advance(500);
    EXPECT_DOUBLE_EQ(hud->headerButtons()->y(), top - 150);
    // Here the top group itself rises by 52, unlike under the menu or the gift overlay, and
    // returns to 0 on exit.
    EXPECT_DOUBLE_EQ(hud->topGroup()->y(), -52);
    screen("exitScene", picture);
    rt().advance(500);
    EXPECT_DOUBLE_EQ(hud->topGroup()->y(), 0);
    // Looks the session up anew at each call; a missing session or counter reads as 0, so the
    // first counted exit gives 1.
    auto banners = [&] {
        TableRef s = (*app->data())["session"].tableOr();
        return s ? (*s)["sessionBannerCalled"].numberOr(0) : 0.0;
    };
    // Taken after "exitScene", so the increase checked below can come only from "didExitScene".
    const double before = banners();
    screen("didExitScene", picture);
    EXPECT_EQ(banners(), before + 1);
    // A capture hides the title, the buttons and the arrows, not the bars.
    (void)vxlibrary::VXNotification::shared()->notify("kScreenCaptureNotification",
                                                      {Value(Table::record({{"phase", "willCapture"}}))});
    EXPECT_FALSE(hud->headerGroup()->isVisible());
    EXPECT_FALSE(hud->leftButton()->isVisible());
    EXPECT_TRUE(hud->levelBar()->isVisible());
    (void)vxlibrary::VXNotification::shared()->notify("kScreenCaptureNotification",
                                                      {Value(Table::record({{"phase", "didCapture"}}))});
    // "didCapture" must undo what "willCapture" hid, or the header would be missing after a
    // picture is taken.
    EXPECT_TRUE(hud->headerGroup()->isVisible());
}

}  // namespace
