#pragma once

// A whole-number level shown as a row of markers, each empty or full, the first ones full up to
// the level. Published as the global VXLevelIndicator.
//
// newDiscreteIndicator params (completed in place): levels (one {emptyImage, fullImage} per marker,
// image descriptions of VXStyle), offset {x 0, y 0, width, height} (the step from one marker to the
// next; a width or height spreads the markers from 0 to it instead), initialLevel 1.

#include <memory>
#include <string>
#include <vector>

#include "platform/Value.hpp"
#include "platform/display/Group.hpp"

namespace vxlibrary {

class LevelMarker : public platform::display::Group {
  public:
    const platform::display::DisplayObjectRef& emptyImage() const { return empty_; }
    const platform::display::DisplayObjectRef& fullImage() const { return full_; }
    bool isFull() const { return full_->isVisible(); }
    void setFull(bool full);

  protected:
    LevelMarker() = default;
    friend class VXLevelIndicator;

  private:
    platform::display::DisplayObjectRef empty_, full_;
};

class LevelIndicator : public platform::display::Group {
  public:
    const std::vector<std::shared_ptr<LevelMarker>>& markers() const { return markers_; }
    // Clamped to 0 .. the number of markers; markers 1 to the whole part fill, the rest show empty.
    void setLevel(double level);
    double level() const { return level_; }

  protected:
    LevelIndicator() = default;
    friend class VXLevelIndicator;

  private:
    std::vector<std::shared_ptr<LevelMarker>> markers_;
    double level_ = 0;
};

class VXLevelIndicator : public platform::Object {
  public:
    static std::shared_ptr<VXLevelIndicator> load();
    std::string typeName() const override { return "VXLevelIndicator"; }
    // Needs VXStyle loaded.
    static std::shared_ptr<LevelIndicator> newDiscreteIndicator(const platform::TableRef& params);
};

}  // namespace vxlibrary
