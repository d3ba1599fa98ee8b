// The house's overlays in the whole game at scale 2, driven by headless scripts: a first start
// pages through the tutorial with taps, closes a small identity card of the test's own (the card's
// scene is built elsewhere) and the clock starts; a level increase shows the level-up overlay with
// the unlocked items; the menu opens the options, whose switches are still as they were set after a
// restart on the same documents.
// The rooms are not part of this build: the overlays come over the controller's placeholder floor.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "Application/Application.hpp"
#include "Navigation/SceneFiles.hpp"
#include "Screens/ScreenSettings/ScreenSettings.hpp"
#include "Startup.hpp"
#include "Utils/Utils.hpp"
#include "e2e/support/InProcessScript.hpp"
#include "platform/EventDispatcher.hpp"
#include "platform/HeadlessScript.hpp"
#include "platform/Json.hpp"
#include "platform/ModuleRegistry.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/Rect.hpp"
#include "platform/display/Stage.hpp"
#include "platform/scenes/SceneManager.hpp"
#include "platform/support/TestRuntime.hpp"
#include "vxlibrary/Globals.hpp"

namespace {

using platform::Table;
using platform::TableRef;
using platform::Value;

// The identity card as the first-run chain uses it: a full-screen card whose close button runs the
// callback and then closes the card unless the callback answered true.
class TestCard : public platform::scenes::Scene {
  public:
    // Params may be missing from the event; the callback then stays an empty Value and a tap on
    // the button simply closes the card.
    void createScene(const TableRef& event) override {
        TableRef params = (*event)["params"].tableOr();
        callback_ = params ? (*params)["callback"] : Value();
        auto card = platform::display::Rect::create(20, 80, 280, 360);
        card->setFillColor(250, 230, 120);
        view()->insert(card);
        auto close = platform::display::Rect::create(120, 380, 80, 40);
        close->setName("cardClose");
        close->setFillColor(200, 60, 60);
        close->setHitTestable(true);
        // The listener is kept by a button inside this scene's own view, so a strong pointer here
        // would keep the scene alive through itself. A tap that comes after the scene has gone
        // finds the lock empty and does nothing.
        std::weak_ptr<platform::Object> weak = shared_from_this();
        close
            ->addEventListener("tap",
                               [weak](const TableRef&) {
                                   auto self = std::dynamic_pointer_cast<TestCard>(weak.lock());
                                   if (!self) return true;
                                   Value answer;
                                   // Stays empty when there is no callback or when it returns
                                   // nothing, and an empty answer counts as "close the card".
                                   if (self->callback_.isFunction()) {
                                       auto results = (*self->callback_.asFunction())({});
                                       if (!results.empty()) answer = results[0];
                                   }
                                   // A true answer means the callback has taken over what happens
                                   // next, so the overlay is left alone.
                                   if (!answer.truthy())
                                       platform::Runtime::current().scenes().hideOverlay("slideDown", 400);
                                   return true;
                               })
            .release();
        view()->insert(close);
        // Sent last, when the card and its button are already in the view that goes out with the
        // notification.
        Utils::dispatchScreenNotification(Value(view()), "createScene", sceneName(), event);
    }

  private:
    // Taken from the params in createScene and kept until the tap on the close button.
    Value callback_;
};

// Each test calls start() itself instead of having the fixture do it, so that documents can be
// written to the data folder first.
class HouseOverlays : public test::RuntimeFixture {
  protected:
    // The order matters: the surface is attached before the game starts up, and the card is
    // registered before applicationStart goes out and any script runs, so the scene can be found
    // when the tutorial hands over to it.
    void start(platform::Runtime& runtime) {
        test::attachHeadlessSurface(runtime, 2);
        zuu::startup(runtime, nullptr);
        platform::scenes::registerScene(runtime.modules(), Navigation::sceneFile("identificationScreen"),
                                        [] { return std::make_shared<TestCard>(); });
        runtime.events().dispatchEvent(platform::makeEvent("system", {{"type", "applicationStart"}}));
    }
    // A player who has been through the first-run overlays.
    void returningPlayer() {
        // Must run before start(), so that the game finds these flags when it loads its settings.
        // With them set, the tests that call this reach their own overlay without paging through
        // the tutorial.
        ASSERT_TRUE(platform::Files::writeAtomic(
            dataDir() / "VXSettingsFile.json",
            R"({"firstPlay": false, "didShowIdentification": true, "didShowUnlockCharacter": true})"));
    }
    // Quits and starts again on the same data folder. The options are copied before the old
    // runtime goes, and the old runtime is destroyed before the new one is built, so the two never
    // exist together. Whatever is still set afterwards has come from the documents.
    void restart() {
        auto options = rt().options();
        rt().events().dispatchEvent(platform::makeEvent("system", {{"type", "applicationExit"}}));
        runtime_.reset();
        runtime_ = std::make_unique<platform::Runtime>(options);
        start(rt());
    }
    // Gives an empty string on success and the reason otherwise, so that ASSERT_EQ against ""
    // prints what went wrong. A text that does not parse is turned down before any of its steps is
    // played.
    std::string run(platform::Runtime& runtime, const std::string& text) {
        auto parsed = platform::parseScript(text);
        if (!parsed.ok()) return parsed.error;
        platform::HeadlessDriver driver(runtime, shots);
        const auto outcome = driver.run(parsed);
        if (outcome == platform::HeadlessDriver::Outcome::Failed) return driver.error();
        return {};
    }
    // Looked up afresh on each call, so no test holds on to an application from before a restart.
    std::shared_ptr<Application::Application> app() {
        return vxlibrary::global("Application").asObjectOf<Application::Application>();
    }
    // Reads the file rather than the running game's settings, so a check on it shows that the
    // value was really saved. Null stands for a missing file as well as for one that does not
    // decode.
    TableRef settingsOnDisk() {
        auto text = platform::Files::read(dataDir() / "VXSettingsFile.json");
        if (!text) return nullptr;
        auto decoded = platform::json::decode(*text);
        return decoded.ok() ? decoded.value.tableOr() : nullptr;
    }
    std::string overlay(platform::Runtime& runtime) { return runtime.scenes().overlayName(); }
    // The content is 320 by 480, which scale 2 turns into pictures of 640 by 960. A missing or
    // unreadable picture gives false.
    bool shot(const char* name) {
        auto b = platform::display::Bitmap::readFile(shots / (std::string(name) + ".png"));
        return b && b->width() == 640 && b->height() == 960;
    }

    std::filesystem::path shots = test::freshFolder("house-overlays");
};

TEST_F(HouseOverlays, AFirstStartPagesThroughTheTutorialThenTheCardThenTheClockRuns) {
    start(rt());
    ASSERT_EQ(run(rt(), "wait 500\nscreenshot tutorial-page1\n"), "");
    EXPECT_EQ(overlay(rt()), Navigation::sceneFile("tutorialScreen"));
    std::string script;
    // Eight taps for eight pages: the seventh brings up page 8, so the picture is taken after it,
    // and the eighth leaves the tutorial for the card.
    for (int page = 1; page <= 8; ++page)
        script += std::string("tap 160 425\nwait 300\n") + (page == 7 ? "screenshot tutorial-page8\n" : "");
    script += "wait 500\nscreenshot card\n";
    ASSERT_EQ(run(rt(), script), "");
    EXPECT_EQ(overlay(rt()), Navigation::sceneFile("identificationScreen"));
    // The clock must not have ticked while the card is still up.
    EXPECT_EQ(app()->chronometer()->tickCount(), 0);
    // The tap lands in the middle of the card's close button: 120 + 80 / 2 = 160 and 380 + 40 / 2
    // = 400. The waits add up to 3600 ms, which leaves 600 ms beyond the 3000 ms the clock holds
    // back.
    ASSERT_EQ(run(rt(), "tap 160 400\nwait 2000\nscreenshot before-clock\nwait 1600\nscreenshot clock\n"),
              "");
    EXPECT_EQ(overlay(rt()), "");
    EXPECT_GT(app()->chronometer()->tickCount(), 0) << "the clock runs 3000 ms after the chain";
    auto settings = settingsOnDisk();
    ASSERT_TRUE(settings);
    EXPECT_EQ((*settings)["firstPlay"], Value(false));
    EXPECT_EQ((*settings)["didShowTutorial"], Value(true));
    EXPECT_EQ((*settings)["didShowIdentification"], Value(true));
    for (const char* name : {"tutorial-page1", "tutorial-page8", "card", "clock"})
        EXPECT_TRUE(shot(name)) << name;
}

TEST_F(HouseOverlays, ALevelIncreaseShowsTheLevelUpOverlayWithTheUnlockedItems) {
    returningPlayer();
    start(rt());
    ASSERT_EQ(run(rt(), "wait 500\n"), "");
    auto levels = app()->characterManager()->levelManager();
    // Adds exactly the experience that is missing, so the level goes up by one step and ends at 2.
    levels->increaseExperience(levels->getExperienceDeltaToLevelUp());
    ASSERT_EQ(levels->getLevel(), 2);
    ASSERT_EQ(run(rt(), "wait 600\nscreenshot level-up\ndump-tree\n"), "");
    EXPECT_EQ(overlay(rt()), Navigation::sceneFile("levelUpScreen"));
    EXPECT_TRUE(platform::Files::exists(dataDir() / "ProductManagerNewItems.json"))
        << "the level's new items";
    ASSERT_EQ(run(rt(), "tap 160 405\nwait 600\n"), "");
    EXPECT_EQ(overlay(rt()), "") << "OK closes it";
    EXPECT_TRUE(shot("level-up"));
}

TEST_F(HouseOverlays, TheMenuOpensTheOptionsWhoseSwitchesLastAcrossARestart) {
    returningPlayer();
    start(rt());
    // As the bedroom's menu button opens it.
    rt().scenes().showOverlay(
        Navigation::sceneFile("menuScreen"),
        Table::record({{"effect", "fromBottom"}, {"time", 400}, {"params", Table::make()}}));
    // The first tap picks the options in the menu; the next two flip the music and the alerts
    // switches. The sound switch between them is left alone for comparison.
    ASSERT_EQ(run(rt(),
                  "wait 600\nscreenshot menu\ntap 96 330\nwait 300\nscreenshot options\n"
                  "tap 220 150\nwait 100\ntap 220 270\nwait 300\nscreenshot switched\n"),
              "");
    EXPECT_EQ(overlay(rt()), Navigation::sceneFile("settingsScreen"));
    auto settings = settingsOnDisk();
    ASSERT_TRUE(settings);
    // Checked on disk before the restart, so that a failure later on points to loading and not to
    // saving.
    EXPECT_EQ((*settings)["kVXBgmEnabled"], Value(false));
    EXPECT_EQ((*settings)["kVXLocalNotificationsEnabled"], Value(false));

    restart();
    // Opened directly this time, without the menu, since only the restored switches matter here.
    rt().scenes().showOverlay(Navigation::sceneFile("settingsScreen"),
                              Table::record({{"effect", ""}, {"params", Table::make()}}));
    ASSERT_EQ(run(rt(), "wait 300\nscreenshot after-restart\n"), "");
    auto options =
        std::dynamic_pointer_cast<Screens::ScreenSettings::ScreenSettings>(rt().scenes().overlay());
    ASSERT_TRUE(options);
    using Screens::ScreenSettings::Switch;
    EXPECT_EQ(options->switchButton(Switch::Music)->currentState(), Value(false));
    // The untouched switch is still on, so each switch gets back its own value and not one shared
    // by all three.
    EXPECT_EQ(options->switchButton(Switch::Sound)->currentState(), Value(true));
    EXPECT_EQ(options->switchButton(Switch::Alerts)->currentState(), Value(false));
    for (const char* name : {"menu", "options", "switched", "after-restart"}) EXPECT_TRUE(shot(name)) << name;
}

}  // namespace
