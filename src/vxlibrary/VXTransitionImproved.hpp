#pragma once

// The library's own tween engine. Every tween listens to the runtime's "enterFrame" event and computes
// its values itself: numeric properties of one object (a table's fields or an Animatable object's
// properties) move from their current values to given ones along a named easing curve, with a start delay,
// repeated runs (forward or back and forth), pause and resume without a jump, and callbacks.
//
// Ownership: the module's running list owns a tween from `to` until it stops; a caller may hold the
// returned TweenRef as a handle. An object target is held weakly: a tween whose object has gone stops at
// its next active frame with a warning line, and its onStop runs, given nil; nothing else of it runs.
// A table target is held until the tween stops. A stopped tween drops its callbacks and its table, so a
// callback that captures its own tween makes no lasting cycle.
//
// Callbacks may start, pause, resume and cancel tweens, their own included. Once a tween has stopped no
// callback of it runs again; the frame in which a callback cancels it still writes that frame's values.
// Errors thrown by callbacks are not caught.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Subscription.hpp"
#include "platform/Value.hpp"

namespace vxlibrary {

class ImprovedTween;
class ImprovedTransitionControls;
class VXTransitionImproved;
using TweenRef = std::shared_ptr<ImprovedTween>;

// Receives the animated object.
using TweenCallback = std::function<void(const platform::Value& object)>;
// Receives the animated object and the record's fraction.
using TweenFracListener = std::function<void(const platform::Value& object, double fraction)>;

// A path for a pair of coordinates: `curve` is evaluated at `startT` plus the elapsed ms of the run.
struct TweenPath {
    double startT = 0;
    std::function<std::pair<double, double>(double)> curve;
};

// Fires once per run, on the first frame at which at least `fraction` of the run has passed.
struct TweenFrac {
    double fraction = 1;
    TweenFracListener listener;
};

enum class LoopDirection { Forward, Bounce };

// The typed form of the params of `to` and `from`; the table form carries the same keys.
struct TweenParams {
    // End values, or offsets from the current values when `delta` is set. vx and vy apply only to an object
    // with a physics body, targetX and targetY only to a touch joint; they are ignored elsewhere.
    std::optional<double> x, y, width, height, xScale, yScale, alpha, rotation;
    std::optional<double> maskX, maskY, maskScaleX, maskScaleY, maskRotation;
    std::optional<double> vx, vy, targetX, targetY;
    bool delta = false;
    // Read only without `delta`: a path for x and y, and one for targetX and targetY, applied after the
    // properties.
    std::optional<TweenPath> parametrizedCurve, parametrizedCurveTarget;
    std::string transition = "linear";
    // The easing of the way back of a bounce loop; absent: the mirror of `transition`.
    std::optional<std::string> transitionBounce;
    double time = 500;  // ms per run
    double delay = 0;   // ms before the first run
    TweenCallback onStart, onComplete, onStop, onLoop;
    std::int64_t loopCount = 0;  // further runs; negative: without end
    LoopDirection loopDirection = LoopDirection::Forward;
    std::vector<TweenFrac> onFrac;
};

class ImprovedTween final : public platform::Object {
    struct Private {
        explicit Private() = default;
    };

  public:
    ImprovedTween(Private, std::weak_ptr<VXTransitionImproved> module);
    ~ImprovedTween() override;

    std::string typeName() const override { return "ImprovedTween"; }

    // The animated object; nil once an object target has gone or the tween has let go of its table.
    platform::Value object() const;
    bool isActive() const { return active_; }
    bool hasStopped() const { return stopped_; }
    // The easing in use and the one of the next run of a bounce loop.
    const std::string& transitionEasing() const { return easing_; }
    const std::string& transitionEasingBounce() const { return easingBounce_; }

    // Stops the tween with its onStop; nothing once it has stopped.
    void cancel();
    // No time passes while paused; resuming goes on from the value shown at the pause.
    void pause() { active_ = false; }
    void resume() { active_ = true; }

  private:
    friend class VXTransitionImproved;
    friend class ImprovedTransitionControls;

    static constexpr int kPropertyCount = 17;
    struct Channel {
        bool animated = false;
        double start = 0;
        double end = 0;
        double change = 0;
    };
    struct Frac {
        double fraction = 1;
        TweenFracListener listener;
        bool used = false;
    };
    using Equation = double (*)(double t, double b, double c, double d);
    enum class StopMode { WithCallback, Quiet };

    // Keeps the tween alive and its callbacks in place while it is running code that calls out.
    class Busy {
      public:
        explicit Busy(ImprovedTween& tween);
        ~Busy();
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;

      private:
        std::shared_ptr<ImprovedTween> self_;
    };

    void onFrame(double frameTime);
    void step(const platform::Value& obj, double elapsed);
    void complete(const platform::Value& obj);
    void loop(const platform::Value& obj);
    void revert();
    void fireFracs(const platform::Value& obj, double upTo);
    void write(const platform::Value& obj, int property, double value) const;
    void applyPaths(const platform::Value& obj, double elapsed) const;
    void stop(StopMode mode);
    void releaseCallbacks();

    std::weak_ptr<VXTransitionImproved> module_;
    platform::TableRef table_;
    std::weak_ptr<platform::Object> objectTarget_;
    bool targetIsObject_ = false;

    std::array<Channel, kPropertyCount> channels_{};
    std::optional<TweenPath> curve_, curveTarget_;
    std::string easing_, easingBounce_;
    Equation equation_ = nullptr;
    double time_ = 500;
    double delay_ = 0;
    TweenCallback onStart_, onComplete_, onStop_, onLoop_;
    std::vector<Frac> fracs_;
    std::int64_t loopCount_ = 0;
    LoopDirection loopDirection_ = LoopDirection::Forward;
    double prevTime_ = 0;
    double timePassed_ = 0;
    bool active_ = true;
    bool stopped_ = false;
    int busy_ = 0;
    platform::Subscription frame_;
};

// Published as the global "VXTransitionImproved".
class VXTransitionImproved : public platform::Object {
    struct Private {
        explicit Private() = default;
    };

  public:
    explicit VXTransitionImproved(Private) {}
    // Drops the running tweens without calling them.
    ~VXTransitionImproved() override;

    // Creates the engine and publishes it as the global "VXTransitionImproved"; a second call returns the
    // engine already published.
    static std::shared_ptr<VXTransitionImproved> load();
    // The published engine; raises when it is not loaded.
    static std::shared_ptr<VXTransitionImproved> shared();

    std::string typeName() const override { return "VXTransitionImproved"; }

    // Starts a tween from the object's current values (read now, not when the delay ends). The params
    // table is completed in place with the defaults time 500, delay 0, loopCount 0, loopDirection
    // "forward"; the caller's onFrac records are not changed.
    TweenRef to(const platform::Value& object, const platform::TableRef& params);
    TweenRef to(const platform::Value& object, TweenParams params);
    // The object jumps to the params' values (or by their offsets with delta) and a `to` takes it back.
    // The params receive the object's old values (with delta: the negated offsets).
    TweenRef from(const platform::Value& object, const platform::TableRef& params);
    TweenRef from(const platform::Value& object, TweenParams& params);

    // Each does nothing for a null tween.
    void cancel(const TweenRef& tween);
    void pause(const TweenRef& tween);
    void resume(const TweenRef& tween);
    // These visit the running tweens newest first. Tweens started by an onStop during cancelAll run on.
    void cancelAll();
    void pauseAll();
    void resumeAll();

    // Gives a table the per-object tween controls (its registry `vxtransitions` and the operations as
    // fields, each taking the table first). For an object that derives ImprovedTransitionControls, and
    // for a table that already has them, the registry starts again empty: tweens registered before run
    // on but are no longer reached through the object.
    static void addImprovedTransitionControlsToTable(const platform::Value& object);

    std::size_t runningCount() const { return running_.size(); }

    // The easing curve of the name at elapsed time t of duration d, from start b by change c; the linear
    // curve for a name that has none.
    static double ease(std::string_view name, double t, double b, double c, double d);
    static bool hasEasing(std::string_view name);
    // Every "in" name gives its "out" name and back; linear, the "inOut" names and unknown names give
    // themselves.
    static std::string mirrorEasing(std::string_view name);

  private:
    friend class ImprovedTween;
    void forget(const ImprovedTween* tween);

    std::vector<TweenRef> running_;  // in order of creation
};

}  // namespace vxlibrary
