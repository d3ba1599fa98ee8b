/*
 * Moves a marker along a straight run between two points and reports its place as a percentage.
 * newPowerBar builds the bar and derives both end points from the background's size, the insets
 * and the orientation; the rest of the code works from those points. start sets the leg counter
 * and hands over to leg, which begins one marker move and is called again when that move
 * completes, until the counter runs out or the stop count is reached. Starting, pausing, resuming
 * and stopping each send a powerBar event.
 */
#include "vxlibrary/VXPowerBar.hpp"

#include <algorithm>
#include <cmath>

#include "platform/EventDispatcher.hpp"
#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXStyle.hpp"
#include "vxlibrary/VXTable.hpp"
#include "vxlibrary/VXTransitionImproved.hpp"

namespace vxlibrary {

using platform::Table;
using platform::TableRef;
using platform::Value;

namespace {

constexpr const char* kModule = "VXPowerBar";
constexpr const char* kMarkerTransition = "markerTransition";

// Gives std::make_shared a public constructor to call, since PowerBar's own is protected.
struct MakePowerBar : PowerBar {};

// Reduces an orientation component to -1, 0 or 1, so its size does not change the length of the
// run: 5 counts the same as 1.
double sign(double v) {
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

}  // namespace

// Linear interpolation without clamping: on a run from y 100 to y 300, 25 gives 150, while 150
// gives 400, beyond the final point.
std::pair<double, double> PowerBar::getMarkerPositionForValue(double value) const {
    const double f = value / 100;
    return {initialX_ + f * (finalX_ - initialX_), initialY_ + f * (finalY_ - initialY_)};
}

void PowerBar::setValue(double value) {
    const auto [x, y] = getMarkerPositionForValue(value);
    marker_->setPosition(x, y);
}

// Works from the marker's distance to the final point: on a run of 200 with the marker 50 short of
// the end, (200 - 50) / 200 gives 75.
double PowerBar::getValue() const {
    const double length = std::hypot(finalX_ - initialX_, finalY_ - initialY_);
    if (length == 0) return 0;
    const double d = std::hypot(finalX_ - marker_->x(), finalY_ - marker_->y());
    return 100 * std::min(1.0, std::abs((length - d) / length));
}

void PowerBar::animateMarker(double x, double y, std::function<void()> onComplete) {
    const double distance = std::hypot(x - marker_->x(), y - marker_->y());
    TweenParams move;
    move.x = x;
    move.y = y;
    if (speed_ > 0 && std::isfinite(speed_)) {
        // The time follows from the distance, which keeps the pace even: 100 units at 0.25 take
        // 400 ms.
        move.time = distance / speed_;
    } else {
        // There is no speed to divide by here, so the marker is placed directly and the zero-time
        // tween below serves to deliver the completion.
        marker_->setPosition(x, y);
        move.time = 0;
    }
    if (onComplete) move.onComplete = [onComplete = std::move(onComplete)](const Value&) { onComplete(); };
    startTransition(kMarkerTransition, VXTransitionImproved::shared()->to(Value(marker_), std::move(move)));
}

void PowerBar::start(std::optional<double> stopCount, std::optional<double> value) {
    // All three fields must be set before leg reads them. A start without arguments also clears
    // the stop left by an earlier run.
    counter_ = animationTimes_.numberOr(0);
    stopCount_ = stopCount;
    stopValue_ = value;
    leg();
    dispatch("start");
}

// With 10 animation times and 3 legs the stop count is 7: full legs begin at counter 10, 9 and 8,
// and at 7 the marker heads for the value.
void PowerBar::startWithValue(double value, std::optional<double> legs) {
    start(animationTimes_.numberOr(1) - legs.value_or(0), value);
}

void PowerBar::leg() {
    // The completions hold the bar weakly, so a pending move does not keep it alive.
    std::weak_ptr<PowerBar> weak = std::static_pointer_cast<PowerBar>(shared_from_this());
    // Tested before the check for remaining legs, so a stop count of 0 still settles on the value
    // after the last leg.
    if (stopCount_ && counter_ == *stopCount_) {
        if (!stopValue_) return stop();
        const auto [x, y] = getMarkerPositionForValue(*stopValue_);
        animateMarker(x, y, [weak] {
            if (auto bar = weak.lock()) bar->stop();
        });
        return;
    }
    if (!(counter_ > 0)) return stop();
    // The leg's number counted from 1: with 10 animation times, counter 10 gives leg 1 (to the
    // final point) and counter 9 gives leg 2 (back).
    const double number = animationTimes_.numberOr(0) - counter_ + 1;
    const bool odd = std::fmod(number, 2) == 1;
    // Lowered before the move starts, so that the next call of leg sees the new count.
    counter_ -= 1;
    animateMarker(odd ? finalX_ : initialX_, odd ? finalY_ : initialY_, [weak] {
        if (auto bar = weak.lock()) bar->leg();
    });
}

void PowerBar::pause() {
    pauseAllTransitions();
    dispatch("pause");
}

void PowerBar::resume() {
    resumeAllTransitions();
    dispatch("resume");
}

void PowerBar::stop() {
    cancelAllTransitions();
    dispatch("stop");
}

void PowerBar::reset() {
    marker_->setPosition(initialX_, initialY_);
}

void PowerBar::dispatch(const char* phase) {
    platform::Runtime::current().events().dispatchEvent(platform::makeEvent(
        "powerBar", {{"target", Value(shared_from_this())}, {"phase", phase}, {"value", getValue()}}));
}

std::shared_ptr<VXPowerBar> VXPowerBar::load() {
    return std::make_shared<VXPowerBar>();
}

std::shared_ptr<PowerBar> VXPowerBar::newPowerBar(const TableRef& given) {
    const TableRef params = given ? given : Table::make();
    VXTable::insertDefaultKeys(params, Table::record({{"backgroundImage", Table::record({{"name", ""}})},
                                                      {"markerImage", Table::record({{"name", ""}})},
                                                      {"markerInsetLeft", 0},
                                                      {"markerInsetTop", 0},
                                                      {"markerInsetRight", 0},
                                                      {"markerInsetBottom", 0},
                                                      {"speed", 0.25},
                                                      {"animationTimes", 10},
                                                      {"orientation", Table::record({{"x", 0}, {"y", 1}})}}));
    auto& style = *VXStyle::current();
    auto bar = std::make_shared<MakePowerBar>();
    // A record without a picture gives none: the bar then runs over nothing, or moves an empty marker.
    bar->background_ = style.newImage(params->get("backgroundImage"));
    if (bar->background_) bar->insert(bar->background_);
    bar->marker_ = style.newImage(params->get("markerImage"));
    if (!bar->marker_) bar->marker_ = platform::display::Group::create();
    bar->insert(bar->marker_);

    bar->speed_ = params->get("speed").numberOr(0.25);
    bar->animationTimes_ = params->get("animationTimes");
    const TableRef orientation = params->get("orientation").tableOr();
    const double ox = orientation ? sign(orientation->get("x").numberOr(0)) : 0;
    const double oy = orientation ? sign(orientation->get("y").numberOr(0)) : 0;
    const double bx = bar->background_ ? bar->background_->x() : 0;
    const double by = bar->background_ ? bar->background_->y() : 0;
    const double halfW = bar->background_ ? bar->background_->width() / 2 : 0;
    const double halfH = bar->background_ ? bar->background_->height() / 2 : 0;
    // With the background at y 300, a height of 200, y orientation 1 and both insets 10, the run
    // goes from 300 + 10 - 100 = 210 to 300 - 10 + 100 = 390.
    bar->initialX_ = bx + params->get("markerInsetLeft").numberOr(0) - ox * halfW;
    bar->finalX_ = bx - params->get("markerInsetRight").numberOr(0) + ox * halfW;
    bar->initialY_ = by + params->get("markerInsetTop").numberOr(0) - oy * halfH;
    bar->finalY_ = by - params->get("markerInsetBottom").numberOr(0) + oy * halfH;
    // Has to follow the end points, because it places the marker at the initial one.
    bar->reset();
    return bar;
}

}  // namespace vxlibrary
