#pragma once

// The bathroom: the sponge washes the pet and the potion selector offers the owned potions. Scrubbing
// the pet with the sponge runs its shower (sound, bubbles that follow the sponge, the dirt fading);
// the shower stops 500 ms after the last scrubbing move. A potion let go on the pet is used when one
// of its fields would change something, and refused otherwise; nothing is spent then. Hints: the
// sponge pulses while the pet is dirty; while it is sick the remedy pulses when shown, or the buy
// button when no remedy is owned.

#include <memory>
#include <string>
#include <vector>

#include "Avatar/AvatarFactory.hpp"
#include "Game/Context.hpp"
#include "Screens/ScreenRoom4/Potion.hpp"
#include "Screens/ShelfRoom.hpp"
#include "Sprites/Animations.hpp"
#include "Utils/Draggable.hpp"
#include "platform/Subscription.hpp"

namespace platform {
class ModuleRegistry;
}
namespace Application {
class Animations;
}

namespace Screens::ScreenRoom4 {

class ScreenRoom4 : public ShelfRoom {
  public:
    explicit ScreenRoom4(::Game::ContextRef context)
        : ShelfRoom(std::move(context), 4, {"kStatusSick", "kPotionRemedy"}) {}
    static void registerScreen(platform::ModuleRegistry& registry, const ::Game::ContextRef& context);

    std::string typeName() const override { return "ScreenRoom4"; }

    // ---- parts
    const std::vector<std::string>& itemList() const { return ownedIds(); }
    const platform::TableRef& itemsData() const { return itemsData_; }
    const Avatar::AvatarLevelRef& sponge() const { return sponge_; }
    const std::string& bubbleParticleEmitterId() const { return bubbleEmitterId_; }
    bool startedDrag() const { return startedDrag_; }
    bool didCollide() const { return didCollide_; }
    bool itemOnCharacter() const { return itemOnCharacter_; }
    double initialX() const { return initialX_; }
    double initialY() const { return initialY_; }
    std::shared_ptr<Potion> currentPotion() const { return currentItemAs<Potion>(); }

    // ---- behaviour
    void updateDirtyFeedback();
    bool onDrag(const platform::display::DisplayObjectRef& object, const std::string& phase, double x,
                double y) override;
    void onCharacterPhase(const std::string& phase);
    void useItem(const std::shared_ptr<Potion>& potion);
    void returnSponge();
    void resetKeepShowerAliveTimer();

    static constexpr double kKeepShowerAliveTime = 500;  // ms after the last scrubbing move
    static constexpr double kMaxBubbleRate = 40;         // particles a second
    static constexpr double kBubblesPerUnit = 0.06;      // bubbles a second per unit a second

  protected:
    void buildRoom(const platform::TableRef& event) override;
    void roomEntered(const platform::TableRef& event) override;
    void addRoomListeners() override;
    void removeRoomListeners() override;
    void roomExiting(const platform::TableRef& event) override;
    void statusChanged(const std::string& status, bool active) override;
    void setCaptureHidden(bool hidden) override;
    std::vector<platform::display::DisplayObjectRef> roomControls() const override {
        auto controls = ShelfRoom::roomControls();
        controls.push_back(sponge_);
        return controls;
    }
    void itemShown(const platform::Value& item) override;
    void itemHidden(const platform::Value& item) override;
    std::string shopScene() const override;
    platform::TableRef shopParams() const override;

  private:
    bool onSponge(const std::string& phase);
    bool onPotion(const std::shared_ptr<Potion>& potion, const std::string& phase);
    void setSpongeSequence(const char* sequence);

    platform::TableRef itemsData_;
    platform::display::GroupRef bubbleGroup_, animationGroup_;
    std::shared_ptr<Sprites::Animations> animations_;
    Avatar::AvatarLevelRef sponge_;
    std::shared_ptr<Utils::Draggable::DragControls> spongeControls_;
    platform::Subscription spongeContact_, potionContact_;
    std::string bubbleEmitterId_;
    bool startedDrag_ = false, didCollide_ = false, itemOnCharacter_ = false;
    double initialX_ = 0, initialY_ = 0;
};

}  // namespace Screens::ScreenRoom4
