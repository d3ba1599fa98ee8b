#pragma once

// The thrown pet: an invisible 100 x 100 square that takes touches anywhere on it, over a small copy
// of one of the player's pets (0.35, shadowless), in a circle of radius 16 that meets the dunk
// sensors, rims, walls, floor, clocks and ceiling but never another pet. Started, it is a ghost (a
// sensor): a ghost that meets the floor strip stops there and waits; a solid pet that leaves the
// floor strip has fallen out of play and goes, body and all, on the next frame. A game object on the
// minigame's pause, resume and teardown names; the game places and starts it and activates its body.

#include <memory>
#include <optional>

#include "Game/Context.hpp"
#include "platform/Subscription.hpp"
#include "platform/display/Group.hpp"
#include "platform/display/Rect.hpp"
#include "platform/physics/Body.hpp"
#include "vxlibrary/VXGameObject.hpp"

namespace Character {
class Character;
}

namespace Screens::ScreenMinigameBasketball {

class Character : public platform::display::Group, public vxlibrary::GameObject {
  public:
    static constexpr double kSpriteScale = 0.35;
    static constexpr double kRadius = 16;
    static constexpr const char* kRemoveTimer = "kCharacterRemoveTimer";
    static std::shared_ptr<Character> create(const ::Game::Context& context);

    const char* bodyId() const { return "kBodyCharacter"; }
    const std::shared_ptr<platform::physics::Body>& body() const { return body_; }
    const std::shared_ptr<::Character::Character>& sprite() const { return sprite_; }
    const std::shared_ptr<platform::display::Rect>& grabArea() const { return grabArea_; }

    bool isSensorSet() const { return isSensorSet_; }
    // No longer a ghost: it bounces off rims, counts in hoops and can leave through the floor.
    void turnSolid();
    bool free() const { return free_; }
    void setFree(bool free) { free_ = free; }
    // Hoops scored in; none before the first dunk.
    const std::optional<int>& combo() const { return combo_; }
    int addCombo() { return *(combo_ = combo_.value_or(0) + 1); }
    // True once it has gone through the floor strip (or been stopped).
    bool gone() const { return gone_; }

  protected:
    void gameObject_callback(Step step, const platform::Values& arguments) override;

  private:
    void onCollision(const platform::physics::CollisionEvent& event);

    std::shared_ptr<platform::display::Rect> grabArea_;
    std::shared_ptr<::Character::Character> sprite_;
    std::shared_ptr<platform::physics::Body> body_;
    platform::Subscription collisions_;
    bool isSensorSet_ = false;
    bool free_ = false;
    bool gone_ = false;
    std::optional<int> combo_;
};

}  // namespace Screens::ScreenMinigameBasketball
