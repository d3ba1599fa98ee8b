#pragma once

// A rectangle, centred on its local origin.

#include "platform/display/Shape.hpp"

namespace platform::display {

class Rect : public Shape {
  public:
    // Placed with its top-left corner at (left, top): its position is its centre.
    static std::shared_ptr<Rect> create(double left, double top, double width, double height);

    std::string typeName() const override { return "rect"; }
    // Resizing keeps the centre.
    void setSize(double width, double height);
    Bounds localBounds() const override { return Bounds::of(-w_ / 2, -h_ / 2, w_ / 2, h_ / 2); }
    bool setProperty(std::string_view name, double value) override;

  protected:
    Rect() = default;
    std::vector<Point> outline(double pixelsPerUnit) const override;

  private:
    double w_ = 0, h_ = 0;
};

}  // namespace platform::display
