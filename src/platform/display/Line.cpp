/*
 * Keeps a polyline as points relative to its first one, and works out bounds, hits and the
 * stroke's triangles from that one list.
 */
#include "platform/display/Line.hpp"

#include <cmath>

#include "platform/display/Tessellation.hpp"

namespace platform::display {

namespace {
struct MakeLine : Line {};

double distanceToSegment(Point p, Point a, Point b) {
    double dx = b.x - a.x, dy = b.y - a.y;
    double len2 = dx * dx + dy * dy;
    // Clamping keeps the nearest point on the segment: for (0,0) to (10,0) and the point (13,4), t
    // goes from 1.3 to 1 and the distance is 5. A segment without length measures to its start.
    double t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0;
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}
}  // namespace

std::shared_ptr<Line> Line::create(double x1, double y1, double x2, double y2) {
    auto l = std::make_shared<MakeLine>();
    // Kept apart from the position, so append still works after a move: with a start of (100,50),
    // adding (130,90) stores (30,40).
    l->origin_ = {x1, y1};
    l->points_ = {{0, 0}, {x2 - x1, y2 - y1}};
    l->setStrokeWidth(1);
    l->setPosition(x1, y1);
    return l;
}

void Line::append(double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    points_.push_back({x - origin_.x, y - origin_.y});
}

Bounds Line::localBounds() const {
    Bounds b;
    // The points alone count; the stroke's width is not added.
    for (const auto& p : points_) b.add(p);
    return b;
}

bool Line::containsLocal(Point p) const {
    double reach = std::max(strokeWidth() / 2, 1.0);
    for (std::size_t i = 0; i + 1 < points_.size(); ++i)
        if (distanceToSegment(p, points_[i], points_[i + 1]) <= reach) return true;
    return false;
}

void Line::drawSelf(Canvas& canvas, const DrawState& state) const {
    if (strokeWidth() <= 0 || strokeColor().a <= 0) return;
    // A line that ends where it began is an outline: its corner is mitred like the others.
    const bool closed = points_.size() > 2 && std::hypot(points_.back().x - points_.front().x,
                                                         points_.back().y - points_.front().y) < 1e-9;
    // The last point is left out because it repeats the first, and closedStroke joins the ends
    // itself.
    auto triangles = closed ? tessellation::closedStroke({points_.begin(), points_.end() - 1}, strokeWidth())
                            : tessellation::openStroke(points_, strokeWidth());
    canvas.fillTriangles(state, triangles, strokeColor());
}

}  // namespace platform::display
