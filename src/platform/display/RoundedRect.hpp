#pragma once

// A rectangle with quarter-circle corners, centred on its local origin. The corner radius is kept
// within half the shorter side.

#include "platform/display/Shape.hpp"

namespace platform::display {

class RoundedRect : public Shape {
  public:
    static std::shared_ptr<RoundedRect> create(double left, double top, double width, double height,
                                               double cornerRadius);

    std::string typeName() const override { return "roundedRect"; }
    void setSize(double width, double height);
    double cornerRadius() const;
    void setCornerRadius(double r);
    Bounds localBounds() const override { return Bounds::of(-w_ / 2, -h_ / 2, w_ / 2, h_ / 2); }
    bool containsLocal(Point p) const override;
    // Adds "cornerRadius".
    std::optional<double> property(std::string_view name) const override;
    bool setProperty(std::string_view name, double value) override;

  protected:
    RoundedRect() = default;
    std::vector<Point> outline(double pixelsPerUnit) const override;

  private:
    double w_ = 0, h_ = 0, radius_ = 0;
};

}  // namespace platform::display
