#pragma once

// The main menu: four entries on pages of two columns and three rows (tutorial, share, options,
// more games), a close button, and the social +1 button of the native plug-in, which leaves while
// the more-games page is up. The tutorial and the options replace it; the close button and the back
// key slide it down to the room.

#include <memory>
#include <string>
#include <vector>

#include "Game/Context.hpp"
#include "Screens/ScreenScene.hpp"
#include "platform/Value.hpp"
#include "platform/display/DisplayObject.hpp"

namespace platform {
class ModuleRegistry;
}

namespace Screens::ScreenMenu {

inline constexpr const char* kSceneFile = "Screens.ScreenMenu.ScreenMenu";
inline constexpr const char* kMoreGamesOpenedNotification = "kMoreGamesOpenedNotification";
inline constexpr const char* kMoreGamesClosedNotification = "kMoreGamesClosedNotification";

struct Entry {
    const char* id;
    const char* name;
    const char* icon;
};
// In menu order.
const std::vector<Entry>& entries();

class ScreenMenu : public ScreenScene {
  public:
    using ScreenScene::ScreenScene;
    std::string typeName() const override { return "ScreenMenu"; }

    // The entry buttons in menu order, once their page has been built.
    const std::vector<platform::display::DisplayObjectRef>& buttons() const { return buttons_; }
    const platform::display::DisplayObjectRef& tableView() const { return tableView_; }

    void pressEntry(const std::string& id);
    void close();

  protected:
    void onCreate(const platform::TableRef& params) override;
    void onEnter() override;
    void onExit() override;

  private:
    platform::display::DisplayObjectRef buildPage(std::int64_t page);
    void showPlusOne();

    platform::display::DisplayObjectRef tableView_;
    std::vector<platform::display::DisplayObjectRef> buttons_;
    platform::FunctionRef backKey_, onMoreGamesOpened_, onMoreGamesClosed_;
};

void registerScene(platform::ModuleRegistry& registry, const ::Game::ContextRef& context);

}  // namespace Screens::ScreenMenu
