/*
 * Declares a shape defined by a single radius, from which its bounds, hit area and outline are
 * computed whenever they are asked for.
 */
#pragma once

// A circle centred on its local origin.

#include "platform/display/Shape.hpp"

namespace platform::display {

class Circle : public Shape {
  public:
    // Centred on (x, y).
    static std::shared_ptr<Circle> create(double x, double y, double radius);

    std::string typeName() const override { return "circle"; }
    double radius() const { return radius_; }
    void setRadius(double r);
    Bounds localBounds() const override { return Bounds::of(-radius_, -radius_, radius_, radius_); }
    // Comparing squares avoids a root, and the edge counts as inside: with radius 5 the point (3,
    // 4) gives 25 <= 25.
    bool containsLocal(Point p) const override { return p.x * p.x + p.y * p.y <= radius_ * radius_; }
    // Adds "radius".
    std::optional<double> property(std::string_view name) const override;
    bool setProperty(std::string_view name, double value) override;

  protected:
    Circle() = default;
    std::vector<Point> outline(double pixelsPerUnit) const override;

  private:
    double radius_ = 0;
};

}  // namespace platform::display
