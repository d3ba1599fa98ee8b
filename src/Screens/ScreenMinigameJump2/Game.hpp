#pragma once

// The play logic of "ZUU HOP" (`Game`): Jumping's game (steering, camera, score, waves, wraps, the
// fall and the 1900 ms hand-over) with this minigame's differences. Its platforms catch the pet only
// from above, at a contact's beginning: a rising pet, one whose centre lies more than 12 below the
// platform's top edge or more than half the platform's height plus 43 to either side, and a broken
// platform are turned down; a contact turned down is not tried again while the two keep touching
// (the platforms are sensors, so the pet passes through). A catch throws the pet up at the
// platform's own jump and plays the collect sound every time. The floor is one row of whole
// 128-unit tiles, platforms leave 250 below the screen, the round pays floor(score x 0.0032) coins
// into kHighScoreCategoryMinigameJump2's row, and RESTART goes through this game's pre-game screen.
//
// The ball-velocity members are kept from the game's older steering and not called by play.

#include <memory>
#include <optional>

#include "Game/Context.hpp"
#include "Screens/ScreenMinigameJump/Game.hpp"

namespace Screens::ScreenMinigameJump2 {

class Platform;

// What a catch is decided on, read as the contact begins: the pet's centre and vertical velocity
// (positive downward), the platform's centre and content height, whether it has broken.
struct CatchReading {
    double px = 0, py = 0, vy = 0;
    double x = 0, y = 0, h = 0;
    bool ignoring = false;
};
bool catchesFromAbove(const CatchReading& r);

class Game : public ScreenMinigameJump::Game {
    struct Tag {
        explicit Tag() = default;
    };

  public:
    Game(Tag, ::Game::ContextRef context) : ScreenMinigameJump::Game(std::move(context)) {}

    // `new`: the configuration record of this folder's GameConfiguration.
    static std::shared_ptr<Game> create(::Game::ContextRef context, const platform::TableRef& configuration);

    // ---- dormant
    void changeBallVelocity(std::optional<platform::physics::Vec> target = std::nullopt);
    void increaseBallVelocity(double factor) { changeBallVelocity(platform::physics::Vec{300 * factor, 0}); }
    void decreaseBallVelocity() { changeBallVelocity(platform::physics::Vec{0, 0}); }
    const platform::physics::Vec& ballMaximumVelocity() const { return ballMaximumVelocity_; }
    const platform::physics::Vec& ballAccelerationFactor() const { return ballAccelerationFactor_; }

    // The catch decision for a contact's beginning with one of this game's platforms.
    void platformContact(const std::shared_ptr<ScreenMinigameJump::Platform>& platform) override;

  protected:
    std::string variantFolder() const override { return "ScreenMinigameJump2"; }
    std::string restartScreen() const override { return "minigameJump2Screen"; }
    double stageExitOffsetBottom() const override { return 250; }
    std::shared_ptr<ScreenMinigameJump::PatternStage> newPatternStage(
        const platform::TableRef& params) override;
    void buildFloor() override;

  private:
    platform::physics::Vec ballMaximumVelocity_{300, 1000}, ballAccelerationFactor_{0.1, 0};
    std::optional<platform::physics::Vec> addedVelocity_;
};

}  // namespace Screens::ScreenMinigameJump2
