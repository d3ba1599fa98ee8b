#pragma once

// The coupling of a display object to a physics body: the body follows the object when the game
// moves it, and the object follows the body after every step. The object keeps the coupling alive,
// so its body leaves the world when the object goes. Couplings belong to the current runtime and
// each goes with its object.

#include <cstddef>
#include <memory>

#include "platform/display/DisplayObject.hpp"
#include "platform/physics/Body.hpp"
#include "platform/physics/Target.hpp"

namespace Utils {

class DisplayObjectTarget : public platform::physics::Target {
  public:
    // The current runtime's couplings.
    struct Couplings;

    DisplayObjectTarget(const platform::display::DisplayObjectRef& object,
                        std::weak_ptr<Couplings> couplings);
    ~DisplayObjectTarget() override;
    DisplayObjectTarget(const DisplayObjectTarget&) = delete;
    DisplayObjectTarget& operator=(const DisplayObjectTarget&) = delete;

    platform::physics::Pose physicsLocalPose() const override;
    void setPhysicsLocalPose(const platform::physics::Pose& pose) override;
    platform::physics::ParentTransform physicsParentTransform() const override;
    // The object's own rectangle around its position, scaled.
    std::optional<platform::physics::Bounds> physicsBounds() const override;
    platform::display::DisplayObjectRef object() const { return object_.lock(); }

  private:
    std::weak_ptr<platform::display::DisplayObject> object_;
    const platform::display::DisplayObject* key_;  // its entry's key; never followed
    std::weak_ptr<Couplings> couplings_;
};

// Adds a body for the object to the runtime's physics world (which must be started); a body the
// object had through this call before is removed first.
std::shared_ptr<platform::physics::Body> addBody(const platform::display::DisplayObjectRef& object,
                                                 const platform::physics::BodyDef& def);
// The object's body from addBody while it is in the world, else nothing.
std::shared_ptr<platform::physics::Body> bodyOf(const platform::display::DisplayObject& object);
// The object a body made by addBody follows, while both are there; else nothing.
platform::display::DisplayObjectRef objectOf(const platform::physics::Body& body);
// The objects the current runtime holds a coupling for.
std::size_t couplingCount();

}  // namespace Utils
