// Pictures of the head features (ears, eyelashes, face marks, hair, mustaches, noses) and of the
// limbs (feet, hands, tails, wings) that the pet wears. Items fill them with their colour, so the
// pieces are light with a darker rim; pairs (ears, feet, hands, wings) are one picture whose halves
// mirror about the frame's middle column. A design is drawn loosely in the frame and then fitted to
// it, so every picture touches the four sides of its rectangle.

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "art/WearKit.hpp"

namespace art::kit {

using namespace shape;
using namespace wear;

namespace {

// Throws std::invalid_argument, so for kind "ear" and style "x" the text reads: no ear style "x".
// Marking it as never returning lets the shape functions below end with this call and no return
// value, because control cannot run off their end.
[[noreturn]] void noStyle(const std::string& kind, const std::string& style) {
    throw std::invalid_argument("no " + kind + " style \"" + style + "\"");
}

// The bump centres lie on an ellipse pulled in by the bump radius, so a bump reaches the box side
// instead of crossing it. In a 100 by 100 box the radius is 17 and the centres are 33 from the
// middle, so the bump at angle 0 ends at 50, exactly on the right side. The core reaches 36 from
// the middle, which overlaps the bumps and leaves no hole between them.
Shape ball(const Box& b) {
    // A fluffy ball: a ring of bumps about a core.
    Shape s = ellipse(b.inset(b.width() * 0.14, b.height() * 0.14));
    for (int k = 0; k < 9; ++k) {
        const double a = k * 2 * kPi / 9;
        const double r = std::min(b.width(), b.height()) * 0.17;
        s = unite(s, circle(b.cx() + (b.width() / 2 - r) * std::cos(a),
                            b.cy() + (b.height() / 2 - r) * std::sin(a), r));
    }
    return s;
}

// --- ears ---

// A left ear in L, its outer side on the left.
Shape earShape(const std::string& style, const Box& L) {
    if (style == "round") return ellipse(L);
    if (style == "pointy")
        return polygon({{L.x0, L.y0},
                        {L.px(0.55), L.py(0.2)},
                        {L.x1, L.py(0.62)},
                        {L.px(0.9), L.y1},
                        {L.px(0.1), L.y1}});
    // The pivot is the bottom middle of the box, so the root stays in place and the tip does the
    // leaning. The tilt can push the tip outside L, which is harmless because ears() fits the
    // finished pair to the frame.
    if (style == "long") return rotated(ellipse(L.sub(0.2, 0, 0.8, 1)), L.cx(), L.y1, -0.16);
    if (style == "floppy")
        return unite(rotated(ellipse(L.sub(0.08, 0.1, 0.72, 1)), L.px(0.5), L.py(0.2), 0.32),
                     ellipse(L.sub(0.4, 0, 1, 0.4)));
    if (style == "horns")
        return taper(cubic({L.px(0.85), L.y1}, {L.px(0.7), L.py(0.35)}, {L.px(0.3), L.py(0.1)}, {L.x0, L.y0}),
                     L.width() * 0.5, 1.4);
    // The stalk is 8% of the ear's width but never thinner than 1.6, so it stays visible on small
    // frames. The knob is centred almost on the stalk's upper end, so the two join.
    if (style == "antennae")
        return unite(segment({L.x1 - 1, L.y1}, {L.px(0.32), L.py(0.3)}, std::max(1.6, L.width() * 0.08)),
                     circle(L.px(0.3), L.py(0.28), std::min(L.width(), L.height()) * 0.28));
    // All the branch widths derive from w, so the main beam stays thicker than the two side prongs
    // at any size. Both prongs start close to the beam's curve, at about 0.5 and 0.75 of the
    // height, and run to the outer side.
    if (style == "antlers") {
        const double w = std::max(2.0, L.width() * 0.1);
        return unite(
            taper(cubic({L.px(0.9), L.y1}, {L.px(0.8), L.py(0.5)}, {L.px(0.6), L.py(0.2)}, {L.px(0.5), L.y0}),
                  w * 1.6, w * 0.8),
            unite(taper({{L.px(0.76), L.py(0.5)}, {L.px(0.4), L.py(0.42)}, {L.x0, L.py(0.18)}}, w * 1.2,
                        w * 0.7),
                  taper({{L.px(0.82), L.py(0.75)}, {L.px(0.4), L.py(0.78)}, {L.px(0.12), L.py(0.62)}},
                        w * 1.1, w * 0.7)));
    }
    if (style == "fin")
        return polygon({{L.x1, L.py(0.15)},
                        {L.px(0.35), L.y0},
                        {L.x0, L.py(0.35)},
                        {L.px(0.2), L.py(0.7)},
                        {L.x1, L.y1}});
    if (style == "elf")
        return polygon({{L.x1, L.py(0.3)}, {L.x0, L.y0}, {L.px(0.3), L.py(0.3)}, {L.x1, L.y1}});
    noStyle("ear", style);
}

// The band and bow parts are handled first and return without looking at the style, so an unknown
// style is not an error for them. The other parts build the ear shape before the part name is
// checked, so when both names are wrong the style is the one reported.
void ears(PaintJob& j) {
    const Box& b = j.rect;
    const std::string part = j.params.text("part", "ears");
    const std::string style = j.params.text("style", "round");
    if (part == "band") {
        // A headband over the head between the ears.
        Shape arch = ellipse(Box{b.x0, b.y0, b.x1, b.y0 + b.height() * 3.2});
        // Only the top slice of a tall ellipse is wanted: for a frame 10 high the ellipse is 32
        // high. The intersection with a square-cornered rectangle must come before the fit, or the
        // whole ring would be squeezed into the frame instead of its shallow upper arc.
        Shape band =
            fitted(j, intersect(ring(grow(arch, -b.height() * 0.35), b.height() * 0.6), roundRect(b, 0)), b);
        tintable(j, band, 0.92);
        return;
    }
    if (part == "bow") {
        Shape bow = unite(unite(polygon({{b.cx(), b.cy()}, {b.x0, b.y0}, {b.x0, b.y1}}),
                                polygon({{b.cx(), b.cy()}, {b.x1, b.y0}, {b.x1, b.y1}})),
                          ellipse(b.sub(0.38, 0.18, 0.62, 0.82)));
        bow = fitted(j, bow, b);
        tintable(j, bow);
        // The knot is painted again in a fixed grey, a little smaller than the knot in the
        // silhouette (16% of the width against 24%), so a margin of the tinted bow shows around
        // it. It has to follow tintable, which would otherwise cover it.
        j.raster.fill(ellipse(b.sub(0.42, 0.28, 0.58, 0.72)), hex("#9a9a9a"));
        return;
    }
    // The width of one ear in frame units. With the default and a frame 100 wide, the left ear
    // takes 0 to 36 and its mirror image 64 to 100, leaving 28 for the head between them.
    const double ew = j.params.number("ear", b.width() * 0.36);
    // The halves are mirrored first and fitted as one shape, so both ears get the same stretch and
    // the gap between them scales with them. Fitting one ear alone would spread it over the whole
    // frame.
    Shape s = fitted(j, pair(earShape(style, leftPart(b, ew)), b), b);
    if (part == "inner") {
        outlined(j.raster, s, vertical(hex("#fbe4ea"), hex("#e8c2cc"), b.y0, b.y1), hex("#b88a96"),
                 rimFor(b) * 0.7);
        return;
    }
    if (part != "ears") noStyle("ear part", part);
    tintable(j, s);
    // Two ribs run from the inner edge of each fin up and outwards; for t = 0.35 the rib goes from
    // 0.55 of the height to 0.25. Cutting them with the shape shrunk by 1.5 keeps them off the
    // rim.
    if (style == "fin") {
        for (double t : {0.35, 0.6})
            j.raster.fill(
                intersect(
                    pair(segment({b.x0 + ew, b.py(t + 0.2)}, {b.x0 + ew * 0.25, b.py(t - 0.1)}, 1.2), b),
                    grow(s, -1.5)),
                hex("#9a9a9a"));
    }
}

// --- eyelashes ---

void eyelash(PaintJob& j) {
    const Box& b = j.rect;
    const std::string style = j.params.text("style", "row");
    const Colour ink = hex("#3c3c3c");
    // The stroke follows the height only between the two limits: a frame 10 high gets 1.4, one 20
    // high gets 2.8, and anything above about 23 stays at 3.2.
    const double w = std::clamp(b.height() * 0.14, 1.4, 3.2);
    Shape s;
    if (style == "row" || style == "flick") {
        // The lid line along the bottom and lashes sweeping up and out from it.
        const int n = style == "row" ? 5 : 3;
        // The sample count of 20 must match the factor 20 used to index this curve below. If one
        // changes, change the other, or the lashes will bunch up on part of the lid or index past
        // the end.
        auto base = cubic({b.x0, b.y1 - w / 2}, {b.px(0.3), b.py(0.55)}, {b.px(0.7), b.py(0.5)},
                          {b.x1, b.py(0.35)}, 20);
        s = taper(base, w * 1.1, w * 0.6);
        for (int k = 0; k < n; ++k) {
            // The extra 0.4 in the divisor keeps t below 1, so the last lash stops short of the
            // lid's end. With five lashes the indices are 3, 7, 11, 14 and 18; with three they are
            // 5, 11 and 17.
            const double t = (k + 1.0) / (n + 0.4);
            const Vec root = base[static_cast<std::size_t>(t * 20)];
            // Each tip leans outwards by 16% of the width but is held at the right side. The tips
            // also climb towards the outer corner: with five lashes the first ends 8% below the
            // top and the last ends at the top itself.
            const Vec tip{std::min(b.x1, root.x + b.width() * 0.16),
                          b.y0 + b.height() * 0.1 * (n - 1 - k) / n};
            s = unite(
                s, taper({root, {root.x + (tip.x - root.x) * 0.3, (root.y + tip.y) / 2}, tip}, w, w * 0.35));
        }
    } else if (style == "liner") {
        // A winged liner: thick along the lid, sweeping to a point at the upper outer corner.
        s = taper(cubic({b.x0, b.py(0.8)}, {b.px(0.4), b.y1}, {b.px(0.8), b.py(0.8)}, {b.x1, b.y0}),
                  b.height() * 0.45, 1.0);
    } else {
        noStyle("eyelash", style);
    }
    // Lashes are filled with one fixed ink and do not go through tintable, unlike the hair or the
    // ears.
    j.raster.fill(fitted(j, s, b), ink);
}

// --- face marks ---

void faceMark(PaintJob& j) {
    const Box& b = j.rect;
    const std::string style = j.params.text("style", "blush");
    const Colour rim = hex("#7a6a6a");
    // Shared by the marks that have a rim. It fits the shape before outlining it, so the rim width
    // is not stretched along with the shape.
    auto mark = [&](const Shape& s, const std::string& colour, double rimWidth) {
        Shape f = fitted(j, s, b);
        outlined(j.raster, f, solid(parseColour(colour)), rim, rimWidth);
        return f;
    };
    if (style == "blush") {
        Shape f = fitted(j, ellipse(b), b);
        j.raster.fill(f, radial(hex("#f6a8b4"), hex("#f6a8b4").withAlpha(0.35), b.cx(), b.cy(), b.width() / 2,
                                b.height() / 2));
    } else if (style == "lines") {
        Shape s = segment({b.x0 + 1, b.y1 - 1}, {b.px(0.3), b.y0 + 1}, 2);
        // Together with the first stroke this gives three parallel slanting lines. Their feet are
        // near 0, 0.35 and 0.7 of the width and their heads at 0.3, 0.65 and 1.0, so neighbours do
        // not overlap sideways.
        for (double t : {0.35, 0.7}) s = unite(s, segment({b.px(t), b.y1 - 1}, {b.px(t + 0.3), b.y0 + 1}, 2));
        j.raster.fill(fitted(j, s, b), hex("#e0707e"));
    } else if (style == "freckles") {
        // Freckles over both cheeks and across the nose.
        Shape s = circle(b.x0 + 2, b.cy(), 2);
        for (auto p : {Vec{b.x1 - 2, b.cy()}, Vec{b.cx(), b.y0 + 2}, Vec{b.px(0.45), b.y1 - 2}})
            s = unite(s, circle(p.x, p.y, 2));
        for (int k = 0; k < 14; ++k)
            s = unite(s, circle(j.rng.uniform(b.x0 + 3, b.x1 - 3), j.rng.uniform(b.y0 + 3, b.y1 - 3),
                                j.rng.uniform(1.2, 2.2)));
        j.raster.fill(fitted(j, s, b), hex("#c89070"));
    } else if (style == "whiskers") {
        Shape left = segment({b.px(0.36), b.py(0.35)}, {b.x0 + 1, b.y0 + 1}, 1.8);
        left = unite(left, segment({b.px(0.36), b.py(0.5)}, {b.x0 + 1, b.py(0.5)}, 1.8));
        left = unite(left, segment({b.px(0.36), b.py(0.65)}, {b.x0 + 1, b.y1 - 1}, 1.8));
        j.raster.fill(fitted(j, pair(left, b), b), hex("#5a5a5a"));
    } else if (style == "paint") {
        // Two strokes of paint on each cheek.
        Shape left = unite(roundRect(b.sub(0, 0, 0.24, 0.36), b.height() * 0.16),
                           roundRect(b.sub(0.02, 0.64, 0.26, 1), b.height() * 0.16));
        j.raster.fill(fitted(j, pair(left, b), b), hex("#f08080"));
    } else if (style == "heart") {
        mark(heart(b), "#f47c94", 1.0);
    } else if (style == "star") {
        mark(star(b.cx(), b.cy(), b.width() / 2, b.width() / 4.4, 5, 0), "#ffe070", 1.0);
    } else if (style == "tear") {
        mark(unite(circle(b.cx(), b.py(0.68), b.width() * 0.5),
                   polygon({{b.cx(), b.y0}, {b.x0 + 0.5, b.py(0.62)}, {b.x1 - 0.5, b.py(0.62)}})),
             "#a8dcf8", 1.0);
    } else if (style == "scar") {
        Shape s = segment({b.x0 + 2, b.y1 - 2}, {b.x1 - 2, b.y0 + 2}, 2.4);
        // The cut runs from bottom left to top right, so a point at fraction t across is at 1 - t
        // down. The stitches follow the other diagonal and so cross it: in a 100 by 100 frame the
        // middle one goes from (34, 34) to (66, 66).
        for (double t : {0.25, 0.5, 0.75}) {
            const Vec c{b.px(t), b.py(1 - t)};
            s = unite(s, segment({c.x - b.width() * 0.16, c.y - b.height() * 0.16},
                                 {c.x + b.width() * 0.16, c.y + b.height() * 0.16}, 1.6));
        }
        j.raster.fill(fitted(j, s, b), hex("#b05a5a"));
    } else if (style == "spiral") {
        std::vector<Vec> pts;
        // The angle and the radius both grow with t, giving 2.1 turns from the centre out to half
        // the frame. The outermost loop does not quite touch every side, and the fit closes that
        // gap.
        for (int i = 0; i <= 60; ++i) {
            const double t = i / 60.0, a = t * 4.2 * kPi;
            pts.push_back(
                {b.cx() + std::cos(a) * t * b.width() / 2, b.cy() + std::sin(a) * t * b.height() / 2});
        }
        j.raster.fill(fitted(j, polyline(pts, 2.2), b), hex("#9a78c8"));
    } else if (style == "bolt") {
        mark(polygon({{b.px(0.62), b.y0},
                      {b.x0, b.py(0.56)},
                      {b.px(0.46), b.py(0.56)},
                      {b.px(0.3), b.y1},
                      {b.x1, b.py(0.4)},
                      {b.px(0.56), b.py(0.4)},
                      {b.px(0.8), b.y0}}),
             "#ffd850", 0.9);
    } else if (style == "bandage") {
        Shape s = fitted(
            j, rotated(roundRect(b.sub(0, 0.25, 1, 0.75), b.height() * 0.25), b.cx(), b.cy(), -0.2), b);
        outlined(j.raster, s, solid(hex("#f4dcc0")), hex("#a08464"), 1.0);
        // The pad is an upright rectangle as high as the frame, while the strip is tilted.
        // Intersecting it with the shrunken strip gives the pad its slanted ends and keeps it
        // inside the outline.
        j.raster.fill(intersect(roundRect(b.sub(0.36, 0, 0.64, 1), 1.5), grow(s, -1.6)), hex("#e8c8a4"));
    } else {
        noStyle("face mark", style);
    }
}

// --- hair ---

Shape hairShape(const std::string& style, const Box& b) {
    // The face ellipse deliberately ends below the frame, at 1.25 of the height, so the opening is
    // still wide at the bottom edge, from about 0.24 to 0.76. If it ended inside the frame, it
    // would close under the chin. It is subtracted after the union because it has to cut both the
    // crown and the inner edge of the locks.
    if (style == "long") {
        // A crown over the head and locks down both sides, open where the face is.
        Shape crown = superellipse(b.sub(0.04, 0, 0.96, 0.4), 2.4);
        Shape locks = pair(roundRect(b.sub(0, 0.18, 0.22, 1), b.width() * 0.08), b);
        Shape face = ellipse(b.sub(0.19, 0.17, 0.81, 1.25));
        return subtract(unite(crown, locks), face);
    }
    if (style == "tuft") {
        const Vec root{b.cx(), b.y1};
        Shape s = ellipse(b.sub(0.25, 0.6, 0.75, 1));
        // The three locks share one root at the bottom middle, and their first control point is
        // straight above it, so they all leave the base upright and only then bend to their own
        // tips.
        for (auto tip : {Vec{b.x0, b.py(0.3)}, Vec{b.px(0.45), b.y0}, Vec{b.x1, b.py(0.15)}})
            s = unite(s, taper(cubic(root, {root.x, b.py(0.5)}, {(root.x + tip.x) / 2, b.py(0.3)}, tip),
                               b.width() * 0.3, 1.6));
        return s;
    }
    if (style == "curls") {
        Shape s = superellipse(b.sub(0.08, 0.2, 0.92, 0.9), 2.2);
        for (int k = 0; k < 7; ++k) {
            // The angle runs from pi down to 0, which places the seven curls from left to right
            // over the top. In a 100 by 100 box the radius is 24; the first curl is centred at
            // (24, 62) and the fourth at (50, 24), so they touch the left side and the top.
            const double t = k / 6.0, a = kPi * (1 - t);
            const double r = b.height() * 0.24;
            s = unite(s, circle(b.cx() + (b.width() / 2 - r) * std::cos(a),
                                b.py(0.62) - (b.height() * 0.62 - r) * std::sin(a), r));
        }
        return s;
    }
    noStyle("hair", style);
}

void hair(PaintJob& j) {
    const Box& b = j.rect;
    const std::string style = j.params.text("style", "long");
    Shape s = fitted(j, hairShape(style, b), b);
    // This layer uses the same fitted silhouette as the front hair of that style, so the two match
    // in form. It returns before the tint and the strands, which belong to the front layer only.
    if (j.params.flag("back", false)) {
        // The darker layer behind the hair, as the body's outline is behind the body.
        j.raster.fill(s, vertical(hex("#8a8a8a"), hex("#646464"), b.y0, b.y1));
        return;
    }
    tintable(j, s);
    // Strands.
    for (double t : {0.3, 0.5, 0.7}) {
        // Strands start near the crown and drift left by 14% of the width as they fall to 0.4 of
        // the height. The intersection with the shrunken hair removes whatever would cross the rim
        // or, in the long style, the open face.
        auto strand = cubic({b.px(t), b.y0 + 2}, {b.px(t - 0.08), b.py(0.2)}, {b.px(t - 0.1), b.py(0.3)},
                            {b.px(t - 0.14), b.py(0.4)});
        j.raster.fill(intersect(polyline(strand, 1.2), grow(s, -2.5)), hex("#a8a8a8"));
    }
}

// --- mustaches ---

Shape mustacheShape(const std::string& style, const Box& b) {
    const double W = b.width(), H = b.height(), cx = b.cx();
    // Curves passed to this helper start at the middle column, so the mirrored halves meet there
    // and form one piece.
    auto half = [&](const Shape& left) { return pair(left, b); };
    // The first control point is below the frame, but the curve only bends towards it: halfway
    // along, its centre line is at about 0.86 of the height. This gives the deep dip before the
    // end rises to the top corner.
    if (style == "handlebar")
        return half(taper(
            cubic({cx, b.py(0.3)}, {cx - W * 0.25, b.y1 + H * 0.2}, {b.x0 + W * 0.05, b.y1}, {b.x0, b.y0}),
            H * 0.6, H * 0.16));
    if (style == "imperial")
        return half(
            taper(cubic({cx, b.py(0.7)}, {cx - W * 0.2, b.y1}, {b.x0 + W * 0.1, b.py(0.9)}, {b.x0, b.y0}),
                  H * 0.5, H * 0.12));
    if (style == "curly") {
        std::vector<Vec> pts = cubic({cx, b.py(0.35)}, {cx - W * 0.2, b.y1}, {b.x0 + W * 0.2, b.y1},
                                     {b.x0 + W * 0.12, b.py(0.45)}, 16);
        // Continues the cubic into a curl. At i = 0 the formula gives the cubic's own last point,
        // so counting from 1 avoids a duplicate. The radius shrinks from nearly 0.3 of the height
        // to 0.1 while the angle turns 288 degrees, and the curl never drops below the point where
        // it began.
        for (int i = 1; i <= 16; ++i) {
            const double a = i / 16.0 * 1.6 * kPi, r = H * 0.3 * (1 - i / 24.0);
            pts.push_back({b.x0 + W * 0.12 + r * std::sin(a) * 0.8 - r * 0.0,
                           b.py(0.45) - r * (1 - std::cos(a)) * 0.5});
        }
        return half(taper(pts, H * 0.5, H * 0.14));
    }
    if (style == "walrus" || style == "bushy") {
        // The ellipse runs past the bottom and is cut off by the frame, which leaves a dome with
        // full sides. For a height of 10 the walrus ellipse is 16 high and widest at 8, and the
        // bushy one is 12 high and widest at 6.
        Shape top = intersect(ellipse(Box{b.x0, b.y0, b.x1, b.y1 + H * (style == "walrus" ? 0.6 : 0.2)}),
                              roundRect(b, 0));
        Shape fringe =
            scallops(Box{b.x0 + W * 0.04, b.py(0.4), b.x1 - W * 0.04, b.y1}, style == "walrus" ? 6 : 8);
        return unite(top, fringe);
    }
    if (style == "pencil")
        return taper(cubic({b.x0, b.y1}, {b.px(0.3), b.y0}, {b.px(0.7), b.y0}, {b.x1, b.y1}), H * 0.5,
                     H * 0.5);
    if (style == "chevron")
        return polygon(
            {{b.x0, b.y1}, {b.px(0.2), b.y0}, {b.px(0.8), b.y0}, {b.x1, b.y1}, {b.px(0.5), b.py(0.72)}});
    if (style == "horseshoe")
        return unite(roundRect(b.sub(0.08, 0, 0.92, 0.32), H * 0.12),
                     half(roundRect(b.sub(0, 0.1, 0.2, 1), W * 0.06)));
    if (style == "toothbrush") return roundRect(b, H * 0.2);
    if (style == "droopy")
        return half(taper(
            cubic({cx, b.y0 + H * 0.1}, {cx - W * 0.3, b.y0}, {b.x0 + W * 0.05, b.py(0.3)}, {b.x0, b.y1}),
            H * 0.3, H * 0.1));
    noStyle("mustache", style);
}

void mustache(PaintJob& j) {
    const Box& b = j.rect;
    Shape s = fitted(j, mustacheShape(j.params.text("style", "handlebar"), b), b);
    tintable(j, s, 0.96);
    // Hair lines are drawn only when the frame is at least 12 high; below that the picture stays
    // plain. Each line leans away from the middle, for instance from 0.3 to 0.27 on the left and
    // from 0.7 to 0.73 on the right.
    if (b.height() >= 12)
        for (double t : {0.3, 0.42, 0.58, 0.7})
            j.raster.fill(intersect(segment({b.px(t), b.py(0.25)},
                                            {b.px(t + (t < 0.5 ? -0.03 : 0.03)), b.py(0.7)}, 1.0),
                                    grow(s, -2)),
                          hex("#b0b0b0"));
}

// --- noses ---

void nose(PaintJob& j) {
    const Box& b = j.rect;
    const std::string style = j.params.text("style", "button");
    const Colour nostril = hex("#6a5a5a");
    // Needs the fitted nose as s, because the nostrils are cut to lie 1 inside it. Only the left
    // one is given, at 30% of the width, and pair supplies the other. In a 30 by 20 frame the
    // radius is the smaller of 2.7 and 2.4, so 2.4 across and 3.12 up and down; it never falls
    // below 1.
    auto nostrils = [&](const Shape& s, double y) {
        const double r = std::max(1.0, std::min(b.width() * 0.09, b.height() * 0.12));
        j.raster.fill(intersect(pair(ellipse(Box{b.px(0.3) - r, y - r * 1.3, b.px(0.3) + r, y + r * 1.3}), b),
                                grow(s, -1)),
                      nostril);
    };
    // The shine and outline styles are separate layers with their own fixed colours, so they
    // return before the tint, the nostrils and the highlight.
    if (style == "shine") {
        j.raster.fill(fitted(j, ellipse(b), b), hex("#ffffff").withAlpha(0.85));
        return;
    }
    if (style == "outline") {
        j.raster.fill(fitted(j, ellipse(b), b), vertical(hex("#8a8a8a"), hex("#646464"), b.y0, b.y1));
        return;
    }
    Shape s;
    if (style == "button" || style == "clown" || style == "bulb") {
        s = fitted(j, ellipse(b), b);
    } else if (style == "cat") {
        s = fitted(j,
                   grow(polygon({{b.px(0.12), b.py(0.12)}, {b.px(0.88), b.py(0.12)}, {b.cx(), b.py(0.88)}}),
                        b.height() * 0.12),
                   b);
    } else if (style == "beak") {
        s = fitted(j,
                   unite(ellipse(b.sub(0, 0, 1, 0.45)),
                         polygon({{b.x0, b.py(0.22)}, {b.x1, b.py(0.22)}, {b.cx(), b.y1}})),
                   b);
    } else if (style == "snout" || style == "muzzle") {
        s = fitted(j, superellipse(b, style == "snout" ? 2.2 : 2.8), b);
    } else if (style == "bridge") {
        s = fitted(j, polygon({{b.px(0.3), b.y0}, {b.px(0.7), b.y0}, {b.x1, b.y1}, {b.x0, b.y1}}), b);
    } else {
        noStyle("nose", style);
    }
    tintable(j, s, style == "clown" ? 0.98 : 0.94);
    if (style == "snout") nostrils(s, b.cy());
    // The nostrils sit low on a bulb to keep clear of the highlight, which ends at 0.4 of the
    // height.
    if (style == "bulb") nostrils(s, b.py(0.72));
    // The highlight needs no clipping: it lies wholly within the ellipse that these three styles
    // use, and it is painted last so that it covers the tint.
    if (style == "button" || style == "clown" || style == "bulb")
        j.raster.fill(ellipse(b.sub(0.2, 0.14, 0.46, 0.4)), hex("#ffffff").withAlpha(0.8));
}

// --- feet ---

Shape footShape(const std::string& style, const Box& L) {
    if (style == "paws")
        return unite(ellipse(L.sub(0, 0.25, 1, 1)), unite(circle(L.px(0.22), L.py(0.2), L.width() * 0.13),
                                                          circle(L.px(0.6), L.py(0.12), L.width() * 0.14)));
    if (style == "shoes")
        return unite(superellipse(L.sub(0, 0.3, 1, 1), 3), ellipse(L.sub(0.1, 0, 0.8, 0.7)));
    if (style == "boots")
        return unite(roundRect(L.sub(0.2, 0, 0.85, 0.8), L.width() * 0.12),
                     superellipse(L.sub(0, 0.5, 1, 1), 3));
    if (style == "trim") {
        Shape s = roundRect(L.sub(0.05, 0.25, 0.95, 0.75), L.height() * 0.2);
        // The bumps alternate between the lower and the upper edge: 0, 2 and 4 are centred at 0.7
        // of the height and 1 and 3 at 0.3. With a radius of 0.3 they just reach the bottom and
        // the top.
        for (int k = 0; k < 5; ++k)
            s = unite(s, circle(L.px(0.1 + k * 0.2), L.py(k % 2 ? 0.3 : 0.7), L.height() * 0.3));
        return s;
    }
    if (style == "flippers")
        return polygon(
            {{L.px(0.55), L.y0}, {L.px(0.8), L.y0}, {L.x1, L.y1}, {L.px(0.5), L.py(0.9)}, {L.x0, L.y1}});
    if (style == "slippers")
        return unite(ellipse(L.sub(0, 0.3, 1, 1)), circle(L.px(0.55), L.py(0.22), L.height() * 0.22));
    if (style == "claws") {
        const Vec heel{L.px(0.62), L.y0 + 2};
        Shape s = circle(heel.x, heel.y + 2, L.width() * 0.12);
        for (auto toe : {Vec{L.x0 + 2, L.y1 - 2}, Vec{L.px(0.45), L.y1 - 1}, Vec{L.x1 - 2, L.py(0.85)}})
            s = unite(s, taper({heel, toe}, L.width() * 0.14, L.width() * 0.06));
        return s;
    }
    if (style == "skates")
        return unite(roundRect(L.sub(0.15, 0, 0.8, 0.7), L.width() * 0.14),
                     superellipse(L.sub(0, 0.45, 1, 1), 3));
    if (style == "wheels")
        return unite(roundRect(L.sub(0, 0, 1, 0.3), L.height() * 0.1),
                     unite(circle(L.px(0.22), L.py(0.66), L.height() * 0.34),
                           circle(L.px(0.78), L.py(0.66), L.height() * 0.34)));
    if (style == "clown") return unite(ellipse(L.sub(0, 0.42, 1, 1)), ellipse(L.sub(0.45, 0, 0.95, 0.7)));
    noStyle("feet", style);
}

void feet(PaintJob& j) {
    const Box& b = j.rect;
    const std::string style = j.params.text("style", "paws");
    const double fw = j.params.number("foot", b.width() * 0.46);
    Shape s = fitted(j, pair(footShape(style, leftPart(b, fw)), b), b);
    // The or binds tighter than the conditional, so either the back flag or the wheels style alone
    // selects 0.78.
    tintable(j, s, j.params.flag("back", false) || style == "wheels" ? 0.78 : 1.0);
    // The sole is the lowest 16% of the frame. Its rectangle runs 2 past the bottom so that the
    // shape, not the rectangle, decides the lower edge.
    if (style == "shoes" || style == "boots" || style == "skates")
        j.raster.fill(intersect(roundRect(Box{b.x0, b.py(0.84), b.x1, b.y1 + 2}, 0), grow(s, -0.2)),
                      hex("#8a8a8a"));
    if (style == "paws")
        for (double t : {0.18, 0.34, 0.5})
            j.raster.fill(pair(circle(b.x0 + fw * (0.2 + t), b.py(0.55), std::min(fw, b.height()) * 0.07), b),
                          hex("#b8a0a6"));
}

// --- hands ---

Shape handShape(const std::string& style, const Box& L) {
    if (style == "mittens") return unite(ellipse(L.sub(0, 0.15, 0.85, 1)), ellipse(L.sub(0.55, 0, 1, 0.55)));
    if (style == "gloves") {
        Shape s = unite(ellipse(L.sub(0.2, 0.35, 1, 1)), ellipse(L.sub(0.55, 0.05, 0.95, 0.5)));
        // Three finger bars point outwards, each 0.16 of the height thick and 0.2 apart, so a gap
        // of 0.04 separates them. Their inner ends reach 0.5 of the width, well into the palm,
        // which joins them to the hand.
        for (int k = 0; k < 3; ++k)
            s = unite(s, roundRect(L.sub(0, 0.3 + k * 0.2, 0.5, 0.46 + k * 0.2), L.height() * 0.08));
        return s;
    }
    if (style == "paws")
        return unite(ellipse(L.sub(0, 0, 1, 1)), circle(L.px(0.15), L.py(0.5), L.height() * 0.2));
    if (style == "claws") {
        Shape s = ellipse(L.sub(0.3, 0, 1, 1));
        for (double t : {0.2, 0.5, 0.8})
            s = unite(s,
                      polygon({{L.px(0.4), L.py(t - 0.14)}, {L.x0, L.py(t)}, {L.px(0.4), L.py(t + 0.14)}}));
        return s;
    }
    if (style == "boxing")
        return unite(superellipse(L.sub(0, 0, 0.8, 1), 2.4),
                     roundRect(L.sub(0.7, 0.25, 1, 0.75), L.width() * 0.08));
    if (style == "fins")
        return polygon(
            {{L.x1, L.y0}, {L.x1, L.py(0.6)}, {L.px(0.3), L.y1}, {L.x0, L.py(0.7)}, {L.px(0.45), L.py(0.2)}});
    noStyle("hands", style);
}

void hands(PaintJob& j) {
    const Box& b = j.rect;
    const std::string style = j.params.text("style", "mittens");
    const double hw = j.params.number("hand", b.width() * 0.24);
    Shape s = fitted(j, pair(handShape(style, leftPart(b, hw)), b), b);
    tintable(j, s);
    // The cuff stripe covers 0.72 to 0.86 of the hand's width from the outer side, so it falls
    // near the wrist. It is cut to the shrunken shape to leave the rim whole.
    if (style == "boxing" || style == "mittens")
        j.raster.fill(intersect(pair(roundRect(Box{b.x0 + hw * 0.72, b.y0, b.x0 + hw * 0.86, b.y1}, 0), b),
                                grow(s, -1)),
                      hex("#a0a0a0"));
}

// --- tails ---

// A tail pointing right from its root at the box's left side.
Shape tailShape(const std::string& style, const Box& b) {
    const double W = b.width(), H = b.height(), m = std::min(W, H);
    if (style == "curl") {
        std::vector<Vec> pts{{b.x0, b.py(0.6)}};
        const Vec c{b.px(0.58), b.py(0.45)};
        // The coil starts at angle pi, its left side, so the line from the root runs straight into
        // it. It makes 1.7 turns while the radius shrinks to 30%. Sizing by the shorter side keeps
        // it round: for 60 by 40 the radius goes from 16 to 4.8.
        for (int i = 0; i <= 40; ++i) {
            const double t = i / 40.0, a = kPi + t * 3.4 * kPi, r = (1 - t * 0.7) * m * 0.4;
            pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
        }
        return polyline(pts, m * 0.16);
    }
    if (style == "fluffy")
        return taper(cubic({b.x0, b.py(0.85)}, {b.px(0.6), b.y1}, {b.x1, b.py(0.6)}, {b.px(0.7), b.py(0.3)}),
                     m * 0.2, m * 0.55);
    if (style == "tip" || style == "tuft") return style == "tip" ? ellipse(b) : ball(b);
    if (style == "devil") {
        auto spine =
            cubic({b.x0, b.py(0.9)}, {b.px(0.5), b.y1}, {b.px(0.5), b.py(0.3)}, {b.px(0.75), b.py(0.3)});
        return unite(polyline(spine, m * 0.1),
                     polygon({{b.px(0.7), b.py(0.3)}, {b.x1, b.y0}, {b.px(0.95), b.py(0.6)}}));
    }
    if (style == "lion")
        return unite(
            polyline(cubic({b.x0, b.py(0.3)}, {b.px(0.4), b.y1}, {b.px(0.6), b.y1}, {b.px(0.7), b.py(0.5)}),
                     m * 0.12),
            ball(b.sub(0.48, 0, 1, 0.6)));
    if (style == "stub") return ball(b);
    if (style == "fin")
        return unite(ellipse(b.sub(0, 0.35, 0.45, 0.65)),
                     polygon({{b.px(0.3), b.py(0.5)}, {b.x1, b.y0}, {b.px(0.8), b.py(0.5)}, {b.x1, b.y1}}));
    if (style == "cat")
        return taper(
            cubic({b.x0, b.py(0.8)}, {b.px(0.5), b.y1}, {b.px(0.9), b.py(0.9)}, {b.x1, b.y0 + m * 0.2}),
            m * 0.35, m * 0.35);
    if (style == "zigzag")
        return polygon({{b.x0, b.py(0.8)},
                        {b.px(0.4), b.py(0.55)},
                        {b.px(0.3), b.py(0.35)},
                        {b.px(0.7), b.py(0.2)},
                        {b.px(0.62), b.y0},
                        {b.x1, b.y0},
                        {b.px(0.9), b.py(0.35)},
                        {b.px(0.55), b.py(0.5)},
                        {b.px(0.65), b.py(0.7)},
                        {b.x0, b.y1}});
    if (style == "spiky") {
        auto spine =
            cubic({b.x0, b.py(0.4)}, {b.px(0.4), b.py(0.9)}, {b.px(0.7), b.py(0.8)}, {b.x1, b.py(0.55)});
        Shape s = taper(spine, H * 0.5, H * 0.15);
        for (double t : {0.2, 0.45, 0.7}) {
            // The indices are 4, 10 and 16, taken from a cubic built without a sample count. This
            // relies on the default giving more than 16 points, and the spines shift along the
            // tail if that default changes.
            const Vec p = spine[static_cast<std::size_t>(t * 24)];
            s = unite(s, polygon({{p.x - W * 0.08, p.y}, {p.x, b.y0}, {p.x + W * 0.08, p.y}}));
        }
        return s;
    }
    noStyle("tail", style);
}

void tail(PaintJob& j) {
    const Box& b = j.rect;
    const std::string style = j.params.text("style", "curl");
    const int side = sideOf(j);
    Shape s;
    // A side of 0 selects the fan whatever the style says, so the style name is not checked in
    // that case.
    if (side == 0 || style == "fan") {
        // A fan of feathers behind the body, spreading from its bottom middle.
        const Vec root{b.cx(), b.y1};
        s = ellipse(b.sub(0.3, 0.5, 0.7, 1));
        for (int k = 0; k < 9; ++k) {
            // Nine feathers spread evenly from 7.2 to 172.8 degrees, the fifth pointing straight
            // up. The negated cosine below makes the first one the leftmost.
            const double a = kPi * (0.04 + 0.92 * k / 8.0);
            const Vec tip{root.x - std::cos(a) * b.width() * 0.48, root.y - std::sin(a) * b.height() * 0.95};
            s = unite(s, taper({root, tip}, b.width() * 0.02, b.height() * 0.3));
        }
        s = fitted(j, s, b);
        tintable(j, s);
        for (int k = 0; k < 9; ++k) {
            // Must stay the same formula as in the feather loop, or the spots will slide off the
            // feathers. They sit a little over four fifths of the way from the root to each tip.
            const double a = kPi * (0.04 + 0.92 * k / 8.0);
            const Vec eye{root.x - std::cos(a) * b.width() * 0.4, root.y - std::sin(a) * b.height() * 0.78};
            j.raster.fill(intersect(circle(eye.x, eye.y, b.height() * 0.07), grow(s, -1)), hex("#9aa0b4"));
        }
        return;
    }
    s = tailShape(style, b);
    // The shapes are drawn pointing right, so a negative side flips them about the frame's middle.
    // The box is unchanged by the flip, and the same fit serves both directions.
    if (side < 0) s = mirrorX(s, b.cx());
    s = fitted(j, s, b);
    tintable(j, s);
}

// --- wings ---

Shape wingShape(const std::string& style, const Box& L) {
    // Both wings turn about points on the inner edge, where they join the body, so the tilt
    // spreads the tips and keeps the roots together.
    if (style == "insect")
        return unite(rotated(ellipse(L.sub(0, 0.05, 1, 0.55)), L.x1, L.py(0.45), 0.18),
                     rotated(ellipse(L.sub(0.25, 0.45, 1, 0.95)), L.x1, L.py(0.55), -0.2));
    if (style == "bat") {
        std::vector<Vec> v{{L.x1, L.py(0.2)}, {L.px(0.45), L.y0}, {L.x0, L.py(0.3)}};
        // Walks the lower edge from the outer side inwards, adding a point at 0.85 of the height
        // and then a notch at 0.75, or 0.7 for the last. The vertices must stay in this order,
        // since they continue the outline begun above and closed after the loop.
        for (int k = 0; k < 3; ++k) {
            v.push_back({L.px(0.12 + k * 0.3), L.py(0.85)});
            v.push_back({L.px(0.27 + k * 0.3), L.py(k == 2 ? 0.7 : 0.75)});
        }
        v.push_back({L.x1, L.y1});
        return polygon(v);
    }
    if (style == "butterfly")
        return unite(rotated(ellipse(L.sub(0, 0, 0.95, 0.62)), L.x1, L.py(0.5), 0.25),
                     ellipse(L.sub(0.25, 0.48, 1, 1)));
    if (style == "angel") {
        // Rows of feathers fanning out and down from the shoulder.
        Shape s = ellipse(L.sub(0.4, 0, 1, 0.45));
        for (int row = 0; row < 3; ++row)
            for (int k = 0; k < 4; ++k) {
                const double t = k / 3.0;
                // Each feather moves inwards and down with t, and each row lies lower than the one
                // before. The last one spans 0.6 to 1.15 of the height, past the bottom of L; the
                // fit in wings() brings the whole pair back into the frame.
                const Box f = L.sub(0.05 + t * 0.5 + row * 0.05, 0.1 + row * 0.2 + t * 0.1, 0.45 + t * 0.5,
                                    0.55 + row * 0.15 + t * 0.3);
                s = unite(s, rotated(ellipse(f), f.cx(), f.cy(), 0.5));
            }
        return s;
    }
    noStyle("wing", style);
}

void wings(PaintJob& j) {
    const Box& b = j.rect;
    const std::string style = j.params.text("style", "angel");
    const double ww = j.params.number("wing", b.width() * 0.46);
    Shape s = fitted(j, pair(wingShape(style, leftPart(b, ww)), b), b);
    tintable(j, s);
    // Spot positions are fractions of one wing's width and of the frame's height, measured from
    // the outer side, so they follow ww and are mirrored like the wings themselves.
    if (style == "butterfly")
        for (auto p : {Vec{0.45, 0.3}, Vec{0.7, 0.72}})
            j.raster.fill(pair(circle(b.x0 + ww * p.x, b.py(p.y), b.height() * 0.09), b), hex("#a8a0c0"));
    if (style == "bat")
        for (double t : {0.3, 0.6})
            j.raster.fill(
                intersect(pair(segment({b.x0 + ww, b.py(0.25)}, {b.x0 + ww * t, b.py(0.8)}, 1.2), b),
                          grow(s, -1.5)),
                hex("#8a8a8a"));
}

}  // namespace

// The painters above have internal linkage, so other source files reach them through these
// entries. The keys are the names to look up, and assigning to a key that is already present
// replaces its painter.
void registerWearablePainters(Registry& r) {
    r["ears"] = ears;
    r["eyelash"] = eyelash;
    r["faceMark"] = faceMark;
    r["hair"] = hair;
    r["mustache"] = mustache;
    r["nose"] = nose;
    r["feet"] = feet;
    r["hands"] = hands;
    r["tail"] = tail;
    r["wings"] = wings;
}

}  // namespace art::kit
