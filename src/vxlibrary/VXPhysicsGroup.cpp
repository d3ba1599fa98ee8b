/*
 * Turns a write of "x" or "y" into a shift of the children: setProperty compares the new value
 * with the recorded one, and property reads that record back.
 */
#include "vxlibrary/VXPhysicsGroup.hpp"

#include <cmath>

namespace vxlibrary {

using platform::display::ReferencePoint;

std::optional<double> PhysicsGroup::property(std::string_view name) const {
    if (name == "x") return x_;
    if (name == "y") return y_;
    return Group::property(name);
}

bool PhysicsGroup::setProperty(std::string_view name, double value) {
    const bool horizontal = name == "x";
    if (!horizontal && name != "y") return Group::setProperty(name, value);
    if (!std::isfinite(value)) return false;
    std::optional<double>& recorded = horizontal ? x_ : y_;
    // With 100 recorded, writing 130 moves each child by 30; a child inserted later moves only by
    // the changes after it.
    const double by = value - recorded.value_or(0);
    for (const auto& child : children()) {
        child->setReferencePoint(ReferencePoint::Center);
        if (horizontal)
            child->setX(child->x() + by);
        else
            child->setY(child->y() + by);
    }
    recorded = value;
    return true;
}

namespace VXPhysicsGroup {
std::shared_ptr<PhysicsGroup> newGroup() {
    return std::make_shared<PhysicsGroup>();
}
}  // namespace VXPhysicsGroup

}  // namespace vxlibrary
