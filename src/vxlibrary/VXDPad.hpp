#pragma once

// An on-screen four-way directional pad. One touch area covers the whole pad; four triangles that
// meet at the pad's origin pick the direction under the finger, so a finger sliding over the pad
// goes from one direction to the next without lifting. Presses, moves and releases go out as "dPad"
// events {name, phase ("pressed", "moved", "released"), target, button} on the runtime's
// dispatcher; with holdDelayTime set, a held direction repeats "pressed" (target: the button).
//
// Parameters of newDPad (completed in place): x centerX - 160, y centerY + 75 (the pad placed by
// its centre), padding 0, holdDelayTime (absent: no repeating), holdRefreshTime 75, buttons {left,
// up, right, down: {id, imageSheet, sheetInfo, defaultImageName, overImageName, xButtonOffset,
// yButtonOffset, referencePoint}, center: an image descriptor of VXStyle shown below the buttons}.

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/Subscription.hpp"
#include "platform/Value.hpp"
#include "platform/display/Group.hpp"
#include "vxlibrary/TimerControls.hpp"

namespace vxlibrary {

inline constexpr const char* kDPadEvent = "dPad";
inline constexpr const char* kDPadLeft = "kDPadLeft";
inline constexpr const char* kDPadUp = "kDPadUp";
inline constexpr const char* kDPadRight = "kDPadRight";
inline constexpr const char* kDPadDown = "kDPadDown";

// Two frames of one sheet: the default image (shown at rest) and the over image above it.
class DPadButton : public platform::display::Group {
  public:
    std::string typeName() const override { return "VXDPadButton"; }
    const std::string& id() const { return id_; }
    bool pressed() const { return pressed_; }
    void setPressed(bool pressed);
    const platform::display::DisplayObjectRef& defaultImage() const { return defaultImage_; }
    const platform::display::DisplayObjectRef& overImage() const { return overImage_; }

  protected:
    DPadButton() = default;
    friend class VXDPad;
    std::string id_;
    bool pressed_ = false;
    platform::display::DisplayObjectRef defaultImage_, overImage_;
};
using DPadButtonRef = std::shared_ptr<DPadButton>;

class DPad : public platform::display::Group, public TimerControls {
  public:
    std::string typeName() const override { return "VXDPad"; }

    // The button whose triangle holds the content point (ties: up, right, down, left in that
    // order), or null when none does.
    DPadButtonRef buttonAt(double x, double y) const;
    // Releases every button; then shows this one pressed and restarts the hold delay (null: none
    // pressed, no delay).
    void pressButton(const DPadButtonRef& button);
    void releaseAllButtons();
    void startHoldDelay();
    void stopHoldDelay();
    void resetHoldDelay();
    void startHoldRefresh();
    void stopHoldRefresh();
    // One "pressed" for the held button, with that button as target.
    void refresh();
    bool onButtonTouch(const platform::TableRef& event);

    // By direction id (kDPadLeft ...).
    const std::map<std::string, DPadButtonRef>& buttons() const { return buttons_; }
    DPadButtonRef button(const std::string& id) const;
    const std::optional<std::string>& pressedButton() const { return pressedButton_; }
    const std::optional<double>& holdDelayTime() const { return holdDelayTime_; }
    const std::optional<double>& holdRefreshTime() const { return holdRefreshTime_; }
    static constexpr const char* holdDelayTimerID = "holdDelayTimerID";
    static constexpr const char* holdRefreshTimerID = "holdRefreshTimerID";
    const platform::display::DisplayObjectRef& touchRect() const { return touchRect_; }
    const platform::display::DisplayObjectRef& center() const { return center_; }

  protected:
    DPad() = default;
    friend class VXDPad;
    void send(const char* phase, const platform::Value& target);
    std::shared_ptr<DPad> selfPad() { return std::static_pointer_cast<DPad>(shared_from_this()); }

    std::map<std::string, DPadButtonRef> buttons_;
    std::optional<std::string> pressedButton_;
    std::optional<double> holdDelayTime_;
    std::optional<double> holdRefreshTime_ = 75;
    platform::display::DisplayObjectRef touchRect_, center_;
    platform::Subscription touchListener_;
};
using DPadRef = std::shared_ptr<DPad>;

// The module; its load publishes kDPadEvent and the four direction ids.
class VXDPad : public platform::Object {
  public:
    static std::shared_ptr<VXDPad> load();
    std::string typeName() const override { return "VXDPad"; }

    // Needs VXStyle loaded when params name a center image. Every button needs its sheet and
    // frames: a frame the sheet lacks raises "ERROR : VXDPad : new - no frame NAME for ID".
    static DPadRef newDPad(const platform::TableRef& params = nullptr);
};

}  // namespace vxlibrary
