/*
 * Builds a display group of a touch-absorbing cover, a square and twelve spokes, then turns the
 * spokes on enterFrame events. The angle is worked out from the clock instead of being added up,
 * so a skipped frame does not slow the turn. A set view_ means shown: show returns early on it and
 * hide, which the destructor also calls, resets it.
 */
#include "platform/popups/ActivityIndicator.hpp"

#include <cmath>

#include "platform/Clock.hpp"
#include "platform/EventDispatcher.hpp"
#include "platform/display/Rect.hpp"
#include "platform/display/RoundedRect.hpp"

namespace platform::popups {

namespace {

constexpr int kSpokes = 12;
constexpr double kStepMs = 80;

void turn(display::Group& spinner, const Clock& clock) {
    const double steps = std::floor(clock.nowMs() / kStepMs);
    // At 1100 ms, 13 whole steps have passed; 13 mod 12 leaves 1, so the angle is 30 degrees.
    spinner.setRotation(std::fmod(steps, kSpokes) * 360.0 / kSpokes);
}

}  // namespace

ActivityIndicator::ActivityIndicator(EventDispatcher& events, const Clock& clock)
    : events_(events), clock_(clock) {}

ActivityIndicator::~ActivityIndicator() {
    hide();
}

void ActivityIndicator::show(const display::GroupRef& group, double left, double top, double width,
                             double height) {
    if (view_) return;
    view_ = display::Group::create();
    view_->setName("activityIndicator");
    auto cover = display::Rect::create(left, top, width, height);
    cover->setFillColor(0, 0, 0, 0);
    view_->insert(cover);
    for (const char* name : {"touch", "tap"})
        listeners_.push_back(cover->addEventListener(name, [](const TableRef&) { return true; }));

    const double cx = left + width / 2, cy = top + height / 2;
    auto square = display::RoundedRect::create(cx - 40, cy - 40, 80, 80, 12);
    square->setFillColor(0, 0, 0, 200);
    view_->insert(square);
    spinner_ = display::Group::create();
    spinner_->setName("spinner");
    spinner_->setPosition(cx, cy);
    for (int i = 0; i < kSpokes; ++i) {
        // The spokes fade around the circle, so the turning reads as motion.
        auto spoke = display::RoundedRect::create(-2.5, -24, 5, 12, 2.5);
        // The spoke's rectangle is centred on (0, -18), so this offset puts its pivot on the
        // spinner's origin and the rotation carries it around the circle.
        spoke->setReference(0, 18);
        spoke->setPosition(0, 0);
        spoke->setRotation(i * 360.0 / kSpokes);
        spoke->setFillColor(255, 255, 255, 255 * (0.25 + 0.75 * (i + 1) / kSpokes));
        spinner_->insert(spoke);
    }
    view_->insert(spinner_);
    group->insert(view_);
    // Sets the angle at once, without waiting for the first enterFrame.
    turn(*spinner_, clock_);
    // Held weakly so that the listener does not keep the spinner alive after hide.
    std::weak_ptr<display::Group> spinner = spinner_;
    const Clock& clock = clock_;  // the runtime's, which outlives its listeners
    listeners_.push_back(events_.addEventListener("enterFrame", [spinner, &clock](const TableRef&) {
        if (auto s = spinner.lock()) turn(*s, clock);
        return false;
    }));
}

void ActivityIndicator::hide() {
    listeners_.clear();
    if (view_) view_->removeSelf();
    view_.reset();
    spinner_.reset();
}

double ActivityIndicator::rotation() const {
    return spinner_ ? spinner_->rotation() : 0;
}

}  // namespace platform::popups
