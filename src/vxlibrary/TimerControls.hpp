#pragma once

// Timer controls: an object's timers, started, paused, resumed and stopped by name or all together.
// An object derives from TimerControls or owns one. Running timers are not kept alive by the
// controls (one that has made its last call drops out by itself); paused ones are, since nothing
// else arms them. Destroying the controls stops every timer, so no timer outlives its owner.

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/Value.hpp"
#include "vxlibrary/VXPausableTimer.hpp"

namespace vxlibrary {

class TimerControls {
  public:
    // A timer of the object: named, or unnamed under a position of its own (name nil).
    struct Entry {
        platform::Value name;
        std::uint64_t position = 0;
        TimerRef timer;
    };

    TimerControls() = default;
    virtual ~TimerControls();
    TimerControls(const TimerControls&) = delete;
    TimerControls& operator=(const TimerControls&) = delete;

    // iterations: 1 by default, 0 forever. The timers go through the global VXTimer's scheduleCall.
    // Unnamed: only the "all" operations reach it.
    void startTimer(double delay, TimerCallback listener, int iterations = 1);
    // Stops the object's timer of that name, running or paused, first. A nil name starts an unnamed one.
    void startTimer(const platform::Value& name, double delay, TimerCallback listener, int iterations = 1);
    void pauseTimer(const platform::Value& name);
    void resumeTimer(const platform::Value& name);
    void stopTimer(const platform::Value& name);
    void pauseAllTimers();
    void resumeAllTimers();
    void stopAllTimers();

    // Running timers that still exist, and paused timers, in the order they entered their set.
    std::vector<Entry> timers() const;
    std::vector<Entry> pausedTimers() const;

  private:
    struct Key {
        platform::Value name;
        std::uint64_t position = 0;
        bool operator==(const Key&) const = default;
    };
    struct Running {
        Key key;
        std::weak_ptr<PausableTimer> timer;
    };
    struct Paused {
        Key key;
        TimerRef timer;
    };
    void start(Key key, double delay, TimerCallback listener, int iterations);
    void stop(const Key& key);

    std::vector<Running> timers_;
    std::vector<Paused> pausedTimers_;
    std::uint64_t nextPosition_ = 1;
};

// For an object that is a table: stores timer controls in it (under "timerControls") and gives it
// the seven operations as function values called with the object first, as methods are. Listeners
// are function values or tables with a timerEnd function (held weakly). Returns nothing.
void addTimerControlsToTable(const platform::TableRef& object);

}  // namespace vxlibrary
