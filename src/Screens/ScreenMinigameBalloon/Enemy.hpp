#pragma once

// The bee of the balloon minigame: a group holding its animated sprite ("bee1" to "bee3", 300 ms,
// forwards then backwards, forever) with a dynamic circle body of the shape "bee" (Game-shapes at
// 0.25: radius 15.052, bounce 1, category 2, mask 11), no gravity, fixed rotation. A game object on
// kPauseNotification, kResumeNotification and kMinigameFinishedNotification.
//
// Launched at 240 units a second, it cruises at 80 from 1000 ms on. It takes part in contacts only
// while its bounds lie wholly inside the screen widened by 20 units and narrowed by its offset (the
// contact gate), so it flies in through the walls and is then held in by them. A bounce off a wall
// mirrors one component of its direction; off a balloon or another bee the direction is the ray from
// it to the other body mirrored about the surface it hits. New directions are applied by a 0 ms
// timer, on the next tick, not inside the collision report.
//
// Speeds are content units per second. Parked in its pool, a bee's body is switched off and still,
// so it drifts nowhere and touches nothing until it is started again.

#include <memory>

#include "platform/Subscription.hpp"
#include "platform/display/Group.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/physics/Body.hpp"
#include "vxlibrary/VXGameObject.hpp"

namespace Screens::ScreenMinigameBalloon {

class Enemy : public platform::display::Group, public vxlibrary::GameObject {
    struct Private {
        explicit Private() = default;
    };

  public:
    static constexpr const char* kSequence = "enemySpriteLoopSequece";
    static constexpr double kRestSpeed = 80;
    static constexpr double kInitialSpeed = 240;
    static constexpr double kMadeSpeed = 50;

    struct Offset {
        double top = 0, left = 0, right = 0, bottom = 0;
    };
    struct Params {
        Offset offset;
    };

    explicit Enemy(Private) {}
    ~Enemy() override;
    std::string typeName() const override { return "Enemy"; }

    static std::shared_ptr<Enemy> create(const Params& params);
    static void initCache();
    // The oldest parked bee (it keeps its own offset and speed), or a new one.
    static std::shared_ptr<Enemy> newEnemy(const Params& params);
    static bool addToCache(const std::shared_ptr<Enemy>& enemy);
    static void cleanupCache();
    static std::size_t parkedCount();

    // Starts the bee towards the unit vector (vx, vy).
    void launch(double vx, double vy);
    // Velocity = v * s, rotation = 180 + the angle of v, vertical scale -1 between 90 and 270 (the
    // picture faces left and is never upside down); keeps `speed`.
    void setDirection(double s, platform::physics::Vec v);
    void setSpeed(double s);
    // Whether the bee now takes part in contacts.
    bool contactGate() const;
    // The direction the ray from this bee to the body would leave it with (its own when the ray
    // hits nothing).
    platform::physics::Vec reflectionOff(const std::shared_ptr<platform::physics::Body>& other) const;

    bool enabledContact = true;
    double speed = kMadeSpeed;
    double restSpeed = kRestSpeed;
    double initialSpeed = kInitialSpeed;
    platform::physics::Vec vector{1, 0};
    const Offset& offset() const { return offset_; }
    const std::shared_ptr<platform::display::Sprite>& sprite() const { return sprite_; }
    const std::shared_ptr<platform::physics::Body>& body() const { return body_; }
    bool answersPing() const { return pinging_; }

    // Pool hooks.
    void parked();
    void discard();

  private:
    void onStart();
    void onStop();
    void onCollision(const platform::physics::CollisionEvent& event);
    void applyLater(platform::physics::Vec direction);

    Offset offset_;
    std::shared_ptr<platform::display::Sprite> sprite_;
    std::shared_ptr<platform::physics::Body> body_;
    platform::Subscription collisions_, preCollisions_;
    platform::physics::Vec launchVector_{1, 0};
    bool pinging_ = false;
};

using EnemyRef = std::shared_ptr<Enemy>;

}  // namespace Screens::ScreenMinigameBalloon
