/*
 * Builds circles and turns them into point outlines whose fineness follows the drawing scale; the
 * radius can be read and written by name beside the inherited properties.
 */
#include "platform/display/Circle.hpp"

#include <cmath>
#include <numbers>

#include "platform/display/Tessellation.hpp"

namespace platform::display {

namespace {
// Circle's constructor is protected, so make_shared needs this derived type to build one.
struct MakeCircle : Circle {};
}  // namespace

std::shared_ptr<Circle> Circle::create(double x, double y, double radius) {
    auto c = std::make_shared<MakeCircle>();
    c->setRadius(radius);
    c->setPosition(x, y);
    return c;
}

void Circle::setRadius(double r) {
    // NaN and both infinities become 0 and negative values are raised to 0, so the stored radius
    // is finite and never below 0.
    radius_ = std::isfinite(r) ? std::max(0.0, r) : 0;
}

std::optional<double> Circle::property(std::string_view name) const {
    if (name == "radius") return radius_;
    return Shape::property(name);
}

bool Circle::setProperty(std::string_view name, double value) {
    if (name == "radius") {
        setRadius(value);
        return true;
    }
    return Shape::setProperty(name, value);
}

std::vector<Point> Circle::outline(double pixelsPerUnit) const {
    std::vector<Point> out;
    if (radius_ <= 0) return out;
    int segments = tessellation::arcSegments(radius_, pixelsPerUnit, 1.0);
    tessellation::appendArc(out, {0, 0}, radius_, 0, 2 * std::numbers::pi, segments);
    out.pop_back();  // the end repeats the start
    return out;
}

}  // namespace platform::display
