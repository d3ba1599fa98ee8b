/*
 * Builds flat triangle lists, three points to a triangle, from polygons and polylines. Both
 * strokes work alike: normalOf gives an edge's sideways direction, miter merges two of those into
 * one offset per corner, and quad joins the offset points along an edge. No state is kept between
 * calls.
 */
#include "platform/display/Tessellation.hpp"

#include <cmath>

namespace platform::display::tessellation {

namespace {

Point normalOf(Point a, Point b) {
    double dx = b.x - a.x, dy = b.y - a.y;
    double len = std::hypot(dx, dy);
    // An edge with no real length has no direction; the zero normal avoids dividing by zero.
    if (len < 1e-12) return {0, 0};
    return {-dy / len, dx / len};
}

// The offset of a joint between two edges with unit normals n0 and n1, for half the width.
Point miter(Point n0, Point n1, double half) {
    // The sum points along the corner's bisector, and dividing half by the cosine to n0 keeps the
    // stroke's full width along the edges. Normals (0,1) and (-1,0) with half 1 have the cosine
    // 0.707, so the offset is (-1,1).
    Point m{n0.x + n1.x, n0.y + n1.y};
    double len = std::hypot(m.x, m.y);
    // Opposite normals cancel where a line doubles back, leaving no bisector to follow.
    if (len < 1e-9) return {n0.x * half, n0.y * half};
    m = {m.x / len, m.y / len};
    double cosHalf = m.x * n0.x + m.y * n0.y;
    // Very sharp corners would spike far out; cap the miter at four half-widths.
    double scale = half / std::max(cosHalf, 0.25);
    return {m.x * scale, m.y * scale};
}

void quad(std::vector<Point>& out, Point a0, Point a1, Point b0, Point b1) {
    out.insert(out.end(), {a0, a1, b1, a0, b1, b0});
}

}  // namespace

std::vector<Point> convexFill(const std::vector<Point>& polygon) {
    std::vector<Point> out;
    if (polygon.size() < 3) return out;
    out.reserve((polygon.size() - 2) * 3);
    // Four points give the triangles 0-1-2 and 0-2-3, hence the (size - 2) * 3 reserved.
    for (std::size_t i = 1; i + 1 < polygon.size(); ++i)
        out.insert(out.end(), {polygon[0], polygon[i], polygon[i + 1]});
    return out;
}

std::vector<Point> closedStroke(const std::vector<Point>& polygon, double width) {
    std::vector<Point> out;
    const std::size_t n = polygon.size();
    if (n < 2 || width <= 0) return out;
    const double half = width / 2;
    std::vector<Point> outer(n), inner(n);
    for (std::size_t i = 0; i < n; ++i) {
        // Adding n first keeps the unsigned index from wrapping below zero at i = 0.
        Point prev = polygon[(i + n - 1) % n], here = polygon[i], next = polygon[(i + 1) % n];
        Point m = miter(normalOf(prev, here), normalOf(here, next), half);
        outer[i] = {here.x + m.x, here.y + m.y};
        inner[i] = {here.x - m.x, here.y - m.y};
    }
    out.reserve(n * 6);
    for (std::size_t i = 0; i < n; ++i) {
        std::size_t j = (i + 1) % n;
        quad(out, outer[i], outer[j], inner[i], inner[j]);
    }
    return out;
}

std::vector<Point> openStroke(const std::vector<Point>& points, double width) {
    std::vector<Point> out;
    const std::size_t n = points.size();
    if (n < 2 || width <= 0) return out;
    const double half = width / 2;
    std::vector<Point> left(n), right(n);
    for (std::size_t i = 0; i < n; ++i) {
        Point m;
        // An end has a single edge, so the line is cut square there.
        if (i == 0) {
            Point nn = normalOf(points[0], points[1]);
            m = {nn.x * half, nn.y * half};
        } else if (i == n - 1) {
            Point nn = normalOf(points[n - 2], points[n - 1]);
            m = {nn.x * half, nn.y * half};
        } else {
            m = miter(normalOf(points[i - 1], points[i]), normalOf(points[i], points[i + 1]), half);
        }
        left[i] = {points[i].x + m.x, points[i].y + m.y};
        right[i] = {points[i].x - m.x, points[i].y - m.y};
    }
    out.reserve((n - 1) * 6);
    for (std::size_t i = 0; i + 1 < n; ++i) quad(out, left[i], left[i + 1], right[i], right[i + 1]);
    return out;
}

void appendArc(std::vector<Point>& out, Point centre, double radius, double from, double to, int segments) {
    segments = std::max(1, segments);
    // The inclusive end makes segments + 1 points, added after what out already holds.
    for (int i = 0; i <= segments; ++i) {
        double t = from + (to - from) * i / segments;
        out.push_back({centre.x + radius * std::cos(t), centre.y + radius * std::sin(t)});
    }
}

int arcSegments(double radius, double pixelScale, double fraction) {
    // About one segment for every 2 pixels of circumference, within sensible limits.
    double circumference = 2 * 3.14159265358979 * std::abs(radius) * std::max(pixelScale, 0.1) * fraction;
    // Radius 10 at scale 1 and fraction 1 has 62.8 pixels, so 31 segments.
    return std::clamp(static_cast<int>(circumference / 2), 4, 256);
}

}  // namespace platform::display::tessellation
