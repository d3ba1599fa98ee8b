#pragma once

// The platform's own tweens, separate from the library's engine: move numeric properties of display
// objects (DisplayObject::property / setProperty by name) to or from given values over a time, after
// a delay, along an easing; cross-fade two objects; cancel. They run on the runtime's "enterFrame"
// event, which they listen to only while a tween runs.
//
// A tween holds its objects weakly: when one has gone, the tween ends at its next frame and calls
// nothing. While it runs the tweens own it; the handle that starting gives may be kept by the caller
// (to cancel it) or dropped. A cancelled tween stops where it is and calls nothing more.
// Callbacks may start and cancel tweens, their own included.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Subscription.hpp"
#include "platform/Value.hpp"

namespace platform {

class Clock;
class EventDispatcher;

namespace display {
class DisplayObject;
}

// (elapsed ms, duration ms, start value, change) to the value at that moment.
using Easing = std::function<double(double t, double d, double b, double c)>;

namespace easing {
double linear(double t, double d, double b, double c);
double inQuad(double t, double d, double b, double c);
double outQuad(double t, double d, double b, double c);
// One of the named curves of platform/Easing.hpp ("linear", "inOutQuad", "outExpo" ...); nothing
// for another name.
Easing byName(std::string_view name);
}  // namespace easing

using TweenCallback = std::function<void(const std::shared_ptr<display::DisplayObject>& object)>;

struct TweenParams {
    // Property names and their end values (tweenTo) or start values (tweenFrom).
    std::vector<std::pair<std::string, double>> values;
    double time = 500;  // ms
    double delay = 0;   // ms
    Easing easing;      // linear when empty
    TweenCallback onStart, onComplete;

    // The table form: `time`, `delay`, `transition` (an easing name or a function of (t, d, b, c)),
    // `onStart` and `onComplete` (functions given the object); every other key with a number is a
    // property. op names the operation in warnings.
    static TweenParams fromTable(const TableRef& params, std::string_view op = "tweenTo");
};

class Tween final : public Object {
  public:
    std::string typeName() const override { return "tween"; }
    // From the start until it completes, is cancelled or loses an object.
    bool isRunning() const { return running_; }

  private:
    friend class PlatformTweens;
    struct Track {
        std::weak_ptr<display::DisplayObject> object;
        std::string property;
        double start = 0, end = 0;
        bool startKnown = false;  // else read when the tween begins
    };
    std::vector<Track> tracks_;
    std::weak_ptr<display::DisplayObject> subject_;  // what the callbacks are given
    double createdMs_ = 0, time_ = 0, delay_ = 0;
    Easing easing_;
    TweenCallback onStart_, onComplete_;
    bool begun_ = false;
    bool running_ = true;
};

using TweenRef = std::shared_ptr<Tween>;

class PlatformTweens {
  public:
    PlatformTweens(EventDispatcher& events, const Clock& clock);
    ~PlatformTweens();
    PlatformTweens(const PlatformTweens&) = delete;
    PlatformTweens& operator=(const PlatformTweens&) = delete;

    // From the values the object has when the tween begins (after the delay) to the given ones.
    // Names the object does not have as numeric properties are skipped with a warning.
    TweenRef tweenTo(const std::shared_ptr<display::DisplayObject>& object, TweenParams params);
    TweenRef tweenTo(const std::shared_ptr<display::DisplayObject>& object, const TableRef& params);
    // The object takes the given values at once and moves back to the ones it had.
    TweenRef tweenFrom(const std::shared_ptr<display::DisplayObject>& object, TweenParams params);
    TweenRef tweenFrom(const std::shared_ptr<display::DisplayObject>& object, const TableRef& params);
    // The source fades out while the destination, shown at alpha 0 at once, fades in to 1.
    TweenRef tweenDissolve(const std::shared_ptr<display::DisplayObject>& source,
                           const std::shared_ptr<display::DisplayObject>& destination, double duration,
                           double delay = 0);
    // false when the tween is absent or no longer running.
    bool cancelTween(const TweenRef& tween);

    std::size_t running() const;

  private:
    struct State;
    TweenRef start(TweenRef tween);
    static void frame(const std::shared_ptr<State>& state, double nowMs);

    std::shared_ptr<State> state_;
};

}  // namespace platform
