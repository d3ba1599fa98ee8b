#pragma once

// The activity indicator drawn in the game: a spinner in a dark square at the centre of the
// screen, over a clear cover that takes every touch while it shows. The spinner turns a step every
// 80 ms of the millisecond clock.

#include <memory>
#include <vector>

#include "platform/Subscription.hpp"
#include "platform/display/Group.hpp"

namespace platform {
class Clock;
class EventDispatcher;
}  // namespace platform

namespace platform::popups {

class ActivityIndicator {
  public:
    ActivityIndicator(EventDispatcher& events, const Clock& clock);
    ~ActivityIndicator();
    ActivityIndicator(const ActivityIndicator&) = delete;
    ActivityIndicator& operator=(const ActivityIndicator&) = delete;

    // Shows it in group (once; showing again does nothing), covering the given screen rectangle.
    void show(const display::GroupRef& group, double left, double top, double width, double height);
    void hide();
    bool isShown() const { return view_ != nullptr; }
    const display::GroupRef& view() const { return view_; }
    // The spinner's turn in degrees.
    double rotation() const;

  private:
    EventDispatcher& events_;
    const Clock& clock_;
    display::GroupRef view_;
    display::GroupRef spinner_;
    std::vector<Subscription> listeners_;
};

}  // namespace platform::popups
