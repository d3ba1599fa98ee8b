#pragma once

// Gesture recognizer: touches on a display object classified into taps and swipes in eight
// directions, a gesture reported once every finger taking part agrees on it. It listens to the
// "touch" events of parentGroup; a gesture may begin only inside group's area. Every touch event
// that reaches it is reported handled.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/Subscription.hpp"
#include "platform/Value.hpp"
#include "platform/display/DisplayObject.hpp"

namespace vxlibrary {

inline constexpr const char* kGestureTap = "kTap";
inline constexpr const char* kGestureSwipeLeft = "kSwipeLeft";
inline constexpr const char* kGestureSwipeRight = "kSwipeRight";
inline constexpr const char* kGestureSwipeUp = "kSwipeUp";
inline constexpr const char* kGestureSwipeDown = "kSwipeDown";
inline constexpr const char* kGestureSwipeUpperLeft = "kSwipeUpperLeft";
inline constexpr const char* kGestureSwipeUpperRight = "kSwipeUpperRight";
inline constexpr const char* kGestureSwipeBottomLeft = "kSwipeBottomLeft";
inline constexpr const char* kGestureSwipeBottomRight = "kSwipeBottomRight";
// An event name for gestures; the recognizer itself reports through its callback.
inline constexpr const char* kGestureEvent = "gesture";

class GestureRecognizer : public platform::Object {
    struct Private {
        explicit Private() = default;
    };

  public:
    // Touch id to the latest touch event record of that touch (which carries `gesture` once one
    // was recognised in it).
    using Touches = std::map<int, platform::TableRef>;
    using Callback = std::function<void(const std::string& gesture, int count, const Touches& touches)>;

    GestureRecognizer(Private, const platform::display::DisplayObjectRef& parentGroup,
                      const platform::display::DisplayObjectRef& group, Callback callback);
    std::string typeName() const override { return "VXGestureRecognizer"; }

    // Multi-touch on, listening to parentGroup, touches emptied.
    void start();
    // Stops listening; multi-touch goes off unless keep.
    void stop(bool keep = false);

    bool touchEventListener(const platform::TableRef& event);
    void analiseGestures();
    void resetRecognitionIfNeeded();

    // Held weakly: null once the object has gone.
    platform::display::DisplayObjectRef parentGroup() const { return parentGroup_.lock(); }
    platform::display::DisplayObjectRef group() const { return group_.lock(); }

    Callback callback;
    bool startRecognizing = false;
    Touches touches;

  private:
    friend class VXGestureRecognizer;
    std::weak_ptr<platform::display::DisplayObject> parentGroup_, group_;
    platform::Subscription listener_;
};

// The module, published as the global VXGestureRecognizer with the gesture globals kGestureTap ...
class VXGestureRecognizer : public platform::Object {
  public:
    static std::shared_ptr<VXGestureRecognizer> load();
    std::string typeName() const override { return "VXGestureRecognizer"; }

    // Not yet listening. parentGroup and group are required (an error names the one missing).
    static std::shared_ptr<GestureRecognizer> create(const platform::display::DisplayObjectRef& parentGroup,
                                                     const platform::display::DisplayObjectRef& group,
                                                     GestureRecognizer::Callback callback = {});
};

}  // namespace vxlibrary
