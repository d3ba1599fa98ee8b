#pragma once

// A rigid body in the physics world. Positions are content units (x right, y down), rotations degrees
// clockwise, linear velocities content units per second, angular velocities degrees per second.
// Forces, impulses and torques are in the engine's own units (newtons, newton seconds, newton metres),
// masses in kilograms, densities in kilograms per square metre (30 content units are one metre).
//
// Bodies are made by World::addBody and owned by the world until removed. During a collision event
// (inside the step) every change is queued and takes effect after the step, in the order asked.
// Calls on a removed body do nothing and its getters keep their last values.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Subscription.hpp"
#include "platform/physics/Target.hpp"

namespace platform::physics {

enum class BodyType { Static, Dynamic, Kinematic };

struct Vec {
    double x = 0;
    double y = 0;
};

struct FixtureDef {
    double density = 1;
    double friction = 0.3;
    double bounce = 0.2;
    bool isSensor = false;
    std::uint16_t categoryBits = 1;
    std::uint16_t maskBits = 0xFFFF;
    std::int16_t groupIndex = 0;
    // A circle when radius > 0, centred on the body moved by centre; otherwise a convex polygon of 3 to
    // 8 points around the body's position; with neither, the target's bounds as a box.
    double radius = 0;
    Vec centre = {};
    std::vector<Vec> shape = {};
};

struct BodyDef {
    BodyType type = BodyType::Dynamic;
    std::vector<FixtureDef> fixtures = {};  // empty: one fixture of the defaults
    // Only for a body without a target; otherwise the target's content pose is taken.
    Pose pose = {};
};

class Body;

enum class CollisionPhase { Began, Ended };

// Reported to each listening body of a contact: self is the listener's body.
struct CollisionEvent {
    CollisionPhase phase = CollisionPhase::Began;
    std::shared_ptr<Body> self;
    std::shared_ptr<Body> other;
    int selfElement = 1;  // fixture numbers, from 1 in the order of the definition
    int otherElement = 1;
    // Where the shapes touch, in content units; sensors and ended contacts have no point.
    bool hasPoint = false;
    double x = 0;
    double y = 0;
};

// Before the contact is solved, once per step while the shapes touch (never for sensors).
// Setting enabled to false lets the bodies pass through each other for this step.
struct PreCollisionEvent {
    std::shared_ptr<Body> self;
    std::shared_ptr<Body> other;
    int selfElement = 1;
    int otherElement = 1;
    bool enabled = true;
};

class World;

class Body : public std::enable_shared_from_this<Body> {
  public:
    using CollisionListener = std::function<void(const CollisionEvent&)>;
    using PreCollisionListener = std::function<void(PreCollisionEvent&)>;

    ~Body();
    Body(const Body&) = delete;
    Body& operator=(const Body&) = delete;

    bool isInWorld() const;
    // The world removes the body after the step when asked inside one.
    void removeSelf();
    std::shared_ptr<Target> target() const;

    BodyType type() const;
    void setType(BodyType type);

    Vec position() const;
    double rotation() const;
    // Moves the body (and, after the next step, its target).
    void setPosition(double x, double y);
    void setRotation(double degrees);

    Vec linearVelocity() const;
    void setLinearVelocity(double vx, double vy);
    double angularVelocity() const;
    void setAngularVelocity(double degreesPerSecond);
    double linearDamping() const;
    void setLinearDamping(double damping);
    double angularDamping() const;
    void setAngularDamping(double damping);
    double gravityScale() const;
    void setGravityScale(double scale);
    bool isFixedRotation() const;
    void setFixedRotation(bool fixed);
    // True when every fixture is a sensor; setting it sets every fixture.
    bool isSensor() const;
    void setSensor(bool sensor);
    bool isAwake() const;
    void setAwake(bool awake);
    // An inactive body stays in the world but takes part in nothing: no contact, no motion.
    bool isActive() const;
    void setActive(bool active);
    double mass() const;
    int fixtureCount() const;

    // Points are content coordinates; forces act until the step, impulses at once.
    void applyForce(double fx, double fy, double x, double y);
    void applyForceToCenter(double fx, double fy);
    void applyLinearImpulse(double ix, double iy, double x, double y);
    void applyTorque(double torque);
    void applyAngularImpulse(double impulse);

    // Listeners are called during the step; the subscription removes the listener when dropped.
    Subscription addCollisionListener(CollisionListener listener);
    Subscription addPreCollisionListener(PreCollisionListener listener);
    bool hasCollisionListeners() const;

    struct Impl;
    Impl& impl() { return *impl_; }

  private:
    friend class World;
    Body();
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform::physics
