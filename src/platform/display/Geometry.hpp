#pragma once

// Points, affine matrices, axis-aligned bounds and colours of the display list. Units are content
// units; y grows downwards, so a positive rotation turns clockwise on the screen.

#include <algorithm>
#include <cmath>
#include <optional>

namespace platform::display {

struct Point {
    double x = 0;
    double y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// x' = a x + c y + tx, y' = b x + d y + ty.
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Matrix translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Matrix scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }

    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this after o: (this * o).apply(p) == this->apply(o.apply(p)).
    Matrix operator*(const Matrix& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    double determinant() const { return a * d - b * c; }
    // Nothing for a degenerate matrix (a scale of 0 flattens the object).
    std::optional<Matrix> inverted() const {
        double det = determinant();
        if (std::abs(det) < 1e-12) return std::nullopt;
        double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return Matrix{ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
};

struct Bounds {
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    bool empty = true;

    static Bounds of(double x0, double y0, double x1, double y1) {
        return {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1), false};
    }
    double width() const { return empty ? 0 : xMax - xMin; }
    double height() const { return empty ? 0 : yMax - yMin; }
    bool contains(Point p) const {
        return !empty && p.x >= xMin && p.x <= xMax && p.y >= yMin && p.y <= yMax;
    }
    void add(Point p) {
        if (empty) {
            *this = {p.x, p.y, p.x, p.y, false};
            return;
        }
        xMin = std::min(xMin, p.x);
        yMin = std::min(yMin, p.y);
        xMax = std::max(xMax, p.x);
        yMax = std::max(yMax, p.y);
    }
    void add(const Bounds& o) {
        if (o.empty) return;
        add(Point{o.xMin, o.yMin});
        add(Point{o.xMax, o.yMax});
    }
    Bounds expanded(double by) const {
        if (empty) return *this;
        return {xMin - by, yMin - by, xMax + by, yMax + by, false};
    }
    // The axis-aligned bounds of the four corners after m.
    Bounds transformed(const Matrix& m) const {
        Bounds out;
        if (empty) return out;
        out.add(m.apply({xMin, yMin}));
        out.add(m.apply({xMax, yMin}));
        out.add(m.apply({xMin, yMax}));
        out.add(m.apply({xMax, yMax}));
        return out;
    }
};

// Components r, g, b, a from 0 to 255.
struct Color {
    double r = 255, g = 255, b = 255, a = 255;

    static double clampComponent(double v) { return std::isnan(v) ? 0 : std::clamp(v, 0.0, 255.0); }
    static Color rgba(double r, double g, double b, double a = 255) {
        return {clampComponent(r), clampComponent(g), clampComponent(b), clampComponent(a)};
    }
    friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace platform::display
