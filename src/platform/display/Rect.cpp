/*
 * Holds a rectangle as a centre and a cleaned size, from which Shape's drawing gets four corners.
 */
#include "platform/display/Rect.hpp"

#include <cmath>

namespace platform::display {

namespace {
struct MakeRect : Rect {};
// NaN, infinite and negative sizes all become 0.
double size(double v) {
    return std::isfinite(v) ? std::max(0.0, v) : 0;
}
}  // namespace

std::shared_ptr<Rect> Rect::create(double left, double top, double width, double height) {
    auto r = std::make_shared<MakeRect>();
    r->setSize(width, height);
    // Reads the cleaned w_ and h_, so setSize must run first: left 10 with width 100 gives x 60.
    r->setPosition(left + r->w_ / 2, top + r->h_ / 2);
    return r;
}

void Rect::setSize(double width, double height) {
    w_ = size(width);
    h_ = size(height);
}

bool Rect::setProperty(std::string_view name, double value) {
    if (name == "width") {
        setSize(value, h_);
        return true;
    }
    if (name == "height") {
        setSize(w_, value);
        return true;
    }
    return Shape::setProperty(name, value);
}

std::vector<Point> Rect::outline(double) const {
    double hw = w_ / 2, hh = h_ / 2;
    return {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
}

}  // namespace platform::display
