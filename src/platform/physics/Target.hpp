#pragma once

// What a body follows: a display object (or a test's stand-in). The object tells its own position and
// rotation in its parent's coordinates and its parent's transform to content coordinates; the physics
// world does the conversion both ways, so a body inside a moved, rotated or scaled group still sits
// where the object is drawn. Bodies hold their target weakly: when the object goes, its body goes.

#include <optional>

namespace platform::physics {

// Content units (x right, y down); rotation in degrees, clockwise on screen.
struct Pose {
    double x = 0;
    double y = 0;
    double rotation = 0;
};

// Parent to content: content = (a x + c y + tx, b x + d y + ty). The identity for an object on the stage.
// A mirrored or sheared parent keeps positions right but rotations only approximate.
struct ParentTransform {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
};

// An object's own rectangle around its position, unrotated, in its own units.
struct Bounds {
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

class Target {
  public:
    virtual ~Target() = default;

    virtual Pose physicsLocalPose() const = 0;
    virtual void setPhysicsLocalPose(const Pose& pose) = 0;
    virtual ParentTransform physicsParentTransform() const { return {}; }
    // The default fixture of a body whose definition gives no shape is this box.
    virtual std::optional<Bounds> physicsBounds() const { return std::nullopt; }
};

}  // namespace platform::physics
