#pragma once

// Display objects dragged by the finger through the physics engine: the object gets a light sensor
// body (or keeps the one it has) and follows the touch through a touch joint, so that it can touch
// other bodies while it moves. Every step of a drag is posted as kDraggableNotification with one
// DragMessage (a DragStep: the object, the phase "began", "moved", "ended" or "cancelled", and the
// touch's x and y in content units). The first listener's result answers the touch: a true result
// means it is handled; with nobody listening it is not.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/Subscription.hpp"
#include "platform/Value.hpp"
#include "platform/display/DisplayObject.hpp"
#include "platform/physics/Body.hpp"
#include "platform/physics/Joint.hpp"

namespace Utils::Draggable {

inline constexpr std::uint16_t kDraggableObjectsDefaultCategory = 32768;
inline constexpr std::uint16_t kDraggableObjectsDefaultMask = 65535;
inline constexpr const char* kDraggableNotification = "kDraggableNotification";
inline constexpr double kDefaultRadius = 10;
inline constexpr double kLinearDamping = 22;
inline constexpr double kJointMaxForce = 1000000;
inline constexpr double kJointFrequency = 10000;
inline constexpr double kJointDampingRatio = 1;

struct DragStep {
    platform::display::DisplayObjectRef object;
    std::string phase;
    double x = 0, y = 0;
};

class DragMessage : public platform::Object {
  public:
    explicit DragMessage(DragStep step) : step_(std::move(step)) {}
    std::string typeName() const override { return "DragMessage"; }
    const DragStep& step() const { return step_; }

  private:
    DragStep step_;
};

// The step a drag handler's arguments carry (the message is the last), or nothing.
std::optional<DragStep> dragStepOf(const platform::Values& args);

// What addDragControlsTo adds to an object. The object keeps it alive through its touch listener;
// it holds the object weakly.
class DragControls : public platform::Object {
  public:
    std::string typeName() const override { return "DragControls"; }

    platform::display::DisplayObjectRef object() const { return object_.lock(); }
    const std::shared_ptr<platform::physics::Body>& body() const { return body_; }
    bool dragControlsActive() const { return active_; }
    // The object holds the touch focus.
    bool isFocused() const { return focused_; }
    // The current touch joint; nothing between drags.
    const std::shared_ptr<platform::physics::TouchJoint>& draggable_touchJoint() const { return joint_; }
    // Off ends a drag in progress at once, without a notification: the joint goes and the focus is
    // released. While off, the object ignores touches.
    void setDragControlsActive(bool active);

  private:
    friend std::shared_ptr<DragControls> addDragControlsTo(const platform::display::DisplayObjectRef&,
                                                           std::optional<std::uint16_t>,
                                                           std::optional<std::uint16_t>,
                                                           std::optional<double>);
    // The touch handler's answer; nothing for a touch it ignores.
    platform::Value touch(const platform::TableRef& event);
    void endDrag();
    platform::Value post(const platform::Value& phase, double x, double y);

    std::weak_ptr<platform::display::DisplayObject> object_;
    std::shared_ptr<platform::physics::Body> body_;
    std::shared_ptr<platform::physics::TouchJoint> joint_;
    bool active_ = false;
    bool focused_ = false;
    int touchId_ = 0;
};

// Makes the object draggable and gives its controls. A new body is a dynamic circle of the radius
// (default 10) whose density is 1 / (pi r^2), so its mass is the same whatever the radius, filtered
// by the category and mask (defaults above). New or kept, the body is fixed-rotation, a sensor, with
// linear damping 22. The physics world must be started. Raises "Draggable : addDragControlsTo ERROR -
// object (printed above) is not a displayObject." for a missing object (printed in debug builds).
std::shared_ptr<DragControls> addDragControlsTo(const platform::display::DisplayObjectRef& object,
                                                std::optional<std::uint16_t> categoryBits = std::nullopt,
                                                std::optional<std::uint16_t> maskBits = std::nullopt,
                                                std::optional<double> radius = std::nullopt);

}  // namespace Utils::Draggable
