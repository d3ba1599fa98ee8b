#pragma once

// The options overlay: the music, sound and reminder switches. Each switch shows and writes the
// setting its owner keeps (VXAudio, VXLocalNotifications); the overlay keeps no state of its own.
// The back button returns to the menu; the close button and the back key go back to the room.

#include <memory>
#include <string>

#include "Game/Context.hpp"
#include "Screens/ScreenScene.hpp"
#include "platform/Value.hpp"
#include "vxlibrary/VXStateButton.hpp"

namespace platform {
class ModuleRegistry;
}

namespace Screens::ScreenSettings {

inline constexpr const char* kSceneFile = "Screens.ScreenSettings.ScreenSettings";

enum class Switch { Music, Sound, Alerts };

class ScreenSettings : public ScreenScene {
  public:
    using ScreenScene::ScreenScene;
    std::string typeName() const override { return "ScreenSettings"; }

    const std::shared_ptr<vxlibrary::StateButton>& switchButton(Switch s) const {
        return switches_[static_cast<int>(s)];
    }
    // A release on the switch: it moves to its other state and the new value is applied.
    void press(Switch s);
    void pressBack();
    void close();

  protected:
    void onCreate(const platform::TableRef& params) override;
    void onEnter() override;
    void onExit() override;

  private:
    std::shared_ptr<vxlibrary::StateButton> switches_[3];
    platform::FunctionRef backKey_;
};

void registerScene(platform::ModuleRegistry& registry, const ::Game::ContextRef& context);

}  // namespace Screens::ScreenSettings
