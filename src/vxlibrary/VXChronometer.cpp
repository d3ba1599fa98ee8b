/*
 * Counts seconds up or down between two bounds by adding the clock time passed since a reference
 * point. Each timer tick runs update, which goes through incrementTime to setTime, and setTime
 * either takes the new time or refuses it, with an event in both cases. Starting and resetting are
 * separate steps: only reset and resume move the reference to the present, apart from update
 * itself.
 */
#include "vxlibrary/VXChronometer.hpp"

#include <cmath>
#include <limits>

#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXTable.hpp"

namespace vxlibrary {

using platform::Runtime;
using platform::Table;
using platform::TableRef;
using platform::Value;

namespace {

constexpr const char* kTimerName = "kChronometerTimer";

double numberParam(const TableRef& params, const char* key) {
    Value v = params->get(key);
    if (!v.isNumber())
        platform::raise("VXChronometer", "new", std::string(key) + " must be a number, got " + v.typeName());
    return v.asNumber();
}

}  // namespace

double Chronometer::nowMs() {
    return Runtime::current().clock().nowMs();
}

void Chronometer::dispatch(const char* phase, bool withElapsed) {
    auto event = platform::makeEvent(kChronometerEvent, {{"phase", phase},
                                                         {"target", shared_from_this()},
                                                         {"tick", tick_},
                                                         {"tickCount", tickCount_},
                                                         {"time", time_}});
    if (withElapsed) event->set("elapsedTime", elapsedTime_);
    Runtime::current().events().dispatchEvent(event);
}

void Chronometer::setTime(double t) {
    // Both bounds are allowed values. With maxTime 10 and time 9.5, a step of 1 gives 10.5, which
    // is refused: time stays 9.5 and "timeUp" goes out. The tick is not stopped here, so that is
    // left to a listener.
    if (t < minTime_ || t > maxTime_) {
        dispatch("timeUp", false);
        return;
    }
    time_ = t;
    dispatch("timeChanged", true);
}

void Chronometer::incrementTime(double delta) {
    // Added before setTime, so the "timeChanged" event already carries the new total.
    elapsedTime_ += std::fabs(delta);
    setTime(time_ + delta);
}

void Chronometer::update() {
    // Measured in the clock's milliseconds, which add up exactly, and only then turned into seconds.
    double t = nowMs();
    double delta = (t - referenceMs_) / 1000;
    if (countdown_) {
        decreaseTime(delta);
    } else {
        increaseTime(delta);
    }
    // Takes the reading from before the dispatch, not a new one, so the time listeners spend is
    // counted in the next update.
    referenceMs_ = t;
}

void Chronometer::tickEvent(const TimerEvent&) {
    ++tickCount_;
    update();
}

void Chronometer::start() {
    // Clears a pause and the running timer first, so a restart begins from a known state.
    stop();
    stoped_ = false;
    startTimer(Value(kTimerName), std::fabs(tick_), tickEventClosure_, 0);
}

void Chronometer::stop() {
    paused_ = false;
    stoped_ = true;
    stopTimer(Value(kTimerName));
}

void Chronometer::pause() {
    if (paused_ || stoped_) return;
    paused_ = true;
    // Counts the part of the tick already run: a pause 400 ms after the last update moves time by
    // 0.4 without raising tickCount.
    update();
    pauseTimer(Value(kTimerName));
}

void Chronometer::resume() {
    if (!paused_ || stoped_) return;
    paused_ = false;
    // Without this the next update would count the whole pause as running time.
    referenceMs_ = nowMs();
    resumeTimer(Value(kTimerName));
}

void Chronometer::reset() {
    tickCount_ = 0;
    elapsedTime_ = 0;
    referenceMs_ = nowMs();
    setTime(initialTime_);
}

std::shared_ptr<VXChronometer> VXChronometer::load() {
    if (auto existing = global("VXChronometer").asObjectOf<VXChronometer>()) return existing;
    auto module = std::make_shared<VXChronometer>();
    publish("VXChronometer", module);
    publish("kChronometerEvent", kChronometerEvent);
    return module;
}

std::shared_ptr<Chronometer> VXChronometer::newChronometer(const TableRef& given) {
    auto defaults = Table::record({{"tick", 1000},
                                   {"countdown", false},
                                   {"initialTime", 0},
                                   {"minTime", 0},
                                   {"maxTime", std::numeric_limits<double>::infinity()}});
    TableRef params = VXTable::insertDefaultKeys(given, defaults);

    auto c = std::make_shared<Chronometer>(Chronometer::Key{});
    c->tick_ = numberParam(params, "tick");
    c->countdown_ = params->get("countdown").truthy();
    c->initialTime_ = numberParam(params, "initialTime");
    c->minTime_ = numberParam(params, "minTime");
    c->maxTime_ = numberParam(params, "maxTime");
    // Such a chronometer would refuse its own initial time and never have one.
    if (!(c->initialTime_ >= c->minTime_ && c->initialTime_ <= c->maxTime_))
        platform::raise("VXChronometer", "new", "initialTime is outside [minTime, maxTime]");
    c->time_ = c->initialTime_;
    c->referenceMs_ = Chronometer::nowMs();
    c->elapsedTime_ = 0;
    // The chronometer stores this closure itself, so a strong reference would keep it alive for
    // good.
    std::weak_ptr<Chronometer> weak = c;
    c->tickEventClosure_ = [weak](const TimerEvent& e) {
        if (auto self = weak.lock()) self->tickEvent(e);
    };
    // Dispatching uses shared_from_this, which needs an owning shared_ptr, so this first event
    // cannot come from the constructor.
    c->reset();
    return c;
}

}  // namespace vxlibrary
