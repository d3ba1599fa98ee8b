#pragma once

// The bedroom: the lamp in the middle of the bottom bar is the sleep switch. Switching the light off
// darkens the room and performs the sleep action; switching it on wakes the pet and performs the
// wake action. The closet opens the wardrobe and the menu button the main menu. Leaving the room,
// the closet and the menu all switch the light on first and go on when that fade has ended, so the
// pet never stays asleep once the player moves on (it does while the game is suspended in the dark).

#include <functional>
#include <memory>

#include "Game/Context.hpp"
#include "Screens/RoomFrame.hpp"
#include "platform/display/DisplayObject.hpp"

namespace platform {
class ModuleRegistry;
}

namespace Screens::ScreenRoom2 {

class ScreenRoom2 : public RoomFrame {
  public:
    explicit ScreenRoom2(::Game::ContextRef context) : RoomFrame(std::move(context), 2) {}
    static void registerScreen(platform::ModuleRegistry& registry, const ::Game::ContextRef& context);

    std::string typeName() const override { return "ScreenRoom2"; }

    // Fades the room dark at 0.002 a millisecond and performs the sleep action.
    void showDarkOverlay();
    // Fades the light back (continuation runs when the fade ends), wakes the pet and performs the
    // wake action, whatever the state.
    void hideDarkOverlay(std::function<void()> continuation = {});
    // The lamp pulses while the pet is awake and tired, or while the room is dark with full energy.
    void updateLamp();

    const platform::display::DisplayObjectRef& darkOverlay() const { return darkOverlay_; }
    const platform::display::DisplayObjectRef& lampButton() const { return lampButton_; }
    const platform::display::DisplayObjectRef& closetButton() const { return closetButton_; }
    const platform::display::DisplayObjectRef& menuButton() const { return menuButton_; }
    bool showingOverlay() const { return showingOverlay_; }
    bool lampAnimated() const { return lampAnimated_; }

    // The buttons' release answers.
    void lampReleased();
    void closetReleased();
    void menuReleased();

    static constexpr double kFadeSpeed = 0.002;  // opacity a millisecond

  protected:
    void buildRoom(const platform::TableRef& event) override;
    void roomEntered(const platform::TableRef& event) override;
    void addRoomListeners() override;
    void removeRoomListeners() override;
    void roomDidExit(const platform::TableRef& event) override;
    void statusChanged(const std::string& status, bool active) override;
    void setCaptureHidden(bool hidden) override;
    std::vector<platform::display::DisplayObjectRef> roomControls() const override {
        return {lampButton_, closetButton_, menuButton_};
    }
    void beforeNavigation(std::function<void()> continuation) override;

  private:
    void fadeTo(double alpha, std::function<void()> onComplete);
    void startPopLamp();
    void stopPopLamp();
    void openOverlay(const char* screen);

    platform::display::DisplayObjectRef darkOverlay_, lampButton_, closetButton_, menuButton_;
    bool showingOverlay_ = false;
    bool lampAnimated_ = false;
};

}  // namespace Screens::ScreenRoom2
