/*
 * Keeps an object's timers in two lists, running ones by weak reference and paused ones by strong
 * reference, and moves an entry from one to the other as it is paused or resumed. Both lists are
 * brought up to date before a timer is cancelled, paused or resumed, so code reached from that
 * call sees a settled state. The second half offers the same operations to plain tables, as
 * functions that look up the controls in the table they are called with.
 */
#include "vxlibrary/TimerControls.hpp"

#include <algorithm>

#include "platform/LibraryError.hpp"
#include "vxlibrary/VXTimer.hpp"

namespace vxlibrary {

using platform::TableRef;
using platform::Value;
using platform::Values;

// Dropping the lists would not be enough, since running timers are held only weakly and something
// else keeps them alive; they have to be cancelled.
TimerControls::~TimerControls() {
    stopAllTimers();
}

// Positions count up from 1 while named timers use 0, so each unnamed timer has a key of its own
// and starting one never replaces another.
void TimerControls::startTimer(double delay, TimerCallback listener, int iterations) {
    start(Key{Value(), nextPosition_++}, delay, std::move(listener), iterations);
}

void TimerControls::startTimer(const Value& name, double delay, TimerCallback listener, int iterations) {
    // Without this branch all nil names would share one key, and each start would stop the timer
    // before it.
    if (name.isNil()) {
        startTimer(delay, std::move(listener), iterations);
        return;
    }
    Key key{name, 0};
    // Searching both lists before the start keeps a name to one timer at most, even when the
    // earlier one is paused.
    stop(key);
    start(std::move(key), delay, std::move(listener), iterations);
}

void TimerControls::start(Key key, double delay, TimerCallback listener, int iterations) {
    // A timer that ends does not remove its own entry, so leftovers are swept out at each start to
    // keep the list from growing.
    std::erase_if(timers_, [](const Running& r) { return r.timer.expired(); });
    TimerRef timer = scheduleCall(delay, std::move(listener), iterations);
    timers_.push_back({std::move(key), timer});
}

void TimerControls::stop(const Key& key) {
    // Out of both sets before cancelling: a listener let go by the cancel may reach these controls.
    TimerRef running, paused;
    auto r = std::find_if(timers_.begin(), timers_.end(), [&](const Running& e) { return e.key == key; });
    if (r != timers_.end()) {
        // The lock gives null for a timer that has already ended; its entry is still erased and
        // there is nothing to cancel.
        running = r->timer.lock();
        timers_.erase(r);
    }
    auto p = std::find_if(pausedTimers_.begin(), pausedTimers_.end(),
                          [&](const Paused& e) { return e.key == key; });
    if (p != pausedTimers_.end()) {
        paused = std::move(p->timer);
        pausedTimers_.erase(p);
    }
    if (running) running->cancel();
    if (paused) paused->cancel();
}

void TimerControls::stopTimer(const Value& name) {
    if (!name.isNil()) stop(Key{name, 0});
}

void TimerControls::pauseTimer(const Value& name) {
    Key key{name, 0};
    auto r = std::find_if(timers_.begin(), timers_.end(), [&](const Running& e) { return e.key == key; });
    if (name.isNil() || r == timers_.end()) return;
    // Taken before the erase, which invalidates the iterator. A timer that has ended or been
    // cancelled loses its entry and does not become a paused one.
    TimerRef timer = r->timer.lock();
    timers_.erase(r);
    if (!timer || timer->isCancelled()) return;
    pausedTimers_.push_back({key, timer});
    timer->pause();
}

void TimerControls::resumeTimer(const Value& name) {
    Key key{name, 0};
    auto p = std::find_if(pausedTimers_.begin(), pausedTimers_.end(),
                          [&](const Paused& e) { return e.key == key; });
    if (name.isNil() || p == pausedTimers_.end()) return;
    // This local reference keeps the timer alive between leaving the paused list and being
    // resumed, as the running list holds it only weakly.
    TimerRef timer = std::move(p->timer);
    pausedTimers_.erase(p);
    timers_.push_back({key, timer});
    timer->resume();
}

// Timers paused earlier stay where they are and the newly paused ones follow in their running
// order. Pausing waits until the loop is over, so a call back into these controls cannot change a
// list that is being walked.
void TimerControls::pauseAllTimers() {
    std::vector<TimerRef> toPause;
    for (auto& r : timers_) {
        TimerRef timer = r.timer.lock();
        if (!timer || timer->isCancelled()) continue;
        pausedTimers_.push_back({std::move(r.key), timer});
        toPause.push_back(std::move(timer));
    }
    timers_.clear();
    for (const auto& t : toPause) t->pause();
}

void TimerControls::resumeAllTimers() {
    std::vector<TimerRef> toResume;
    for (auto& p : pausedTimers_) {
        // The weak entry must be made before the next line moves the reference out; in the other
        // order it would be empty and the timer lost to the controls.
        timers_.push_back({std::move(p.key), p.timer});
        toResume.push_back(std::move(p.timer));
    }
    pausedTimers_.clear();
    for (const auto& t : toResume) t->resume();
}

void TimerControls::stopAllTimers() {
    std::vector<TimerRef> toCancel;
    for (const auto& r : timers_)
        if (auto t = r.timer.lock()) toCancel.push_back(std::move(t));
    for (auto& p : pausedTimers_) toCancel.push_back(std::move(p.timer));
    timers_.clear();
    pausedTimers_.clear();
    // The collected strong references keep every timer valid until its cancel has returned,
    // although both lists are already empty.
    for (const auto& t : toCancel) t->cancel();
}

// Entries whose timer has ended are skipped but not removed. The result holds strong references,
// so a caller that keeps it keeps those timers alive too.
std::vector<TimerControls::Entry> TimerControls::timers() const {
    std::vector<Entry> out;
    for (const auto& r : timers_)
        if (auto t = r.timer.lock()) out.push_back({r.key.name, r.key.position, std::move(t)});
    return out;
}

std::vector<TimerControls::Entry> TimerControls::pausedTimers() const {
    std::vector<Entry> out;
    for (const auto& p : pausedTimers_) out.push_back({p.key.name, p.key.position, p.timer});
    return out;
}

// ---------------------------------------------------------------- controls of a table

namespace {

// Being a platform object lets the controls be stored as a table value; when the last reference to
// them goes, the base destructor stops the table's timers.
struct TableTimerControls final : platform::Object, TimerControls {
    std::string typeName() const override { return "timerControls"; }
};

Value arg(const Values& args, std::size_t i) {
    return i < args.size() ? args[i] : Value();
}

// A missing or non-numeric count means one call, and a fraction is cut off: 2.7 becomes 2.
int iterationsOf(const Value& v) {
    return static_cast<int>(v.numberOr(1));
}

// The controls are found through the first argument at each call, so the stored functions hold no
// reference to their table. The returned pointer keeps the controls alive until the operation
// ends.
std::shared_ptr<TableTimerControls> controlsOf(const Values& args, const char* operation) {
    TableRef self = arg(args, 0).tableOr();
    auto controls = self ? self->get("timerControls").asObjectOf<TableTimerControls>() : nullptr;
    if (!controls) platform::raise("VXTimer", operation, "the object has no timer controls");
    return controls;
}

// The operation is a template argument, so one body serves pause, resume and stop; the text is
// used only in the error. A missing name arrives as nil, which all three ignore.
template <void (TimerControls::*Operation)(const Value&)>
platform::FunctionRef byName(const char* operation) {
    return platform::makeFunction(
        [operation](const Values& a) { (*controlsOf(a, operation).*Operation)(arg(a, 1)); });
}

template <void (TimerControls::*Operation)()>
platform::FunctionRef all(const char* operation) {
    return platform::makeFunction([operation](const Values& a) { (*controlsOf(a, operation).*Operation)(); });
}

}  // namespace

void addTimerControlsToTable(const TableRef& object) {
    if (!object) return;
    // A second call for the same table replaces its controls, and the earlier timers are stopped
    // once nothing else holds the old ones.
    object->set("timerControls", std::make_shared<TableTimerControls>());
    // A number first is always a delay.
    object->set("startTimer", platform::makeFunction([](const Values& a) {
                    auto controls = controlsOf(a, "startTimer");
                    // With (object, 500, f, 3) the count is at index 3; with (object, "blink",
                    // 500, f, 3) everything after the object moves one place on. A nil first
                    // argument takes the second form and starts an unnamed timer.
                    if (arg(a, 1).isNumber()) {
                        controls->startTimer(arg(a, 1).asNumber(), TimerCallback(arg(a, 2)),
                                             iterationsOf(arg(a, 3)));
                    } else {
                        controls->startTimer(arg(a, 1), arg(a, 2).numberOr(0), TimerCallback(arg(a, 3)),
                                             iterationsOf(arg(a, 4)));
                    }
                }));
    object->set("pauseTimer", byName<&TimerControls::pauseTimer>("pauseTimer"));
    object->set("resumeTimer", byName<&TimerControls::resumeTimer>("resumeTimer"));
    object->set("stopTimer", byName<&TimerControls::stopTimer>("stopTimer"));
    object->set("pauseAllTimers", all<&TimerControls::pauseAllTimers>("pauseAllTimers"));
    object->set("resumeAllTimers", all<&TimerControls::resumeAllTimers>("resumeAllTimers"));
    object->set("stopAllTimers", all<&TimerControls::stopAllTimers>("stopAllTimers"));
}

}  // namespace vxlibrary
