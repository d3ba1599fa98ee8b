#pragma once

// Turns shapes into triangles for a canvas: convex fills, closed outlines and open polylines.

#include <vector>

#include "platform/display/Geometry.hpp"

namespace platform::display::tessellation {

// A convex polygon as a fan of triangles.
std::vector<Point> convexFill(const std::vector<Point>& polygon);
// An outline of the given width centred on a closed polygon's edges, with mitred corners.
std::vector<Point> closedStroke(const std::vector<Point>& polygon, double width);
// An open polyline of the given width centred on its segments, with mitred joints.
std::vector<Point> openStroke(const std::vector<Point>& points, double width);
// Points on an arc about centre, from one angle to another (radians), ends included.
void appendArc(std::vector<Point>& out, Point centre, double radius, double from, double to, int segments);
// Segments that keep a circle of that radius smooth at the given pixels per unit.
int arcSegments(double radius, double pixelScale, double fraction);

}  // namespace platform::display::tessellation
