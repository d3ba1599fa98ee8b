#pragma once

// Chronometers: running time in seconds, counted up or down between two bounds, measured on a tick.
// Every change goes out as an event {name = "chronometer", phase, target, ...} on the runtime's
// platform-global dispatcher, synchronously, so a listener may stop or reset the chronometer.
// The tick is a pausable named timer of the chronometer's own timer controls.

#include <memory>
#include <string>

#include "platform/Value.hpp"
#include "vxlibrary/TimerControls.hpp"

namespace vxlibrary {

inline constexpr const char* kChronometerEvent = "chronometer";

class Chronometer : public platform::Object, public TimerControls {
  public:
    std::string typeName() const override { return "chronometer"; }

    // Outside [minTime, maxTime] the time is kept and "timeUp" goes out; else "timeChanged".
    void setTime(double t);
    // Adds |delta| to elapsedTime, refused or not.
    void incrementTime(double delta);
    void increaseTime(double seconds) { incrementTime(seconds); }
    void decreaseTime(double seconds) { incrementTime(-seconds); }
    // Applies the time since referenceTime (taken off when counting down).
    void update();
    void tickEvent(const TimerEvent& event);
    // Ticks every |tick| ms from now on; referenceTime stays where it was.
    void start();
    // The part of a tick already run is not measured.
    void stop();
    // Measures up to the pause; nothing when paused or stopped.
    void pause();
    // Nothing unless paused and not stopped; the paused interval's rest runs first.
    void resume();
    // Back to initialTime with no ticks and no elapsed time; the tick is not touched.
    void reset();

    double tick() const { return tick_; }
    bool countdown() const { return countdown_; }
    double initialTime() const { return initialTime_; }
    double minTime() const { return minTime_; }
    double maxTime() const { return maxTime_; }
    double time() const { return time_; }
    int tickCount() const { return tickCount_; }
    double elapsedTime() const { return elapsedTime_; }
    // In seconds of the millisecond clock.
    double referenceTime() const { return referenceMs_ / 1000; }
    bool paused() const { return paused_; }
    bool stoped() const { return stoped_; }
    const TimerCallback& tickEventClosure() const { return tickEventClosure_; }

  private:
    friend class VXChronometer;
    struct Key {};

  public:
    explicit Chronometer(Key) {}

  private:
    static double nowMs();
    void dispatch(const char* phase, bool withElapsed);

    double tick_ = 1000;
    bool countdown_ = false;
    double initialTime_ = 0;
    double minTime_ = 0;
    double maxTime_ = 0;
    double time_ = 0;
    int tickCount_ = 0;
    double elapsedTime_ = 0;
    double referenceMs_ = 0;
    bool paused_ = false;
    bool stoped_ = false;
    TimerCallback tickEventClosure_;
};

// The module, published as the global VXChronometer (with the global kChronometerEvent).
class VXChronometer : public platform::Object {
  public:
    static std::shared_ptr<VXChronometer> load();
    std::string typeName() const override { return "VXChronometer"; }

    // params (completed in place): tick 1000 ms, countdown false, initialTime 0, minTime 0,
    // maxTime infinity. Dispatches the first "timeChanged"; does not start the tick.
    // An initialTime outside [minTime, maxTime] is refused with an error.
    static std::shared_ptr<Chronometer> newChronometer(const platform::TableRef& params = nullptr);
};

}  // namespace vxlibrary
