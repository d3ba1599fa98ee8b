#pragma once

// Joints between bodies. A joint goes when either of its bodies goes or when it is removed; calls on a
// joint that has gone do nothing. Made by the world; changes during a collision event wait for the step's
// end.

#include <memory>

#include "platform/physics/Body.hpp"

namespace platform::physics {

class Joint {
  public:
    virtual ~Joint();
    Joint(const Joint&) = delete;
    Joint& operator=(const Joint&) = delete;

    bool isActive() const;
    void removeSelf();

    struct Impl;
    Impl& impl() { return *impl_; }

  protected:
    Joint();
    std::unique_ptr<Impl> impl_;
};

// Pulls a point of a body towards a target (a finger dragging it), like a spring of the given frequency
// and damping ratio whose pull never exceeds the maximum force (newtons).
struct TouchJointDef {
    double maxForce = -1;  // negative: 1000 times the body's mass
    double frequency = 5;  // hertz
    double dampingRatio = 0.7;
};

class TouchJoint : public Joint {
  public:
    Vec target() const;
    void setTarget(double x, double y);
    double maxForce() const;
    void setMaxForce(double newtons);
    double frequency() const;
    void setFrequency(double hertz);
    double dampingRatio() const;
    void setDampingRatio(double ratio);

  private:
    friend class World;
    TouchJoint() = default;
};

// Keeps body B sliding along an axis fixed in body A (a piston), with optional limits and motor.
class PistonJoint : public Joint {
  public:
    // Content units along the axis from where the anchors met at creation.
    double translation() const;
    void setLimits(double lower, double upper);
    void setLimitEnabled(bool enabled);
    bool isLimitEnabled() const;
    void setMotorEnabled(bool enabled);
    bool isMotorEnabled() const;
    // Content units per second; force in newtons.
    void setMotorSpeed(double speed);
    double motorSpeed() const;
    void setMaxMotorForce(double newtons);
    double maxMotorForce() const;

  private:
    friend class World;
    PistonJoint() = default;
};

}  // namespace platform::physics
