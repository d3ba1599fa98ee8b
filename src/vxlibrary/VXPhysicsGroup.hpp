#pragma once

// A display group whose position moves its children instead of itself: writing its "x" or "y"
// (through setProperty, so tweens of them do it too) shifts every child present by the change and
// records the value, while the group's own transform stays at the origin. Children that are physics
// bodies so move together as bodies (the world takes a moved object's new place), and content
// coordinates of the children stay their coordinates in the group.

#include <memory>
#include <optional>
#include <string_view>

#include "platform/display/Group.hpp"

namespace vxlibrary {

class PhysicsGroup : public platform::display::Group {
  public:
    std::string typeName() const override { return "physicsGroup"; }

    // "x" and "y" give the recorded values (nothing before the first write); other names are a
    // group's.
    std::optional<double> property(std::string_view name) const override;
    // Writing "x" (or "y") = v: every child present gets its reference point at its centre and moves
    // by v less the recorded value (0 when none), then v is recorded.
    bool setProperty(std::string_view name, double value) override;

    std::optional<double> recordedX() const { return x_; }
    std::optional<double> recordedY() const { return y_; }

  private:
    std::optional<double> x_, y_;
};

namespace VXPhysicsGroup {
std::shared_ptr<PhysicsGroup> newGroup();
}

}  // namespace vxlibrary
