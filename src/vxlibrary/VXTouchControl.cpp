#include "vxlibrary/VXTouchControl.hpp"

#include <algorithm>
#include <limits>

#include "platform/Runtime.hpp"
#include "platform/input/Input.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXTable.hpp"

namespace vxlibrary {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::display::DisplayObject;
using platform::display::DisplayObjectRef;

namespace {

platform::input::Input& input() {
    return platform::Runtime::current().input();
}

// No touch has this id, so asking for its focus gives the focus for every touch.
constexpr int kNoTouch = std::numeric_limits<int>::min();

}  // namespace

TouchControl::TouchControl(Private, const DisplayObjectRef& group) : group_(group) {}

void TouchControl::activate() {
    listener_.reset();
    auto g = group();
    if (!g) return;
    std::weak_ptr<TouchControl> weak = std::static_pointer_cast<TouchControl>(shared_from_this());
    listener_ = g->addEventListener("touch", [weak](const TableRef& event) {
        auto self = weak.lock();
        return self ? self->listenerClosure(event) : false;
    });
}

void TouchControl::deactivate() {
    auto keep = shared_from_this();
    listener_.reset();
    removeFocus();
    auto event = Table::record({{"name", kTouchControlEvent}, {"phase", "ended"}});
    if (x_) event->set("x", *x_);
    if (y_) event->set("y", *y_);
    touchIds_.clear();
    touches_.clear();
    platform::Runtime::current().events().dispatchEvent(event);
}

void TouchControl::initialize() {
    x_.reset();
    y_.reset();
}

void TouchControl::calibrate() {
    if (calibrateHook) calibrateHook(*this);
}

void TouchControl::setFocus() {
    if (auto g = group()) input().setFocus(g);
}

void TouchControl::removeFocus() {
    // Only a focus that is the group's own: another object's hold on every touch stays.
    auto g = group();
    auto held = input().focus(kNoTouch);
    if (held && g && held == g) input().setFocus(nullptr);
}

void TouchControl::send(const TableRef& touch) {
    // A copy under the new name, so the touch's other listeners still see a touch.
    auto event = Table::make();
    touch->forEach([&](const Value& k, const Value& v) { event->set(k, v); });
    event->set("name", kTouchControlEvent);
    x_ = touch->get("x").numberOr(0);
    y_ = touch->get("y").numberOr(0);
    platform::Runtime::current().events().dispatchEvent(event);
}

bool TouchControl::onTouch(const TableRef& event) {
    auto keep = shared_from_this();
    const std::string phase = event->get("phase").stringOr("");
    const int id = static_cast<int>(event->get("id").numberOr(0));
    // The finger followed before this event (the last one down), if any. A plain flag and number, not
    // an optional: GCC's -O2 flow analysis reports the optional's value as maybe uninitialised.
    const bool anyTracked = !touchIds_.empty();
    const int tracked = anyTracked ? touchIds_.back() : 0;
    if (phase == "began") {
        const bool first = touchIds_.empty();
        touchIds_.erase(std::remove(touchIds_.begin(), touchIds_.end(), id), touchIds_.end());
        touchIds_.push_back(id);
        touches_[id] = event;
        x_ = event->get("x").numberOr(0);
        y_ = event->get("y").numberOr(0);
        if (first) {
            setFocus();
            send(event);
        }
    } else if (phase == "ended" || phase == "cancelled") {
        auto it = std::find(touchIds_.begin(), touchIds_.end(), id);
        const bool known = it != touchIds_.end();
        if (known) touchIds_.erase(it);
        touches_.erase(id);
        if (touchIds_.empty()) {
            removeFocus();
            send(event);
        } else if (known && anyTracked && tracked == id) {
            // The finger down before it takes over where it came down.
            const auto& began = touches_[touchIds_.back()];
            x_ = began ? began->get("x").numberOr(0) : 0;
            y_ = began ? began->get("y").numberOr(0) : 0;
        }
        // The end of a touch it never saw, with others down, changes nothing.
    } else if (anyTracked && tracked == id) {
        send(event);
    }
    return true;
}

TouchControl::TouchListener TouchControl::touchOverrideListenerClosure() {
    if (!onTouchOverride) return {};
    std::weak_ptr<TouchControl> weak = std::static_pointer_cast<TouchControl>(shared_from_this());
    return [weak](const TableRef& event) {
        auto self = weak.lock();
        return self && self->onTouchOverride ? self->onTouchOverride(event) : false;
    };
}

std::shared_ptr<VXTouchControl> VXTouchControl::load() {
    if (auto existing = global("VXTouchControl").asObjectOf<VXTouchControl>()) return existing;
    auto module = std::make_shared<VXTouchControl>();
    publish("VXTouchControl", module);
    return module;
}

TouchControlRef VXTouchControl::newTouchControl(const TableRef& given, TouchControl::Hook calibrate) {
    TableRef params = given ? given : Table::make();
    VXTable::insertDefaultKeys(params, Table::make());
    auto control = std::make_shared<TouchControl>(TouchControl::Private{},
                                                  params->get("group").asObjectOf<DisplayObject>());
    control->calibrateHook = std::move(calibrate);
    control->initialize();
    control->calibrate();
    return control;
}

}  // namespace vxlibrary
