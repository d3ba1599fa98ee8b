/*
 * Builds timers that can be paused, resumed and cancelled on top of the platform's delayed calls.
 * A PausableTimer arms a platform timer, whose firing runs the listener, counts the call and,
 * after a resume, arms the remaining intervals. The platform callback owns the timer while the
 * module lists it only weakly, so a paused timer lives on only if someone else holds it. Every
 * arming has a serial number, and a firing with an outdated one is ignored.
 */
#include "vxlibrary/VXPausableTimer.hpp"

#include <algorithm>

#include "platform/Runtime.hpp"
#include "vxlibrary/Globals.hpp"

namespace vxlibrary {

using platform::FunctionRef;
using platform::Runtime;
using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;

namespace {

Value arg(const Values& args, std::size_t i) {
    return i < args.size() ? args[i] : Value();
}

// The platform's own four delayed-call operations as function values: handles are numbers and the
// listener gets the platform's event {name = "timer", source, time, count}.
TableRef platformOperations() {
    auto ops = Table::make();
    ops->set("scheduleCall", platform::makeFunction([](const Values& a) -> Value {
                 // A listener that is not a function is accepted: the call is scheduled and does
                 // nothing when it fires.
                 FunctionRef listener = arg(a, 1).isFunction() ? arg(a, 1).asFunction() : nullptr;
                 auto handle = Runtime::current().timers().schedule(
                     arg(a, 0).numberOr(0),
                     [listener](const platform::TimerEvent& e) {
                         if (!listener) return;
                         (*listener)({Value(platform::makeEvent(
                             "timer", {{"source", e.source.id}, {"time", e.time}, {"count", e.count}}))});
                     },
                     static_cast<int>(arg(a, 2).numberOr(1)));
                 return Value(handle.id);
             }));
    // Captured by value in the functions below, because they outlive this call.
    auto handleOf = [](const Values& a) {
        return platform::TimerHandle{static_cast<std::uint64_t>(arg(a, 0).numberOr(0))};
    };
    ops->set("cancelCall", platform::makeFunction([handleOf](const Values& a) -> Value {
                 return Runtime::current().timers().cancel(handleOf(a));
             }));
    ops->set("pauseCall", platform::makeFunction([handleOf](const Values& a) -> Value {
                 return Runtime::current().timers().pause(handleOf(a));
             }));
    ops->set("resumeCall", platform::makeFunction([handleOf](const Values& a) -> Value {
                 return Runtime::current().timers().resume(handleOf(a));
             }));
    return ops;
}

}  // namespace

// ---------------------------------------------------------------- TimerCallback

TimerCallback::TimerCallback(const Value& value) {
    if (value.isFunction()) {
        valueFunction_ = value.asFunction();
    } else if (value.isTable()) {
        // The table is held weakly, so the caller must keep it alive. The flag still tells which
        // kind of listener this was once the table is gone.
        tableRecord_ = value.asTable();
        isTableRecord_ = true;
    }
}

TableRef TimerCallback::eventTable(const TimerEvent& event) {
    auto t = Table::make();
    t->set("source", event.source);
    t->set("time", event.time);
    t->set("name", event.name);
    t->set("userData", event.userData);
    return t;
}

void TimerCallback::operator()(const TimerEvent& event) const {
    // The first kind that is set is called. A record or table that no longer exists makes the call
    // do nothing.
    if (function_) {
        function_(event);
    } else if (isRecord_) {
        if (auto record = record_.lock()) record->timerEnd(event);
    } else if (valueFunction_) {
        (*valueFunction_)({Value(eventTable(event))});
    } else if (isTableRecord_) {
        if (auto record = tableRecord_.lock()) {
            // Looked up at each call, so timerEnd may be replaced while the timer runs. The table
            // itself is passed first, as the method's own object.
            Value timerEnd = record->get("timerEnd");
            if (timerEnd.isFunction()) (*timerEnd.asFunction())({Value(record), Value(eventTable(event))});
        }
    }
}

// ---------------------------------------------------------------- PausableTimer

TimerRef PausableTimer::self() {
    return std::static_pointer_cast<PausableTimer>(shared_from_this());
}

platform::Timers* PausableTimer::timers() const {
    auto module = module_.lock();
    return module ? module->platformTimers() : nullptr;
}

double PausableTimer::now() const {
    // Without a usable platform the start of the interval is returned, so the elapsed time comes
    // out as 0 and pause() leaves the remaining time unchanged.
    return timers() ? Runtime::current().clock().nowMs() : intervalStartTime_;
}

void PausableTimer::cancelArmed() {
    if (!t_) return;
    if (auto* timers = this->timers()) timers->cancel(t_);
    t_ = {};
    // Makes a firing of the cancelled arming outdated, even one whose callback is running at this
    // moment.
    ++armSerial_;
}

// Arming without a usable platform does nothing. The speed is noted at this point, so a change of
// the module's speed reaches the timer only at its next arming.
void PausableTimer::arm(double delay, int iterations, bool afterResume) {
    auto* timers = this->timers();
    auto module = module_.lock();
    if (!timers || !module) return;
    speed_ = module->speed();
    std::uint64_t serial = ++armSerial_;
    // The armed platform timer holds its pausable timer: a running timer lives while it is armed.
    t_ = timers->schedule(
        delay * speed_,
        [me = self(), serial, afterResume](const platform::TimerEvent& e) {
            me->fired(e, serial, afterResume);
        },
        iterations);
}

void PausableTimer::fired(const platform::TimerEvent& platformEvent, std::uint64_t serial, bool afterResume) {
    if (serial != armSerial_) return;
    call(platformEvent);
    if (!afterResume) return;
    // The listener may have paused, cancelled or re-armed the timer: then nothing follows here.
    if (serial != armSerial_ || paused_ || !callback_) return;
    t_ = {};  // the one-shot has run out
    if (isInfinite()) {
        arm(duration_, 0, false);
    } else if (count_ - counter_ > 0) {
        // Only the calls still owed are armed: with a count of 5 and 3 calls made, counting the
        // one just fired, 2 more follow at full duration.
        arm(duration_, count_ - counter_, false);
    } else {
        cancel();
    }
}

void PausableTimer::call(const platform::TimerEvent& platformEvent) {
    // The listener may drop the last outside reference or cancel the timer, so this one keeps the
    // object valid until the function ends.
    TimerRef keep = self();
    if (!callback_) {
        cancel();
        return;
    }
    TimerEvent event{keep, platformEvent.time, name_, userData_};
    // The interval restarts before the listener runs, so a listener that pauses (and resumes) its own
    // timer keeps a whole interval rather than an already spent one.
    remainingTime_ = duration_;
    intervalStartTime_ = now();
    TimerCallback listener = callback_;  // a listener that cancels its timer drops callback_
    listener(event);
    // An endless timer is not counted, so it never reaches its end callback.
    if (isInfinite()) return;
    ++counter_;
    if (counter_ >= count_) {
        // Read before cancel() clears it: a listener that cancelled its own timer on the last call
        // must not get the end callback. onEnd_ is copied for the same reason.
        bool live = static_cast<bool>(callback_);
        TimerCallback onEnd = onEnd_;
        cancel();
        if (live && onEnd) onEnd(event);
    }
}

void PausableTimer::pause() {
    // Disarming can release the platform callback that owns this timer, so it is held here first.
    TimerRef keep = self();
    cancelArmed();
    if (paused_) return;
    paused_ = true;
    pausingTime_ = now();
    // Clock time is converted back with the speed used when arming: 500 ms at speed 2 uses up 250,
    // leaving 750 of 1000. A speed of 0 skips the division.
    if (speed_ > 0) remainingTime_ -= (pausingTime_ - intervalStartTime_) / speed_;
    if (remainingTime_ < 0) remainingTime_ = 0;
}

void PausableTimer::resume() {
    if (!paused_) return;
    TimerRef keep = self();
    paused_ = false;
    intervalStartTime_ = now();
    if (!callback_) return;  // cancelled: nothing may be called any more
    if (!isInfinite() && counter_ >= count_) {
        cancel();
        return;
    }
    // One call finishes the interrupted interval; fired() then goes back to full intervals.
    arm(remainingTime_, 1, true);
}

void PausableTimer::cancel() {
    TimerRef keep = self();
    cancelArmed();
    shouldRemove_ = true;
    // An empty callback_ marks the timer as cancelled for fired(), call() and resume(), so it
    // cannot be started again.
    callback_ = {};
    onEnd_ = {};
    if (cancelHook_) {
        auto hook = cancelHook_;
        hook(*this);
    }
}

// ---------------------------------------------------------------- VXPausableTimer

VXPausableTimer::VXPausableTimer(Key) : runtimeGlobals_(Runtime::current().globals()) {}

std::shared_ptr<VXPausableTimer> VXPausableTimer::load() {
    // One module serves a runtime: later loads return the one published among the globals.
    if (auto existing = global("VXPausableTimer").asObjectOf<VXPausableTimer>()) return existing;
    auto module = std::make_shared<VXPausableTimer>(Key{});
    auto old = VXOld();
    // Operations already in place are kept. Calls made through this table go straight to the
    // platform, so pauseAllTimers() does not reach them.
    if (!old->get("pausableTimer").isTable()) old->set("pausableTimer", platformOperations());
    publish("VXPausableTimer", module);
    return module;
}

platform::Timers* VXPausableTimer::platformTimers() const {
    if (!Runtime::hasCurrent()) return nullptr;
    auto& runtime = Runtime::current();
    auto globals = runtimeGlobals_.lock();
    // A module left over from an earlier runtime gets no timers, so its old handles cannot touch
    // those of the current one.
    if (!globals || globals != runtime.globals()) return nullptr;
    return &runtime.timers();
}

TimerRef VXPausableTimer::newTimer(double duration, TimerCallback listener, int count, TimerOptions options) {
    auto timer = std::make_shared<PausableTimer>(
        PausableTimer::Key{}, std::static_pointer_cast<VXPausableTimer>(shared_from_this()));
    double now = platformTimers() ? Runtime::current().clock().nowMs() : 0;
    timer->start_ = now;
    timer->duration_ = duration;
    timer->callback_ = std::move(listener);
    timer->count_ = std::max(0, count);  // the platform repeats a negative count forever, so do we
    timer->name_ = std::move(options.name);
    timer->userData_ = std::move(options.userData);
    timer->onEnd_ = std::move(options.onEnd);
    timer->intervalStartTime_ = now;
    timer->remainingTime_ = duration;
    live_.push_back(timer);
    prune();
    // Arming comes last, when every field a firing reads is in place.
    timer->arm(duration, timer->count_, false);
    return timer;
}

void VXPausableTimer::prune() {
    if (live_.size() < pruneAt_) return;
    std::erase_if(live_, [](const std::weak_ptr<PausableTimer>& w) { return w.expired(); });
    // Doubling the threshold keeps sweeps rare: 40 survivors put the next one at 80 entries, 10
    // put it at the minimum of 32.
    pruneAt_ = std::max<std::size_t>(32, live_.size() * 2);
}

std::vector<TimerRef> VXPausableTimer::newestFirst(bool dropCancelled) {
    if (dropCancelled) {
        std::erase_if(live_, [](const std::weak_ptr<PausableTimer>& w) {
            auto t = w.lock();
            return !t || t->shouldRemove();
        });
    }
    // Held here while the walk runs: pausing lets go of the armed platform timer.
    std::vector<TimerRef> out;
    for (auto it = live_.rbegin(); it != live_.rend(); ++it)
        if (auto t = it->lock()) out.push_back(std::move(t));
    return out;
}

void VXPausableTimer::pauseAllTimers() {
    for (const auto& t : newestFirst(true)) t->pause();
}

void VXPausableTimer::resumeAllTimers() {
    for (const auto& t : newestFirst(true)) t->resume();
}

void VXPausableTimer::cancelAllTimers() {
    auto timers = newestFirst(false);
    // Emptied before cancelling, so a timer that a cancel hook creates stays listed.
    live_.clear();
    for (const auto& t : timers) t->cancel();
}

// Oldest first, and including cancelled timers that someone still holds.
std::vector<TimerRef> VXPausableTimer::liveTimers() const {
    std::vector<TimerRef> out;
    for (const auto& w : live_)
        if (auto t = w.lock()) out.push_back(std::move(t));
    return out;
}

TimerRef VXPausableTimer::scheduleCall(double delay, TimerCallback listener, int iterations) {
    return newTimer(delay, std::move(listener), iterations);
}

void VXPausableTimer::cancelCall(const TimerRef& handle) {
    if (handle) handle->cancel();
}

void VXPausableTimer::pauseCall(const TimerRef& handle) {
    if (handle) handle->pause();
}

void VXPausableTimer::resumeCall(const TimerRef& handle) {
    if (handle) handle->resume();
}

}  // namespace vxlibrary
