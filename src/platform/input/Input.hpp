#pragma once

// Touches, taps, keys, tilt and the hooks for typed text and pop-up answers. The window and the
// headless script feed it; it delivers to display objects and to the runtime's dispatcher.
//
// Touch events: {name = "touch", id, phase ("began", "moved", "ended", "cancelled"), x, y, xStart,
// yStart, time, target}, points in content units. A touch goes to the object holding its focus
// (per touch, or for every touch), else to the objects under the point, topmost first, until a
// listener reports it handled; then to the stage's root group and last to the runtime's "touch"
// listeners. A focus for one touch ends with that touch; a focus for every touch stays until
// released. The rest of a touch whose focus object has left the stage goes to nobody; a focus for
// every touch whose object has left is released.
// Taps: a touch that ends within kTapSlop units of where it began also gives {name = "tap", id,
// x, y, numTaps, target}, delivered like a touch without focus; numTaps counts taps that follow
// each other within kMultiTapMs and kMultiTapSlop units.
// With multi-touch off (the default) touches that begin while another is down are ignored.
// Keys: {name = "key", keyName, phase ("down", "up")} on the runtime's dispatcher; Escape and
// Backspace are the back key, "back". The result says whether a listener handled it; an
// unhandled back key does nothing on a desktop.
// Tilt: {name = "accelerometer", xGravity, yGravity, zGravity, xInstant, yInstant, zInstant,
// isShake, deltaTime} on the runtime's dispatcher, on the frame after the reading changes and then
// at the sampling rate while anything listens. Instant values are the change since the last event.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/EventDispatcher.hpp"
#include "platform/Subscription.hpp"
#include "platform/display/DisplayObject.hpp"

namespace platform {
class Clock;
namespace display {
class Stage;
}
}  // namespace platform

namespace platform::input {

enum class Phase { Began, Moved, Ended, Cancelled };
const char* phaseName(Phase phase);
std::optional<Phase> parsePhase(std::string_view name);

inline constexpr double kTapSlop = 10;
inline constexpr double kMultiTapMs = 300;
inline constexpr double kMultiTapSlop = 20;
inline constexpr const char* kBackKey = "back";

// The names a desktop keyboard sends through the window: a letter, digit or sign as itself (lower
// case), "back", "backspace", "enter", "space", "tab", the four arrows, "delete", "home", "end",
// "insert", "f1" to "f12". A script may press only these.
bool isKeyName(std::string_view name);

struct Tilt {
    double x = 0, y = 0, z = -1;  // gravity along each device axis, in g; flat, face up
};

class Input {
  public:
    Input(EventDispatcher& runtimeEvents, const Clock& clock, display::Stage& stage);
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // Returns true when a listener handled the touch. Phases other than "began" for a touch that is
    // not down are ignored (false).
    bool touch(int id, Phase phase, double x, double y);
    // Cancels every touch that is down (as when the application is suspended).
    void cancelAllTouches();
    std::size_t touchesDown() const { return touches_.size(); }

    // The object takes every later event of that touch; nullptr releases it.
    void setFocus(const display::DisplayObjectRef& object, int touchId);
    // The object takes every later event of every touch; nullptr releases every focus.
    void setFocus(const display::DisplayObjectRef& object);
    // The object holding that touch's focus (its own, else the focus for every touch), if any.
    display::DisplayObjectRef focus(int touchId) const;

    bool multitouch() const { return multitouch_; }
    void setMultitouch(bool on) { multitouch_ = on; }

    // One key event; true when a listener handled it.
    bool key(std::string_view keyName, std::string_view phase);
    // A press and a release; true when either was handled.
    bool pressKey(std::string_view keyName);

    const Tilt& tilt() const { return tilt_; }
    void setTilt(const Tilt& tilt);
    // Readings per second while anything listens (10 by default).
    void setAccelerometerFrequency(double perSecond);
    // How the device is held: "portrait" (a desktop window stands upright), "portraitUpsideDown",
    // "landscapeLeft" or "landscapeRight". A change posts {name = "orientation", type = NAME} at once;
    // another name is refused (false).
    const std::string& orientation() const { return orientation_; }
    bool setOrientation(std::string_view name);
    // Called by the runtime once a frame, before "enterFrame".
    void onFrame();

    // Typed text and answers to pop-ups go to the one receiver installed (a text field, a pop-up);
    // its result says whether it took them. Installing replaces the one before; dropping the
    // subscription removes it.
    using Receiver = std::function<bool(const std::string&)>;
    Subscription setTextReceiver(Receiver receiver);
    Subscription setAnswerReceiver(Receiver receiver);
    // false when no receiver took it.
    bool text(const std::string& text);
    bool answer(const std::string& button);
    // Whether a text receiver is installed (a text box holds the keyboard focus).
    bool takingText() const { return receivers_->text != nullptr; }

    // A modal pop-up or a focused text box sees every key first; a key it takes (true) reaches no
    // listener of the runtime, and neither does the release of a key whose press it took. One
    // receiver, installed and removed as the text and answer ones.
    using KeyReceiver = std::function<bool(std::string_view keyName, std::string_view phase)>;
    Subscription setKeyReceiver(KeyReceiver receiver);

    // Told before every touch, key, typed text and answer is handled (the runtime ends a fake
    // suspend there).
    void setInputObserver(std::function<void()> observer) { observer_ = std::move(observer); }

    // While any block is held, touches that begin are ignored (with their taps); touches already
    // down go on to their end. Scene transitions hold one.
    Subscription blockTouches();
    bool touchesBlocked() const { return *touchBlocks_ > 0; }

  private:
    struct TouchState {
        double xStart = 0, yStart = 0;
    };
    bool deliver(const TableRef& event, int id, double x, double y);
    bool deliverToHits(const TableRef& event, double x, double y);
    void tap(int id, double x, double y);
    struct Receivers {
        std::shared_ptr<Receiver> text;
        std::shared_ptr<Receiver> answer;
        std::shared_ptr<KeyReceiver> key;
    };
    Subscription install(std::shared_ptr<Receiver> Receivers::*slot, Receiver receiver);

    void observe() const {
        if (observer_) observer_();
    }

    EventDispatcher& runtimeEvents_;
    std::function<void()> observer_;
    const Clock& clock_;
    display::Stage& stage_;
    std::map<int, TouchState> touches_;
    std::map<int, std::weak_ptr<display::DisplayObject>> touchFocus_;
    std::weak_ptr<display::DisplayObject> globalFocus_;
    bool multitouch_ = false;
    struct LastTap {
        double time = -1e18, x = 0, y = 0;
        int count = 0;
    } lastTap_;

    Tilt tilt_;
    Tilt sentTilt_;
    bool tiltChanged_ = false;
    double frequency_ = 10;
    std::string orientation_ = "portrait";
    double nextReadingMs_ = 0;
    double lastReadingMs_ = -1;

    std::shared_ptr<Receivers> receivers_;
    std::shared_ptr<int> touchBlocks_ = std::make_shared<int>(0);
    std::set<std::string, std::less<>> keysTaken_;
};

}  // namespace platform::input
