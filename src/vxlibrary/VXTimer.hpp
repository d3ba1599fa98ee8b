#pragma once

// The game's delayed calls: pausable timers, tracked in timerArray unless asked otherwise, and the
// timer controls objects get (TimerControls.hpp). Loading it puts these operations in place of the
// platform's for the whole game; every delayed call goes through scheduleCall below.

#include <memory>
#include <string>
#include <vector>

#include "vxlibrary/VXPausableTimer.hpp"

namespace vxlibrary {

class VXTimer : public platform::Object {
  public:
    // Loads VXPausableTimer first and keeps its scheduleCall and cancelCall as function values in
    // VX.old; publishes the global VXTimer and the global function addTimerControlsToTable.
    static std::shared_ptr<VXTimer> load();

    std::string typeName() const override { return "VXTimer"; }

    // track true: the handle goes in timerArray until it is cancelled or has made its last call.
    TimerRef scheduleCall(double delay, TimerCallback listener, int iterations = 1, bool track = true);
    TimerRef scheduleCall(double delay, TimerCallback listener, bool track) {
        return scheduleCall(delay, std::move(listener), 1, track);
    }
    // Nothing for a null handle.
    void cancelCall(const TimerRef& handle);
    // Cancels the tracked timers, oldest first.
    void cancelAllCalls();

    // The tracked timers in order of creation; the list does not keep them alive.
    std::vector<TimerRef> timerArray() const;
    const std::shared_ptr<VXPausableTimer>& pausableTimer() const { return pausable_; }

  private:
    struct Key {};

  public:
    VXTimer(Key, std::shared_ptr<VXPausableTimer> pausable) : pausable_(std::move(pausable)) {}

  private:
    void untrack(const PausableTimer& timer);

    std::shared_ptr<VXPausableTimer> pausable_;
    std::vector<std::weak_ptr<PausableTimer>> timerArray_;
    std::size_t pruneAt_ = 32;
};

// The game's delayed-call operations. They use the global VXTimer and fail clearly before it is loaded
// (pauseCall and resumeCall only need the handle). A null handle is ignored.
TimerRef scheduleCall(double delay, TimerCallback listener, int iterations = 1, bool track = true);
TimerRef scheduleCall(double delay, TimerCallback listener, bool track);
void cancelCall(const TimerRef& handle);
void pauseCall(const TimerRef& handle);
void resumeCall(const TimerRef& handle);
void cancelAllCalls();

}  // namespace vxlibrary
