#include "platform/display/Shape.hpp"

#include <cmath>

#include "platform/display/Tessellation.hpp"

namespace platform::display {

void Shape::setStrokeWidth(double w) {
    if (std::isfinite(w)) strokeWidth_ = std::max(0.0, w);
}

std::optional<double> Shape::property(std::string_view name) const {
    if (name == "strokeWidth") return strokeWidth_;
    return DisplayObject::property(name);
}

bool Shape::setProperty(std::string_view name, double value) {
    if (name == "strokeWidth") {
        setStrokeWidth(value);
        return true;
    }
    return DisplayObject::setProperty(name, value);
}

double Shape::pixelsPerUnit(const Canvas& canvas, const DrawState& state) {
    return canvas.pixelScale() * std::sqrt(std::abs(state.matrix.determinant()));
}

void Shape::drawSelf(Canvas& canvas, const DrawState& state) const {
    const bool drawFill = fill_.a > 0;
    const bool drawStroke = strokeWidth_ > 0 && stroke_.a > 0;
    if (!drawFill && !drawStroke) return;
    std::vector<Point> shape = outline(pixelsPerUnit(canvas, state));
    if (drawFill) {
        auto triangles = tessellation::convexFill(shape);
        canvas.fillTriangles(state, triangles, fill_);
    }
    if (drawStroke) {
        auto triangles = tessellation::closedStroke(shape, strokeWidth_);
        canvas.fillTriangles(state, triangles, stroke_);
    }
}

}  // namespace platform::display
