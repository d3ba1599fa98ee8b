#pragma once

// Player controls that a game can attach to a display object (the owner): a touch control, an
// on-screen direction pad with extra buttons, and a tilt control. Each turns the raw input into an
// event on the runtime's dispatcher: "control" (touch and tilt), "dPad" (the pad) and
// "dPadAndButtons" (the pad's presses and the extra buttons' releases). The live game uses none.
//
// A control is held by the module for its owner until removeControl; it holds the owner weakly.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Subscription.hpp"
#include "platform/Value.hpp"
#include "platform/display/Group.hpp"
#include "platform/display/Image.hpp"
#include "vxlibrary/TimerControls.hpp"

namespace Screens::ScreenMinigameBubble::GameControl {

inline constexpr const char* kControlTypeTouch = "kControlTypeTouch";
inline constexpr const char* kControlTypeAccelerometer = "kControlTypeAccelerometer";
inline constexpr const char* kControlTypeDPad = "kControlTypeDPad";
inline constexpr const char* kControlTypeDPadAndButtons = "kControlTypeDPadAndButtons";
inline constexpr const char* kControlEvent = "control";
inline constexpr const char* kDPadEvent = "dPad";
inline constexpr const char* kDPadAndButtonsEvent = "dPadAndButtons";
inline constexpr const char* kDPadLeft = "kDPadLeft";
inline constexpr const char* kDPadUp = "kDPadUp";
inline constexpr const char* kDPadRight = "kDPadRight";
inline constexpr const char* kDPadDown = "kDPadDown";
inline constexpr const char* kAButton = "aButton";
inline constexpr const char* kBButton = "bButton";
inline constexpr const char* kHoldDelayTimerID = "holdDelayTimerID";
inline constexpr const char* kHoldRefreshTimerID = "holdRefreshTimerID";

// What an owner gets: its control record (or group) and the three operations.
class Control {
  public:
    virtual ~Control() = default;
    virtual platform::Value control() const = 0;
    virtual void removeControl() = 0;
    virtual void initializeControl() = 0;
    virtual void calibrateControl() = 0;
};

// One button of the pad: its normal image shown, its pressed image hidden.
class DPadButton : public platform::display::Group {
  public:
    std::string typeName() const override { return "DPadButton"; }
    void setPressed(bool pressed);
    bool pressed() const { return pressed_; }
    std::string id;
    platform::display::DisplayObjectRef normal, over;

  private:
    bool pressed_ = false;
};

class DPad : public platform::display::Group, public vxlibrary::TimerControls {
  public:
    std::string typeName() const override { return "DPad"; }
    // The button under a content point: the triangles from the origin to the edges of the pad's box,
    // tried up, right, down, left, edges included; none outside.
    std::shared_ptr<DPadButton> buttonAt(double x, double y) const;
    void pressButton(const std::shared_ptr<DPadButton>& button);
    void releaseAllButtons();
    bool touch(const platform::TableRef& event);

    std::vector<std::shared_ptr<DPadButton>> buttons;  // left, up, right, down
    std::optional<std::string> pressedButton;
    std::optional<double> holdDelayTime;
    double holdRefreshTime = 75;
    double boxWidth = 0, boxHeight = 0;

  private:
    friend std::shared_ptr<DPad> newDPad(const platform::TableRef& params);
    void dispatch(const char* phase, const std::optional<std::string>& button, const platform::Value& target);
    std::shared_ptr<DPadButton> find(const std::string& id) const;
    platform::Subscription touchListener_;
    std::optional<int> focusTouch_;
};

// kind: a control type name, or a parameter record whose `type` names one. Any other kind throws
// "ERROR : GameControls : addControl - Control type NAME is invalid.".
std::shared_ptr<Control> addControl(const platform::display::DisplayObjectRef& owner,
                                    const platform::Value& kind);
// Runs the owner's removeControl when it has one.
void removeControl(const platform::display::DisplayObjectRef& owner);
// The owner's control, if any.
std::shared_ptr<Control> controlOf(const platform::display::DisplayObjectRef& owner);

std::shared_ptr<DPad> newDPad(const platform::TableRef& params = nullptr);

// The tilt control's orientation table.
struct Orientation {
    std::string horizontalAxis, verticalAxis;
    double xOrientation = 1, yOrientation = 1;
};
std::optional<Orientation> orientationFor(const std::string& name);

}  // namespace Screens::ScreenMinigameBubble::GameControl
