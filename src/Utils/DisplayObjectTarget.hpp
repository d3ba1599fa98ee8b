#pragma once

// The coupling of a display object to a physics body: the body follows the object when the game
// moves it, and the object follows the body after every step. The object keeps the coupling alive,
// so its body leaves the world when the object goes.

#include <memory>

#include "platform/display/DisplayObject.hpp"
#include "platform/physics/Body.hpp"
#include "platform/physics/Target.hpp"

namespace Utils {

class DisplayObjectTarget : public platform::physics::Target {
  public:
    explicit DisplayObjectTarget(std::weak_ptr<platform::display::DisplayObject> object)
        : object_(std::move(object)) {}

    platform::physics::Pose physicsLocalPose() const override;
    void setPhysicsLocalPose(const platform::physics::Pose& pose) override;
    platform::physics::ParentTransform physicsParentTransform() const override;
    // The object's own rectangle around its position, scaled.
    std::optional<platform::physics::Bounds> physicsBounds() const override;

  private:
    std::weak_ptr<platform::display::DisplayObject> object_;
};

// Adds a body for the object to the runtime's physics world (which must be started); a body the
// object had through this call before is removed first.
std::shared_ptr<platform::physics::Body> addBody(const platform::display::DisplayObjectRef& object,
                                                 const platform::physics::BodyDef& def);
// The object's body from addBody while it is in the world, else nothing.
std::shared_ptr<platform::physics::Body> bodyOf(const platform::display::DisplayObject& object);

}  // namespace Utils
