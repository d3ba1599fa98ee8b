#pragma once

// A drawn vector shape with a fill and an outline. The outline (stroke) is centred on the edge;
// its width is in local units, 0 for none. The fill is a colour or a linear gradient.

#include <optional>
#include <string_view>
#include <vector>

#include "platform/display/DisplayObject.hpp"

namespace platform::display {

// The way the colour runs across the shape's bounds, from the first colour to the second: "down"
// starts at the top edge, "up" at the bottom, "right" at the left edge, "left" at the right.
enum class GradientDirection { Down, Up, Left, Right };
std::optional<GradientDirection> gradientDirectionNamed(std::string_view name);

struct Gradient {
    Color from;
    Color to;
    GradientDirection direction = GradientDirection::Down;
};

class Shape : public DisplayObject {
  public:
    Color fillColor() const override { return fill_; }
    // A colour replaces a gradient.
    void setFillColor(const Color& c) override {
        fill_ = c;
        gradient_.reset();
    }
    using DisplayObject::setFillColor;
    const std::optional<Gradient>& fillGradient() const { return gradient_; }
    void setFillGradient(const Gradient& g) { gradient_ = g; }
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
    std::optional<Gradient> gradient_;
    Color stroke_;
    double strokeWidth_ = 0;
};

}  // namespace platform::display
