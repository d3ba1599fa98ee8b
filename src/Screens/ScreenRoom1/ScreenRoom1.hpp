#pragma once

// The game room: an arrow selector over the three activities (ball, rope, trampoline), each a
// button that starts its small game with the pet in the middle of the room, and the minigames
// button that opens the minigame list overlay. Activities unlock with the highest level any pet has
// reached; a tired or sick pet refuses to play, a tired one also refuses the minigame list. Every
// "didAction" of an activity asks the controller for the activity action and shows coins when it
// is granted. At most one activity runs: turning the selector, another activity, the minigame list,
// a room change and leaving the room end it (its timers, tweens and bodies with it).

#include <memory>
#include <string>

#include "Game/Context.hpp"
#include "Screens/MinigameFrame.hpp"
#include "Screens/RoomFrame.hpp"
#include "Screens/ScreenRoom1/Activity.hpp"
#include "Screens/ScreenRoom1/ActivityItem.hpp"
#include "Sprites/Animations.hpp"
#include "Utils/Selector.hpp"
#include "platform/Subscription.hpp"
#include "vxlibrary/VXText.hpp"

namespace platform {
class ModuleRegistry;
}

namespace Screens::ScreenRoom1 {

inline constexpr const char* kPlaygroundActivity1 = "kPlaygroundActivity1";
inline constexpr const char* kPlaygroundActivity2 = "kPlaygroundActivity2";
inline constexpr const char* kPlaygroundActivity3 = "kPlaygroundActivity3";

class ScreenRoom1 : public RoomFrame, public MinigamesOverlayHost {
  public:
    explicit ScreenRoom1(::Game::ContextRef context) : RoomFrame(std::move(context), 1) {}
    static void registerScreen(platform::ModuleRegistry& registry, const ::Game::ContextRef& context);
    std::string typeName() const override { return "ScreenRoom1"; }

    // The game room on screen whose view that is (what the minigames' continuations are given).
    static std::shared_ptr<ScreenRoom1> fromView(const ::Game::Context& context, const platform::Value& view);

    // {order = {ids}, info = {id = {id, name, enabledButtonStyle, disabledButtonStyle, unlockLevel}}}.
    static platform::TableRef newItemsData();
    const platform::TableRef& itemsData() const { return itemsData_; }

    const ActivityRef& currentActivity() const { return currentActivity_; }
    const std::shared_ptr<Utils::Selector>& selector() const { return selector_; }
    const std::shared_ptr<vxlibrary::VXText::StyledText>& selectorLabel() const { return selectorLabel_; }
    const platform::display::DisplayObjectRef& minigamesButton() const { return minigamesButton_; }
    const platform::display::GroupRef& animationGroup() const { return animationGroup_; }
    // The shown item of the selector, or null.
    std::shared_ptr<ActivityItem> currentItem() const;

    void initActivity(const ActivityRef& activity);
    void finishCurrentActivity();
    void initActivity1();
    void initActivity2();
    void initActivity3();
    void showMinigamesOverlay() override;
    void updateFeedback();

    // Neither tired nor sick.
    bool mayPlay() const;
    // Not tired.
    bool mayOpenMinigames() const;
    // The lock test of an activity record: below the highest level any pet has reached.
    bool isLocked(const platform::TableRef& record) const;

    // The controls' answers.
    bool activityButtonEvent(const std::string& id, const platform::TableRef& event);
    void minigamesReleased();
    void onActivityNotification(const platform::TableRef& payload);
    void onPlayerLevel(const platform::TableRef& event);

  protected:
    void buildRoom(const platform::TableRef& event) override;
    std::vector<platform::display::DisplayObjectRef> roomControls() const override {
        return {selector_, selectorLabel_, minigamesButton_};
    }
    void roomEntered(const platform::TableRef& event) override;
    void addRoomListeners() override;
    void removeRoomListeners() override;
    void roomExiting(const platform::TableRef& event) override;
    void statusChanged(const std::string& status, bool active) override;
    void beforeNavigation(std::function<void()> continuation) override;
    void afterEnterScene(const platform::TableRef& event) override;
    void beforeOverlayEnded(const platform::TableRef& event) override;
    void afterOverlayEnded(const platform::TableRef& event) override;
    bool ignoresOwnGoToFirst() const override { return true; }

  private:
    std::shared_ptr<ScreenRoom1> self();
    platform::display::DisplayObjectRef itemOfIndex(int index);

    platform::TableRef itemsData_;
    ActivityRef currentActivity_;
    std::shared_ptr<Utils::Selector> selector_;
    std::shared_ptr<vxlibrary::VXText::StyledText> selectorLabel_;
    platform::display::DisplayObjectRef minigamesButton_;
    platform::display::GroupRef animationGroup_;
    std::shared_ptr<Sprites::Animations> animations_;
    platform::FunctionRef activityHandler_;
    platform::Subscription levelEvents_;
};

}  // namespace Screens::ScreenRoom1
