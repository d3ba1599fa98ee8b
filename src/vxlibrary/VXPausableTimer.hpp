#pragma once

// Delayed and repeated calls that can be paused and resumed without losing the time already run.
// Built on the platform's delayed calls, which fire at most once a frame (a delay of 0: next frame).
//
// Ownership: the armed platform timer keeps its pausable timer alive; a paused timer has no armed
// platform timer, so whoever pauses it keeps it (the timer controls do). A listener that captures
// the timer's own handle makes a cycle that only cancel or the last call breaks: reach the timer
// through the event's `source` instead.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/Timers.hpp"
#include "platform/Value.hpp"

namespace vxlibrary {

class PausableTimer;
using TimerRef = std::shared_ptr<PausableTimer>;

// The platform's timer event with the timer's name and user value (both nil for timers made
// through scheduleCall).
struct TimerEvent {
    TimerRef source;
    double time = 0;  // the frame's millisecond clock
    platform::Value name;
    platform::Value userData;
};

// A record listener: its timerEnd is called with the event.
class TimerEndListener {
  public:
    virtual ~TimerEndListener() = default;
    virtual void timerEnd(const TimerEvent& event) = 0;
};

// What a timer calls: a function, a record listener (held weakly, so a listener that has gone is
// never called), or a value: a function value called with the event as a table, or a table whose
// `timerEnd` function is called with the table and the event (the table is held weakly too).
class TimerCallback {
  public:
    TimerCallback() = default;
    TimerCallback(std::nullptr_t) {}
    template <typename F>
    requires(std::is_invocable_v<F&, const TimerEvent&> && !std::is_same_v<std::decay_t<F>, TimerCallback>)
        TimerCallback(F f)
        : function_(std::move(f)) {}
    template <typename L>
    requires std::is_base_of_v<TimerEndListener, L> TimerCallback(const std::shared_ptr<L>& record)
        : record_(record), isRecord_(true) {}
    TimerCallback(const platform::Value& value);
    TimerCallback(const platform::FunctionRef& f) : TimerCallback(platform::Value(f)) {}
    TimerCallback(const platform::TableRef& t) : TimerCallback(platform::Value(t)) {}

    explicit operator bool() const { return function_ || isRecord_ || valueFunction_ || isTableRecord_; }
    void operator()(const TimerEvent& event) const;

    // The event as the table a function value receives: {source, time, name, userData}.
    static platform::TableRef eventTable(const TimerEvent& event);

  private:
    std::function<void(const TimerEvent&)> function_;
    std::weak_ptr<TimerEndListener> record_;
    bool isRecord_ = false;
    platform::FunctionRef valueFunction_;
    std::weak_ptr<platform::Table> tableRecord_;
    bool isTableRecord_ = false;
};

struct TimerOptions {
    platform::Value name;
    platform::Value userData;
    TimerCallback onEnd;  // called after the last call, with the same event
};

class VXPausableTimer;

class PausableTimer : public platform::Object {
  public:
    std::string typeName() const override { return "timer"; }

    // Keeps the time left in the current interval; pausing a paused timer changes nothing.
    void pause();
    // Only for a paused timer: the rest of the interval runs first, then whole intervals.
    void resume();
    // For good: the listener and onEnd are never called again.
    void cancel();

    double speed() const { return speed_; }
    double start() const { return start_; }
    double duration() const { return duration_; }
    int count() const { return count_; }
    int counter() const { return counter_; }
    bool isInfinite() const { return count_ == 0; }
    const platform::Value& name() const { return name_; }
    const platform::Value& userData() const { return userData_; }
    bool shouldRemove() const { return shouldRemove_; }
    bool paused() const { return paused_; }
    bool isCancelled() const { return !callback_; }
    double intervalStartTime() const { return intervalStartTime_; }
    double remainingTime() const { return remainingTime_; }
    double pausingTime() const { return pausingTime_; }

    // Runs after every cancel (VXTimer uses it to stop tracking the timer).
    void setCancelHook(std::function<void(PausableTimer&)> hook) { cancelHook_ = std::move(hook); }

  private:
    friend class VXPausableTimer;
    struct Key {};

  public:
    PausableTimer(Key, std::weak_ptr<VXPausableTimer> module) : module_(std::move(module)) {}

  private:
    TimerRef self();
    platform::Timers* timers() const;
    double now() const;
    void cancelArmed();
    // Arms a platform timer for delay (logical ms) × the module's speed, repeating iterations times.
    // A one-shot armed on resume arms the whole intervals after its call (afterResume).
    void arm(double delay, int iterations, bool afterResume);
    void fired(const platform::TimerEvent& platformEvent, std::uint64_t serial, bool afterResume);
    void call(const platform::TimerEvent& platformEvent);

    std::weak_ptr<VXPausableTimer> module_;
    double speed_ = 1;
    double start_ = 0;
    double duration_ = 0;
    TimerCallback callback_;
    int count_ = 1;
    int counter_ = 0;
    platform::Value name_;
    platform::Value userData_;
    TimerCallback onEnd_;
    bool shouldRemove_ = false;
    bool paused_ = false;
    double intervalStartTime_ = 0;
    double remainingTime_ = 0;
    double pausingTime_ = 0;
    platform::TimerHandle t_;
    std::uint64_t armSerial_ = 0;  // moves on whenever t_ changes, so a stale follow-up is skipped
    std::function<void(PausableTimer&)> cancelHook_;
};

// The module: its speed and the list of live timers. One per runtime, kept in the globals under
// its name by load().
class VXPausableTimer : public platform::Object {
  public:
    static constexpr double NORMAL = 1;
    static constexpr double FAST = 0.5;
    static constexpr double SLOW = 2;

    // Makes the module once per runtime and keeps the platform's own delayed-call operations as
    // function values in VX.old.pausableTimer (scheduleCall, cancelCall, pauseCall, resumeCall).
    static std::shared_ptr<VXPausableTimer> load();

    std::string typeName() const override { return "VXPausableTimer"; }

    // A factor on every platform delay; no code of the game changes it.
    double speed() const { return speed_; }
    void setSpeed(double speed) { speed_ = speed; }

    // count: 1 by default, 0 forever.
    TimerRef newTimer(double duration, TimerCallback listener, int count = 1, TimerOptions options = {});
    // Newest to oldest; the first two drop cancelled timers from the list, the third empties it.
    void pauseAllTimers();
    void resumeAllTimers();
    void cancelAllTimers();
    std::vector<TimerRef> liveTimers() const;

    // The delayed-call operations this module puts in place of the platform's.
    TimerRef scheduleCall(double delay, TimerCallback listener, int iterations = 1);
    static void cancelCall(const TimerRef& handle);
    static void pauseCall(const TimerRef& handle);
    static void resumeCall(const TimerRef& handle);

    // The current runtime's delayed calls, or null when this module's runtime is not the current one
    // (a timer torn down after its runtime must not touch another runtime's timers).
    platform::Timers* platformTimers() const;

  private:
    struct Key {};

  public:
    explicit VXPausableTimer(Key);

  private:
    void prune();
    std::vector<TimerRef> newestFirst(bool dropCancelled);

    double speed_ = NORMAL;
    std::vector<std::weak_ptr<PausableTimer>> live_;
    std::size_t pruneAt_ = 32;
    std::weak_ptr<platform::Table> runtimeGlobals_;
};

}  // namespace vxlibrary
