#pragma once

// The physics world: 30 content units to the metre, content y downwards, gravity in metres per second
// squared (positive y falls). One step per frame of the frame's length when running. A step first moves
// every body whose target was moved (in any group) to the target, then simulates, reports collisions
// to the listening bodies, applies the changes asked for during those reports, and finally moves every
// target to its body. A body whose target has gone is removed before the step.

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/physics/Body.hpp"
#include "platform/physics/Joint.hpp"

namespace platform::physics {

inline constexpr double kUnitsPerMetre = 30;

enum class RayCastBehaviour { Closest, Any, Unsorted, Sorted };

struct RayHit {
    std::shared_ptr<Body> body;
    int element = 1;
    double x = 0;  // content units
    double y = 0;
    double normalX = 0;
    double normalY = 0;
    double fraction = 0;  // along the ray, 0 at its start and 1 at its end
};

struct WorldState;

class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Makes the world when there is none (gravity (0, 9.8)) and lets it run.
    void start();
    void pause();
    // Removes every body and joint; the next start makes a fresh world (queued during a step).
    void stop();
    bool isStarted() const;
    bool isRunning() const;

    void setGravity(double gx, double gy);
    Vec gravity() const;

    // Throws LibraryError before start and for shapes the engine cannot take.
    std::shared_ptr<Body> addBody(const std::shared_ptr<Target>& target, const BodyDef& def);
    std::shared_ptr<Body> addBody(const BodyDef& def);
    void removeBody(const std::shared_ptr<Body>& body);
    std::size_t bodyCount() const;

    // The touch joint holds the body at the content point (x, y), which is also its first target.
    std::shared_ptr<TouchJoint> newTouchJoint(const std::shared_ptr<Body>& body, double x, double y,
                                              const TouchJointDef& def = {});
    // Anchor at a content point; the axis is a direction in content coordinates.
    std::shared_ptr<PistonJoint> newPistonJoint(const std::shared_ptr<Body>& a,
                                                const std::shared_ptr<Body>& b, double anchorX,
                                                double anchorY, double axisX, double axisY);
    void removeJoint(const std::shared_ptr<Joint>& joint);

    // Sensors are not hit. Closest gives at most one hit, Any the first found, Sorted orders by distance.
    std::vector<RayHit> rayCast(double x1, double y1, double x2, double y2,
                                RayCastBehaviour behaviour = RayCastBehaviour::Closest) const;

    // One step of the given length (seconds); nothing happens unless running.
    void step(double seconds);
    // True while collision listeners run: changes are being queued.
    bool isLocked() const;

  private:
    std::shared_ptr<WorldState> state_;
};

}  // namespace platform::physics
