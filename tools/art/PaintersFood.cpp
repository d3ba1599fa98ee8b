// Pictures of the foods, drinks and potions. Each drawing fills its box: the body reaches the box's
// sides, so the trimmed frame's picture is the frame.

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "art/SceneKit.hpp"

namespace art::kit::scene {

using namespace shape;

namespace {

constexpr double kPi = 3.14159265358979323846;

// The light sits up and left, at 38% across and 32% down the box it is given. Callers mostly pass
// the whole item's box, not the part's, so the parts of one picture share a single light.
Fill shaded(Colour c, const Box& b) {
    return radial(lighter(c, 0.45), c, b.px(0.38), b.py(0.32), b.width() * 0.75, b.height() * 0.75);
}

// The rim is a fixed width that does not scale with the box. Later pieces cover earlier ones, so
// the order of calls decides what lies in front. Shapes joined with `unite` before this call get
// one outline with no seam between them.
void piece(Raster& r, const Shape& s, Colour c, const Box& b, double rim = 1.6) {
    outlined(r, s, shaded(c, b), darker(c, 0.55), rim);
}

// Zero radius gives a plain rectangle as a Shape, used for straight strips and, with `intersect`,
// to cut drawings off at the box's sides.
Shape box(const Box& b) {
    return roundRect(b, 0);
}

// `b` is the leaf before it is turned about its own centre. A turned leaf can reach past that box,
// and nothing is clipped here. The shading also uses the leaf's own box, so small leaves still
// show a full gradient.
void leaf(Raster& r, const Box& b, double angle) {
    Shape s = rotated(ellipse(b), b.cx(), b.cy(), angle);
    piece(r, s, hex("#5ab84a"), b, 1.2);
}

}  // namespace

// Picks the drawing by exact name. `c1` is the main colour; `c2` matters only to items with a
// second part, such as a wrapper, yolk or drink, and `flag` only to "bigroll" and "sushi". Layout
// is in fractions of `b`, while most thin strokes and insets are fixed widths, so they look
// heavier in a small box. Being outside the unnamed namespace, it can be called without a
// PaintJob.
void drawFood(Raster& r, const std::string& item, const Box& b, Colour c1, Colour c2, bool flag) {
    const double w = b.width(), h = b.height(), m = std::min(w, h);
    if (item == "apple" || item == "pear") {
        // An apple is two ellipses side by side, overlapping from 0.38 to 0.62 of the width; a
        // pear is a wide ellipse with a narrower one above. Either way the union spans the full
        // width and leaves room at the top for the stalk.
        Shape fruit = item == "apple"
                          ? unite(ellipse(b.sub(0, 0.22, 0.62, 1)), ellipse(b.sub(0.38, 0.22, 1, 1)))
                          : unite(ellipse(b.sub(0, 0.42, 1, 1)), ellipse(b.sub(0.2, 0.14, 0.8, 0.7)));
        piece(r, fruit, c1, b);
        // The upper end stops 1.5 below the top edge, half the stroke's width of 3, so the stalk
        // meets the edge without being cut.
        r.fill(segment({b.px(0.5), b.py(0.3)}, {b.px(0.46), b.y0 + 1.5}, 3), hex("#7a4a22"));
        leaf(r, b.sub(0.52, 0.02, 0.86, 0.2), -0.4);
        sheen(r, grow(fruit, -2), 0.4);
    } else if (item == "banana") {
        // The crescent is what remains of one large ellipse after a second is taken away. In a 100
        // by 50 box the outer one reaches down to 50 and the inner to 31, so the fruit is about 19
        // thick near its middle and thins towards the right. The clip to the box removes
        // everything above and to the left.
        Shape outer = ellipse(Box{b.x0 - w * 0.2, b.y0 - h * 0.9, b.x1, b.y1});
        Shape inner = ellipse(Box{b.x0 - w * 0.2, b.y0 - h * 1.2, b.x1 - w * 0.1, b.py(0.62)});
        Shape s = intersect(subtract(outer, inner), box(b));
        piece(r, s, c1, b);
        // Intersecting with the fruit keeps the dark tip from spilling past its curved edge.
        r.fill(intersect(circle(b.x1 - 3, b.py(0.15), 3.5), s), hex("#6a4a22"));
    } else if (item == "bar") {
        Shape choc = roundRect(b.sub(0, 0, 1, 0.62), 3);
        piece(r, choc, c1, b);
        // Dividing by 4.0 matters: integer division would put the three grooves at 0 instead of at
        // 0.25, 0.5 and 0.75.
        for (int i = 1; i < 4; ++i)
            r.fill(box(Box{b.px(i / 4.0) - 0.8, b.y0 + 2, b.px(i / 4.0) + 0.8, b.py(0.6)}), darker(c1, 0.6));
        r.fill(box(Box{b.x0 + 2, b.py(0.3) - 0.8, b.x1 - 2, b.py(0.3) + 0.8}), darker(c1, 0.6));
        // Painted after the chocolate and its grooves, so it hides their lower ends. Its top edge
        // slants from 0.5 on the left to 0.42 on the right.
        Shape wrap = polygon({{b.x0, b.py(0.5)}, {b.x1, b.py(0.42)}, {b.x1, b.y1}, {b.x0, b.y1}});
        piece(r, wrap, c2, b);
        text(r, "CHOC", b.sub(0.18, 0.62, 0.82, 0.92), hex("#ffffff"), darker(c2, 0.5));
    } else if (item == "bread") {
        Shape s = unite(ellipse(b.sub(0, 0, 1, 0.7)), roundRect(b.sub(0.04, 0.3, 0.96, 1), m * 0.15));
        piece(r, s, c1, b);
        for (double t : {0.3, 0.5, 0.7})
            r.fill(segment({b.px(t - 0.06), b.py(0.38)}, {b.px(t + 0.06), b.py(0.18)}, 2), lighter(c1, 0.5));
    } else if (item == "broccoli") {
        Shape stem = polygon(
            {{b.px(0.38), b.py(0.5)}, {b.px(0.62), b.py(0.5)}, {b.px(0.58), b.y1}, {b.px(0.42), b.y1}});
        piece(r, stem, hex("#9ad86a"), b);
        // The side circles take their radius from the width and touch the left and right sides, as
        // 0.24 - 0.24 = 0. The middle one takes its radius from the height and touches the top.
        Shape top =
            unite(unite(circle(b.px(0.24), b.py(0.4), w * 0.24), circle(b.px(0.76), b.py(0.4), w * 0.24)),
                  circle(b.cx(), b.y0 + h * 0.28, h * 0.28));
        // In a box wider than about 1.67 times its height, the side circles would rise above the
        // top (0.24w exceeds 0.4h), so they are cut there.
        top = intersect(top, box(b));
        piece(r, top, c1, b);
        for (int i = 0; i < 5; ++i)
            r.fill(circle(b.px(0.25 + 0.12 * i), b.py(0.3 + 0.06 * (i % 2)), 2.2), lighter(c1, 0.3));
    } else if (item == "burger") {
        // The layers go from the bottom up and overlap a little, so no gap shows: the patty ends
        // at 0.8 over a bun starting at 0.78, and the upper bun ends at 0.52 over lettuce starting
        // at 0.5.
        piece(r, roundRect(b.sub(0.04, 0.78, 0.96, 1), 3), c1, b);
        piece(r, roundRect(b.sub(0.02, 0.58, 0.98, 0.8), 4), hex("#7a3a1e"), b);
        piece(
            r,
            polygon({{b.x0, b.py(0.5)}, {b.x1, b.py(0.5)}, {b.px(0.9), b.py(0.64)}, {b.px(0.1), b.py(0.64)}}),
            hex("#7ed957"), b);
        // A full-height ellipse cut just below its middle gives a dome with a flat underside at
        // nearly its widest point.
        Shape bun = intersect(ellipse(b.sub(0.02, 0, 0.98, 1.0)), box(b.sub(0, 0, 1, 0.52)));
        piece(r, bun, c1, b);
        for (int i = 0; i < 5; ++i)
            r.fill(ellipse(Box{b.px(0.25 + 0.12 * i) - 1.5, b.py(0.16 + 0.08 * (i % 2)) - 1,
                               b.px(0.25 + 0.12 * i) + 1.5, b.py(0.16 + 0.08 * (i % 2)) + 1}),
                   hex("#fff4c0"));
    } else if (item == "carrot") {
        // The triangle runs to the box's lower right corner; the ellipse below rounds off its
        // blunt upper end. The leaves come last, to cover the crown.
        Shape root = polygon({{b.px(0.18), b.py(0.3)}, {b.px(0.7), b.py(0.3)}, {b.x1, b.y1}});
        Shape root2 = ellipse(b.sub(0.1, 0.24, 0.74, 0.46));
        piece(r, unite(root, root2), c1, b);
        for (double t : {0.5, 0.65})
            r.fill(segment({b.px(t), b.py(t)}, {b.px(t + 0.1), b.py(t - 0.05)}, 1.2), darker(c1, 0.7));
        leaf(r, b.sub(0.0, 0.0, 0.3, 0.34), 0.6);
        leaf(r, b.sub(0.16, 0.0, 0.44, 0.3), -0.2);
    } else if (item == "cherry") {
        // The radius follows the width, and each centre is set one radius in from its side, so the
        // pair touches left and right whatever the proportions.
        const double rr = w * 0.27;
        // The stalks go first so that the cherries hide their ends. The right end is fixed at 0.62
        // of the height: in a 100 by 100 box that cherry's centre is at 100 - 27 - 12 = 61, close
        // to the stalk's 62. Other proportions move them apart.
        r.fill(polyline({{b.x0 + rr, b.y1 - rr}, {b.px(0.5), b.y0 + 1.5}, {b.x1 - rr, b.py(0.62)}}, 2.4),
               hex("#5a8a2a"));
        piece(r, circle(b.x0 + rr, b.y1 - rr, rr), c1, b);
        piece(r, circle(b.x1 - rr, b.y1 - rr - h * 0.12, rr), c1, b);
        leaf(r, b.sub(0.48, 0, 0.8, 0.16), 0.3);
    } else if (item == "drumstick") {
        Shape meat = rotated(ellipse(b.sub(0.0, 0.0, 0.84, 0.7)), b.px(0.42), b.py(0.35), 0.35);
        // Turning the ellipse can push it outside the box, so it is trimmed back.
        meat = intersect(meat, box(b));
        Shape bone = unite(
            segment({b.px(0.6), b.py(0.6)}, {b.px(0.82), b.py(0.86)}, w * 0.16),
            unite(circle(b.x1 - w * 0.1, b.py(0.8), w * 0.1), circle(b.px(0.76), b.y1 - w * 0.1, w * 0.1)));
        // The bone goes under the meat, which hides its upper end; only the shaft's lower part and
        // the two knobs stay in view.
        piece(r, bone, hex("#fff4e0"), b);
        piece(r, meat, c1, b);
        sheen(r, grow(meat, -2), 0.35);
    } else if (item == "mug" || item == "cup") {
        const bool mug = item == "mug";
        Shape handle = ring(ellipse(b.sub(0.6, 0.2, 0.92, 0.66)), m * 0.1);
        Shape body = mug ? roundRect(b.sub(0, 0.1, 0.7, 1), m * 0.1)
                         : unite(intersect(ellipse(b.sub(0.12, -0.5, 0.74, 0.86)), box(b.sub(0, 0.22, 1, 1))),
                                 ellipse(b.sub(0, 0.8, 1, 1)));
        Shape steam =
            unite(polyline({{b.px(0.3), b.py(0.2)}, {b.px(0.26), b.py(0.1)}, {b.px(0.32), b.y0 + 1.2}}, 2.4),
                  polyline({{b.px(0.5), b.py(0.2)}, {b.px(0.46), b.py(0.1)}, {b.px(0.52), b.y0 + 1.2}}, 2.4));
        r.fill(steam, hex("#ffffff").withAlpha(0.8));
        // The handle's ellipse ends at 0.92 of the width, so the 2-wide sliver at the right edge
        // carries the mug's picture out to the box's side.
        piece(r, intersect(unite(handle, box(Box{b.x1 - 2, b.py(0.4), b.x1, b.py(0.44)})), box(b)), c1, b);
        // The saucer must come before the bowl: the bowl reaches down to 0.86 and the saucer
        // starts at 0.8, so the bowl appears to stand on it.
        if (!mug) piece(r, ellipse(b.sub(0, 0.8, 1, 1)), c1, b);
        piece(r, mug ? body : intersect(ellipse(b.sub(0.12, -0.5, 0.74, 0.86)), box(b.sub(0, 0.22, 1, 1))),
              c1, b);
        r.fill(ellipse(mug ? b.sub(0.06, 0.12, 0.64, 0.26) : b.sub(0.16, 0.24, 0.7, 0.36)), c2);
        if (mug) r.fill(heart(b.sub(0.2, 0.45, 0.5, 0.7)), hex("#ff6a8a"));
    } else if (item == "cookie") {
        Shape s = ellipse(b);
        piece(r, s, c1, b);
        for (int i = 0; i < 7; ++i) {
            double a = i * 2.1, d = 0.25 + 0.05 * (i % 3);
            r.fill(circle(b.cx() + std::cos(a) * w * d, b.cy() + std::sin(a) * h * d, m * 0.07),
                   hex("#5a3418"));
        }
    } else if (item == "cupcake") {
        Shape wrap = polygon({{b.x0 + w * 0.08, b.py(0.5)},
                              {b.x1 - w * 0.08, b.py(0.5)},
                              {b.px(0.8), b.y1},
                              {b.px(0.2), b.y1}});
        piece(r, wrap, hex("#f4b8c8"), b);
        // The pleats lean towards the middle as they go down: 0.3 ends at 0.32 and 0.75 at 0.725,
        // matching the narrowing wrapper. The frosting is painted later, over the wrapper's top
        // edge.
        for (double t : {0.3, 0.45, 0.6, 0.75})
            r.fill(segment({b.px(t), b.py(0.56)}, {b.px(t * 0.9 + 0.05), b.y1 - 2}, 1.2), hex("#d87a98"));
        Shape frost = unite(ellipse(b.sub(0, 0.28, 1, 0.62)), ellipse(b.sub(0.18, 0.1, 0.82, 0.44)));
        piece(r, frost, c1, b);
        piece(r, circle(b.cx(), b.y0 + h * 0.1, h * 0.1), c2, b, 1.2);
        for (int i = 0; i < 5; ++i)
            r.fill(roundRect(Box{b.px(0.2 + 0.14 * i) - 2, b.py(0.4) - 0.8, b.px(0.2 + 0.14 * i) + 2,
                                 b.py(0.4) + 0.8},
                             0.8),
                   i % 2 ? hex("#ffffff") : hex("#7ad8f0"));
    } else if (item == "egg") {
        Shape white =
            unite(unite(circle(b.px(0.3), b.py(0.5), m * 0.42), circle(b.px(0.68), b.py(0.42), m * 0.4)),
                  ellipse(b.sub(0, 0.3, 1, 1)));
        // The circles may pass the sides: in a 100 by 100 box the left one spans -12 to 72. The
        // clip trims them, while the ellipses bring the white out to all four sides.
        white = intersect(unite(white, ellipse(b.sub(0.2, 0, 0.9, 0.6))), box(b));
        piece(r, white, c1, b);
        piece(r, circle(b.px(0.5), b.py(0.5), m * 0.2), c2, b);
    } else if (item == "eggplant") {
        Shape body = ellipse(b.sub(0, 0.22, 1, 1));
        piece(r, unite(body, ellipse(b.sub(0.2, 0.18, 0.8, 0.6))), c1, b);
        Shape cap = unite(polygon({{b.px(0.2), b.py(0.3)}, {b.px(0.8), b.py(0.3)}, {b.cx(), b.py(0.12)}}),
                          segment({b.cx(), b.py(0.2)}, {b.px(0.56), b.y0 + 1.5}, 3));
        piece(r, cap, hex("#5ab84a"), b, 1.2);
        sheen(r, grow(body, -2), 0.3);
    } else if (item == "gingerbread") {
        // The head is sized by the width but the face below is placed by the height, so a change
        // of the box's proportions shifts the eyes and mouth within the head.
        Shape head = circle(b.cx(), b.y0 + w * 0.24, w * 0.24);
        Shape bodyS = roundRect(b.sub(0.22, 0.3, 0.78, 0.78), w * 0.15);
        Shape arms = roundRect(b.sub(0, 0.36, 1, 0.52), h * 0.08);
        Shape legs = unite(roundRect(b.sub(0.22, 0.6, 0.46, 1), w * 0.1),
                           roundRect(b.sub(0.54, 0.6, 0.78, 1), w * 0.1));
        Shape s = unite(unite(head, bodyS), unite(arms, legs));
        piece(r, s, c1, b);
        for (double t : {0.42, 0.58}) r.fill(circle(b.px(t), b.py(0.18), 1.6), hex("#3a2010"));
        r.fill(segment({b.px(0.42), b.py(0.28)}, {b.px(0.58), b.py(0.28)}, 1.2), hex("#ffffff"));
        for (double t : {0.46, 0.6}) r.fill(circle(b.cx(), b.py(t), 2), hex("#ff4a6a"));
    } else if (item == "icecream") {
        Shape cone = polygon({{b.x0 + w * 0.1, b.py(0.48)}, {b.x1 - w * 0.1, b.py(0.48)}, {b.cx(), b.y1}});
        piece(r, cone, hex("#e8b060"), b);
        for (double t : {0.58, 0.7})
            r.fill(intersect(box(Box{b.x0, b.py(t) - 0.7, b.x1, b.py(t) + 0.7}), cone), hex("#b8803a"));
        Shape scoops = unite(ellipse(b.sub(0, 0.24, 1, 0.56)), circle(b.cx(), b.py(0.24), w * 0.36));
        scoops = unite(scoops, circle(b.cx(), b.y0 + w * 0.12, w * 0.12));
        // The cherry's circle is cut out before the scoops are outlined, and the cherry then fills
        // the hole. The box clip is needed when the width exceeds two thirds of the height, as the
        // upper scoop then rises above the top.
        piece(r, intersect(subtract(scoops, circle(b.cx(), b.y0 + w * 0.12, w * 0.12)), box(b)), c1, b);
        piece(r, circle(b.cx(), b.y0 + w * 0.12, w * 0.12), c2, b, 1.2);
    } else if (item == "juice" || item == "water") {
        const bool bottle = item == "water";
        Shape glass =
            bottle
                ? unite(roundRect(b.sub(0, 0.3, 1, 1), m * 0.2), roundRect(b.sub(0.34, 0.0, 0.66, 0.36), 2))
                : polygon(
                      {{b.x0, b.py(0.18)}, {b.px(0.86), b.py(0.18)}, {b.px(0.76), b.y1}, {b.px(0.1), b.y1}});
        // The straw is painted before the translucent glass so that its lower part shows through.
        // Its bent tip also takes the picture to the right side, since the glass itself ends at
        // 0.86.
        if (!bottle) {
            r.fill(segment({b.px(0.56), b.py(0.5)}, {b.px(0.78), b.y0 + 1.5}, 3), hex("#ff6a8a"));
            r.fill(box(Box{b.px(0.76), b.y0, b.x1, b.y0 + 3}), hex("#ff6a8a"));
        }
        r.fill(glass, hex("#ffffff").withAlpha(0.75));
        // The drink is the glass shrunk by 2, which leaves a clear wall, and cut off at the fill
        // level: 0.45 of the way down for the bottle, 0.32 for the tumbler.
        Shape drink = intersect(grow(glass, -2), box(Box{b.x0, b.py(bottle ? 0.45 : 0.32), b.x1, b.y1}));
        r.fill(drink, vertical(lighter(c1, 0.2), c1, b.py(0.3), b.y1));
        // Shrinking by 0.8, half the line's thickness, keeps the outline's outer edge on the
        // glass's own edge.
        r.fill(ring(grow(glass, -0.8), 1.6), hex("#7a9ab8"));
        if (bottle) r.fill(roundRect(b.sub(0.3, 0.0, 0.7, 0.12), 1.5), hex("#3a7ac8"));
        if (!bottle) r.fill(circle(b.px(0.3), b.py(0.45), m * 0.08), hex("#ffffff").withAlpha(0.6));
    } else if (item == "pizza") {
        Shape slice = polygon({{b.x0, b.y0}, {b.x1, b.py(0.2)}, {b.px(0.3), b.y1}});
        piece(r, slice, c1, b);
        r.fill(segment({b.x0 + 2, b.y0 + 2}, {b.x1 - 2, b.py(0.2)}, h * 0.16), hex("#d8903a"));
        for (auto [x, y] : {std::pair{0.35, 0.35}, std::pair{0.55, 0.4}, std::pair{0.4, 0.6}})
            r.fill(circle(b.px(x), b.py(y), m * 0.1), c2);
    } else if (item == "radish") {
        // The tail starts at 0.9, inside the ellipse that ends at 0.94, so the two join without a
        // gap.
        Shape root = unite(ellipse(b.sub(0, 0.32, 1, 0.94)),
                           polygon({{b.px(0.44), b.py(0.9)}, {b.px(0.56), b.py(0.9)}, {b.cx(), b.y1}}));
        piece(r, root, c1, b);
        leaf(r, b.sub(0.0, 0.0, 0.46, 0.36), -0.7);
        leaf(r, b.sub(0.54, 0.0, 1.0, 0.36), 0.7);
        r.fill(ellipse(b.sub(0.34, 0.46, 0.5, 0.56)), hex("#ffffff").withAlpha(0.5));
    } else if (item == "roll" || item == "bigroll") {
        Shape side = roundRect(b.sub(0, 0.3, 1, 1), m * 0.2);
        piece(r, side, hex("#2a3a2a"), b);
        Shape top = ellipse(b.sub(0, 0, 1, 0.62));
        outlined(r, top, solid(hex("#ffffff")), hex("#2a3a2a"), m * 0.1);
        if (item == "bigroll") {
            r.fill(ellipse(b.sub(0.22, 0.16, 0.5, 0.44)), c1);
            r.fill(ellipse(b.sub(0.5, 0.18, 0.78, 0.42)), c2);
            if (flag) r.fill(ring(ellipse(b.sub(0.1, 0.06, 0.9, 0.56)), 2), hex("#ff9a6a"));
        } else {
            r.fill(ellipse(b.sub(0.3, 0.18, 0.7, 0.44)), c1);
        }
    } else if (item == "cane") {
        // The cane is built from three overlapping parts: the arch of a ring kept above 0.34, a
        // straight shaft, and a short piece of the same ring going on down the left side from 0.3.
        // The overlap between 0.3 and 0.34 makes the union continuous, so one outline runs round
        // the whole.
        Shape hook = intersect(ring(ellipse(b.sub(0, 0, 0.7, 0.62)), w * 0.16), box(b.sub(0, 0, 1, 0.34)));
        Shape s =
            unite(unite(hook, segment({b.px(0.61), b.py(0.3)}, {b.x1 - w * 0.08, b.y1 - w * 0.08}, w * 0.16)),
                  intersect(ring(ellipse(b.sub(0, 0, 0.7, 0.62)), w * 0.16), box(b.sub(0, 0.3, 0.2, 0.5))));
        outlined(r, s, solid(hex("#ffffff")), darker(c1, 0.6), 1.4);
        // Seven slanted stripes follow the shaft; dividing by 6.0 puts the first at its top and
        // the last near its foot. Clipping to the cane shrunk by 1 leaves the outline uncovered.
        for (int i = 0; i < 7; ++i) {
            double t = i / 6.0;
            Vec p{b.px(0.62 + 0.28 * t), b.py(0.3 + 0.6 * t)};
            r.fill(intersect(segment({p.x - 5, p.y + 3}, {p.x + 5, p.y - 3}, 2.6), grow(s, -1)), c1);
        }
        // Adding pi makes the sine negative, and since y grows downwards the dots land on the
        // upper arch, from left to right. For a = 0.4 the dot is at about 0.10 of the width and
        // 0.21 of the height; for a = 2.8, at about 0.60 and 0.23.
        for (double a : {0.4, 1.2, 2.0, 2.8}) {
            Vec p{b.px(0.35) + std::cos(a + kPi) * w * 0.27, b.py(0.31) + std::sin(a + kPi) * h * 0.25};
            r.fill(intersect(circle(p.x, p.y, 3), grow(s, -1)), c1);
        }
    } else if (item == "sushi" || item == "shrimp") {
        Shape rice = roundRect(b.sub(0.04, 0.36, 0.96, 1), m * 0.3);
        piece(r, rice, hex("#ffffff"), b);
        Shape topping = item == "shrimp"
                            ? unite(ellipse(b.sub(0.0, 0.0, 0.92, 0.56)),
                                    polygon({{b.px(0.8), b.py(0.2)}, {b.x1, b.y0}, {b.x1, b.py(0.44)}}))
                            : ellipse(b.sub(0.0, 0.0, 1.0, 0.58));
        piece(r, topping, c1, b);
        // Shrimp is striped whatever the flag says. Sushi gets either these stripes or, without
        // the flag, the dark band below, never both.
        if (flag || item == "shrimp")
            for (double t : {0.3, 0.5, 0.7})
                r.fill(intersect(segment({b.px(t), b.py(0.08)}, {b.px(t - 0.1), b.py(0.5)}, 2), topping),
                       lighter(c1, 0.55));
        if (item == "sushi" && !flag) r.fill(roundRect(b.sub(0.42, 0.1, 0.58, 0.9), 1), hex("#2a3a2a"));
    } else if (item == "turkey") {
        Shape body = ellipse(b.sub(0.1, 0.1, 0.9, 0.92));
        Shape legs = unite(unite(segment({b.px(0.2), b.py(0.3)}, {b.px(0.06), b.py(0.1)}, m * 0.14),
                                 circle(b.x0 + m * 0.07, b.py(0.08), m * 0.07)),
                           unite(segment({b.px(0.8), b.py(0.3)}, {b.px(0.94), b.py(0.1)}, m * 0.14),
                                 circle(b.x1 - m * 0.07, b.py(0.08), m * 0.07)));
        Shape plate = ellipse(b.sub(0, 0.72, 1, 1));
        piece(r, plate, hex("#f4f4f4"), b);
        // The clip matters at the sides: in a 100 by 100 box a leg's stroke is 14 wide and ends 6
        // from the side, so it would stick out by 1. The body is painted afterwards and hides the
        // legs' inner ends.
        piece(r, intersect(legs, box(b)), hex("#fff4e0"), b, 1.2);
        r.fill(intersect(box(b), circle(b.px(0.06), b.y0 + m * 0.07, m * 0.07)), hex("#fff4e0"));
        piece(r, body, c1, b);
        sheen(r, grow(body, -3), 0.4);
    } else if (item == "watermelon") {
        // The ellipse is twice the box's height and centred on its top edge, so the clip leaves
        // the lower half, with a flat top as wide as the box.
        Shape slice = intersect(ellipse(Box{b.x0, b.y0 - h, b.x1, b.y1}), box(b));
        piece(r, slice, hex("#5ab84a"), b);
        // The smaller ellipse leaves the green as rind: in a 100 by 50 box, about 8 at the sides
        // and 7 at the bottom.
        Shape flesh =
            intersect(ellipse(Box{b.x0 + w * 0.08, b.y0 - h, b.x1 - w * 0.08, b.y1 - h * 0.14}), box(b));
        r.fill(flesh, c1);
        for (int i = 0; i < 5; ++i)
            r.fill(ellipse(Box{b.px(0.2 + 0.15 * i) - 1.5, b.py(0.3 + 0.15 * (i % 2)) - 2.5,
                               b.px(0.2 + 0.15 * i) + 1.5, b.py(0.3 + 0.15 * (i % 2)) + 2.5}),
                   hex("#2a2020"));
    } else if (item == "candy") {
        // The wrapper's points, at 0.3 and 0.7, end under the sweet, which covers 0.22 to 0.78 and
        // is painted over them.
        Shape wrapEnds = unite(polygon({{b.x0, b.y0}, {b.x1, b.y0}, {b.cx(), b.py(0.3)}}),
                               polygon({{b.x0, b.y1}, {b.x1, b.y1}, {b.cx(), b.py(0.7)}}));
        piece(r, wrapEnds, c2, b);
        Shape sweet = ellipse(b.sub(0.0, 0.22, 1.0, 0.78));
        piece(r, sweet, c1, b);
        for (double t : {0.36, 0.64})
            r.fill(intersect(segment({b.x0, b.py(t)}, {b.x1, b.py(t + 0.08)}, 2.4), grow(sweet, -1)), c2);
    } else if (item == "sandwich") {
        Shape s = polygon({{b.x0, b.y1}, {b.x1, b.y1}, {b.x1, b.y0}});
        piece(r, s, c1, b);
        r.fill(intersect(box(Box{b.x0, b.py(0.75), b.x1, b.py(0.85)}), grow(s, -1)), hex("#7ed957"));
    } else {
        // An unknown name stops with an error before anything is drawn. A new item needs its own
        // branch above.
        throw std::invalid_argument("no food \"" + item + "\"");
    }
}

namespace {

// "stripes" and "inside" feed the same flag, so either one has the same effect; the item decides
// whether it means stripes on sushi or the extra ring on a big roll.
void food(PaintJob& j) {
    drawFood(j.raster, j.params.text("item", "apple"), j.rect, colourParam(j, "colour", "#e84a4a"),
             colourParam(j, "colour2", "#ffffff"),
             j.params.flag("stripes", false) || j.params.flag("inside", false));
}

// A potion: a glass bottle of a given form filled with its colour, with the effect's symbol.
void potion(PaintJob& j) {
    const Box& b = j.rect;
    const std::string form = j.params.text("shape", "round");
    const Colour c = colourParam(j, "colour", "#ff5a8a");
    const double w = b.width(), h = b.height(), m = std::min(w, h);
    Raster& r = j.raster;
    // Neck and cork overlap their neighbours: the cork ends at 0.16 where the neck has begun at
    // 0.12, and the neck ends at 0.36, inside a body that starts at 0.3.
    Shape neck = roundRect(Box{b.cx() - w * 0.14, b.py(0.12), b.cx() + w * 0.14, b.py(0.36)}, 2);
    Shape cork = roundRect(Box{b.cx() - w * 0.18, b.y0, b.cx() + w * 0.18, b.py(0.16)}, 2);
    Shape bodyS;
    Box belly = b.sub(0, 0.3, 1, 1);
    if (form == "round")
        bodyS = ellipse(belly);
    else if (form == "tall")
        bodyS = roundRect(belly, m * 0.3);
    else if (form == "flask")
        bodyS = unite(polygon({{b.px(0.34), belly.y0},
                               {b.px(0.66), belly.y0},
                               {b.x1, b.y1 - h * 0.1},
                               {b.x0, b.y1 - h * 0.1}}),
                      roundRect(b.sub(0, 0.78, 1, 1), m * 0.1));
    else if (form == "square")
        bodyS = roundRect(belly, m * 0.16);
    else if (form == "wide") {
        // The body is the same ellipse as "round"; the slimmer neck and cork make the difference.
        // They must be replaced here, before the glass is joined together below.
        neck = roundRect(Box{b.cx() - w * 0.1, b.py(0.1), b.cx() + w * 0.1, b.py(0.4)}, 2);
        cork = roundRect(Box{b.cx() - w * 0.13, b.y0, b.cx() + w * 0.13, b.py(0.16)}, 2);
        bodyS = ellipse(b.sub(0, 0.3, 1, 1));
    } else if (form == "heart")
        bodyS = heart(b.sub(0, 0.26, 1, 1));
    else
        throw std::invalid_argument("no potion form \"" + form + "\"");
    Shape glass = unite(bodyS, neck);
    r.fill(glass, hex("#ffffff").withAlpha(0.7));
    // The level comes from `belly`, not from the form, so every bottle is filled to the same
    // height: 0.3 + 0.7 * 0.22, about 0.45 of the way down. Shrinking the body by 2.5 leaves a rim
    // of glass round the liquid.
    Shape liquid =
        intersect(grow(bodyS, -2.5), roundRect(Box{b.x0, belly.y0 + belly.height() * 0.22, b.x1, b.y1}, 0));
    r.fill(liquid, radial(lighter(c, 0.5), c, b.px(0.4), b.py(0.6), w * 0.6, h * 0.5));
    r.fill(ring(grow(glass, -0.8), 1.6), darker(c, 0.5));
    outlined(r, cork, vertical(hex("#d8a060"), hex("#a06a30"), b.y0, b.py(0.16)), hex("#6a4020"), 1.2);
    const std::string sym = j.params.text("icon", "star");
    Box ib = belly.sub(0.28, 0.28, 0.72, 0.78);
    // Arrows are drawn here, with a dark copy grown by 1 underneath as an edge; other names go to
    // `icon`. The two directions differ only in which end of the symbol's box comes first.
    if (sym == "up" || sym == "down") {
        Shape a = sym == "up" ? arrowShape({ib.cx(), ib.y1}, {ib.cx(), ib.y0}, ib.width() * 0.2)
                              : arrowShape({ib.cx(), ib.y0}, {ib.cx(), ib.y1}, ib.width() * 0.2);
        r.fill(grow(a, 1), darker(c, 0.5));
        r.fill(a, hex("#ffffff"));
    } else {
        icon(r, sym, ib, hex("#ffffff"));
    }
    // The glint comes last so that it lies over both glass and liquid, and is clipped so that it
    // cannot leave a narrow body such as the flask's.
    r.fill(
        intersect(segment({belly.px(0.22), belly.py(0.5)}, {belly.px(0.3), belly.py(0.25)}, m * 0.07), bodyS),
        hex("#ffffff").withAlpha(0.7));
}

}  // namespace

// Two names cover the whole set: the picture itself is chosen by the job's parameters, "item" for
// a food, "shape" and "icon" for a potion.
void registerFoodPainters(Registry& r) {
    r["food"] = food;
    r["potion"] = potion;
}

}  // namespace art::kit::scene
