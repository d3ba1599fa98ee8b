/*
 * Turns raw touches, keys, tilt and typed text into events and hands them to the first taker. A
 * touch passes through touch(), then deliver(), which picks a focus object or falls back to
 * deliverToHits(); a touch that ends near its start goes on to tap(). Keys, text and answers are
 * offered to an installed receiver, and keys then go on to the runtime's dispatcher. Listeners run
 * inside these calls and may call back in, so state is updated or copied before an event goes out
 * wherever a later step relies on it.
 */
#include "platform/input/Input.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/Clock.hpp"
#include "platform/display/Stage.hpp"

namespace platform::input {

using display::DisplayObjectRef;

const char* phaseName(Phase phase) {
    switch (phase) {
        case Phase::Began:
            return "began";
        case Phase::Moved:
            return "moved";
        case Phase::Ended:
            return "ended";
        case Phase::Cancelled:
            return "cancelled";
    }
    return "cancelled";
}

std::optional<Phase> parsePhase(std::string_view name) {
    if (name == "began") return Phase::Began;
    if (name == "moved") return Phase::Moved;
    if (name == "ended") return Phase::Ended;
    if (name == "cancelled") return Phase::Cancelled;
    return std::nullopt;
}

Input::Input(EventDispatcher& runtimeEvents, const Clock& clock, display::Stage& stage)
    : runtimeEvents_(runtimeEvents),
      clock_(clock),
      stage_(stage),
      receivers_(std::make_shared<Receivers>()) {}

Input::~Input() = default;

// A refused "began" leaves no entry in touches_, so the later phases of that touch are dropped
// too. The observer runs before the checks on blocking and multi-touch, so whatever it changes
// already counts for this touch.
bool Input::touch(int id, Phase phase, double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return false;
    observe();
    if (phase == Phase::Began) {
        if (touchesBlocked()) return false;
        if (!multitouch_) {
            // The same id may begin again while it is down; that restarts the touch at the new
            // point.
            for (const auto& [other, state] : touches_)
                if (other != id) return false;
        }
        touches_[id] = {x, y};
        // A new touch starts without the focus a finished one of the same id may have left.
        touchFocus_.erase(id);
    } else if (!touches_.contains(id)) {
        return false;
    }
    // A copy, since a listener called by deliver() may change touches_, and the start point is
    // still needed for the tap test.
    const TouchState start = touches_[id];
    auto event = makeEvent("touch", {{"id", id},
                                     {"phase", phaseName(phase)},
                                     {"x", x},
                                     {"y", y},
                                     {"xStart", start.xStart},
                                     {"yStart", start.yStart},
                                     {"time", clock_.nowMs()}});
    bool handled = deliver(event, id, x, y);
    if (phase == Phase::Ended || phase == Phase::Cancelled) {
        // Forgotten before tap() runs, so a tap listener sees this touch as already up and may
        // begin a new one. A cancelled touch never taps. The slop is inclusive: from (0, 0) to (6,
        // 8) is exactly 10 and still a tap.
        touches_.erase(id);
        touchFocus_.erase(id);
        if (phase == Phase::Ended && std::hypot(x - start.xStart, y - start.yStart) <= kTapSlop)
            tap(id, x, y);
    }
    return handled;
}

// Tries the touch's own focus, then the focus for every touch, then the objects under the point. A
// focus object that does not handle the event ends the search: nothing behind it is asked.
bool Input::deliver(const TableRef& event, int id, double x, double y) {
    if (auto it = touchFocus_.find(id); it != touchFocus_.end()) {
        // The rest of a focused touch belongs to its object, even when that object has gone.
        auto object = it->second.lock();
        if (!object || !stage_.holds(*object)) return false;
        event->set("target", Value(object));
        return object->events().dispatchUntilHandled(event);
    }
    if (auto object = globalFocus_.lock()) {
        if (stage_.holds(*object)) {
            event->set("target", Value(object));
            return object->events().dispatchUntilHandled(event);
        }
        globalFocus_.reset();
    }
    return deliverToHits(event, x, y);
}

// One event table serves the whole walk, so "target" is rewritten before each dispatch and emptied
// for the runtime's listeners, which stand for no object.
bool Input::deliverToHits(const TableRef& event, double x, double y) {
    for (const auto& object : stage_.hitTest(x, y)) {
        event->set("target", Value(object));
        if (object->events().dispatchUntilHandled(event)) return true;
    }
    const auto& root = stage_.root();
    event->set("target", Value(root));
    if (root->events().dispatchUntilHandled(event)) return true;
    event->set("target", Value());
    return runtimeEvents_.dispatchUntilHandled(event);
}

// Each tap is compared with the one just before it, not with the first of the series: taps at 0,
// 250 and 500 ms on one spot count 1, 2 and 3. The touch id plays no part, and the far past start
// time of lastTap_ makes the first tap count 1.
void Input::tap(int id, double x, double y) {
    const double now = clock_.nowMs();
    if (now - lastTap_.time <= kMultiTapMs && std::hypot(x - lastTap_.x, y - lastTap_.y) <= kMultiTapSlop) {
        ++lastTap_.count;
    } else {
        lastTap_.count = 1;
    }
    lastTap_.time = now;
    lastTap_.x = x;
    lastTap_.y = y;
    deliverToHits(makeEvent("tap", {{"id", id}, {"x", x}, {"y", y}, {"numTaps", lastTap_.count}}), x, y);
}

void Input::cancelAllTouches() {
    // Cancelling delivers events whose listeners may start or end touches: work on a snapshot.
    std::vector<std::pair<int, TouchState>> down(touches_.begin(), touches_.end());
    // An earlier cancellation may have ended this touch already, hence the second look. The event
    // carries the start point, as the latest position is not stored.
    for (const auto& [id, state] : down)
        if (touches_.contains(id)) touch(id, Phase::Cancelled, state.xStart, state.yStart);
}

// Meant for a touch that is already down, for instance from its "began" listener: touch() erases
// the focus of an id when it begins, before delivering.
void Input::setFocus(const DisplayObjectRef& object, int touchId) {
    if (object) {
        touchFocus_[touchId] = object;
    } else {
        touchFocus_.erase(touchId);
    }
}

// Setting an object leaves the focuses of single touches in place, and deliver() asks those first;
// only nullptr clears both kinds.
void Input::setFocus(const DisplayObjectRef& object) {
    globalFocus_ = object;
    if (!object) touchFocus_.clear();
}

DisplayObjectRef Input::focus(int touchId) const {
    if (auto it = touchFocus_.find(touchId); it != touchFocus_.end()) {
        if (auto o = it->second.lock()) return o;
    }
    return globalFocus_.lock();
}

bool Input::key(std::string_view keyName, std::string_view phase) {
    observe();
    if (phase == "up") {
        // The receiver took the press, so the release is swallowed here without asking it again.
        // This holds even when the receiver was removed in between, as when a pop-up closes on the
        // press.
        if (auto taken = keysTaken_.find(keyName); taken != keysTaken_.end()) {
            keysTaken_.erase(taken);
            return true;
        }
    }
    // The local shared_ptr keeps the function alive if the receiver removes or replaces itself
    // while it runs.
    if (auto receiver = receivers_->key; receiver && *receiver && (*receiver)(keyName, phase)) {
        if (phase == "down") keysTaken_.emplace(keyName);
        return true;
    }
    return runtimeEvents_.dispatchEvent(makeEvent("key", {{"keyName", keyName}, {"phase", phase}}));
}

bool Input::pressKey(std::string_view keyName) {
    // Two separate statements, because joining the calls with || would skip the release whenever
    // the press was handled.
    bool down = key(keyName, "down");
    bool up = key(keyName, "up");
    return down || up;
}

void Input::setTilt(const Tilt& tilt) {
    if (!std::isfinite(tilt.x) || !std::isfinite(tilt.y) || !std::isfinite(tilt.z)) return;
    tilt_ = tilt;
    tiltChanged_ = true;
}

void Input::setAccelerometerFrequency(double perSecond) {
    // A value that is not finite or not positive keeps the old rate. The cap of 1000 keeps the
    // interval in onFrame() at 1 ms or more; a new rate counts from the next event on, since the
    // time already set for that one stays.
    if (std::isfinite(perSecond) && perSecond > 0) frequency_ = std::min(perSecond, 1000.0);
}

bool Input::setOrientation(std::string_view name) {
    static constexpr std::string_view kNames[] = {"portrait", "portraitUpsideDown", "landscapeLeft",
                                                  "landscapeRight"};
    if (std::find(std::begin(kNames), std::end(kNames), name) == std::end(kNames)) return false;
    if (name == orientation_) return true;
    // Stored before the dispatch, so a listener that asks orientation() gets the new name.
    orientation_ = std::string(name);
    runtimeEvents_.dispatchEvent(makeEvent("orientation", {{"type", orientation_}}));
    return true;
}

// With the default rate of 10 the interval is 100 ms: after an event at 1000 the next is due at
// 1100, but a tilt set at 1040 goes out on the next frame and moves the schedule on from there.
// Without listeners nothing is consumed, so a pending change waits for the first one.
void Input::onFrame() {
    if (!runtimeEvents_.hasListeners("accelerometer")) return;
    const double now = clock_.nowMs();
    if (!tiltChanged_ && now < nextReadingMs_) return;
    tiltChanged_ = false;
    const double interval = 1000.0 / frequency_;
    nextReadingMs_ = now + interval;
    // The first event has no predecessor and reports one interval, 0.1 s at the default rate.
    const double delta = lastReadingMs_ < 0 ? interval : now - lastReadingMs_;
    lastReadingMs_ = now;
    auto event = makeEvent("accelerometer", {{"xGravity", tilt_.x},
                                             {"yGravity", tilt_.y},
                                             {"zGravity", tilt_.z},
                                             {"xInstant", tilt_.x - sentTilt_.x},
                                             {"yInstant", tilt_.y - sentTilt_.y},
                                             {"zInstant", tilt_.z - sentTilt_.z},
                                             {"isShake", false},
                                             {"deltaTime", delta / 1000.0}});
    // Set before the dispatch: a listener may call setTilt(), and copying tilt_ afterwards would
    // lose that change from the next instant values.
    sentTilt_ = tilt_;
    runtimeEvents_.dispatchEvent(event);
}

// Serves the text and answer slots alike through a pointer to member. The subscription holds only
// weak references, so it may outlive this Input and then does nothing.
Subscription Input::install(std::shared_ptr<Receiver> Receivers::*slot, Receiver receiver) {
    auto installed = std::make_shared<Receiver>(std::move(receiver));
    (*receivers_).*slot = installed;
    std::weak_ptr<Receivers> weak = receivers_;
    std::weak_ptr<Receiver> mine = installed;
    return Subscription([weak, mine, slot] {
        auto r = weak.lock();
        // Only the receiver that is still installed is removed; a later one stays.
        if (r && (*r).*slot == mine.lock()) ((*r).*slot).reset();
    });
}

Subscription Input::setKeyReceiver(KeyReceiver receiver) {
    auto installed = std::make_shared<KeyReceiver>(std::move(receiver));
    receivers_->key = installed;
    std::weak_ptr<Receivers> weak = receivers_;
    std::weak_ptr<KeyReceiver> mine = installed;
    return Subscription([weak, mine] {
        auto r = weak.lock();
        if (r && r->key == mine.lock()) r->key.reset();
    });
}

Subscription Input::blockTouches() {
    // A count, not a flag, so overlapping blocks work: with two held, dropping one still leaves
    // touches blocked.
    ++*touchBlocks_;
    std::weak_ptr<int> weak = touchBlocks_;
    return Subscription([weak] {
        if (auto n = weak.lock()) --*n;
    });
}

Subscription Input::setTextReceiver(Receiver receiver) {
    return install(&Receivers::text, std::move(receiver));
}

Subscription Input::setAnswerReceiver(Receiver receiver) {
    return install(&Receivers::answer, std::move(receiver));
}

bool Input::text(const std::string& text) {
    observe();
    auto receiver = receivers_->text;  // it may remove itself while it runs
    return receiver && *receiver && (*receiver)(text);
}

bool Input::answer(const std::string& button) {
    observe();
    auto receiver = receivers_->answer;
    return receiver && *receiver && (*receiver)(button);
}

// A single byte passes when it is printable ASCII other than space and capitals, so "f" alone is a
// letter key.
bool isKeyName(std::string_view name) {
    if (name.size() == 1) {
        const unsigned char c = static_cast<unsigned char>(name[0]);
        return c > ' ' && c < 127 && !(c >= 'A' && c <= 'Z');
    }
    static constexpr std::string_view kNamed[] = {"back", "backspace", "enter", "space", "tab",
                                                  "left", "right",     "up",    "down",  "delete",
                                                  "home", "end",       "insert"};
    for (auto k : kNamed)
        if (name == k) return true;
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'f') {
        int n = 0;
        for (char c : name.substr(1)) {
            if (c < '0' || c > '9') return false;
            n = n * 10 + (c - '0');
        }
        // The test on the first digit refuses forms such as "f01", which would otherwise count as
        // 1; "f13" fails on the range.
        return n >= 1 && n <= 12 && name[1] != '0';
    }
    return false;
}

}  // namespace platform::input
