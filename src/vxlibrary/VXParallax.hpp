#pragma once

// A parallax: tile grids stacked as layers in one display group, each layer moving by its own
// share (velocityFactor) of a common movement, so far layers drift slower than near ones.
//
// Parameters (completed in place): layers (required: a list of grid parameters of VXGridController
// plus layerXOffset 0, layerYOffset 0, velocityFactor 1 (or {x, y}), zIndex 1 (the layer group's
// position in the parallax, 1 the bottom)), velocity 1, orientation {x = -1, y = 0}. Each layer
// record's `group` becomes the layer's own group.

#include <memory>
#include <vector>

#include "platform/Subscription.hpp"
#include "platform/Value.hpp"
#include "platform/display/Group.hpp"
#include "vxlibrary/VXGridController.hpp"

namespace vxlibrary {

class Parallax : public platform::display::Group {
  public:
    // Each layer group moves by its share of (dx, dy), then its grid updates.
    void move(double dx, double dy);
    // The parallax group goes to (x, y) and each layer moves back inside it by the part of the
    // change it does not follow, so that on the screen it moves by its share; then the grids
    // update. This hides the display object's own setPosition, which moves the group alone.
    void setPosition(double x, double y);
    // Every layer's tiles removed (with their events) and the area at (x, y) buffered; the tiles
    // appear at the next update.
    void loadPosition(double x, double y);
    // A move by velocity x orientation on every frame, whatever the frame's length, until stop.
    void start();
    void stop();
    bool isStarted() const { return frame_.active(); }

    double velocity() const { return velocity_; }
    void setVelocity(double v) { velocity_ = v; }
    double orientationX() const { return orientationX_; }
    double orientationY() const { return orientationY_; }
    const std::vector<std::shared_ptr<GridController>>& layers() const { return layers_; }

  protected:
    Parallax() = default;
    friend class VXParallax;

  private:
    double velocity_ = 1;
    double orientationX_ = -1, orientationY_ = 0;
    std::vector<std::shared_ptr<GridController>> layers_;
    platform::Subscription frame_;
};

// The module. Its load gives the style sheet its parallax factory (newParallax of VXStyle), when
// the style sheet is loaded.
class VXParallax : public platform::Object {
  public:
    static std::shared_ptr<VXParallax> load();
    std::string typeName() const override { return "VXParallax"; }

    // `new`. Needs VXStage and VXStyle loaded.
    static std::shared_ptr<Parallax> newParallax(const platform::TableRef& params);
};

}  // namespace vxlibrary
