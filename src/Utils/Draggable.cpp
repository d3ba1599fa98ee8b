/*
 * Turns the touches on a display object into the motion of its physics body and reports the drag
 * to listeners. addDragControlsTo finds or makes the body, sets it up and hooks
 * DragControls::touch to the object's touch event. touch opens, steers and closes a touch joint
 * and takes its answer from post; endDrag is the shared way out for a finished, restarted or
 * switched-off drag.
 */
#include "Utils/Draggable.hpp"

#include <numbers>

#include "Utils/DisplayObjectTarget.hpp"
#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "platform/input/Input.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXNotification.hpp"
#include "vxlibrary/VXUtil.hpp"

namespace Utils::Draggable {

using platform::Runtime;
using platform::TableRef;
using platform::Value;
namespace physics = platform::physics;

namespace {

bool debugOn() {
    Value config = vxlibrary::global("configVX");
    return config.isTable() && (*config.asTable())["debug"].truthy();
}

}  // namespace

std::optional<DragStep> dragStepOf(const platform::Values& args) {
    auto message = args.empty() ? nullptr : args.back().asObjectOf<DragMessage>();
    if (!message) return std::nullopt;
    return message->step();
}

Value DragControls::post(const Value& phase, double x, double y) {
    auto message = std::make_shared<DragMessage>(DragStep{object_.lock(), phase.stringOr(""), x, y});
    auto results = vxlibrary::VXNotification::shared()->notify(kDraggableNotification, {Value(message)});
    // With no results the answer is nil, which the touch listener turns into false.
    return results && !results->empty() ? results->front() : Value();
}

// Does nothing when no drag is in progress, so callers need not check first.
void DragControls::endDrag() {
    auto& rt = Runtime::current();
    if (joint_) {
        rt.physics().removeJoint(joint_);
        joint_.reset();
    }
    if (focused_) rt.input().setFocus(nullptr, touchId_);
    focused_ = false;
}

Value DragControls::touch(const TableRef& event) {
    auto object = object_.lock();
    if (!active_ || !object) return {};
    const Value phase = (*event)["phase"];
    const double x = (*event)["x"].numberOr(0);
    const double y = (*event)["y"].numberOr(0);
    const int id = static_cast<int>((*event)["id"].numberOr(1));
    auto& rt = Runtime::current();
    if (phase == Value("began")) {
        endDrag();  // a joint left from an earlier drag: this touch starts afresh
        // Changed only after endDrag, which releases the focus under the old id: if finger 2
        // begins while finger 1 drags, 1 is released before 2 takes over.
        touchId_ = id;
        rt.input().setFocus(object, id);
        focused_ = true;
        // An object moved since the last step (just placed, say) has its body where it was: the
        // joint must grip the body where the object is shown.
        const auto shown = object->localToContent({0, 0});
        body_->setPosition(shown.x, shown.y);
        joint_ =
            rt.physics().newTouchJoint(body_, x, y, {kJointMaxForce, kJointFrequency, kJointDampingRatio});
        return post(phase, x, y);
    }
    // Another finger is not this drag's.
    if (!focused_ || id != touchId_) return {};
    if (phase == Value("moved")) {
        // Only the joint's target moves here; the object follows at the physics steps, so
        // listeners get the finger's position, which the object may not have reached yet.
        if (joint_) joint_->setTarget(x, y);
        return post(phase, x, y);
    }
    if (phase == Value("ended") || phase == Value("cancelled")) {
        // Ended before posting, so listeners find the joint and the focus gone already.
        endDrag();
        return post(phase, x, y);
    }
    return {};
}

// Switching back on resumes nothing: moves are ignored until the next began.
void DragControls::setDragControlsActive(bool active) {
    active_ = active;
    if (!active) endDrag();
}

std::shared_ptr<DragControls> addDragControlsTo(const platform::display::DisplayObjectRef& object,
                                                std::optional<std::uint16_t> categoryBits,
                                                std::optional<std::uint16_t> maskBits,
                                                std::optional<double> radius) {
    if (!object) {
        if (debugOn()) vxlibrary::VXUtil::printTable(Value());
        platform::raiseText(
            "Draggable : addDragControlsTo ERROR - object (printed above) is not a displayObject.");
    }
    auto body = bodyOf(*object);
    // A body the object already has keeps its shape and filter; the bits and radius given apply
    // only to a new one.
    if (!body) {
        const double r = radius.value_or(kDefaultRadius);
        physics::FixtureDef fixture;
        fixture.radius = r;
        // Radius 10 gives an area of about 314.16 and a density of about 0.00318, radius 20 about
        // 1256.6 and 0.000796; area times density is 1 both times.
        fixture.density = 1 / (std::numbers::pi * r * r);  // the same mass whatever the radius
        fixture.isSensor = true;
        fixture.categoryBits = categoryBits.value_or(kDraggableObjectsDefaultCategory);
        fixture.maskBits = maskBits.value_or(kDraggableObjectsDefaultMask);
        body = addBody(object, {physics::BodyType::Dynamic, {fixture}});
    }
    body->setFixedRotation(true);
    body->setSensor(true);
    body->setLinearDamping(kLinearDamping);

    auto controls = std::make_shared<DragControls>();
    controls->object_ = object;
    controls->body_ = body;
    controls->active_ = true;
    // The object's own dispatcher keeps the controls: they go with the object.
    object->addEventListener("touch", [controls](const TableRef& e) { return controls->touch(e).truthy(); })
        .release();
    return controls;
}

}  // namespace Utils::Draggable
