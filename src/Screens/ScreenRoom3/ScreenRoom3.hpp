#pragma once

// The kitchen: an arrow selector shows one owned food at a time with its name and the number owned;
// the player drags it onto the pet, whose mouth opens when the food touches its body, and lets go
// there to feed it: one unit leaves the wallet and the controller performs the feed action. A food
// let go anywhere else, refused, or whose drag the system cancels flies back to the selector. The
// buy button opens the food shop; while the pet is hungry the current food, or with no food the buy
// button, pulses.

#include <memory>
#include <string>
#include <vector>

#include "Game/Context.hpp"
#include "Screens/RoomFrame.hpp"
#include "Screens/RoomShelf.hpp"
#include "Screens/ScreenRoom3/Food.hpp"
#include "Utils/Selector.hpp"
#include "platform/Subscription.hpp"
#include "vxlibrary/VXText.hpp"

namespace platform {
class ModuleRegistry;
}

namespace Screens::ScreenRoom3 {

class ScreenRoom3 : public RoomFrame {
  public:
    explicit ScreenRoom3(::Game::ContextRef context) : RoomFrame(std::move(context), 3) {}
    static void registerScreen(platform::ModuleRegistry& registry, const ::Game::ContextRef& context);

    std::string typeName() const override { return "ScreenRoom3"; }

    // ---- parts
    const std::vector<std::string>& foodList() const;
    const std::shared_ptr<Utils::Selector>& selector() const { return selector_; }
    const std::shared_ptr<vxlibrary::VXText::StyledText>& selectorLabel() const { return selectorLabel_; }
    const platform::display::DisplayObjectRef& buyButton() const { return buyButton_; }
    const platform::display::GroupRef& particleGroup() const { return particleGroup_; }
    bool foodOnCharacter() const { return foodOnCharacter_; }
    double itemPositionX() const { return shelf_ ? shelf_->itemX() : 0; }
    double itemPositionY() const { return shelf_ ? shelf_->itemY() : 0; }
    // The shown food, or null (the "empty" image, or while a food is dragged).
    std::shared_ptr<Food> currentFood() const;

    // ---- behaviour
    void updateFoodList();
    void updateSelectorLabel(const platform::Value& item);
    void updateSelectorItem();
    void updateFeedback(platform::Value item = {});
    // Answers kDraggableNotification; true: the touch is handled.
    bool onDrag(const std::shared_ptr<Food>& food, const std::string& phase, double x, double y);
    void onContact(bool began);
    void onPurchase(const platform::TableRef& product);
    void buyReleased();
    void consumeFood(const std::shared_ptr<Food>& food);
    void returnFood(const std::shared_ptr<Food>& food);
    void addFoodParticles(const std::shared_ptr<Food>& food);

  protected:
    void buildRoom(const platform::TableRef& event) override;
    void roomEntered(const platform::TableRef& event) override;
    void addRoomListeners() override;
    void removeRoomListeners() override;
    void roomExiting(const platform::TableRef& event) override;
    void statusChanged(const std::string& status, bool active) override;
    void setCaptureHidden(bool hidden) override;
    std::vector<platform::display::DisplayObjectRef> roomControls() const override {
        return {selector_, selectorLabel_, buyButton_};
    }

  private:
    platform::TableRef foodData_;
    std::shared_ptr<RoomShelf> shelf_;
    std::shared_ptr<Utils::Selector> selector_;
    std::shared_ptr<vxlibrary::VXText::StyledText> selectorLabel_;
    platform::display::DisplayObjectRef buyButton_;
    platform::display::GroupRef particleGroup_;
    platform::Subscription contact_;
    bool foodOnCharacter_ = false;
};

}  // namespace Screens::ScreenRoom3
