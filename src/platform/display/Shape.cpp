/*
 * Draws any shape from the outline its subclass supplies: the points become triangles for the
 * fill, then for the stroke, and go to the canvas with one colour or a colour per vertex. The
 * outline is asked for at the current drawing scale, so it is built anew on each draw that shows
 * something.
 */
#include "platform/display/Shape.hpp"

#include <cmath>

#include "platform/display/Tessellation.hpp"

namespace platform::display {

std::optional<GradientDirection> gradientDirectionNamed(std::string_view name) {
    if (name == "down") return GradientDirection::Down;
    if (name == "up") return GradientDirection::Up;
    if (name == "left") return GradientDirection::Left;
    if (name == "right") return GradientDirection::Right;
    return std::nullopt;
}

namespace {

// The gradient's colour at each vertex; a linear gradient is exact when blended across triangles.
std::vector<Color> gradientColors(const Gradient& g, const Bounds& box, std::span<const Point> vertices) {
    std::vector<Color> out;
    out.reserve(vertices.size());
    // A box with no width or height divides by 1 instead of 0.
    const double w = box.width() > 0 ? box.width() : 1, h = box.height() > 0 ? box.height() : 1;
    for (const Point& p : vertices) {
        double t = 0;
        switch (g.direction) {
            case GradientDirection::Down:
                t = (p.y - box.yMin) / h;
                break;
            case GradientDirection::Up:
                t = (box.yMax - p.y) / h;
                break;
            case GradientDirection::Right:
                t = (p.x - box.xMin) / w;
                break;
            case GradientDirection::Left:
                t = (box.xMax - p.x) / w;
                break;
        }
        // Keeps a vertex outside the box at an end colour. Going down a box from -50 to 50, y =
        // -25 gives t = 0.25, a quarter of the way to the second colour.
        t = std::clamp(t, 0.0, 1.0);
        out.push_back({g.from.r + (g.to.r - g.from.r) * t, g.from.g + (g.to.g - g.from.g) * t,
                       g.from.b + (g.to.b - g.from.b) * t, g.from.a + (g.to.a - g.from.a) * t});
    }
    return out;
}

}  // namespace

void Shape::setStrokeWidth(double w) {
    // A NaN or infinite width leaves the old one in place; a negative one becomes 0, which means
    // no stroke.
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
    // The determinant is the area scale, so its root is an average length scale: stretching by 2
    // and 8 gives 4. A mirrored matrix has a negative determinant, hence the abs.
    return canvas.pixelScale() * std::sqrt(std::abs(state.matrix.determinant()));
}

void Shape::drawSelf(Canvas& canvas, const DrawState& state) const {
    // A gradient counts as visible if either end has some alpha, since it may fade from nothing.
    const bool drawFill = gradient_ ? gradient_->from.a > 0 || gradient_->to.a > 0 : fill_.a > 0;
    const bool drawStroke = strokeWidth_ > 0 && stroke_.a > 0;
    if (!drawFill && !drawStroke) return;
    std::vector<Point> shape = outline(pixelsPerUnit(canvas, state));
    if (drawFill) {
        // The outline must be convex for this fill.
        auto triangles = tessellation::convexFill(shape);
        if (gradient_)
            canvas.fillShadedTriangles(state, triangles,
                                       gradientColors(*gradient_, localBounds(), triangles));
        else
            canvas.fillTriangles(state, triangles, fill_);
    }
    // Drawn after the fill, so the stroke's inner half covers the fill's edge.
    if (drawStroke) {
        auto triangles = tessellation::closedStroke(shape, strokeWidth_);
        canvas.fillTriangles(state, triangles, stroke_);
    }
}

}  // namespace platform::display
