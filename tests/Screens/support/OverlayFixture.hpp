#pragma once

// The started game on a headless surface at scale 1, with what the overlay tests look at: the
// shared pet, its document, the analytics events and an overlay shown with parameters.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "Application/Application.hpp"
#include "Care/CharacterPet.hpp"
#include "Navigation/SceneFiles.hpp"
#include "Screens/OverlaySupport.hpp"
#include "Startup.hpp"
#include "e2e/support/InProcessScript.hpp"
#include "platform/Files.hpp"
#include "platform/Json.hpp"
#include "platform/Log.hpp"
#include "platform/display/Stage.hpp"
#include "platform/input/Input.hpp"
#include "platform/scenes/SceneManager.hpp"
#include "platform/support/TestRuntime.hpp"
#include "support/FirstRun.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXNotification.hpp"

namespace test {

// What a room's decorable background answers to the gift overlay's ping: it keeps what it is given.
class RecordingBackground : public platform::Object, public Screens::EquipsItems {
  public:
    bool equipItem(const platform::TableRef& item, bool save) override {
        equipped.push_back((*item)["id"].stringOr(""));
        saved = save;
        return true;
    }
    std::vector<std::string> equipped;
    bool saved = false;
};

// The game room until the rooms exist: it holds the start-up floor, the pet and the gift group in
// its view, under every overlay, and answers the background ping when it is given a background.
class OverlayStandInRoom : public platform::scenes::Scene {
  public:
    explicit OverlayStandInRoom(std::shared_ptr<RecordingBackground> background)
        : background_(std::move(background)) {}
    void createScene(const platform::TableRef& event) override {
        platform::TableRef params = (*event)["params"].tableOr(platform::Table::make());
        if (auto floor = platform::Runtime::current().stage().root()->findByName("petScene"))
            view()->insert(0, floor);
        for (const char* part : {"character", "gifts"})
            if (auto object = (*params)[part].asObjectOf<platform::display::DisplayObject>())
                view()->insert(object);
        if (!background_) return;
        std::weak_ptr<RecordingBackground> weak = background_;
        ping_ = platform::makeFunction([weak](const platform::Values&) {
            auto b = weak.lock();
            return b ? platform::Value(b) : platform::Value();
        });
        vxlibrary::VXNotification::shared()->registerHandler("kPingBackgroundNotification",
                                                             platform::Value(selfScene()), ping_);
    }

  private:
    std::shared_ptr<RecordingBackground> background_;
    platform::FunctionRef ping_;
};

// Goes to a stand-in game room the way the game goes to a room.
inline void goToStandInRoom(platform::Runtime& rt, std::shared_ptr<RecordingBackground> background) {
    const std::string room = Navigation::sceneFile("screenRoom1");
    platform::scenes::registerScene(
        rt.modules(), room, [background] { return std::make_shared<OverlayStandInRoom>(background); });
    (void)vxlibrary::VXNotification::shared()->notify(
        Navigation::kNavigationNotification,
        {platform::Value(platform::Table::record({{"phase", "goToScene"}, {"screenFile", room}}))});
}

class OverlayFixture : public RuntimeFixture {
  protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        attachHeadlessSurface(rt(), 1);
        seedFirstRunSeen(dataDir());
        zuu::startup(rt());
        app = vxlibrary::requireGlobalObject<Application::Application>("Application");
        goToStandInRoom(rt(), nullptr);
        rt().advance(100);
        log.clear();
    }
    void TearDown() override {
        app.reset();
        RuntimeFixture::TearDown();
    }

    void show(const std::string& screen, const platform::TableRef& params) {
        rt().scenes().showOverlay(Navigation::sceneFile(screen),
                                  platform::Table::record({{"effect", ""}, {"params", params}}));
        // The header's buttons move out of the way first.
        rt().advance(600);
    }
    template <typename T>
    std::shared_ptr<T> overlay() {
        return std::dynamic_pointer_cast<T>(rt().scenes().overlay());
    }
    std::shared_ptr<Character::Character> pet() {
        return std::dynamic_pointer_cast<Care::CharacterPet>(app->character())->character();
    }
    platform::TableRef petDocument() {
        auto text = platform::Files::read(dataDir() / "CharacterConfiguration.json");
        auto decoded = platform::json::decode(text.value_or(""));
        return decoded.ok() ? decoded.value.tableOr() : nullptr;
    }
    platform::Value documentInfo(const char* key) {
        auto doc = petDocument();
        auto info = doc ? (*doc)["info"].tableOr() : nullptr;
        return info ? (*info)[key] : platform::Value();
    }
    // The analytics events of that name, in order, as their params (an empty record for none).
    std::vector<platform::TableRef> events(const std::string& name) {
        std::vector<platform::TableRef> out;
        std::istringstream lines(platform::Files::read(dataDir() / "analytics.jsonl").value_or(""));
        for (std::string line; std::getline(lines, line);) {
            auto decoded = platform::json::decode(line);
            auto e = decoded.ok() ? decoded.value.tableOr() : nullptr;
            if (e && (*e)["event"] == platform::Value(name))
                out.push_back((*e)["params"].tableOr(platform::Table::make()));
        }
        return out;
    }
    // A touch that begins and ends on the middle of the object.
    void tap(const platform::display::DisplayObject& object) {
        const auto b = object.contentBounds();
        const double x = (b.xMin + b.xMax) / 2, y = (b.yMin + b.yMax) / 2;
        rt().input().touch(1, platform::input::Phase::Began, x, y);
        rt().stepFrame();
        rt().input().touch(1, platform::input::Phase::Ended, x, y);
        rt().stepFrame();
    }

    std::shared_ptr<Application::Application> app;
    platform::log::Capture log;
};

}  // namespace test
