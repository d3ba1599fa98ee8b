/*
 * Keeps a cleaned size and the radius as asked for, and works out the radius that fits each time
 * one is needed. Hit testing and the outline both take it from cornerRadius(), so they agree on
 * the same corners after any resize.
 */
#include "platform/display/RoundedRect.hpp"

#include <cmath>
#include <numbers>

#include "platform/display/Tessellation.hpp"

namespace platform::display {

namespace {
// The constructor is protected, so make_shared needs this derived type to build one.
struct MakeRoundedRect : RoundedRect {};
double size(double v) {
    return std::isfinite(v) ? std::max(0.0, v) : 0;
}
}  // namespace

std::shared_ptr<RoundedRect> RoundedRect::create(double left, double top, double width, double height,
                                                 double cornerRadius) {
    auto r = std::make_shared<MakeRoundedRect>();
    r->setSize(width, height);
    r->setCornerRadius(cornerRadius);
    r->setPosition(left + r->w_ / 2, top + r->h_ / 2);
    return r;
}

void RoundedRect::setSize(double width, double height) {
    w_ = size(width);
    h_ = size(height);
}

double RoundedRect::cornerRadius() const {
    // The limit is applied on reading and radius_ stays as set: asked for 30, a 100 x 40 shape
    // gives 20, and 30 again once its height is 80.
    return std::min(radius_, std::min(w_, h_) / 2);
}

void RoundedRect::setCornerRadius(double r) {
    radius_ = size(r);
}

bool RoundedRect::containsLocal(Point p) const {
    double hw = w_ / 2, hh = h_ / 2, r = cornerRadius();
    if (std::abs(p.x) > hw || std::abs(p.y) > hh) return false;
    // Inside the cross of the two inner rectangles, or within a corner's circle.
    double dx = std::abs(p.x) - (hw - r), dy = std::abs(p.y) - (hh - r);
    if (dx <= 0 || dy <= 0) return true;
    return dx * dx + dy * dy <= r * r;
}

std::optional<double> RoundedRect::property(std::string_view name) const {
    if (name == "cornerRadius") return cornerRadius();
    return Shape::property(name);
}

bool RoundedRect::setProperty(std::string_view name, double value) {
    if (name == "width") {
        setSize(value, h_);
    } else if (name == "height") {
        setSize(w_, value);
    } else if (name == "cornerRadius") {
        setCornerRadius(value);
    } else {
        return Shape::setProperty(name, value);
    }
    return true;
}

std::vector<Point> RoundedRect::outline(double pixelsPerUnit) const {
    double hw = w_ / 2, hh = h_ / 2, r = cornerRadius();
    // Without a radius the four plain corners do, and no arc is computed.
    if (r <= 0) return {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
    constexpr double pi = std::numbers::pi;
    int segments = tessellation::arcSegments(r, pixelsPerUnit, 0.25);
    std::vector<Point> out;
    out.reserve(static_cast<std::size_t>(segments + 1) * 4);
    // The arcs run top right, bottom right, bottom left, top left, each starting at the angle
    // where the last ended; the gaps between them form the straight sides, so their order matters.
    tessellation::appendArc(out, {hw - r, -hh + r}, r, -pi / 2, 0, segments);
    tessellation::appendArc(out, {hw - r, hh - r}, r, 0, pi / 2, segments);
    tessellation::appendArc(out, {-hw + r, hh - r}, r, pi / 2, pi, segments);
    tessellation::appendArc(out, {-hw + r, -hh + r}, r, pi, 1.5 * pi, segments);
    return out;
}

}  // namespace platform::display
