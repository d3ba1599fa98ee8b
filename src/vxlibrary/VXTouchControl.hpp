#pragma once

// A touch-control area: the touches on a display object turned into one control position (a
// steering point). It follows one finger at a time, the one that came down last, and reports it as
// "touchControl" events on the runtime's dispatcher: the touch event's fields under that name, or
// {name, phase "ended", x, y} from deactivate. While a finger is down it holds the focus of every
// touch. When the followed finger lifts with others down, the one down before it takes over at the
// point where it began, without an event.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/EventDispatcher.hpp"
#include "platform/Subscription.hpp"
#include "platform/Value.hpp"
#include "platform/display/DisplayObject.hpp"

namespace vxlibrary {

inline constexpr const char* kTouchControlEvent = "touchControl";

class TouchControl : public platform::Object {
    struct Private {
        explicit Private() = default;
    };

  public:
    using Hook = std::function<void(TouchControl&)>;
    using TouchListener = std::function<bool(const platform::TableRef& event)>;

    TouchControl(Private, const platform::display::DisplayObjectRef& group);
    std::string typeName() const override { return "VXTouchControl"; }

    // Listens to the group's touches (again after a deactivate); nothing without a group.
    void activate();
    // Stops listening, releases the focus, sends "ended" at the control's position and forgets
    // every touch.
    void deactivate();
    bool active() const { return listener_.active(); }
    void initialize();
    // Runs calibrateHook, which a caller may set; new runs it once.
    void calibrate();
    void setFocus();
    void removeFocus();
    bool onTouch(const platform::TableRef& event);
    bool listenerClosure(const platform::TableRef& event) { return onTouch(event); }
    // A listener that hands the group's touches to onTouchOverride; empty unless that is set.
    TouchListener touchOverrideListenerClosure();

    // Held weakly: the control does not keep its group alive.
    platform::display::DisplayObjectRef group() const { return group_.lock(); }
    const std::vector<int>& touchIds() const { return touchIds_; }
    // Touch id to the event with which that touch began.
    const std::map<int, platform::TableRef>& touches() const { return touches_; }
    const std::optional<double>& x() const { return x_; }
    const std::optional<double>& y() const { return y_; }

    Hook calibrateHook;
    TouchListener onTouchOverride;

  private:
    friend class VXTouchControl;
    void send(const platform::TableRef& event);

    std::weak_ptr<platform::display::DisplayObject> group_;
    std::vector<int> touchIds_;
    std::map<int, platform::TableRef> touches_;
    std::optional<double> x_, y_;
    platform::Subscription listener_;
};
using TouchControlRef = std::shared_ptr<TouchControl>;

// The module, published as the global VXTouchControl.
class VXTouchControl : public platform::Object {
  public:
    static std::shared_ptr<VXTouchControl> load();
    std::string typeName() const override { return "VXTouchControl"; }

    // Params: group (an object; default none). Inactive until activate.
    static TouchControlRef newTouchControl(const platform::TableRef& params = nullptr,
                                           TouchControl::Hook calibrate = {});
};

}  // namespace vxlibrary
