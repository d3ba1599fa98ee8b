#pragma once

// A drawn vector shape with a fill and an outline. The outline (stroke) is centred on the edge;
// its width is in local units, 0 for none.

#include <vector>

#include "platform/display/DisplayObject.hpp"

namespace platform::display {

class Shape : public DisplayObject {
  public:
    Color fillColor() const override { return fill_; }
    void setFillColor(const Color& c) override { fill_ = c; }
    using DisplayObject::setFillColor;
    Color strokeColor() const { return stroke_; }
    void setStrokeColor(const Color& c) { stroke_ = c; }
    void setStrokeColor(double r, double g, double b, double a = 255) { stroke_ = Color::rgba(r, g, b, a); }
    double strokeWidth() const { return strokeWidth_; }
    void setStrokeWidth(double w);

    // Adds "strokeWidth".
    std::optional<double> property(std::string_view name) const override;
    bool setProperty(std::string_view name, double value) override;

  protected:
    Shape() = default;
    // The closed outline of the shape in local coordinates, for the fill and the stroke.
    virtual std::vector<Point> outline(double pixelsPerUnit) const = 0;
    void drawSelf(Canvas& canvas, const DrawState& state) const override;
    // Pixels per local unit under the state (for the smoothness of curves).
    static double pixelsPerUnit(const Canvas& canvas, const DrawState& state);

  private:
    Color fill_;
    Color stroke_;
    double strokeWidth_ = 0;
};

}  // namespace platform::display
