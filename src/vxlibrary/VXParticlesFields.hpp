#pragma once

// Force fields of the particle engine: named circular areas, display groups on the stage, that act
// on the particles of the types sharing their fxID. The group's position is the centre (compared
// directly with the particles' positions in their own group) and its rotation the direction of
// modes 3 and 4. Enter and leave events go to the field's own listeners, named as the field.

#include <memory>
#include <string>
#include <vector>

#include "platform/Subscription.hpp"
#include "platform/display/Circle.hpp"
#include "platform/display/Group.hpp"
#include "platform/display/Line.hpp"

namespace vxlibrary {

enum FXFieldMode { kFXAttract = 0, kFXRepel = 1, kFXKill = 2, kFXPush = 3, kFXVelocity = 4 };

class FXField : public platform::display::Group {
  public:
    static std::shared_ptr<FXField> create(const std::string& name);

    const std::string& fieldName() const { return fieldName_; }
    int mode() const { return mode_; }
    double strength() const { return strength_; }
    double radius() const { return radius_; }
    double fxID() const { return fxID_; }
    bool enabled() const { return enabled_; }
    double uniqueID() const { return uniqueID_; }
    // Whether the field has its last added listener (events are sent only then).
    bool hasListener() const { return !listeners_.empty() && listeners_.back().active(); }
    const std::shared_ptr<platform::display::Circle>& outline() const { return circle_; }
    const std::shared_ptr<platform::display::Line>& arrow() const { return arrow_; }

  protected:
    FXField() = default;

  private:
    friend class VXParticles;
    std::string fieldName_;
    int mode_ = 0;
    double strength_ = 1;
    double radius_ = 1;
    double fxID_ = 0;
    bool enabled_ = true;
    double uniqueID_ = 0;
    // Every listener added stays registered; the last one is the field's Listener.
    std::vector<platform::Subscription> listeners_;
    std::shared_ptr<platform::display::Circle> circle_;
    std::shared_ptr<platform::display::Line> arrow_;
    bool deleted_ = false;
};

}  // namespace vxlibrary
