#pragma once

// The body the player steers in the jumping minigames (`Character`): a group with a dynamic,
// fixed-rotation physics body (the shape "character" at 0.25, a circle of 22.5) carrying a fresh
// copy of one of the player's pets (a random slot, the current pet's level and conditions, scale
// 0.33, no shadow), never saved. Its small machine (Idle, RunRight, FallRight, JumpRight, HitRight)
// is fed by the game every step. "ZUU HOP" uses it as it is.

#include <memory>
#include <string>

#include "Game/Context.hpp"
#include "platform/Value.hpp"
#include "platform/display/Group.hpp"
#include "platform/physics/Body.hpp"
#include "vxlibrary/ImprovedTransitionControls.hpp"
#include "vxlibrary/TimerControls.hpp"
#include "vxlibrary/VXStateMachine.hpp"

namespace Character {
class Character;
}

namespace Screens::ScreenMinigameJump {

class Character : public platform::display::Group,
                  public vxlibrary::StateMachine,
                  public vxlibrary::TimerControls,
                  public vxlibrary::ImprovedTransitionControls {
    struct Private {
        explicit Private() = default;
    };

  public:
    static constexpr double kPetScale = 0.33;

    explicit Character(Private) {}
    ~Character() override;

    // params {type, maximumVelocity {x, y}, accelerationFactor {x, y}, jumpHeight} (the
    // configuration's character record), completed with the module's defaults (type
    // kCharacterTypeHigherJump, maximumVelocity {1380, 1000}, accelerationFactor {10, 0}). The
    // physics world must run. The body is in kCharacterStateIdle.
    // The sprite is a copy of one of the player's pets, made through context.
    static std::shared_ptr<Character> create(const ::Game::Context& context,
                                             const platform::TableRef& params = nullptr);

    // The information record of a character type {title, subTitle, descriptionLocked, icon}.
    static platform::TableRef newInfo(const std::string& type);

    const std::shared_ptr<::Character::Character>& sprite() const { return sprite_; }
    const platform::display::GroupRef& rocketPaticleGroup() const { return rocketPaticleGroup_; }
    const std::shared_ptr<platform::physics::Body>& body() const { return body_; }
    const platform::TableRef& jumpTable() const { return jumpTable_; }
    // The jump table's velocity for a key (0 when absent).
    double jumpVelocity(const std::string& key) const;
    const std::string& type() const { return type_; }
    const platform::physics::Vec& maximumVelocity() const { return maximumVelocity_; }
    const platform::physics::Vec& accelerationFactor() const { return accelerationFactor_; }
    bool isFixedRotation() const { return true; }
    bool jumping = false;

    // Stops the copy's own timers and tweens (its idle animations) and the body's.
    void stopAll();

  private:
    std::shared_ptr<::Character::Character> sprite_;
    platform::display::GroupRef rocketPaticleGroup_;
    std::shared_ptr<platform::physics::Body> body_;
    platform::TableRef jumpTable_;
    std::string type_;
    platform::physics::Vec maximumVelocity_{1380, 1000}, accelerationFactor_{10, 0};
};

}  // namespace Screens::ScreenMinigameJump
