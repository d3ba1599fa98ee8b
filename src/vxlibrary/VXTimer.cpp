/*
 * Schedules calls through the pausable timer module and keeps a list of the tracked ones, so that
 * they can all be cancelled together. The list holds weak pointers in scheduling order; an entry
 * leaves it through the timer's cancel hook, through cancelAllCalls or in a sweep of expired ones.
 * The free functions for scheduling and cancelling go through the published global, so load has to
 * run before them.
 */
#include "vxlibrary/VXTimer.hpp"

#include <algorithm>

#include "vxlibrary/Globals.hpp"
#include "vxlibrary/TimerControls.hpp"

namespace vxlibrary {

using platform::Value;
using platform::Values;

namespace {

// A missing argument reads as nil, so the callers' numberOr defaults apply.
Value arg(const Values& args, std::size_t i) {
    return i < args.size() ? args[i] : Value();
}

std::shared_ptr<VXTimer> module() {
    return requireGlobalObject<VXTimer>("VXTimer");
}

}  // namespace

std::shared_ptr<VXTimer> VXTimer::load() {
    // A repeated load returns the published object and so keeps its list of tracked calls.
    if (auto existing = global("VXTimer").asObjectOf<VXTimer>()) return existing;
    auto pausable = VXPausableTimer::load();
    auto timer = std::make_shared<VXTimer>(Key{}, pausable);

    // The two operations replaced here, those of VXPausableTimer, stay reachable as values.
    std::weak_ptr<VXPausableTimer> weak = pausable;
    // The stored function holds the pausable module weakly and returns nil once that is gone.
    auto old = VXOld();
    old->set("scheduleCall", platform::makeFunction([weak](const Values& a) -> Value {
                 auto p = weak.lock();
                 if (!p) return Value();
                 return p->scheduleCall(arg(a, 0).numberOr(0), TimerCallback(arg(a, 1)),
                                        static_cast<int>(arg(a, 2).numberOr(1)));
             }));
    old->set("cancelCall", platform::makeFunction([](const Values& a) {
                 VXPausableTimer::cancelCall(arg(a, 0).asObjectOf<PausableTimer>());
             }));

    publish("VXTimer", timer);
    publish("addTimerControlsToTable", platform::makeFunction([](const Values& a) {
                if (arg(a, 0).isTable()) addTimerControlsToTable(arg(a, 0).asTable());
            }));
    return timer;
}

// An untracked timer gets no hook and no list entry, so cancelAllCalls does not reach it.
TimerRef VXTimer::scheduleCall(double delay, TimerCallback listener, int iterations, bool track) {
    TimerRef timer = pausable_->scheduleCall(delay, std::move(listener), iterations);
    if (!track) return timer;
    // Cancelling (and so the last call) also stops the tracking.
    std::weak_ptr<VXTimer> self = std::static_pointer_cast<VXTimer>(shared_from_this());
    timer->setCancelHook([self](PausableTimer& t) {
        if (auto s = self.lock()) s->untrack(t);
    });
    timerArray_.push_back(timer);
    // Timers that die without being cancelled leave expired entries. Sweeping only at a threshold
    // of twice the survivors, at least 32, keeps scheduling cheap: 10 left give 32, 40 left give
    // 80.
    if (timerArray_.size() >= pruneAt_) {
        std::erase_if(timerArray_, [](const std::weak_ptr<PausableTimer>& w) { return w.expired(); });
        pruneAt_ = std::max<std::size_t>(32, timerArray_.size() * 2);
    }
    return timer;
}

void VXTimer::untrack(const PausableTimer& timer) {
    std::erase_if(timerArray_, [&timer](const std::weak_ptr<PausableTimer>& w) {
        auto t = w.lock();
        return !t || t.get() == &timer;
    });
}

void VXTimer::cancelCall(const TimerRef& handle) {
    if (handle) handle->cancel();
}

void VXTimer::cancelAllCalls() {
    // The entry is erased before the cancel because the cancel hook calls untrack, which changes
    // this same list; rereading the front each round keeps no iterator across that. A call tracked
    // during a cancel is cancelled too.
    while (!timerArray_.empty()) {
        auto oldest = timerArray_.front().lock();
        timerArray_.erase(timerArray_.begin());
        if (oldest) oldest->cancel();
    }
}

// The result holds strong references, so it keeps its timers alive as long as the caller keeps it.
std::vector<TimerRef> VXTimer::timerArray() const {
    std::vector<TimerRef> out;
    for (const auto& w : timerArray_)
        if (auto t = w.lock()) out.push_back(std::move(t));
    return out;
}

TimerRef scheduleCall(double delay, TimerCallback listener, int iterations, bool track) {
    return module()->scheduleCall(delay, std::move(listener), iterations, track);
}

TimerRef scheduleCall(double delay, TimerCallback listener, bool track) {
    return module()->scheduleCall(delay, std::move(listener), track);
}

void cancelCall(const TimerRef& handle) {
    // A null handle returns before the global is looked up.
    if (handle) module()->cancelCall(handle);
}

// Pausing and resuming leave the tracking list alone and need no published module.
void pauseCall(const TimerRef& handle) {
    VXPausableTimer::pauseCall(handle);
}

void resumeCall(const TimerRef& handle) {
    VXPausableTimer::resumeCall(handle);
}

void cancelAllCalls() {
    module()->cancelAllCalls();
}

}  // namespace vxlibrary
