#pragma once

// One platform of "ZUU HOP" (`Platform`): a Jumping platform (same fields, machine states and
// stage protocol) showing one of four kinds on the minigame's sheet. Its body is a sensor the size
// of the sprite's untrimmed frame (category 4, mask 2: only the pet touches it), so it never stops
// the pet; the game decides whether a touch is a catch. Static, but dynamic without gravity for the
// moving kind, whose glide starts at build time and sweeps from side to side until the platform is
// removed (the glide is the platform's own, so the game's pause does not hold it).
//
// A catch (kPlatformInputTouched) plays the touched frames on the first catch only; a break platform
// then vanishes when they end and ignores every later catch. A kind the data does not know builds a
// normal platform, with a warning.

#include <memory>
#include <string>

#include "Game/Context.hpp"
#include "Screens/ScreenMinigameJump/Platform.hpp"
#include "platform/Subscription.hpp"
#include "platform/display/Sprite.hpp"

namespace Screens::ScreenMinigameJump2 {

class Platform : public ScreenMinigameJump::Platform {
    struct Tag {
        explicit Tag() = default;
    };

  public:
    static constexpr double kGlideMargin = 12;
    static constexpr double kSweepMs = 1100;

    explicit Platform(Tag) {}
    ~Platform() override;

    // params completed with the defaults (type kPlatformTypeNormal, tiles 50, holes, enemies,
    // groundOffset, sensorOffset, jump -650); the physics world must run. The machine is loaded, not
    // entered; a moving platform is gliding.
    static std::shared_ptr<Platform> create(::Game::ContextRef context,
                                            const platform::TableRef& params = nullptr);

    // No picture pool here: nothing to fill or empty.
    static void initCaches() {}
    static void cleanCaches() {}

    const std::shared_ptr<platform::display::Sprite>& platformSprite() const { return platformSprite_; }
    // The untrimmed frame: what the body covers and what the game's reach is measured with.
    double contentWidth() const { return width_; }
    double contentHeight() const { return height_; }
    bool isIgnoringCollision() const { return isIgnoringCollision_; }
    bool isMoving() const;
    // The glide's ends (content units) and where it started; 0 for the other kinds.
    double glideLeft() const { return glideLeft_; }
    double glideRight() const { return glideRight_; }
    double glideStart() const { return glideStart_; }
    bool gliding() const;
    bool listeningToSprite() const { return spriteEvents_.active(); }

    // The kind's touch handler (what entering kPlatformStateTouched calls after playing the frames).
    void touched();
    // The glide ends, the sprite listener goes, the body leaves the world, then the platform.
    void removeFromStage() override;

  private:
    void startGlide();
    void sweepFrom(double end);
    void breakAway();

    std::shared_ptr<platform::display::Sprite> platformSprite_;
    double width_ = 0, height_ = 0;
    double glideLeft_ = 0, glideRight_ = 0, glideStart_ = 0;
    bool isIgnoringCollision_ = false;
    platform::Subscription spriteEvents_;
    ::Game::ContextRef context_;
};

}  // namespace Screens::ScreenMinigameJump2
