#pragma once

// The small pet that minigames use as their playing piece, and the coloured sparkle burst shown where
// a piece vanishes. Both are game objects of the minigame frame: they pause on kPauseNotification,
// resume on kResumeNotification and stop on kMinigameFinishedNotification by themselves.
//
// A figure idles on "minigame_zuubody1" and, after a wait of 100 to 1100 ms, blinks or squashes once,
// then waits again. Pausing it pauses its timers and tweens but not its body's frames: an animation
// under way plays to its end and the wait begun then runs during the pause (the frame's rule, kept).
// `finish` stops it for good on the frame it shows; it then ignores the teardown notification.
//
// Owners insert a figure or burst into a group at once. One found without a group when a timer, tween
// or sprite event of its own comes is taken as removed: it stops everything it runs and the event goes
// no further, so no completion or sprite event reaches a removed object. Dropping it does the same.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Game/Context.hpp"
#include "platform/Subscription.hpp"
#include "platform/Value.hpp"
#include "platform/display/Group.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Sprite.hpp"
#include "vxlibrary/VXGameObject.hpp"
#include "vxlibrary/VXStateMachine.hpp"

namespace Screens::MiniCharacter {

inline constexpr const char* kModulePath = "Screens.MiniCharacter";

// The figure's states; each animated one is also the name of its body sequence.
inline constexpr const char* kIdle = "kIdle";
inline constexpr const char* kBlink = "kBlink";
inline constexpr const char* kSquashVertical = "kSquashVertical";
inline constexpr const char* kSquashHorizontal = "kSquashHorizontal";
inline constexpr const char* kSquashAll = "kSquashAll";
inline constexpr const char* kFinished = "kFinished";

inline constexpr const char* kRandomAnimationTimer = "randomAnimationTimer";
inline constexpr const char* kExplosionTransition = "explosionTransition";
inline constexpr const char* kExplosionSequence = "explosionSequence";

// The module's load: reads both sheets for the runtime (once) and gives the module.
platform::Value load();

class MiniCharacter : public platform::display::Group,
                      public vxlibrary::GameObject,
                      public vxlibrary::StateMachine {
    struct Private {
        explicit Private() = default;
    };

  public:
    // `new`: idle, its first animation scheduled, its game object started. VXGameObject,
    // VXNotification and VXTimer must be loaded.
    static std::shared_ptr<MiniCharacter> create(Game::ContextRef context);
    // The same for callers that are not handed the context yet: it asks the runtime for it.
    static std::shared_ptr<MiniCharacter> create();
    explicit MiniCharacter(Private) {}
    std::string typeName() const override { return "MiniCharacter"; }

    // Input kFinished.
    void finish();
    // Swells to 1.1 in 20 ms ("outQuad"), shrinks to 0.1 in 200 ms ("inQuad"), then onComplete.
    void explode(std::function<void()> onComplete = {});
    // Keeps its scale for a 0 ms step, moves down by dy in 300 ms ("inQuad"), then onComplete.
    void fallExploding(std::function<void()> onComplete = {}, double dy = 0);

    const std::shared_ptr<platform::display::Image>& eyes() const { return eyes_; }
    const std::shared_ptr<platform::display::Sprite>& body() const { return body_; }

  private:
    friend struct FigureStates;
    bool removed() const { return !parent(); }
    // Everything it runs stops; what it shows stays.
    void retire();
    void chain(std::vector<vxlibrary::TweenParams> steps, std::function<void()> onComplete);

    Game::ContextRef context_;
    std::shared_ptr<platform::display::Image> eyes_;
    std::shared_ptr<platform::display::Sprite> body_;
    platform::Subscription bodyEvents_;
};

class Explosion : public platform::display::Group, public vxlibrary::GameObject {
    struct Private {
        explicit Private() = default;
    };

  public:
    explicit Explosion(Private) {}
    std::string typeName() const override { return "MiniCharacterExplosion"; }
    const std::shared_ptr<platform::display::Sprite>& sprite() const { return sprite_; }

  private:
    friend std::shared_ptr<Explosion> newExplosion(const platform::Value& color);
    std::shared_ptr<platform::display::Sprite> sprite_;
    platform::Subscription spriteEvents_;
};

// The burst, playing and started, tinted with color: a list of red, green, blue and alpha from 0 to
// 255; without alpha it is 255. Fewer than three numbers: nothing, with a warning.
std::shared_ptr<Explosion> newExplosion(const platform::Value& color);
std::shared_ptr<Explosion> newExplosion(const std::vector<double>& color);

}  // namespace Screens::MiniCharacter
