#pragma once

// A group for a large scene of many elements that keeps alive only the elements within 100 content
// units of the visible screen. An element is the caller's table: x, y (group coordinates), width,
// height, isForeground, and the methods create() -> display object and destroy() (which removes what
// create made). The caller moves the group and then calls onMoving; onStartMoving, onMoving and
// onStopMoving take (manager, params) and answer true, so they drive a big map scroll directly.
// Removing the manager (dropping the last reference) destroys each live element once.

#include <memory>
#include <vector>

#include "platform/Value.hpp"
#include "platform/display/Group.hpp"
#include "platform/display/Rect.hpp"

namespace vxlibrary {

class VXGroupManager : public platform::display::Group {
  public:
    // params.elements: a list of one element or more.
    static std::shared_ptr<VXGroupManager> create(const platform::TableRef& params);
    ~VXGroupManager() override;

    bool isOutOfScreen(const platform::TableRef& element) const;
    // The first set of live objects and the bounding box (run by create).
    void initialize();
    double getWidth() const { return boxWidth_; }
    double getHeight() const { return boxHeight_; }
    bool onStartMoving(const platform::TableRef&) { return true; }
    // Makes the elements that came near the screen and destroys those that went away.
    bool onMoving(const platform::TableRef& params = nullptr);
    bool onStopMoving(const platform::TableRef&) { return true; }

    std::size_t liveCount() const;
    const platform::display::DisplayObjectRef& liveObject(std::size_t index) const { return live_.at(index); }
    const std::shared_ptr<platform::display::Rect>& box() const { return box_; }

  private:
    VXGroupManager() = default;
    void make(std::size_t index);
    void destroy(std::size_t index);

    std::vector<platform::TableRef> elements_;
    std::vector<platform::display::DisplayObjectRef> live_;
    double boxWidth_ = 0, boxHeight_ = 0;
    std::shared_ptr<platform::display::Rect> box_;
};

}  // namespace vxlibrary
