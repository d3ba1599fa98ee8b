#pragma once

// Tilt control: the platform's accelerometer readings turned into a position inside a rectangle
// and into clamped, calibrated gravity values, each reading re-posted as an "accelerometerControl"
// event on the runtime's dispatcher with the processed values. Readings arrive at the sampling rate
// from the platform's event dispatch; users read the fields when they need them.
//
// Orientation changes are "orientation" events on the runtime's dispatcher carrying the new
// orientation as `type`. A desktop is always in "portrait" and never posts one.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Subscription.hpp"
#include "platform/Value.hpp"

namespace vxlibrary {

inline constexpr const char* kAccelerometerControlEvent = "accelerometerControl";
inline constexpr const char* kOrientationEvent = "orientation";

class AccelerometerControl : public platform::Object {
    struct Private {
        explicit Private() = default;
    };

  public:
    explicit AccelerometerControl(Private) {}
    std::string typeName() const override { return "VXAccelerometerControl"; }

    // Listens to the readings and to orientation changes until deactivate; again after a deactivate.
    void activate();
    void deactivate();
    bool isActive() const { return reading_.active(); }

    // The position to the centre of the rectangle.
    void initialize();
    // The last reading becomes the neutral tilt (all offsets 0 before any reading).
    void calibrate();
    // Axes and signs for a supported orientation; any other name changes nothing.
    void setOrientation(const std::string& orientation);
    void onChangeOrientation(const platform::TableRef& event);

    struct Gravity {
        double xGravity = 0, yGravity = 0, xInstant = 0, yInstant = 0;
    };
    // Maps the reading's axes (kept as accelerometerXGravity ...) and returns the processed values,
    // gravity clamped, instant values not.
    Gravity getGravityForEvent(const platform::TableRef& reading);
    // Processes one reading and posts it as an "accelerometerControl" event: a new record with the
    // reading's fields, its x, y, gravity and instant values replaced by the processed ones and the
    // totals added. The reading itself is left as it came, for its other listeners.
    void onAccelerate(const platform::TableRef& reading);

    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    double xAcceleration = 1, yAcceleration = 1;
    double xGravityMin = -0.5, xGravityMax = 0.5, yGravityMin = -0.5, yGravityMax = 0.5;
    double xGravityScale = 2, yGravityScale = 2;
    std::vector<std::string> suportedOrientations;
    double xGravityOffset = 0, yGravityOffset = 0, xInstantOffset = 0, yInstantOffset = 0;
    std::string horizontalAxis = "x", verticalAxis = "y";
    double xOrientation = 1, yOrientation = 1;
    // The last reading after the axis mapping; absent before the first.
    std::optional<double> accelerometerXGravity, accelerometerYGravity, accelerometerXInstant,
        accelerometerYInstant;
    double x = 0, y = 0;
    double xGravity = 0, yGravity = 0, xInstant = 0, yInstant = 0;
    std::optional<double> xGravityTotal, yGravityTotal;

  private:
    friend class VXAccelerometerControl;
    platform::Subscription reading_, orientation_;
};

// The module, published as the global VXAccelerometerControl.
class VXAccelerometerControl : public platform::Object {
  public:
    static std::shared_ptr<VXAccelerometerControl> load();
    std::string typeName() const override { return "VXAccelerometerControl"; }

    // params (completed in place): xMin, xMax, yMin, yMax (the screen's edges, from the screen
    // globals), xAcceleration, yAcceleration 1, xGravityMin, yGravityMin -0.5, xGravityMax,
    // yGravityMax 0.5, xGravityScale, yGravityScale 2, suportedOrientations {"portrait",
    // "portraitUpsideDown"}, frequency 10 (readings per second, handed to the platform). The control
    // is centred, calibrated and in its start orientation, not yet listening.
    static std::shared_ptr<AccelerometerControl> create(const platform::TableRef& params = nullptr);
};

}  // namespace vxlibrary
