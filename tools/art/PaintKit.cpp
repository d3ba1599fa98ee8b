/*
 * Draws the pieces that several painters share: a filled shape with a rim, a white sheen, small
 * named pictures and outlined lettering. The helpers build shapes in drawing units and fill them
 * straight into the caller's raster, so the order of the fills decides what ends up on top. Icons
 * are offered to the scene kit first and built from the shapes here when it declines; a name
 * unknown to both ends in an exception.
 */
#include "art/PaintKit.hpp"

#include "art/SceneKit.hpp"

#include <cmath>
#include <stdexcept>

namespace art::kit {

using namespace shape;

namespace {

constexpr double kPi = 3.14159265358979323846;

// The largest square centred in the box.
Box square(const Box& b) {
    // The shorter side decides: a 40 x 20 box at (0, 0) gives the square from (10, 0) to (30, 20),
    // so icons keep their proportions in a wide box.
    double s = std::min(b.width(), b.height());
    return {b.cx() - s / 2, b.cy() - s / 2, b.cx() + s / 2, b.cy() + s / 2};
}

// Angles run counter-clockwise from the right as seen on screen, since y grows downwards and the
// sine is subtracted; 90 is the top. Both ends are included, which makes steps + 1 points, and
// steps must not be 0.
std::vector<Vec> arc(double cx, double cy, double r, double fromDeg, double toDeg, int steps) {
    std::vector<Vec> pts;
    for (int i = 0; i <= steps; ++i) {
        double t = (fromDeg + (toDeg - fromDeg) * i / steps) * kPi / 180;
        pts.push_back({cx + r * std::cos(t), cy - r * std::sin(t)});
    }
    return pts;
}

// Names must match exactly. Positions are fractions of the centred square, and stroke widths and
// radii are multiplied by its side, so a picture scales as a whole.
Shape iconShape(const std::string& name, const Box& box) {
    const Box q = square(box);
    const double s = q.width();
    auto P = [&](double tx, double ty) { return Vec{q.px(tx), q.py(ty)}; };
    auto R = [&](double tx0, double ty0, double tx1, double ty1, double radius) {
        return roundRect(q.sub(tx0, ty0, tx1, ty1), radius * s);
    };
    if (name == "arrowLeft" || name == "arrowRight") {
        Shape a =
            unite(polygon({P(0.08, 0.5), P(0.52, 0.12), P(0.52, 0.88)}), R(0.45, 0.36, 0.9, 0.64, 0.06));
        return name == "arrowLeft" ? a : mirrorX(a, q.cx());
    }
    if (name == "back") {
        // The stroke runs from the lower right over the top and ends at (0.3, 0.56), inside the
        // arrow head whose tip points down at (0.3, 0.8). Moving the arc means moving the head
        // too.
        auto pts = arc(q.px(0.56), q.py(0.56), 0.26 * s, -70, 180, 24);
        return unite(polyline(pts, 0.16 * s), polygon({P(0.12, 0.5), P(0.48, 0.5), P(0.3, 0.8)}));
    }
    if (name == "redo") {
        auto pts = arc(q.cx(), q.cy(), 0.3 * s, 250, -10, 32);
        return unite(polyline(pts, 0.15 * s), polygon({P(0.62, 0.5), P(0.98, 0.5), P(0.8, 0.22)}));
    }
    if (name == "close")
        return unite(segment(P(0.22, 0.22), P(0.78, 0.78), 0.2 * s),
                     segment(P(0.78, 0.22), P(0.22, 0.78), 0.2 * s));
    if (name == "plus")
        return unite(segment(P(0.2, 0.5), P(0.8, 0.5), 0.2 * s), segment(P(0.5, 0.2), P(0.5, 0.8), 0.2 * s));
    if (name == "check") return polyline({P(0.16, 0.52), P(0.42, 0.78), P(0.86, 0.24)}, 0.17 * s);
    if (name == "pause") return unite(R(0.22, 0.16, 0.42, 0.84, 0.05), R(0.58, 0.16, 0.78, 0.84, 0.05));
    if (name == "camera") {
        Shape body = unite(R(0.06, 0.3, 0.94, 0.86, 0.1), R(0.34, 0.16, 0.66, 0.36, 0.05));
        return subtract(body, ring(circle(q.cx(), q.py(0.58), 0.17 * s), 0.08 * s));
    }
    if (name == "hourglass") {
        return unite(
            polygon({P(0.24, 0.14), P(0.76, 0.14), P(0.54, 0.5), P(0.76, 0.86), P(0.24, 0.86), P(0.46, 0.5)}),
            unite(R(0.16, 0.06, 0.84, 0.16, 0.04), R(0.16, 0.84, 0.84, 0.94, 0.04)));
    }
    if (name == "warning") return unite(R(0.4, 0.08, 0.6, 0.64, 0.08), circle(q.cx(), q.py(0.82), 0.11 * s));
    if (name == "lock") {
        Shape shackle = ring(ellipse(q.sub(0.26, 0.06, 0.74, 0.74)), 0.13 * s);
        Shape body = subtract(R(0.12, 0.4, 0.88, 0.96, 0.1),
                              unite(circle(q.cx(), q.py(0.6), 0.08 * s), R(0.46, 0.6, 0.54, 0.8, 0.02)));
        // The oval ring is cut off at 0.46 while the body starts at 0.4, so the cut ends are
        // hidden in the body.
        return unite(intersect(shackle, R(0, 0, 1, 0.46, 0)), body);
    }
    if (name == "key") {
        Shape head =
            subtract(circle(q.px(0.3), q.py(0.32), 0.24 * s), circle(q.px(0.3), q.py(0.32), 0.09 * s));
        Shape shaft = polygon({P(0.42, 0.42), P(0.52, 0.34), P(0.92, 0.78), P(0.82, 0.88)});
        Shape teeth = unite(polygon({P(0.66, 0.6), P(0.74, 0.52), P(0.84, 0.62), P(0.76, 0.7)}),
                            polygon({P(0.74, 0.74), P(0.8, 0.68), P(0.9, 0.78), P(0.84, 0.84)}));
        return unite(head, unite(shaft, teeth));
    }
    if (name == "star") return star(q.cx(), q.py(0.53), 0.5 * s, 0.21 * s, 5, 0);
    if (name == "heart") return heart(q.sub(0.04, 0.1, 0.96, 0.92));
    if (name == "bolt") {
        return polygon({P(0.58, 0.02), P(0.18, 0.56), P(0.46, 0.56), P(0.36, 0.98), P(0.82, 0.4),
                        P(0.54, 0.4), P(0.7, 0.02)});
    }
    if (name == "drumstick") {
        Shape meat = rotated(ellipse(q.sub(0.02, 0.02, 0.74, 0.58)), q.px(0.38), q.py(0.3), 0.5);
        Shape bone =
            unite(segment(P(0.56, 0.52), P(0.76, 0.76), 0.14 * s),
                  unite(circle(q.px(0.88), q.py(0.74), 0.1 * s), circle(q.px(0.74), q.py(0.9), 0.1 * s)));
        return unite(meat, bone);
    }
    if (name == "apple") {
        Shape fruit = unite(circle(q.px(0.36), q.py(0.6), 0.3 * s), circle(q.px(0.64), q.py(0.6), 0.3 * s));
        Shape stem = unite(segment(P(0.5, 0.32), P(0.54, 0.1), 0.07 * s),
                           rotated(ellipse(q.sub(0.56, 0.08, 0.84, 0.22)), q.px(0.7), q.py(0.15), -0.4));
        return unite(intersect(fruit, R(0, 0.3, 1, 0.92, 0)), stem);
    }
    if (name == "box") {
        Shape front = polygon({P(0.12, 0.42), P(0.88, 0.42), P(0.8, 0.9), P(0.2, 0.9)});
        Shape flaps = unite(polygon({P(0.12, 0.42), P(0.3, 0.42), P(0.16, 0.2), P(0.02, 0.28)}),
                            polygon({P(0.7, 0.42), P(0.88, 0.42), P(0.98, 0.28), P(0.84, 0.2)}));
        return unite(front, flaps);
    }
    if (name == "coin") return circle(q.cx(), q.cy(), 0.48 * s);
    if (name == "brush") {
        // A paint brush held slanting: the room's look is changed, nothing is gone back from.
        Shape handle = segment(P(0.9, 0.1), P(0.56, 0.44), 0.13 * s);
        Shape ferrule = polygon({P(0.5, 0.36), P(0.64, 0.5), P(0.54, 0.6), P(0.4, 0.46)});
        Shape bristles = polygon({P(0.42, 0.48), P(0.52, 0.58), P(0.4, 0.8), P(0.08, 0.94), P(0.2, 0.62)});
        return unite(handle, unite(ferrule, bristles));
    }
    throw std::invalid_argument("no icon \"" + name + "\"");
}

}  // namespace

void outlined(Raster& r, const Shape& s, const Fill& fill, Colour rim, double rimWidth) {
    r.fill(s, fill);
    // The ring is centred on the edge it is given, so shrinking the shape by half the width first
    // puts the ring's outer side on the shape's own edge: a rim of 2 covers the outermost 2 units.
    if (rimWidth > 0) r.fill(ring(grow(s, -rimWidth / 2), rimWidth), rim);
}

void sheen(Raster& r, const Shape& s, double strength) {
    const Box b = s.bounds;
    // The light keeps at least one unit away from the shape's edge, and its white has faded out at
    // 45% of the height, before the ellipse ends at 50%, so no lower edge shows.
    Shape light =
        intersect(grow(s, -std::max(1.0, b.height() * 0.06)), ellipse(b.sub(0.12, 0.02, 0.88, 0.5)));
    r.fill(light,
           vertical(hex("#ffffff").withAlpha(strength), hex("#ffffff").withAlpha(0), b.y0, b.py(0.45)));
}

void icon(Raster& r, const std::string& name, const Box& b, Colour c) {
    if (scene::sceneIcon(r, name, b, c)) return;
    Shape s = iconShape(name, b);
    // A coin has its own colours and ignores c.
    if (name == "coin") {
        const Box q = square(b);
        outlined(
            r, s,
            radial(hex("#ffe680"), hex("#f0a800"), q.px(0.4), q.py(0.35), q.width() * 0.6, q.height() * 0.6),
            hex("#a86a00"), std::max(1.0, q.width() * 0.08));
        r.fill(star(q.cx(), q.py(0.53), q.width() * 0.26, q.width() * 0.11, 5, 0), hex("#fff4b0"));
        return;
    }
    Colour dark = c.scaled(0.55);
    dark.a = c.a;
    // The dark copy goes first and is slightly larger, so what the second fill leaves uncovered
    // becomes the outline. It lies outside the shape: 1.4 units for a box 40 high, and at least
    // 0.6.
    r.fill(grow(s, std::max(0.6, b.height() * 0.035)), dark);
    r.fill(s, c);
}

void text(Raster& r, const std::string& words, const Box& b, Colour fill, Colour outline) {
    // Starting with one line gives empty words a row too, so the division below has no zero.
    std::vector<std::string> lines{""};
    for (char ch : words) {
        if (ch == '|')
            lines.emplace_back();
        else
            lines.back() += ch;
    }
    // Rows share the height equally, empty ones included: "A|B" in a box 40 high gives two rows of
    // 20, each inset by 1.6 above and below, which leaves room for the outline of 1.2.
    const double h = b.height() / static_cast<double>(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        Box line{b.x0, b.y0 + h * static_cast<double>(i), b.x1, b.y0 + h * static_cast<double>(i + 1)};
        Shape s = label(lines[i], line.inset(0, h * 0.08), 0.2);
        r.fill(grow(s, std::max(0.8, h * 0.06)), outline);
        r.fill(s, fill);
    }
}

}  // namespace art::kit
