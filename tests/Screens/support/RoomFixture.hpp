#pragma once

// The rooms over the controller as the game builds it, with its real pet: the product database
// copied, the controller initialised (which goes to the game room), and helpers that move between
// rooms, tap controls and record the navigation requests the rooms post.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Application/Application.hpp"
#include "Application/support/CareFixture.hpp"
#include "Screens/RoomFrame.hpp"
#include "platform/input/Input.hpp"
#include "platform/scenes/SceneManager.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXDB.hpp"
#include "vxlibrary/VXNotification.hpp"

namespace test {

class RoomFixture : public CareFixture {
  protected:
    void SetUp() override {
        CareFixture::SetUp();
        ASSERT_TRUE(vxlibrary::VXDB::copyDefaultDB(platform::Folder::Resource, "assets/productsDB.db"));
        recorder_ = platform::makeFunction([this](const platform::Values& args) {
            if (args.size() > 1 && args[1].isTable()) requests.push_back(args[1].asTable());
        });
        vxlibrary::VXNotification::shared()->registerHandler("kNavigationNotification", {}, recorder_);
        markFirstRunSeen();
        app = Application::load(::Game::Context::of(rt())).asObjectOf<Application::Application>();
        vxlibrary::publish("Application", platform::Value(app));  // as start-up publishes it
        app->init(nullptr);
        rt().advance(100);
    }
    // The room on screen.
    template <typename Room = Screens::RoomFrame>
    std::shared_ptr<Room> room() {
        return std::dynamic_pointer_cast<Room>(rt().scenes().currentScene());
    }
    // The controller goes to the room without an effect.
    void enter(int number) {
        app->navigation()->goToScene(
            platform::Table::record({{"phase", "goToScene"},
                                     {"screenFile", Screens::roomSceneFile(number)},
                                     {"options", platform::Table::record({{"effect", ""}, {"time", 0}})}}));
        // A change still running (a room's own request) ends first.
        for (int i = 0; i < 40 && (rt().scenes().currentSceneName() != Screens::roomSceneFile(number) ||
                                   rt().scenes().isTransitioning() || rt().scenes().pendingRequests() > 0);
             ++i)
            rt().advance(50);
        rt().advance(20);
        requests.clear();
    }
    void post(const char* name, const platform::Values& payload = {}) {
        (void)vxlibrary::VXNotification::shared()->notify(name, payload);
    }
    void tap(const platform::display::DisplayObjectRef& o) {
        const auto b = o->contentBounds();
        const double x = (b.xMin + b.xMax) / 2, y = (b.yMin + b.yMax) / 2;
        rt().input().touch(1, platform::input::Phase::Began, x, y);
        rt().advance(20);
        rt().input().touch(1, platform::input::Phase::Ended, x, y);
        rt().advance(20);
    }
    std::vector<platform::TableRef> requests;
    platform::FunctionRef recorder_;
};

}  // namespace test
