#pragma once

// The whole game started on a fresh headless runtime, with a stand-in game room (the room itself is
// built elsewhere) that reports its scene events, opens the minigame list over itself with its
// overlayEndedCallbacks, runs the queued calls when an overlay ends and calls the params' callback
// when entered, as the room does. The test minigame is registered under two catalogue scene files:
// Bubble Pop's (restart through the pre-game screen) and Memory's (restart in place).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Application/Application.hpp"
#include "Navigation/SceneFiles.hpp"
#include "Screens/MinigameFrame.hpp"
#include "Screens/ScreenPreGame/ScreenPreGame.hpp"
#include "Screens/ScreenRoom1/ScreenMinigames.hpp"
#include "Startup.hpp"
#include "Utils/Utils.hpp"
#include "e2e/support/TapMinigame.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Rect.hpp"
#include "platform/display/Stage.hpp"
#include "platform/input/Input.hpp"
#include "platform/scenes/SceneManager.hpp"
#include "platform/support/TestRuntime.hpp"
#include "support/FakeServices.hpp"
#include "support/FirstRun.hpp"
#include "support/LevelUps.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXAnalytics.hpp"
#include "vxlibrary/VXCredits.hpp"
#include "vxlibrary/VXNotification.hpp"

namespace test {

class StandInRoom : public platform::scenes::Scene, public Screens::MinigamesOverlayHost {
  public:
    platform::TableRef overlayEndedCallbacks = platform::Table::make();
    bool enteredWithCallback = false;

    // A plain floor, with the shared pet and gift group in the view, as rooms take them; the
    // controller's own stand-in floor is hidden while a room shows.
    void createScene(const platform::TableRef& e) override {
        auto floor = platform::display::Rect::create(-40, -40, 400, 560);
        floor->setFillColor(236, 222, 196);
        view()->insert(floor);
        if (platform::TableRef params = (*e)["params"].tableOr())
            for (const char* part : {"character", "gifts"})
                if (auto o = (*params)[part].asObjectOf<platform::display::DisplayObject>())
                    view()->insert(o);
        if (auto app = vxlibrary::global("Application").asObjectOf<Application::Application>()) {
            if (app->petLayer()) app->petLayer()->setVisible(false);
            // The scene layer is put at the stage's back when first used, over the controller's
            // touch layer, which would then take every touch on the pet from every screen.
            if (app->touchLayer()) app->touchLayer()->toBack();
        }
        report("createScene", e);
    }
    void willEnterScene(const platform::TableRef& e) override { report("willEnterScene", e); }
    void enterScene(const platform::TableRef& e) override {
        report("enterScene", e);
        platform::TableRef params = (*e)["params"].tableOr();
        if (params && (*params)["callback"].isFunction()) {
            enteredWithCallback = true;
            (void)(*(*params)["callback"].asFunction())({platform::Value(selfScene())});
        }
    }
    void exitScene(const platform::TableRef& e) override { report("exitScene", e); }
    void didExitScene(const platform::TableRef& e) override { report("didExitScene", e); }
    void overlayEnded(const platform::TableRef& e) override {
        report("overlayEnded", e);
        while (overlayEndedCallbacks->length() > 0) {
            platform::Value call = overlayEndedCallbacks->remove(1);
            if (call.isFunction()) (void)(*call.asFunction())({platform::Value(view())});
        }
    }
    void showMinigamesOverlay() override {
        platform::Runtime::current().scenes().showOverlay(
            Navigation::sceneFile("minigamesScreen"),
            platform::Table::record({{"effect", "fromBottom"},
                                     {"time", 400},
                                     {"params", platform::Table::record({{"overlayEndedCallbacksReference",
                                                                          overlayEndedCallbacks}})}}));
    }

  private:
    void report(const char* phase, const platform::TableRef& e) {
        Utils::dispatchScreenNotification(platform::Value(view()), phase, sceneName(), e);
    }
};

class MinigameFixture : public RuntimeFixture {
  protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        auto analytics = std::make_unique<FakeAnalytics>();
        analytics_ = analytics.get();
        rt().services().setAnalytics(std::move(analytics));
        seedFirstRunSeen(dataDir());
        beforeStartup();
        zuu::startup(rt());
        auto& modules = rt().modules();
        platform::scenes::registerScene(modules, Navigation::sceneFile("screenRoom1"),
                                        [] { return std::make_shared<StandInRoom>(); });
        tap::registerTapMinigame(modules, ::Game::Context::of(rt()),
                                 Navigation::sceneFile("minigameBubbleScreen"), Screens::Restart::PreGame);
        tap::registerTapMinigame(modules, ::Game::Context::of(rt()),
                                 Navigation::sceneFile("minigameMemoryScreen"), Screens::Restart::InPlace);
        rt().advance(3500);  // the clock starts 3000 ms after start-up
    }

    // A renderer, when a test takes screenshots, is attached here.
    virtual void beforeStartup() {}

    std::shared_ptr<Application::Application> app() {
        return vxlibrary::global("Application").asObjectOf<Application::Application>();
    }
    std::string current() { return rt().scenes().currentSceneName(); }
    std::string overlay() { return rt().scenes().overlayName(); }
    template <typename T>
    std::shared_ptr<T> scene() {
        return std::dynamic_pointer_cast<T>(rt().scenes().currentScene());
    }
    template <typename T>
    std::shared_ptr<T> overlayScene() {
        return std::dynamic_pointer_cast<T>(rt().scenes().overlay());
    }
    double credit(const char* name) { return vxlibrary::VXCredits::current()->getCredits(name); }
    void setTired(bool tired) {
        vxlibrary::VXCredits::current()->setCredits("kCreditEnergy", tired ? 1 : 90);
        app()->updateStatus("kStatusTired");
    }

    // The game room through navigation, then its minigame list.
    void openList() {
        goToRoom();
        room()->showMinigamesOverlay();
        rt().advance(600);
        ASSERT_EQ(overlay(), Navigation::sceneFile("minigamesScreen"));
    }
    void goToRoom() {
        Screens::post(Navigation::kNavigationNotification,
                      {platform::Value(platform::Table::record(
                          {{"phase", "goToScene"}, {"screenFile", Navigation::sceneFile("screenRoom1")}}))});
        rt().advance(700);
        ASSERT_TRUE(room());
    }
    std::shared_ptr<StandInRoom> room() { return scene<StandInRoom>(); }
    // From the game room to a minigame's pre-game screen the controller's way (as the list's queued
    // call makes it): that screen, or nothing.
    std::shared_ptr<Screens::ScreenPreGame::ScreenPreGame> openPreGame(const char* screen) {
        goToRoom();
        Screens::post(
            Navigation::kNavigationNotification,
            {platform::Value(platform::Table::record(
                {{"phase", "goToMinigame"},
                 {"scene", platform::Value(room()->view())},
                 {"screenFile", Navigation::sceneFile(screen)},
                 {"options", platform::Table::record({{"time", 400}, {"effect", "crossFade"}})}}))});
        rt().advance(600);
        auto pre = scene<Screens::ScreenPreGame::ScreenPreGame>();
        EXPECT_TRUE(pre);
        return pre;
    }
    // Then PLAY! on it: the minigame's scene, or nothing.
    template <typename T>
    std::shared_ptr<T> playMinigame(const char* screen) {
        auto pre = openPreGame(screen);
        if (!pre) return nullptr;
        tapObject(pre->playButton());
        rt().advance(600);
        return scene<T>();
    }

    // A tap at a content point, as the script's "tap" gives it.
    void tapAt(double x, double y) {
        rt().input().touch(1, platform::input::Phase::Began, x, y);
        rt().advance(50);
        rt().input().touch(1, platform::input::Phase::Ended, x, y);
        rt().advance(50);
    }
    void tapObject(const platform::display::DisplayObjectRef& o) {
        ASSERT_TRUE(o);
        const auto b = o->contentBounds();
        tapAt((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    }
    // A script's tap on the middle of the open minigame list's entry of that name as it stands now,
    // so a test plays the game it names wherever the list's layout puts it (a failure when the list
    // is not open or the entry is not in sight).
    std::string tapListEntry(const std::string& name) {
        auto list = std::dynamic_pointer_cast<Screens::ScreenRoom1::ScreenMinigames>(rt().scenes().overlay());
        EXPECT_TRUE(list) << "the minigame list is not open";
        if (list)
            for (const auto& b : list->buttons()) {
                if (!b->label() || b->label()->text() != name) continue;
                const auto box = b->contentBounds();
                const double x = (box.xMin + box.xMax) / 2, y = (box.yMin + box.yMax) / 2;
                // The list shows from under the title ribbon to the screen's bottom.
                EXPECT_TRUE(y > 112 && y < 480) << name << " is out of sight at " << y;
                return "tap " + std::to_string(x) + " " + std::to_string(y) + "\n";
            }
        ADD_FAILURE() << "the list has no entry " << name;
        return "";
    }
    // A round's experience can raise the level: its overlay opens over the game-over screen.
    void closeLevelUps() { ASSERT_TRUE(test::closeLevelUps(rt())); }
    void backKey() {
        rt().input().key("back", "down");
        rt().input().key("back", "up");
        rt().advance(20);
    }
    // The parameters of the analytics events of that name, in the order logged.
    std::vector<platform::TableRef> events(const std::string& name) const {
        std::vector<platform::TableRef> out;
        for (const auto& [n, params] : analytics_->events)
            if (n == name) out.push_back(params);
        return out;
    }

    FakeAnalytics* analytics_ = nullptr;  // owned by the runtime
};

}  // namespace test
