/*
 * Turns the touch events of a parent display object into taps and eight kinds of swipe. Once
 * started, the recognizer gets each event through its listener, keeps the latest record per touch
 * id and marks that record with a gesture when the finger's travel fits one. After a move or an
 * end, the kept records are compared, and the callback runs only when they all carry the same
 * gesture. The flag startRecognizing opens with a touch inside the group's area and closes after a
 * report or once all kept touches have ended.
 */
#include "vxlibrary/VXGestureRecognizer.hpp"

#include <cmath>
#include <optional>

#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "platform/input/Input.hpp"
#include "vxlibrary/Globals.hpp"

namespace vxlibrary {

using platform::TableRef;
using platform::Value;
using platform::display::DisplayObject;
using platform::display::DisplayObjectRef;

namespace {

constexpr double kSwipeMin = 30;    // travel along a swipe's direction
constexpr double kSwipeSlack = 20;  // travel across a straight swipe
constexpr double kTapSlack = 10;

// The first matching row: straight right, the right diagonals, the left diagonals, straight left,
// down, up.
const char* classify(double dx, double dy) {
    // Screen y grows downward, so a negative dy is an upward move. The rows leave a gap between
    // slack and minimum: (40, 15) is a right swipe and (40, 35) a bottom-right one, but (40, 25)
    // matches no row and gives null.
    if (dx >= kSwipeMin && std::fabs(dy) <= kSwipeSlack) return kGestureSwipeRight;
    if (dx >= kSwipeMin && dy >= kSwipeMin) return kGestureSwipeBottomRight;
    if (dx >= kSwipeMin && dy <= -kSwipeMin) return kGestureSwipeUpperRight;
    if (dx <= -kSwipeMin && dy >= kSwipeMin) return kGestureSwipeBottomLeft;
    if (dx <= -kSwipeMin && dy <= -kSwipeMin) return kGestureSwipeUpperLeft;
    if (dx <= -kSwipeMin && std::fabs(dy) <= kSwipeSlack) return kGestureSwipeLeft;
    if (dy >= kSwipeMin && std::fabs(dx) <= kSwipeSlack) return kGestureSwipeDown;
    if (dy <= -kSwipeMin && std::fabs(dx) <= kSwipeSlack) return kGestureSwipeUp;
    return nullptr;
}

double field(const TableRef& event, const char* key) {
    return event->get(key).numberOr(0);
}

bool hasEnded(const TableRef& record) {
    Value phase = record->get("phase");
    return phase == Value("ended") || phase == Value("cancelled");
}

platform::input::Input& input() {
    return platform::Runtime::current().input();
}

}  // namespace

// Instances must be owned by a shared_ptr, because start and the touch handling call
// shared_from_this.
GestureRecognizer::GestureRecognizer(Private, const DisplayObjectRef& parentGroup,
                                     const DisplayObjectRef& group, Callback cb)
    : callback(std::move(cb)), parentGroup_(parentGroup), group_(group) {}

void GestureRecognizer::start() {
    input().setMultitouch(true);
    // Dropping the old subscription first keeps a repeated start from leaving two listeners.
    listener_.reset();
    if (auto parent = parentGroup()) {
        // The listener holds the recognizer weakly, so the subscription stored in listener_ does
        // not keep its own owner alive.
        std::weak_ptr<GestureRecognizer> weak =
            std::static_pointer_cast<GestureRecognizer>(shared_from_this());
        listener_ = parent->addEventListener("touch", [weak](const TableRef& event) {
            auto self = weak.lock();
            return self ? self->touchEventListener(event) : false;
        });
    }
    touches.clear();
}

void GestureRecognizer::stop(bool keep) {
    listener_.reset();
    if (!keep) input().setMultitouch(false);
}

bool GestureRecognizer::touchEventListener(const TableRef& event) {
    if (!event) return true;
    auto keep = shared_from_this();  // the callback may let go of the recognizer
    const std::string phase = event->get("phase").stringOr("");
    const int id = static_cast<int>(field(event, "id"));
    const double dx = field(event, "x") - field(event, "xStart");
    const double dy = field(event, "y") - field(event, "yStart");

    if (phase == "began") {
        if (auto area = group()) {
            auto local = area->contentToLocal({field(event, "x"), field(event, "y")});
            if (local && std::fabs(local->x) < area->width() && std::fabs(local->y) < area->height()) {
                startRecognizing = true;
                touches[id] = event;
            }
        }
        auto target = event->get("target").asObjectOf<DisplayObject>();
        input().setFocus(target ? target : parentGroup(), id);
    } else if (phase == "moved") {
        if (startRecognizing) {
            touches[id] = event;
            // A swipe is recognised while the finger moves, not when it lifts; a move that fits no
            // row adds no gesture to its record.
            if (const char* gesture = classify(dx, dy)) event->set("gesture", gesture);
            analiseGestures();
        }
    } else if (phase == "ended" || phase == "cancelled") {
        if (startRecognizing) {
            // The end of a touch can only add a tap: travel of (8, -6) is one, (15, 0) is not. A
            // cancelled touch is treated the same way.
            if (std::fabs(dx) <= kTapSlack && std::fabs(dy) <= kTapSlack) event->set("gesture", kGestureTap);
            touches[id] = event;
            analiseGestures();
        }
        // Focus was taken for this id at began even outside the area, so it is released whether or
        // not recognition is on.
        input().setFocus(nullptr, id);
    }
    return true;
}

void GestureRecognizer::analiseGestures() {
    std::optional<std::string> agreed;
    bool agree = !touches.empty();
    for (const auto& [id, record] : touches) {
        Value gesture = record->get("gesture");
        // One finger without a gesture blocks the report. With two fingers down, the first to
        // swipe right waits until the second's record says the same, and the callback then gets a
        // count of 2.
        if (!gesture.isString() || (agreed && *agreed != gesture.asString())) {
            agree = false;
            break;
        }
        agreed = gesture.asString();
    }
    if (!agree) {
        resetRecognitionIfNeeded();
        return;
    }
    // Closed before the callback runs, so further moves of the same fingers do not report again; a
    // new touch inside the area reopens it.
    startRecognizing = false;
    auto keep = shared_from_this();
    // Copies, because the callback may call start, which empties touches, or assign a new callback
    // while this one is running.
    const Touches tracked = touches;
    const Callback cb = callback;
    if (cb) cb(*agreed, static_cast<int>(tracked.size()), tracked);
    touches.clear();
}

void GestureRecognizer::resetRecognitionIfNeeded() {
    for (const auto& [id, record] : touches)
        if (!hasEnded(record)) return;
    startRecognizing = false;
    touches.clear();
}

std::shared_ptr<VXGestureRecognizer> VXGestureRecognizer::load() {
    // The published module is the guard: a second load returns it and publishes nothing again.
    if (auto existing = global("VXGestureRecognizer").asObjectOf<VXGestureRecognizer>()) return existing;
    auto module = std::make_shared<VXGestureRecognizer>();
    publish("kGestureTap", kGestureTap);
    publish("kGestureSwipeLeft", kGestureSwipeLeft);
    publish("kGestureSwipeRight", kGestureSwipeRight);
    publish("kGestureSwipeUp", kGestureSwipeUp);
    publish("kGestureSwipeDown", kGestureSwipeDown);
    publish("kGestureSwipeUpperLeft", kGestureSwipeUpperLeft);
    publish("kGestureSwipeUpperRight", kGestureSwipeUpperRight);
    publish("kGestureSwipeBottomLeft", kGestureSwipeBottomLeft);
    publish("kGestureSwipeBottomRight", kGestureSwipeBottomRight);
    publish("kGestureEvent", kGestureEvent);
    publish("VXGestureRecognizer", module);
    return module;
}

std::shared_ptr<GestureRecognizer> VXGestureRecognizer::create(const DisplayObjectRef& parentGroup,
                                                               const DisplayObjectRef& group,
                                                               GestureRecognizer::Callback callback) {
    // Checked here because the recognizer holds both objects weakly and would later take a null
    // for an object that has gone, silently ignoring touches.
    if (!parentGroup)
        platform::raise("VXGestureRecognizer", "new", "parentGroup expected a display object, got nil");
    if (!group) platform::raise("VXGestureRecognizer", "new", "group expected a display object, got nil");
    return std::make_shared<GestureRecognizer>(GestureRecognizer::Private{}, parentGroup, group,
                                               std::move(callback));
}

}  // namespace vxlibrary
