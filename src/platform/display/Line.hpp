#pragma once

// An open polyline. Its position is its first point; the other points are kept relative to it, so
// moving the line moves them all. It is drawn with its stroke colour and width (1 by default);
// it has no fill.

#include <vector>

#include "platform/display/Shape.hpp"

namespace platform::display {

class Line : public Shape {
  public:
    // From (x1, y1) to (x2, y2), in the parent's coordinates.
    static std::shared_ptr<Line> create(double x1, double y1, double x2, double y2);

    std::string typeName() const override { return "line"; }
    // Adds a point given in the same coordinates as the first two (the parent's, as at creation,
    // before the line was moved).
    void append(double x, double y);
    // The points relative to the first one.
    const std::vector<Point>& points() const { return points_; }

    Color fillColor() const override { return strokeColor(); }
    // A line has no fill: its colour is the stroke's.
    void setFillColor(const Color& c) override { setStrokeColor(c); }
    using DisplayObject::setFillColor;

    Bounds localBounds() const override;
    // Within half the stroke width (at least 1 unit) of a segment.
    bool containsLocal(Point p) const override;

  protected:
    Line() = default;
    std::vector<Point> outline(double) const override { return points_; }
    void drawSelf(Canvas& canvas, const DrawState& state) const override;

  private:
    Point origin_;
    std::vector<Point> points_;
};

}  // namespace platform::display
