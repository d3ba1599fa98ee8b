/*
 * Turns a table or struct of parameters into running tweens and moves the target's numeric
 * properties a little on every frame. The table form is checked and converted to TweenParams; `to`
 * then reads the target's current values into channels, subscribes the tween to "enterFrame" and
 * puts it on the running list. From there onFrame adds up the time that passes while the tween is
 * active and hands each frame past the delay to step, loop or complete. Completion, cancelling and
 * a vanished target all end in stop, which drops the subscription and takes the tween off the
 * list. Busy guards hold back the release of callbacks until the outermost call returns, so a
 * callback may cancel the tween that is calling it.
 */
#include "vxlibrary/VXTransitionImproved.hpp"

#include "platform/Easing.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "platform/Animatable.hpp"
#include "platform/Clock.hpp"
#include "platform/LibraryError.hpp"
#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/ImprovedTransitionControls.hpp"
#include "vxlibrary/VXTable.hpp"
#include "vxlibrary/VXUtil.hpp"

namespace vxlibrary {

using platform::FunctionRef;
using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;

namespace {

constexpr const char* kModule = "VXTransitionImproved";

// ---------------------------------------------------------------- properties

enum class Kind {
    // When the target lacks a plain property, `to` warns about it; the other two kinds are passed
    // over in silence.
    Plain,
    Velocity,  // only an object with a physics body has them
    Target,    // only a touch joint has them
};

// One row per tweenable property. A row's index is also the index of its slot in
// ImprovedTween::channels_, so both must keep the same order and length.
struct Property {
    const char* name;
    // The pointer to member lets one loop read or rewrite each field of a TweenParams by row, as
    // paramsFromTable, `to` and `from` do.
    std::optional<double> TweenParams::*member;
    Kind kind;
};

// The order in which a step writes them.
constexpr Property kProperties[] = {
    {"x", &TweenParams::x, Kind::Plain},
    {"y", &TweenParams::y, Kind::Plain},
    {"width", &TweenParams::width, Kind::Plain},
    {"height", &TweenParams::height, Kind::Plain},
    {"xScale", &TweenParams::xScale, Kind::Plain},
    {"yScale", &TweenParams::yScale, Kind::Plain},
    {"alpha", &TweenParams::alpha, Kind::Plain},
    {"rotation", &TweenParams::rotation, Kind::Plain},
    {"maskX", &TweenParams::maskX, Kind::Plain},
    {"maskY", &TweenParams::maskY, Kind::Plain},
    {"maskScaleX", &TweenParams::maskScaleX, Kind::Plain},
    {"maskScaleY", &TweenParams::maskScaleY, Kind::Plain},
    {"maskRotation", &TweenParams::maskRotation, Kind::Plain},
    {"vx", &TweenParams::vx, Kind::Velocity},
    {"vy", &TweenParams::vy, Kind::Velocity},
    {"targetX", &TweenParams::targetX, Kind::Target},
    {"targetY", &TweenParams::targetY, Kind::Target},
};
// The number has to match ImprovedTween::kPropertyCount, which sizes channels_ and bounds the
// loops that index this table. A new row means changing both.
static_assert(std::size(kProperties) == 17);

using platform::easing::Equation;

const Equation kLinear = platform::easing::named("linear");

// An unknown name gives the linear curve instead of an error, so a tween with a misspelt easing
// still runs.
Equation equationFor(std::string_view name) {
    Equation e = platform::easing::named(name);
    return e ? e : kLinear;
}

// ---------------------------------------------------------------- the params table

[[noreturn]] void badParam(std::string_view operation, std::string_view key, std::string_view expected,
                           const Value& got) {
    platform::raise(
        kModule, operation,
        std::string(key) + " expected " + std::string(expected) + ", got " + VXUtil::injectiveToString(got));
}

// Only an absent key gives the fallback; a value of another type raises.
double numberParam(const TableRef& p, std::string_view operation, std::string_view key, double fallback) {
    Value v = p->get(Value(key));
    if (v.isNil()) return fallback;
    if (!v.isNumber()) badParam(operation, key, "a number", v);
    return v.asNumber();
}

FunctionRef functionParam(const TableRef& p, std::string_view operation, std::string_view key) {
    Value v = p->get(Value(key));
    if (v.isNil()) return nullptr;
    if (!v.isFunction()) badParam(operation, key, "a function", v);
    return v.asFunction();
}

// The wrapper holds the script function for as long as the callback exists, and ignores its
// results. An absent key gives an empty callback, which the tween tests for before each call.
TweenCallback callbackParam(const TableRef& p, std::string_view operation, std::string_view key) {
    FunctionRef f = functionParam(p, operation, key);
    if (!f) return nullptr;
    return [f](const Value& object) { (*f)({object}); };
}

std::optional<TweenPath> pathParam(const TableRef& p, std::string_view operation, std::string_view key) {
    Value v = p->get(Value(key));
    if (v.isNil()) return std::nullopt;
    if (!v.isTable()) badParam(operation, key, "a table", v);
    const TableRef& record = v.asTable();
    FunctionRef curve = functionParam(record, operation, "curve");
    // Only a missing curve gets here: one of the wrong type has already raised in functionParam.
    if (!curve) badParam(operation, std::string(key) + ".curve", "a function", Value());
    TweenPath path;
    path.startT = numberParam(record, operation, "startT", 0);
    path.curve = [curve](double t) {
        Values r = (*curve)({t});
        // Checked at each evaluation, because the function may answer differently for another t.
        // One that returns only x raises in the middle of a frame; results after the second are
        // ignored.
        if (r.size() < 2 || !r[0].isNumber() || !r[1].isNumber())
            platform::raise(kModule, "curve", "a path must return two numbers");
        return std::pair{r[0].asNumber(), r[1].asNumber()};
    };
    return path;
}

// The fraction is required here, although TweenFrac itself defaults to 1. The listener is
// optional: without one the record is marked as used when its time comes and nothing is called.
TweenFrac fracRecord(const Value& v, std::string_view operation) {
    if (!v.isTable()) badParam(operation, "onFrac", "a record {fraction, listener}", v);
    const TableRef& record = v.asTable();
    Value fraction = record->get("fraction");
    if (!fraction.isNumber()) badParam(operation, "onFrac.fraction", "a number", fraction);
    FunctionRef listener = functionParam(record, operation, "listener");
    TweenFrac frac;
    frac.fraction = fraction.asNumber();
    if (listener) frac.listener = [listener](const Value& object, double f) { (*listener)({object, f}); };
    return frac;
}

TableRef tweenDefaults() {
    return Table::record({{"time", 500}, {"delay", 0}, {"loopCount", 0}, {"loopDirection", "forward"}});
}

TweenParams paramsFromTable(const TableRef& p, std::string_view operation) {
    // Must come before the reads below: it puts "forward" under an absent loopDirection, and the
    // string check further down would raise on nil.
    VXTable::insertDefaultKeys(p, tweenDefaults());
    TweenParams params;
    for (const auto& prop : kProperties) {
        Value v = p->get(prop.name);
        // An absent key leaves the optional empty, which means "do not animate" and differs from
        // 0: alpha = 0 fades the object out, no alpha leaves it as it is.
        if (v.isNil()) continue;
        if (!v.isNumber()) badParam(operation, prop.name, "a number", v);
        params.*(prop.member) = v.asNumber();
    }
    params.delta = p->get("delta").truthy();
    if (!params.delta) {
        params.parametrizedCurve = pathParam(p, operation, "parametrizedCurve");
        params.parametrizedCurveTarget = pathParam(p, operation, "parametrizedCurveTarget");
    }
    // Only the type is checked. Nil keeps the "linear" of TweenParams, and a name without a curve
    // is settled later by equationFor.
    Value transition = p->get("transition");
    if (transition.isString()) {
        params.transition = transition.asString();
    } else if (!transition.isNil()) {
        badParam(operation, "transition", "an easing name", transition);
    }
    // Left empty when absent, so that `to` can derive the mirror of the transition.
    Value bounce = p->get("transitionBounce");
    if (bounce.isString()) {
        params.transitionBounce = bounce.asString();
    } else if (!bounce.isNil()) {
        badParam(operation, "transitionBounce", "an easing name", bounce);
    }
    params.time = numberParam(p, operation, "time", 500);
    params.delay = numberParam(p, operation, "delay", 0);
    params.onStart = callbackParam(p, operation, "onStart");
    params.onComplete = callbackParam(p, operation, "onComplete");
    params.onStop = callbackParam(p, operation, "onStop");
    params.onLoop = callbackParam(p, operation, "onLoop");
    const double loops = numberParam(p, operation, "loopCount", 0);
    // Refuses 1.5, and NaN too, since NaN differs from itself. Infinity passes, being equal to its
    // own truncation, and is capped below.
    if (loops != std::trunc(loops)) badParam(operation, "loopCount", "a whole number", Value(loops));
    // Beyond 1e18 runs the count is as good as endless, and the conversion stays defined.
    params.loopCount = loops < 0 ? -1 : static_cast<std::int64_t>(std::min(loops, 1e18));
    Value direction = p->get("loopDirection");
    if (!direction.isString()) badParam(operation, "loopDirection", "\"forward\" or \"bounce\"", direction);
    // Any string other than "bounce" means forward; only a value that is not a string raises.
    params.loopDirection = direction.asString() == "bounce" ? LoopDirection::Bounce : LoopDirection::Forward;
    Value fracs = p->get("onFrac");
    // A table without list entries is taken as a single record, otherwise each entry must be a
    // record. An empty table therefore comes here as well and raises for its missing fraction.
    if (fracs.isTable() && fracs.asTable()->length() == 0) {
        params.onFrac.push_back(fracRecord(fracs, operation));
    } else if (fracs.isTable()) {
        for (const Value& record : fracs.asTable()->listPart())
            params.onFrac.push_back(fracRecord(record, operation));
    } else if (!fracs.isNil()) {
        badParam(operation, "onFrac", "a record or a list of records", fracs);
    }
    return params;
}

void requireTarget(const Value& object, std::string_view operation) {
    if (!object.isTable() && !object.isObject())
        platform::raise(kModule, operation,
                        "object expected a table or an object, got " + VXUtil::injectiveToString(object));
}

// The object takes the value or moves by the offset; returns the old value, or nothing when the object has
// no such property.
std::optional<double> jump(const Value& object, const char* name, double given, bool delta) {
    auto current = platform::getNumericProperty(object, name);
    if (!current) return std::nullopt;
    // With the property at 100 and 20 given, it becomes 120 with delta and 20 without; the caller
    // gets 100 back either way.
    platform::setNumericProperty(object, name, delta ? *current + given : given);
    return current;
}

}  // namespace

// ================================================================ ImprovedTween

ImprovedTween::ImprovedTween(Private, std::weak_ptr<VXTransitionImproved> module)
    : module_(std::move(module)) {}

ImprovedTween::~ImprovedTween() = default;

// Guards nest: a frame that ends the tween holds one in onFrame and another in stop, so busy_ goes
// 1, 2, 1, 0. The tween must already be owned by a shared_ptr. The extra reference matters because
// stop gives up the running list's reference, which may be the last one besides the guards.
ImprovedTween::Busy::Busy(ImprovedTween& tween)
    : self_(std::static_pointer_cast<ImprovedTween>(tween.shared_from_this())) {
    ++self_->busy_;
}

// Only the outermost guard of a stopped tween releases the callbacks. Doing it earlier would
// destroy a function that is still executing, such as an onLoop that cancels its own tween. self_
// is destroyed after this body, so the tween outlives the release.
ImprovedTween::Busy::~Busy() {
    if (--self_->busy_ == 0 && self_->stopped_) self_->releaseCallbacks();
}

Value ImprovedTween::object() const {
    // The flag is needed because an expired weak pointer looks the same as one that was never set.
    if (targetIsObject_) return Value(objectTarget_.lock());
    return Value(table_);
}

void ImprovedTween::cancel() {
    stop(StopMode::WithCallback);
}

// With delay 100 and time 500, a tween created at 1000 has timePassed_ 350 at frame time 1350, so
// elapsed is 250 and step draws the middle of the run.
void ImprovedTween::onFrame(double frameTime) {
    if (stopped_) return;
    Busy busy(*this);
    if (active_) {
        // Adding up differences, instead of subtracting a start time, is what lets a pause leave
        // time out.
        timePassed_ += frameTime - prevTime_;
        const Value obj = object();
        if (obj.isNil()) {
            platform::log::warning("Transition Warning: Object Missing. Cancelling transition.");
            stop(StopMode::WithCallback);
            return;
        }
        // Frame times and whole-millisecond times add up exactly; within the clock's tick counts as
        // on time, for times given as multiples of the frame.
        constexpr double kTick = platform::Clock::kTickMs;
        const double elapsed = timePassed_ - delay_;
        // Until the delay is over by at least one tick nothing is written, not even the start
        // values.
        if (elapsed >= kTick) {
            if (onStart_) {
                // Emptied before the call, so it runs once per tween and not once per run, even if
                // it throws. The call goes through a local, which stays valid whatever the
                // callback does to the tween.
                TweenCallback start = std::move(onStart_);
                onStart_ = nullptr;
                start(obj);
            }
            // Step is reached only when at least a tick of the run remains, so its division by
            // time_ never meets zero. A run of time 0 ends on its first frame past the delay.
            if (elapsed > time_ - kTick) {
                // The count is of further runs: 2 drops to 1 and then 0 at the first two ends, and
                // the third end completes. A negative count is never lowered, so it loops without
                // end.
                if (loopCount_ == 0) {
                    complete(obj);
                } else {
                    if (loopCount_ > 0) --loopCount_;
                    loop(obj);
                }
            } else {
                step(obj, elapsed);
            }
        }
    }
    // Also while paused, so that paused time never counts.
    if (!stopped_) prevTime_ = frameTime;
}

// upTo is the share of the run that has passed. With time 400 and a frame at 208 it is 0.52, so a
// record of 0.5 fires and its listener receives 0.5, not 0.52. A listener that cancels the tween
// leaves fracs_ in place under the guard in onFrame, so this loop stays valid; later records are
// marked but not called.
void ImprovedTween::fireFracs(const Value& obj, double upTo) {
    for (auto& f : fracs_) {
        if (f.used || !(f.fraction <= upTo)) continue;
        // Set before the call, so a listener that throws is not called again in the same run.
        f.used = true;
        if (!stopped_ && f.listener) f.listener(obj, f.fraction);
    }
}

void ImprovedTween::write(const Value& obj, int property, double value) const {
    platform::setNumericProperty(obj, kProperties[property].name, value);
}

// Paths take plain milliseconds, without easing: startT 100 and 250 ms into the run evaluates the
// curve at 350. Both callers write the channels first, so a path's x and y win over an animated x
// and y.
void ImprovedTween::applyPaths(const Value& obj, double elapsed) const {
    if (curve_ && curve_->curve) {
        auto [x, y] = curve_->curve(curve_->startT + elapsed);
        platform::setNumericProperty(obj, "x", x);
        platform::setNumericProperty(obj, "y", y);
    }
    if (curveTarget_ && curveTarget_->curve) {
        auto [x, y] = curveTarget_->curve(curveTarget_->startT + elapsed);
        platform::setNumericProperty(obj, "targetX", x);
        platform::setNumericProperty(obj, "targetY", y);
    }
}

void ImprovedTween::step(const Value& obj, double elapsed) {
    // Fractions fire before this frame's values are written, so a listener still sees the object
    // as the previous frame left it.
    fireFracs(obj, elapsed / time_);
    for (int i = 0; i < kPropertyCount; ++i) {
        const Channel& ch = channels_[i];
        if (ch.animated) write(obj, i, equation_(elapsed, ch.start, ch.change, time_));
    }
    applyPaths(obj, elapsed);
}

// The stored end values are written directly, not computed from the curve, so the object lands on
// them without rounding. Remaining fractions, onComplete and onStop follow in that order and find
// the object in its final place.
void ImprovedTween::complete(const Value& obj) {
    for (int i = 0; i < kPropertyCount; ++i)
        if (channels_[i].animated) write(obj, i, channels_[i].end);
    applyPaths(obj, time_);
    fireFracs(obj, 1);
    // Skipped when a fraction listener has just cancelled the tween.
    if (!stopped_ && onComplete_) onComplete_(obj);
    // Does nothing when onComplete has already cancelled the tween, so onStop is not run twice.
    stop(StopMode::WithCallback);
}

// Turns the run round for the way back: start 0, end 100, change 100 become 100, 0 and -100. A
// second call restores the first direction together with its easing.
void ImprovedTween::revert() {
    for (Channel& ch : channels_) {
        if (!ch.animated) continue;
        std::swap(ch.start, ch.end);
        ch.change = ch.end - ch.start;
    }
    std::swap(easing_, easingBounce_);
    equation_ = equationFor(easing_);
    // Mirrored so a record fires at the same share of the distance in time: 0.25 on the way out
    // becomes 0.75 on the way back, and the listener is then given 0.75.
    for (auto& f : fracs_) f.fraction = 1 - f.fraction;
}

// The end values are not applied here: the next frame steps the new run.
void ImprovedTween::loop(const Value& obj) {
    // Comes before revert, as the fractions still unfired belong to the finished run.
    fireFracs(obj, 1);
    if (loopDirection_ == LoopDirection::Bounce) revert();
    // The time that ran past the end of the finished run is dropped.
    timePassed_ = delay_;
    // Rearmed only after the finished run has fired its last ones, and before onLoop. Since
    // timePassed_ went back to delay_ and not to 0, the next run starts without waiting for the
    // delay again.
    for (auto& f : fracs_) f.used = false;
    if (!stopped_ && onLoop_) onLoop_(obj);
}

void ImprovedTween::stop(StopMode mode) {
    if (stopped_) return;
    Busy busy(*this);
    // Set before anything calls out, so a cancel from within onStop returns at the first line.
    stopped_ = true;
    frame_.reset();
    // Leaves the running list even when onStop throws.
    struct Leave {
        ImprovedTween& tween;
        // Destroyed before the guard above, so the tween is still alive while forget drops the
        // list's reference to it. During the module's own destruction the lock fails and the list
        // is left alone.
        ~Leave() {
            if (auto module = tween.module_.lock()) module->forget(&tween);
        }
    } leave{*this};
    // Given nil when the object has gone: onStop runs once however the tween stops.
    if (mode == StopMode::WithCallback && onStop_) onStop_(object());
}

void ImprovedTween::releaseCallbacks() {
    // Moved out first: destroying a callback may run code that reaches this tween again.
    TweenCallback start = std::move(onStart_), complete = std::move(onComplete_), stop = std::move(onStop_),
                  loop = std::move(onLoop_);
    // A moved-from std::function may still hold a target, so each is emptied explicitly.
    onStart_ = onComplete_ = onStop_ = onLoop_ = nullptr;
    std::vector<Frac> fracs = std::move(fracs_);
    fracs_.clear();
    std::optional<TweenPath> curve = std::move(curve_), curveTarget = std::move(curveTarget_);
    // Moving from an optional leaves it engaged; reset is what empties it.
    curve_.reset();
    curveTarget_.reset();
    TableRef table = std::move(table_);
    table_.reset();
}

// ================================================================ VXTransitionImproved

VXTransitionImproved::~VXTransitionImproved() {
    // The list is taken out of the member first, and the tweens' weak pointers to the module have
    // already expired, so no stop can alter the vector this loop walks.
    std::vector<TweenRef> running = std::move(running_);
    running_.clear();
    for (auto it = running.rbegin(); it != running.rend(); ++it) (*it)->stop(ImprovedTween::StopMode::Quiet);
}

std::shared_ptr<VXTransitionImproved> VXTransitionImproved::load() {
    if (auto existing = global(kModule).asObjectOf<VXTransitionImproved>()) return existing;
    auto engine = std::make_shared<VXTransitionImproved>(Private{});
    publish(kModule, engine);
    return engine;
}

std::shared_ptr<VXTransitionImproved> VXTransitionImproved::shared() {
    return requireGlobalObject<VXTransitionImproved>(kModule);
}

TweenRef VXTransitionImproved::to(const Value& object, const TableRef& params) {
    if (!params) badParam("to", "params", "a table", Value());
    // Before paramsFromTable, so a wrong target raises while the caller's table is still
    // untouched.
    requireTarget(object, "to");
    return to(object, paramsFromTable(params, "to"));
}

// Works on its own copy of the params: the callbacks and paths are moved out of it into the tween.
TweenRef VXTransitionImproved::to(const Value& object, TweenParams params) {
    requireTarget(object, "to");
    auto self = std::static_pointer_cast<VXTransitionImproved>(shared_from_this());
    auto tween = std::make_shared<ImprovedTween>(ImprovedTween::Private{}, self);
    if (object.isTable()) {
        tween->table_ = object.asTable();
    } else {
        tween->targetIsObject_ = true;
        tween->objectTarget_ = object.asObject();
    }

    for (int i = 0; i < ImprovedTween::kPropertyCount; ++i) {
        const Property& prop = kProperties[i];
        const std::optional<double>& given = params.*(prop.member);
        if (!given) continue;
        const auto current = platform::getNumericProperty(object, prop.name);
        if (!current) {
            if (prop.kind == Kind::Plain)
                platform::warn(kModule, "to",
                               "the object has no numeric property " + VXUtil::injectiveToString(prop.name));
            // Only this property is dropped; the others still animate, and a tween left with no
            // channel still runs its time and its callbacks.
            continue;
        }
        auto& ch = tween->channels_[i];
        ch.animated = true;
        ch.start = *current;
        // With x at 100 and 40 given, delta yields change 40 and end 140; without it the end is 40
        // and the change -60.
        if (params.delta) {
            ch.change = *given;
            ch.end = ch.start + ch.change;
        } else {
            ch.end = *given;
            ch.change = ch.end - ch.start;
        }
    }
    if (!params.delta) {
        tween->curve_ = std::move(params.parametrizedCurve);
        tween->curveTarget_ = std::move(params.parametrizedCurveTarget);
    }

    tween->easing_ = params.transition;
    tween->easingBounce_ = params.transitionBounce ? *params.transitionBounce : mirrorEasing(tween->easing_);
    tween->equation_ = equationFor(tween->easing_);
    tween->time_ = params.time;
    tween->delay_ = params.delay;
    tween->onStart_ = std::move(params.onStart);
    tween->onComplete_ = std::move(params.onComplete);
    tween->onStop_ = std::move(params.onStop);
    tween->onLoop_ = std::move(params.onLoop);
    // Callers of the typed form may pass any negative number.
    tween->loopCount_ = params.loopCount < 0 ? -1 : params.loopCount;
    tween->loopDirection_ = params.loopDirection;
    tween->fracs_.reserve(params.onFrac.size());
    for (auto& f : params.onFrac) tween->fracs_.push_back({f.fraction, std::move(f.listener), false});

    auto& runtime = platform::Runtime::current();
    // The first frame then adds only the time since this call, not the whole reading of the clock.
    tween->prevTime_ = runtime.clock().nowMs();
    // The subscription lives inside the tween, so a strong capture here would make the tween keep
    // itself alive.
    std::weak_ptr<ImprovedTween> weak = tween;
    tween->frame_ = runtime.events().addEventListener("enterFrame", [weak](const TableRef& event) {
        if (auto t = weak.lock()) {
            const Value time = event->get("time");
            t->onFrame(time.isNumber() ? time.asNumber() : platform::Runtime::current().clock().nowMs());
        }
        return false;
    });
    // This reference keeps the tween running when the caller ignores the returned one.
    running_.push_back(tween);
    return tween;
}

// With x at 100 and 300 given, the object jumps to 300, the table's x becomes 100, and `to`
// animates from 300 to 100. With delta and 50 the jump goes to 150 and the table gets -50, which
// also leads back to 100.
TweenRef VXTransitionImproved::from(const Value& object, const TableRef& params) {
    if (!params) badParam("from", "params", "a table", Value());
    requireTarget(object, "from");
    const bool delta = params->get("delta").truthy();
    for (const auto& prop : kProperties) {
        Value v = params->get(prop.name);
        if (v.isNil()) continue;
        if (!v.isNumber()) badParam("from", prop.name, "a number", v);
        // A property the object lacks keeps its given value, and `to` then deals with it by kind.
        if (auto old = jump(object, prop.name, v.asNumber(), delta))
            params->set(prop.name, delta ? -v.asNumber() : *old);
    }
    return to(object, params);
}

TweenRef VXTransitionImproved::from(const Value& object, TweenParams& params) {
    requireTarget(object, "from");
    for (const auto& prop : kProperties) {
        std::optional<double>& given = params.*(prop.member);
        if (!given) continue;
        if (auto old = jump(object, prop.name, *given, params.delta)) given = params.delta ? -*given : *old;
    }
    return to(object, params);
}

void VXTransitionImproved::cancel(const TweenRef& tween) {
    if (tween) tween->cancel();
}

void VXTransitionImproved::pause(const TweenRef& tween) {
    if (tween) tween->pause();
}

void VXTransitionImproved::resume(const TweenRef& tween) {
    if (tween) tween->resume();
}

void VXTransitionImproved::cancelAll() {
    // A snapshot: onStop may start or cancel tweens. Each stopped tween leaves the list itself.
    const std::vector<TweenRef> running(running_.rbegin(), running_.rend());
    // The copied references keep every tween valid through the loop. One that an earlier onStop
    // has already cancelled is passed over by stop.
    for (const auto& t : running) t->cancel();
}

// Needs no copy of the list: pausing sets a flag and calls nothing. Tweens started afterwards are
// not affected.
void VXTransitionImproved::pauseAll() {
    for (auto i = running_.size(); i-- > 0;) running_[i]->pause();
}

void VXTransitionImproved::resumeAll() {
    for (auto i = running_.size(); i-- > 0;) running_[i]->resume();
}

// Erasing keeps the order of creation, which the newest-first loops depend on. A tween that is not
// in the list is ignored.
void VXTransitionImproved::forget(const ImprovedTween* tween) {
    for (auto i = running_.size(); i-- > 0;) {
        if (running_[i].get() == tween) {
            running_.erase(running_.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

void VXTransitionImproved::addImprovedTransitionControlsToTable(const Value& object) {
    ImprovedTransitionControls::addImprovedTransitionControlsToTable(object);
}

// For example, the linear curve at t 250 of d 500, from b 10 by c 100, gives 60. The negated test
// below also catches a NaN duration.
double VXTransitionImproved::ease(std::string_view name, double t, double b, double c, double d) {
    if (!(d > 0)) return b + c;  // a run of no length is at its end
    return equationFor(name)(t, b, c, d);
}

bool VXTransitionImproved::hasEasing(std::string_view name) {
    return platform::easing::named(name) != nullptr;
}

std::string VXTransitionImproved::mirrorEasing(std::string_view name) {
    // "inOut" has to be tested before "in", since those names begin with "in" too.
    if (!hasEasing(name) || name == "linear" || name.starts_with("inOut")) return std::string(name);
    if (name.starts_with("in")) return "out" + std::string(name.substr(2));
    // Cuts three letters on the assumption that a known name left at this point starts with "out".
    // A curve named in another way would have to be caught by the first test.
    return "in" + std::string(name.substr(3));
}

}  // namespace vxlibrary
