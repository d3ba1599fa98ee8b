#pragma once

// A power meter: a marker that runs to and fro along a background image, leg after leg, and can be
// made to settle on a value. Values are percent of the way from the run's initial point to its final
// point. The marker's moves are tweens of the bar, so pause, resume and stop reach all of them.
//
// Parameters (completed in place): backgroundImage, markerImage (image descriptors of VXStyle),
// markerInsetLeft, markerInsetTop, markerInsetRight, markerInsetBottom 0, speed 0.25 (units per ms),
// animationTimes 10 (legs), orientation {x = 0, y = 1} (the run goes along the axes whose component
// is not 0: from the top edge to the bottom edge by default; a negative one turns it round).
//
// Events: "powerBar" on the runtime's dispatcher, {target = the bar, phase = "start", "pause",
// "resume" or "stop", value = getValue() at that moment}.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/Value.hpp"
#include "platform/display/Group.hpp"
#include "vxlibrary/ImprovedTransitionControls.hpp"

namespace vxlibrary {

class PowerBar : public platform::display::Group, public ImprovedTransitionControls {
  public:
    std::string typeName() const override { return "PowerBar"; }

    std::pair<double, double> getMarkerPositionForValue(double value) const;
    void setValue(double value);
    // 0 when the run has no length.
    double getValue() const;
    // In distance / speed ms, linearly; at once (completing on the next frame) when the speed is not
    // above 0. A new move replaces one under way, which then does not complete.
    void animateMarker(double x, double y, std::function<void()> onComplete = {});

    // Runs animationTimes legs, odd ones towards the final point and even ones back; when
    // `stopCount` legs are left it moves to `value` instead (or ends at once without one) and stops.
    // Dispatches "start" once the first leg is under way.
    void start(std::optional<double> stopCount = std::nullopt, std::optional<double> value = std::nullopt);
    // `start` with the stop count animationTimes (1 when not a number) less `legs` (0 when not given).
    void startWithValue(double value, std::optional<double> legs = std::nullopt);
    void pause();
    void resume();
    void stop();
    void reset();

    const platform::display::DisplayObjectRef& background() const { return background_; }
    const platform::display::DisplayObjectRef& marker() const { return marker_; }
    double initialX() const { return initialX_; }
    double initialY() const { return initialY_; }
    double finalX() const { return finalX_; }
    double finalY() const { return finalY_; }
    double speed() const { return speed_; }
    const platform::Value& animationTimes() const { return animationTimes_; }
    // Legs still to run.
    double counter() const { return counter_; }

  protected:
    PowerBar() = default;
    friend class VXPowerBar;

  private:
    void leg();
    void dispatch(const char* phase);

    platform::display::DisplayObjectRef background_, marker_;
    double initialX_ = 0, initialY_ = 0, finalX_ = 0, finalY_ = 0;
    double speed_ = 0.25;
    platform::Value animationTimes_ = 10;
    double counter_ = 0;
    std::optional<double> stopCount_, stopValue_;
};

// The module, loaded by the path "vxlibrary.VXPowerBar" (no global).
class VXPowerBar : public platform::Object {
  public:
    static std::shared_ptr<VXPowerBar> load();
    std::string typeName() const override { return "VXPowerBar"; }

    // `new`: the marker at the initial point. Needs VXStyle and VXTransitionImproved loaded.
    static std::shared_ptr<PowerBar> newPowerBar(const platform::TableRef& params);
};

}  // namespace vxlibrary
