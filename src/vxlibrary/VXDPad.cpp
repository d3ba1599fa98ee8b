/*
 * Builds an on-screen direction pad from sheet images and turns touches on it into events sent
 * through the runtime's dispatcher. A touch is mapped to one of four triangles around the pad's
 * centre, and the button found there becomes the single pressed one. Pressing starts a delay
 * timer, which in turn starts a refresh timer that repeats the "pressed" event while the button is
 * held. Releasing clears the pressed button and both timers together, so an event that must name
 * the old button has to be sent first.
 */
#include "vxlibrary/VXDPad.hpp"

#include "platform/EventDispatcher.hpp"
#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Rect.hpp"
#include "platform/display/Stage.hpp"
#include "platform/input/Input.hpp"
#include "platform/widget/Widget.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXMath.hpp"
#include "vxlibrary/VXStyle.hpp"
#include "vxlibrary/VXTable.hpp"
#include "vxlibrary/VXTimer.hpp"
#include "vxlibrary/VXUtil.hpp"

namespace vxlibrary {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::display::DisplayObjectRef;
using platform::display::ReferencePoint;

namespace {

struct MakeDPad : DPad {};
struct MakeDPadButton : DPadButton {};

// The four directions in the order they are built (bottom to top) and their params' keys.
constexpr std::pair<const char*, const char*> kDirections[] = {
    {"left", kDPadLeft}, {"up", kDPadUp}, {"right", kDPadRight}, {"down", kDPadDown}};

[[noreturn]] void fail(const std::string& complaint) {
    throw platform::LibraryError("ERROR : VXDPad : new - " + complaint);
}

platform::input::Input& input() {
    return platform::Runtime::current().input();
}

}  // namespace

// Both images stay in the button and only swap alpha, so a press creates and removes nothing.
void DPadButton::setPressed(bool pressed) {
    pressed_ = pressed;
    if (overImage_) overImage_->setAlpha(pressed ? 1 : 0);
    if (defaultImage_) defaultImage_->setAlpha(pressed ? 0 : 1);
}

DPadButtonRef DPad::button(const std::string& id) const {
    auto it = buttons_.find(id);
    return it == buttons_.end() ? nullptr : it->second;
}

// Splits the pad's rectangle along its diagonals into four triangles that meet at the local
// origin; negative y is up. On a 200 by 200 pad the corners lie at 100 either way: (30, -80) gives
// up and (80, 30) gives right. The point (50, -50) lies on the edge shared by up and right and
// gives up, which is tested first. A point outside all four gives null.
DPadButtonRef DPad::buttonAt(double x, double y) const {
    auto local = contentToLocal({x, y});
    if (!local) return nullptr;
    const VXMath::Point p{local->x, local->y};
    const double w = width() / 2, h = height() / 2;
    const VXMath::Point o{0, 0}, tl{-w, -h}, tr{w, -h}, br{w, h}, bl{-w, h};
    // Edges count as inside, so the first triangle holding a point settles the ties.
    if (VXMath::pPointInTriangle(p, o, tl, tr)) return button(kDPadUp);
    if (VXMath::pPointInTriangle(p, o, tr, br)) return button(kDPadRight);
    if (VXMath::pPointInTriangle(p, o, bl, br)) return button(kDPadDown);
    if (VXMath::pPointInTriangle(p, o, tl, bl)) return button(kDPadLeft);
    return nullptr;
}

// Releasing first keeps at most one button lit and ends the old button's repeats. A null argument
// therefore just leaves the pad with nothing pressed.
void DPad::pressButton(const DPadButtonRef& pressed) {
    releaseAllButtons();
    if (pressed) {
        pressed->setPressed(true);
        pressedButton_ = pressed->id();
        resetHoldDelay();
    } else {
        pressedButton_.reset();
        stopHoldDelay();
    }
}

// The refresh timer has to stop here as well as the delay: once running, it would otherwise carry
// on into the next press without waiting out a new delay.
void DPad::releaseAllButtons() {
    pressedButton_.reset();
    for (const auto& [id, b] : buttons_) b->setPressed(false);
    stopHoldDelay();
    stopHoldRefresh();
}

// Repeats begin only through this timer, so a pad without a delay time sends none, even when it
// has a refresh time.
void DPad::startHoldDelay() {
    if (!holdDelayTime_) return;
    // The timer callback holds the pad weakly, so a pending timer does not keep a dropped pad
    // alive.
    std::weak_ptr<DPad> weak = selfPad();
    startTimer(Value(holdDelayTimerID), *holdDelayTime_, [weak](const TimerEvent&) {
        if (auto self = weak.lock()) self->startHoldRefresh();
    });
}

void DPad::stopHoldDelay() {
    stopTimer(Value(holdDelayTimerID));
}

void DPad::resetHoldDelay() {
    stopHoldDelay();
    startHoldDelay();
}

// Without a refresh time the delay simply runs out and the press is not repeated.
void DPad::startHoldRefresh() {
    if (!holdRefreshTime_) return;
    std::weak_ptr<DPad> weak = selfPad();
    startTimer(
        Value(holdRefreshTimerID), *holdRefreshTime_,
        [weak](const TimerEvent&) {
            if (auto self = weak.lock()) self->refresh();
        },
        0);
}

void DPad::stopHoldRefresh() {
    stopTimer(Value(holdRefreshTimerID));
}

void DPad::refresh() {
    // A pad taken off the screen while held says nothing more: its timers stop with it.
    if (!platform::Runtime::current().stage().holds(*this)) {
        releaseAllButtons();
        return;
    }
    if (!pressedButton_) return;
    // A repeat carries the held button as its target, while the events of onButtonTouch carry the
    // pad.
    send("pressed", Value(button(*pressedButton_)));
}

// The "button" field is read from pressedButton_ at the time of sending and is left out when
// nothing is pressed.
void DPad::send(const char* phase, const Value& target) {
    auto event = Table::record({{"name", kDPadEvent}, {"phase", phase}, {"target", target}});
    if (pressedButton_) event->set("button", *pressedButton_);
    platform::Runtime::current().events().dispatchEvent(event);
}

bool DPad::onButtonTouch(const TableRef& event) {
    auto keep = selfPad();  // a listener may let go of the pad
    const std::string phase = event->get("phase").stringOr("");
    const int id = static_cast<int>(event->get("id").numberOr(0));
    auto under = buttonAt(event->get("x").numberOr(0), event->get("y").numberOr(0));
    const Value me(keep);
    if (phase == "began") {
        // For this touch only, so the focus ends with it and the rest of the screen gets touches again.
        input().setFocus(keep, id);
        pressButton(under);
        send("pressed", me);
    } else if (phase == "moved") {
        // Moving within the same button leaves its timers running, so small finger movements do
        // not restart the hold delay.
        if (under && pressedButton_ && under->id() == *pressedButton_) {
            send("moved", me);
        } else {
            // Sliding from left to up sends "released" with left, then "pressed" with up. Sliding
            // off the pad sends only "released", and sliding back on sends "pressed" again without
            // a new touch.
            if (pressedButton_) send("released", me);
            pressButton(under);
            if (pressedButton_) send("pressed", me);
        }
    } else if (phase == "ended" || phase == "cancelled") {
        // Sent before the release below, which clears the button that the event names.
        if (pressedButton_) send("released", me);
        pressButton(nullptr);
        input().setFocus(nullptr, id);
    }
    return true;
}

std::shared_ptr<VXDPad> VXDPad::load() {
    if (auto existing = global("VXDPad").asObjectOf<VXDPad>()) return existing;
    VXTimer::load();  // the pad's timers run on it
    auto module = std::make_shared<VXDPad>();
    publish("kDPadEvent", kDPadEvent);
    publish("kDPadLeft", kDPadLeft);
    publish("kDPadUp", kDPadUp);
    publish("kDPadRight", kDPadRight);
    publish("kDPadDown", kDPadDown);
    publish("VXDPad", module);
    return module;
}

DPadRef VXDPad::newDPad(const TableRef& given) {
    TableRef params = given ? given : Table::make();
    auto buttonDefaults = Table::make();
    for (const auto& [key, id] : kDirections) buttonDefaults->set(key, Table::record({{"id", id}}));
    // The defaults go into the caller's own table when one was given. With no centre globals set,
    // x is 160 - 160 = 0 and y is 240 + 75 = 315. The button defaults hold ids only, so the caller
    // still has to supply images.
    VXTable::insertDefaultKeys(params, Table::record({{"x", global("centerX").numberOr(160) - 160},
                                                      {"y", global("centerY").numberOr(240) + 75},
                                                      {"padding", 0},
                                                      {"holdRefreshTime", 75},
                                                      {"buttons", buttonDefaults}}));
    auto pad = std::make_shared<MakeDPad>();
    if (Value v = params->get("holdDelayTime"); v.isNumber()) pad->holdDelayTime_ = v.asNumber();
    // The default of 75 has already been filled in, so a value that is no number was given on
    // purpose and turns the repeats off.
    if (Value v = params->get("holdRefreshTime"); v.isNumber())
        pad->holdRefreshTime_ = v.asNumber();
    else
        pad->holdRefreshTime_.reset();
    TableRef buttons = params->get("buttons").tableOr(buttonDefaults);

    if (Value center = buttons->get("center"); !center.isNil()) {
        pad->center_ = VXStyle::current()->newImage(center);
        if (!pad->center_) fail("the center image could not be made");
        pad->insert(pad->center_);
    }
    for (const auto& [key, direction] : kDirections) {
        TableRef b = buttons->get(key).tableOr(nullptr);
        if (!b) fail(std::string("no params for the ") + key + " button");
        auto sheet = VXUtil::newImageSheet(b->get("imageSheet"), b->get("sheetInfo"));
        auto button = std::make_shared<MakeDPadButton>();
        button->id_ = b->get("id").stringOr(direction);
        for (const char* frameKey : {"defaultImageName", "overImageName"}) {
            Value frame = b->get(frameKey);
            auto image = frame.isNil() ? nullptr
                                       : VXUtil::imageFromImageSheet(sheet.sheet, b->get("sheetInfo"), frame);
            // Both frames are required for each direction; a missing name or an unknown frame
            // raises instead of leaving a button without one of its looks.
            if (!image) fail("no frame " + frame.stringOr("(none)") + " for " + key);
            button->insert(image);
            (std::string(frameKey) == "defaultImageName" ? button->defaultImage_ : button->overImage_) =
                image;
        }
        button->setPressed(false);
        button->setReferencePoint(
            platform::widget::referencePointOf(b->get("referencePoint")).value_or(ReferencePoint::Center));
        button->setPosition(b->get("xButtonOffset").numberOr(0), b->get("yButtonOffset").numberOr(0));
        pad->insert(button);
        pad->buttons_[direction] = button;
    }

    // The touch area: the buttons' extent plus the padding all round, centred on the origin.
    const double padding = params->get("padding").numberOr(0);
    // Measured once the buttons are in and before the touch rectangle joins them. With buttons 180
    // wide and a padding of 10, w is 200 and the rectangle runs from -100 to 100.
    const auto bounds = pad->localBounds();
    const double w = bounds.width() + 2 * padding, h = bounds.height() + 2 * padding;
    auto rect = platform::display::Rect::create(-w / 2, -h / 2, w, h);
    rect->setAlpha(0.01);
    pad->touchRect_ = rect;
    pad->insert(rect);
    pad->setReferencePoint(ReferencePoint::Center);
    pad->setPosition(params->get("x").numberOr(0), params->get("y").numberOr(0));

    std::weak_ptr<DPad> weak = pad->selfPad();
    // The pad holds this subscription, so the listener takes it weakly to avoid a cycle that would
    // keep the pad alive.
    pad->touchListener_ = pad->addEventListener("touch", [weak](const TableRef& event) {
        auto self = weak.lock();
        return self ? self->onButtonTouch(event) : false;
    });
    return pad;
}

}  // namespace vxlibrary
