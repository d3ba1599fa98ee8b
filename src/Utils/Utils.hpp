#pragma once

// The game's shared operations ("Utils.Utils", published as the global Utils): table-driven dispatch,
// the screen and eye-focus notifications, blocking touches while an animation runs, saving on suspend
// and exit, tween durations from speeds, releasing a list cell's button when the finger scrolls, and
// a few text operations. The module keeps no state: what it keeps lives in what it is given.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Subscription.hpp"
#include "platform/Value.hpp"
#include "platform/display/Canvas.hpp"
#include "platform/display/DisplayObject.hpp"
#include "platform/display/Group.hpp"

namespace Utils {

using platform::TableRef;
using platform::Value;
using platform::Values;

// The results of cases[value] called with the arguments (not with the value), or of cases.default when
// the table has no entry for it; nothing when it has neither. A nil value prints the table and raises,
// and so does an entry or a default that is not an operation.
Values caseOf(const Value& value, const TableRef& cases, const Values& arguments = {});

// Posts kScreenNotification with {target = view, phase, sceneName, event}.
void dispatchScreenNotification(const Value& view, const std::string& phase, const std::string& sceneName,
                                const TableRef& event);

// Press and move phases of a button event post kSetEyeFocusNotification with {x, y}, every other phase
// kResetEyeFocusNotification. True: the event is handled.
bool dispatchEyeFocusOnButtonEvent(const TableRef& event);
// The same for a touch event: began and moved set the focus.
bool dispatchEyeFocusOnTouchEvent(const TableRef& event);

// The touch swallower is the group's child of this name: a transparent rectangle over the whole
// visible screen that reports every touch and tap handled.
inline constexpr const char* kTouchSwallower = "touchSwallower";
// Adds the swallower on top of the group unless it has one.
void disableUI(const platform::display::GroupRef& group);
// Removes the group's swallower, when it has one.
void enableUI(const platform::display::GroupRef& group);
platform::display::DisplayObjectRef touchSwallowerOf(const platform::display::Group& group);

// An object whose save runs on the system's suspend and exit events once it is added.
class SavesOnSystemExit {
  public:
    virtual ~SavesOnSystemExit() = default;
    virtual void save() = 0;

  private:
    friend void addSaveOnSystemExit(const std::shared_ptr<SavesOnSystemExit>& object);
    friend void removeSaveOnSystemExit(SavesOnSystemExit& object);
    platform::Subscription saveOnSystemExitClosure_;
};
// Registers the object's handler once; later calls keep the one registered. The handler holds the
// object weakly.
void addSaveOnSystemExit(const std::shared_ptr<SavesOnSystemExit>& object);
void removeSaveOnSystemExit(SavesOnSystemExit& object);

// A group passes the colour to each of its children, recursively; any other object with a fill takes
// it, after the blend mode when one is given.
void setGroupFillColor(const platform::display::DisplayObjectRef& object, double r, double g, double b,
                       double a = 255, std::optional<platform::display::BlendMode> blendMode = std::nullopt);

// Milliseconds for a move of (dx, dy) at speed units per millisecond; 0 when the speed is 0.
double timeForSpeed(double speed, double dx, double dy);
// Milliseconds for a change of alpha at speed per millisecond; 0 when the speed is 0.
double timeForSpeedAlpha(double speed, double dAlpha);

// Where a list cell's button was first touched (its touchInitialX, touchInitialY); the button's
// owner keeps it between events.
struct ScrollReleasePoint {
    std::optional<double> touchInitialX;
    std::optional<double> touchInitialY;
};
// Called by a list cell's button from its own touch handler with the event ({phase, x, y, id,
// target = the button}): once the finger has moved 20 units or more from where it started, the
// button is released without firing (it is sent the phase "ended" one screen height below itself and
// loses the touch focus).
void depressButtonEventListener(const TableRef& event, ScrollReleasePoint& point);

// first in upper case followed by rest in lower case.
std::string capitalizeWords(std::string_view first, std::string_view rest);
// The non-empty lines of the text; carriage returns and line feeds separate them.
std::vector<std::string> splitStringInLines(std::string_view text);
// A comma before every group of three digits of the leading whole number ("-1234567.891" gives
// "-1,234,567.891"); the rest of the text is unchanged.
std::string separateDecimalsWithComma(std::string_view text);

// The module's load-time code: publishes the global separateDecimalsWithComma and gives the record
// of the operations that take plain values (caseOf, dispatchScreenNotification, the eye-focus
// dispatchers, disableUI, enableUI, setGroupFillColor, the speed and text operations).
Value load();

}  // namespace Utils
