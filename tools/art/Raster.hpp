#pragma once

// A small anti-aliased painter. Shapes are signed distance functions in drawing units (negative
// inside); a pixel's coverage comes from the distance at its centre, so edges are smooth at every
// scale and a shape drawn at 1x, 2x and 4x covers the same area of its frame.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace art {

struct Colour {
    double r = 0, g = 0, b = 0, a = 1;  // straight (not premultiplied), 0..1
    Colour withAlpha(double alpha) const { return {r, g, b, a * alpha}; }
    Colour mix(const Colour& o, double t) const;
    Colour scaled(double k) const { return {r * k, g * k, b * k, a}; }  // darker below 1
};

// "#rrggbb" or "#rrggbbaa"; throws std::invalid_argument.
Colour parseColour(const std::string& text);

struct Box {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    double width() const { return x1 - x0; }
    double height() const { return y1 - y0; }
    double cx() const { return (x0 + x1) / 2; }
    double cy() const { return (y0 + y1) / 2; }
    Box inset(double d) const { return {x0 + d, y0 + d, x1 - d, y1 - d}; }
    Box inset(double dx, double dy) const { return {x0 + dx, y0 + dy, x1 - dx, y1 - dy}; }
    // Fractions of the box: at(0, 0) is the top-left corner, at(1, 1) the bottom-right.
    double px(double t) const { return x0 + width() * t; }
    double py(double t) const { return y0 + height() * t; }
    Box sub(double tx0, double ty0, double tx1, double ty1) const {
        return {px(tx0), py(ty0), px(tx1), py(ty1)};
    }
};

struct Shape {
    std::function<double(double, double)> distance;
    Box bounds;  // nothing of the shape lies outside (used to skip pixels)
    double operator()(double x, double y) const { return distance(x, y); }
};

struct Vec {
    double x = 0, y = 0;
};

namespace shape {
Shape ellipse(const Box& b);
// |x|^n + |y|^n = 1 fitted to the box: n 2 is an ellipse, larger is squarer.
Shape superellipse(const Box& b, double n);
Shape circle(double cx, double cy, double r);
Shape roundRect(const Box& b, double radius);
// A stroke of the given width between two points, with round caps.
Shape segment(Vec a, Vec b, double width);
Shape polyline(const std::vector<Vec>& points, double width);
Shape polygon(const std::vector<Vec>& points);
Shape star(double cx, double cy, double outer, double inner, int points, double rotation);
Shape heart(const Box& b);
Shape unite(const Shape& a, const Shape& b);
Shape intersect(const Shape& a, const Shape& b);
Shape subtract(const Shape& a, const Shape& b);
// Grows (positive) or shrinks a shape.
Shape grow(const Shape& s, double by);
// The outline of a shape as a band of the given width centred on its edge.
Shape ring(const Shape& s, double width);
// A point-by-point transform of the drawing plane (the distance is scaled by `scale`).
Shape transformed(const Shape& s, std::function<Vec(double, double)> inverse, double scale, Box bounds);
Shape mirrorX(const Shape& s, double axis);
Shape rotated(const Shape& s, double cx, double cy, double radians);
}  // namespace shape

using Fill = std::function<Colour(double, double)>;
Fill solid(Colour c);
// From `top` at y0 to `bottom` at y1.
Fill vertical(Colour top, Colour bottom, double y0, double y1);
Fill horizontal(Colour left, Colour right, double x0, double x1);
Fill radial(Colour centre, Colour edge, double cx, double cy, double rx, double ry);

// A premultiplied RGBA canvas of `pixelWidth` x `pixelHeight` pixels whose pixel (0, 0) starts at
// drawing point (originX, originY), `scale` pixels to the unit.
class Raster {
  public:
    Raster(int pixelWidth, int pixelHeight, double scale, double originX, double originY);

    int width() const { return w_; }
    int height() const { return h_; }
    double scale() const { return scale_; }
    // The drawing-unit box that the raster covers.
    Box area() const { return {ox_, oy_, ox_ + w_ / scale_, oy_ + h_ / scale_}; }

    void fill(const Shape& s, const Fill& paint);
    void fill(const Shape& s, Colour c) { fill(s, solid(c)); }

    // Straight-alpha 8-bit RGBA rows.
    std::vector<std::uint8_t> rgba8() const;

  private:
    int w_, h_;
    double scale_, ox_, oy_;
    std::vector<float> px_;  // premultiplied r, g, b, a
};

// Labels in a built-in stroke font: capital letters, digits and a few signs. The text is fitted
// into the box (centred, as large as fits at the given stroke weight as a fraction of the height).
// Throws std::invalid_argument for a character the font lacks.
Shape label(const std::string& text, const Box& box, double weight = 0.16);

}  // namespace art
