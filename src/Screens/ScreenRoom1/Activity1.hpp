#pragma once

// The ball ("zuu-ball"): a physics ball in front of the pet that the player keeps in the air by
// tapping it. A tap within `range` of its centre kicks it up and away from the finger; about half
// of the kicks make the pet jump and earn a "didAction". Two walls, a floor and a ceiling keep it
// in the room. A fall onto the floor after a kick ends the attempt: the pet fails and the activity
// restarts 1000 ms later. While an attempt runs the world's gravity is (0, 25); finish sets (0, 0).

#include <memory>

#include "Screens/ScreenRoom1/Activity.hpp"
#include "platform/Subscription.hpp"
#include "platform/physics/Body.hpp"

namespace Screens::ScreenRoom1 {

class Activity1 : public Activity {
    struct Private {
        explicit Private() = default;
    };

  public:
    static constexpr double kRange = 75;
    static constexpr double kImpulseScale = 0.5;
    static constexpr double kGravity = 25;
    static constexpr double kRestartDelay = 1000;
    static constexpr const char* kUpdateTimer = "udpateTimer";  // the name as the activity has it

    Activity1(Private, ::Game::ContextRef context, Character::CharacterRef character);
    // Builds the group, the ball and the four bodies around the room (starts the physics world when
    // it is not running yet).
    static std::shared_ptr<Activity1> create(::Game::ContextRef context, Character::CharacterRef character);
    ~Activity1() override;
    std::string typeName() const override { return "Activity1"; }

    void init() override;
    void start() override;
    void finish() override;
    void restart() override;
    void destroy() override;

    double range() const { return kRange; }
    bool ended() const { return ended_; }
    bool active() const { return active_; }
    const platform::display::DisplayObjectRef& ball() const { return ball_; }
    const std::shared_ptr<platform::physics::Body>& ballBody() const { return ballBody_; }
    const platform::display::DisplayObjectRef& floor() const { return floor_; }

    // A touch on the group (every phase handled; "began" may kick).
    bool touch(const platform::TableRef& event);

  private:
    void onWallCollision(const platform::physics::CollisionEvent& event);
    void onFloorCollision(const platform::physics::CollisionEvent& event);
    void bounceSound();
    void removeBodies();

    platform::display::DisplayObjectRef ball_, leftWall_, rightWall_, floor_, ceiling_;
    std::shared_ptr<platform::physics::Body> ballBody_, leftWallBody_, rightWallBody_, floorBody_,
        ceilingBody_;
    platform::Subscription touches_, floorCollisions_, leftCollisions_, rightCollisions_;
    bool ended_ = false;
    bool active_ = false;
};

}  // namespace Screens::ScreenRoom1
