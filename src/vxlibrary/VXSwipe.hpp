#pragma once

// Swipe recognition on a display object: a touch on it becomes a "swipe" event (every field of the
// touch, name "swipe", direction "left", "right", "up" or "down") sent to the object's own
// listeners, as soon as the finger is farther than xLimit or yLimit from where it came down, or at
// the lift when its average speed over the whole touch reached speedSensitivity (content units per
// second). Horizontal is tested before vertical, both in the same event. Once a touch has swiped,
// its rest is ignored. Touches are passed on as not handled.
//
// Params (completed in place): speedSensitivity 100, xLimit and yLimit infinite.

#include <map>
#include <memory>
#include <string>

#include "platform/Value.hpp"
#include "platform/display/DisplayObject.hpp"

namespace vxlibrary {

inline constexpr const char* kSwipeEvent = "swipe";
inline constexpr const char* kSwipeStateBegan = "kSwipeStateBegan";
inline constexpr const char* kSwipeStateEnded = "kSwipeStateEnded";
inline constexpr const char* kSwipeInputBegin = "kSwipeInputBegin";
inline constexpr const char* kSwipeInputEnd = "kSwipeInputEnd";

struct SwipeRecognizer;

// The module, published as the global VXSwipe. It keeps, per object, the listener, a state machine
// and the current touch's start time; they go when the listener is removed or the object goes.
class VXSwipe : public platform::Object {
  public:
    static std::shared_ptr<VXSwipe> load();
    std::string typeName() const override { return "VXSwipe"; }

    // Nothing when the object already has the listener (its params stay as they were).
    static void addSwipeEventListener(const platform::display::DisplayObjectRef& object,
                                      const platform::TableRef& params = nullptr);
    static void removeSwipeEventListener(const platform::display::DisplayObjectRef& object);
    static bool hasSwipeEventListener(const platform::display::DisplayObjectRef& object);
    // The object's swipe machine state (kSwipeStateBegan or kSwipeStateEnded); nil without a listener.
    static platform::Value swipeState(const platform::display::DisplayObjectRef& object);
    // The params the listener uses; null without a listener.
    static platform::TableRef swipeParams(const platform::display::DisplayObjectRef& object);

  private:
    static std::shared_ptr<SwipeRecognizer> find(const platform::display::DisplayObjectRef& object);
    // By object; an entry whose object has gone is dropped at the next look-up.
    std::map<const platform::display::DisplayObject*, std::shared_ptr<SwipeRecognizer>> recognizers_;
};

}  // namespace vxlibrary
