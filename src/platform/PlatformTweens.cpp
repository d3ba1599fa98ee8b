/*
 * Moves display object properties over time. Each tween call builds tracks, one per property, and
 * hands the tween to start, which tidies its timing, stamps it with the clock and lists it; frame
 * then advances the listed tweens on every "enterFrame". The running_ flag decides whether a tween
 * is alive: whoever ends it turns the flag off, and frame skips it from then on. The list and the
 * event subscription live in a shared State, so that a frame in progress can outlast the
 * PlatformTweens object.
 */
#include "platform/PlatformTweens.hpp"

#include "platform/Easing.hpp"

#include <algorithm>
#include <cmath>

#include "platform/Clock.hpp"
#include "platform/EventDispatcher.hpp"
#include "platform/LibraryError.hpp"
#include "platform/display/DisplayObject.hpp"

namespace platform {

namespace easing {

// The shared curves take (t, b, c, d); the platform's tween easing takes (t, d, b, c).
double linear(double t, double d, double b, double c) {
    // The curve is looked up once, on the first call, and kept.
    static const Equation e = named("linear");
    return e(t, b, c, d);
}
double inQuad(double t, double d, double b, double c) {
    static const Equation e = named("inQuad");
    return e(t, b, c, d);
}
double outQuad(double t, double d, double b, double c) {
    static const Equation e = named("outQuad");
    return e(t, b, c, d);
}

Easing byName(std::string_view name) {
    Equation e = named(name);
    // An empty result lets fromTable warn, and start later puts linear in its place.
    if (!e) return nullptr;
    return [e](double t, double d, double b, double c) { return e(t, b, c, d); };
}

}  // namespace easing

namespace {

constexpr const char* kModule = "PlatformTweens";
// Frame times are exact to the clock's tick; an end within a tick (a time given as a multiple of the
// frame's 1000/60 ms) ends in that frame.
constexpr double kEndSlackMs = Clock::kTickMs;

TweenCallback callbackOf(const Value& v) {
    if (!v.isFunction()) return nullptr;
    FunctionRef fn = v.asFunction();
    return [fn](const std::shared_ptr<display::DisplayObject>& object) { (*fn)({Value(object)}); };
}

}  // namespace

TweenParams TweenParams::fromTable(const TableRef& params, std::string_view op) {
    TweenParams p;
    // No table gives the defaults: 500 ms, no delay and no properties.
    if (!params) return p;
    p.time = params->get("time").numberOr(p.time);
    p.delay = params->get("delay").numberOr(p.delay);
    Value transition = params->get("transition");
    if (transition.isString()) {
        p.easing = easing::byName(transition.asString());
        if (!p.easing) warn(kModule, op, "no easing \"" + transition.asString() + "\", linear instead");
    } else if (transition.isFunction()) {
        FunctionRef fn = transition.asFunction();
        p.easing = [fn](double t, double d, double b, double c) {
            Values out = (*fn)({t, d, b, c});
            // A function that returns nothing, or something other than a number, puts the property
            // at its end value: start 10 and change 5 give 15.
            return out.empty() ? b + c : out.front().numberOr(b + c);
        };
    }
    p.onStart = callbackOf(params->get("onStart"));
    p.onComplete = callbackOf(params->get("onComplete"));
    params->forEach([&](const Value& key, const Value& value) {
        // Callbacks and a named or function transition drop out here because they are not numbers;
        // time and delay are numbers and need the check below.
        if (!key.isString() || !value.isNumber()) return;
        const std::string& k = key.asString();
        if (k == "time" || k == "delay") return;
        p.values.emplace_back(k, value.asNumber());
    });
    return p;
}

struct PlatformTweens::State {
    EventDispatcher& events;
    const Clock& clock;
    std::vector<TweenRef> running;
    Subscription frameListener;
};

PlatformTweens::PlatformTweens(EventDispatcher& events, const Clock& clock)
    : state_(std::make_shared<State>(State{events, clock, {}, {}})) {}

// Turning the flags off makes handles kept by callers report that the tween has ended, and stops a
// frame that is still walking its snapshot. No callback is called.
PlatformTweens::~PlatformTweens() {
    state_->frameListener.reset();
    for (auto& t : state_->running) t->running_ = false;
    state_->running.clear();
}

std::size_t PlatformTweens::running() const {
    return state_->running.size();
}

namespace {

void checkObject(const std::shared_ptr<display::DisplayObject>& object, std::string_view op) {
    if (!object) raise(kModule, op, "no object to tween");
}

// Keeps the values that can be tweened and warns about the others, so one bad name does not stop
// the rest. Callers may therefore read property(name) for each returned name without checking it.
std::vector<std::pair<std::string, double>> knownValues(const display::DisplayObject& object,
                                                        std::vector<std::pair<std::string, double>> values,
                                                        std::string_view op) {
    std::vector<std::pair<std::string, double>> out;
    for (auto& [name, value] : values) {
        if (!std::isfinite(value)) {
            warn(kModule, op, "\"" + name + "\" is not a finite number");
        } else if (!object.property(name)) {
            warn(kModule, op, "\"" + name + "\" is not a numeric property of a " + object.typeName());
        } else {
            out.emplace_back(std::move(name), value);
        }
    }
    return out;
}

}  // namespace

TweenRef PlatformTweens::tweenTo(const std::shared_ptr<display::DisplayObject>& object, TweenParams params) {
    checkObject(object, "tweenTo");
    auto tween = std::make_shared<Tween>();
    for (auto& [name, value] : knownValues(*object, std::move(params.values), "tweenTo"))
        tween->tracks_.push_back({object, name, 0, value, false});
    tween->subject_ = object;
    tween->time_ = params.time;
    tween->delay_ = params.delay;
    tween->easing_ = std::move(params.easing);
    tween->onStart_ = std::move(params.onStart);
    tween->onComplete_ = std::move(params.onComplete);
    return start(std::move(tween));
}

TweenRef PlatformTweens::tweenTo(const std::shared_ptr<display::DisplayObject>& object,
                                 const TableRef& params) {
    return tweenTo(object, TweenParams::fromTable(params, "tweenTo"));
}

TweenRef PlatformTweens::tweenFrom(const std::shared_ptr<display::DisplayObject>& object,
                                   TweenParams params) {
    checkObject(object, "tweenFrom");
    auto tween = std::make_shared<Tween>();
    for (auto& [name, value] : knownValues(*object, std::move(params.values), "tweenFrom")) {
        // The current value must be read before the given one is set, as it becomes the end of the
        // track. With x at 100 and 20 given, x jumps to 20 now, waits there through any delay, and
        // moves back to 100.
        double current = *object->property(name);
        object->setProperty(name, value);
        tween->tracks_.push_back({object, name, value, current, true});
    }
    tween->subject_ = object;
    tween->time_ = params.time;
    tween->delay_ = params.delay;
    tween->easing_ = std::move(params.easing);
    tween->onStart_ = std::move(params.onStart);
    tween->onComplete_ = std::move(params.onComplete);
    return start(std::move(tween));
}

TweenRef PlatformTweens::tweenFrom(const std::shared_ptr<display::DisplayObject>& object,
                                   const TableRef& params) {
    return tweenFrom(object, TweenParams::fromTable(params, "tweenFrom"));
}

TweenRef PlatformTweens::tweenDissolve(const std::shared_ptr<display::DisplayObject>& source,
                                       const std::shared_ptr<display::DisplayObject>& destination,
                                       double duration, double delay) {
    checkObject(source, "tweenDissolve");
    checkObject(destination, "tweenDissolve");
    auto tween = std::make_shared<Tween>();
    // Alpha drops to 0 before the object is made visible, so it is not shown at its old alpha.
    destination->setAlpha(0);
    destination->setVisible(true);
    // The source fades from whatever alpha it has when the tween begins, while the destination's
    // start is already known to be 0.
    tween->tracks_.push_back({source, "alpha", 0, 0, false});
    tween->tracks_.push_back({destination, "alpha", 0, 1, true});
    tween->subject_ = source;
    tween->time_ = duration;
    tween->delay_ = delay;
    return start(std::move(tween));
}

bool PlatformTweens::cancelTween(const TweenRef& tween) {
    if (!tween || !tween->running_) return false;
    // The flag matters as well as the removal below: a frame may be walking a snapshot that still
    // holds this tween.
    tween->running_ = false;
    tween->onStart_ = nullptr;
    tween->onComplete_ = nullptr;
    std::erase(state_->running, tween);
    if (state_->running.empty()) state_->frameListener.reset();
    return true;
}

TweenRef PlatformTweens::start(TweenRef tween) {
    // A negative, infinite or NaN time becomes 0, which ends the tween on its first frame after
    // the delay.
    if (!std::isfinite(tween->time_) || tween->time_ < 0) tween->time_ = 0;
    if (!std::isfinite(tween->delay_) || tween->delay_ < 0) tween->delay_ = 0;
    if (!tween->easing_) tween->easing_ = easing::linear;
    tween->createdMs_ = state_->clock.nowMs();
    state_->running.push_back(tween);
    if (!state_->frameListener.active()) {
        // The State owns the subscription, so a listener holding it strongly would keep both alive
        // for good.
        std::weak_ptr<State> weak = state_;
        state_->frameListener = state_->events.addEventListener("enterFrame", [weak](const TableRef&) {
            // The locked pointer keeps the State alive for the whole frame, even if a callback
            // destroys the PlatformTweens.
            if (auto s = weak.lock()) frame(s, s->clock.nowMs());
            return false;
        });
    }
    return tween;
}

void PlatformTweens::frame(const std::shared_ptr<State>& state, double now) {
    // Callbacks may start or cancel tweens: walk a snapshot.
    const std::vector<TweenRef> snapshot = state->running;
    for (const auto& t : snapshot) {
        // An earlier callback in this same frame may have cancelled it.
        if (!t->running_) continue;
        bool gone = false;
        // One lost object ends the whole tween, so a dissolve stops when either side has gone.
        for (const auto& track : t->tracks_) gone = gone || track.object.expired();
        if (gone) {
            t->running_ = false;
            continue;
        }
        const double sinceDelay = now - t->createdMs_ - t->delay_;
        // Created at 1000 with a delay of 200, a tween at 1100 has -100 here and waits. Within a
        // tick of the delay's end it begins, and the next line raises the small negative to 0.
        if (sinceDelay <= -kEndSlackMs) continue;
        const double elapsed = std::max(0.0, sinceDelay);
        if (!t->begun_) {
            t->begun_ = true;
            for (auto& track : t->tracks_) {
                if (track.startKnown) continue;
                auto object = track.object.lock();
                // Should the property no longer be readable, start equals end and the value simply
                // stays at its target.
                track.start = object->property(track.property).value_or(track.end);
                track.startKnown = true;
            }
            // Called through a copy, because a callback that cancels its own tween empties
            // onStart_ while it runs. The check after it then leaves the properties untouched.
            if (auto onStart = t->onStart_) onStart(t->subject_.lock());
            if (!t->running_) continue;
        }
        // A time of 0 is finished at once, so the easing never gets a zero duration.
        const bool done = t->time_ <= 0 || elapsed >= t->time_ - kEndSlackMs;
        for (const auto& track : t->tracks_) {
            auto object = track.object.lock();
            // The callback above, or setting an earlier track, may have released this object.
            if (!object) continue;
            // The last step sets the exact end value instead of asking the easing, whose result
            // might miss it slightly.
            double v = done ? track.end : t->easing_(elapsed, t->time_, track.start, track.end - track.start);
            object->setProperty(track.property, v);
        }
        if (done) {
            // The tween is closed before onComplete runs, so the callback sees it as ended and
            // cancelling it returns false. Clearing both callbacks also frees what they captured,
            // even if a caller keeps the handle.
            t->running_ = false;
            auto onComplete = std::move(t->onComplete_);
            t->onStart_ = nullptr;
            t->onComplete_ = nullptr;
            if (onComplete) onComplete(t->subject_.lock());
        }
    }
    // Ended tweens leave the list only after the walk. Those started by callbacks are in the list
    // but not in the snapshot: they stay, keep the listener alive and get their first step on a
    // later frame.
    std::erase_if(state->running, [](const TweenRef& t) { return !t->running_; });
    if (state->running.empty()) state->frameListener.reset();
}

}  // namespace platform
