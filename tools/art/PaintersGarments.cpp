// Pictures of what the pet puts on: clothes, costumes, hats, glasses with their lenses, and
// neckwear. Items fill them with their colour, so they are light with a darker rim. A garment or hat
// of several frames is drawn as layers: the body of the piece, and pattern layers (stripes, dots,
// trim) that keep its outline, so any of them can be shown alone or over the others.

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "art/WearKit.hpp"

namespace art::kit {

using namespace shape;
using namespace wear;

namespace {

// Marked noreturn so that the outline functions below can end in a call to it without returning a
// Shape after their last branch. An unmatched name therefore stops the job with an exception
// instead of drawing some default piece.
[[noreturn]] void noStyle(const std::string& kind, const std::string& style) {
    throw std::invalid_argument("no " + kind + " style \"" + style + "\"");
}

const Colour kPattern = hex("#b4b4b4");

// Draws a piece as its layer asks: the body, or a pattern over the body's outline.
void drawLayered(PaintJob& j, const Shape& s) {
    // Patterns and gradients are laid out over the whole job box, not over the bounds of the
    // outline, so layers with the same box line up with each other.
    const Box& b = j.rect;
    // The painters read this parameter again, with the same default, to decide whether to add
    // their details. Change the default in one place and the others must follow.
    const std::string l = j.params.text("layer", "base");
    if (l == "base") {
        tintable(j, s);
    } else if (l == "back") {
        j.raster.fill(s, vertical(hex("#8a8a8a"), hex("#646464"), b.y0, b.y1));
    } else if (l == "stripes") {
        // The count is the height divided by 12, cut to a whole number and at least 3: a height of
        // 60 gives 5, while 30 gives 2 and is raised to 3.
        layer(j, s, stripes(b, std::max(3, static_cast<int>(b.height() / 12)), 0.45), kPattern);
    } else if (l == "dots") {
        // The radius is 6% of the shorter side, held between 1.6 and 4: a side of 20 gives 1.2,
        // raised to 1.6, 50 gives 3, and 100 gives 6, cut to 4. The last argument of dots scales
        // with the radius, so the pattern keeps its proportions.
        const double r = std::clamp(std::min(b.width(), b.height()) * 0.06, 1.6, 4.0);
        layer(j, s, dots(b, r, r * 4.2), kPattern);
    } else if (l == "trim") {
        // Bands along the top and the bottom of the piece: collar, cuffs and hem.
        const double h = std::max(3.0, b.height() * 0.16);
        // A height of 50 gives two bands of 8. Below 18.75 the minimum of 3 takes over, so that
        // trim stays visible on small pieces.
        layer(j, s,
              unite(roundRect(Box{b.x0, b.y0, b.x1, b.y0 + h}, 0),
                    roundRect(Box{b.x0, b.y1 - h, b.x1, b.y1}, 0)),
              kPattern);
    } else if (l == "shade") {
        // Covers the lower 45% of the box, in a lighter grey than the other patterns.
        layer(j, s, roundRect(Box{b.x0, b.py(0.55), b.x1, b.y1}, 0), hex("#c8c8c8"));
    } else {
        noStyle("layer", l);
    }
}

// --- clothes ---

Shape garmentShape(const std::string& style, const Box& b) {
    // Outlines are given as fractions of the box, so one style works at any size. Fractions below
    // 0 or above 1 are deliberate: they push a cutting shape past the edge so that the cut runs
    // cleanly through it.
    const double W = b.width(), H = b.height();
    // The ellipse is centred on the top edge, so just its lower half bites into the cloth. With a
    // height of 100, a depth of 0.14 cuts 14 down at the middle, between 36% and 64% of the width.
    auto neck = [&](double depth) {
        return ellipse(Box{b.px(0.36), b.y0 - H * depth, b.px(0.64), b.y0 + H * depth});
    };
    auto torso = [&](double x0, double x1, double y0) { return roundRect(b.sub(x0, y0, x1, 1), W * 0.1); };
    // Describes the left sleeve, turned about a point near the shoulder, and leaves the other side
    // to pair. The argument is where the sleeve ends, not how long it is: 0.4 spans 0.05 to 0.4,
    // or 35% of the height, before turning.
    auto sleeves = [&](double length) {
        return pair(rotated(roundRect(b.sub(0, 0.05, 0.3, length), W * 0.06), b.px(0.22), b.py(0.08), 0.35),
                    b);
    };
    // Sleeves are joined to the torso before the neck is cut, so the neckline also removes any
    // sleeve that reaches into it.
    if (style == "tee") return subtract(unite(torso(0.14, 0.86, 0), sleeves(0.4)), neck(0.14));
    if (style == "sweater") return subtract(unite(torso(0.14, 0.86, 0), sleeves(0.85)), neck(0.1));
    // The armholes reach inward to 0.3 of the width and the neck starts at 0.36, which leaves at
    // least 6% of the width as a strap. Widening either cut narrows the straps.
    if (style == "tank")
        return subtract(torso(0.16, 0.84, 0),
                        unite(neck(0.3), pair(ellipse(b.sub(0.05, -0.2, 0.3, 0.35)), b)));
    // The bodice runs down to 0.5 and the flared part starts at 0.4. The overlap hides the
    // bodice's rounded lower corners and keeps the two from parting at the waist.
    if (style == "dress")
        return subtract(
            unite(roundRect(b.sub(0.25, 0, 0.75, 0.5), W * 0.08),
                  polygon({{b.px(0.26), b.py(0.4)}, {b.px(0.74), b.py(0.4)}, {b.x1, b.y1}, {b.x0, b.y1}})),
            neck(0.12));
    if (style == "skirt")
        return unite(roundRect(b.sub(0.15, 0, 0.85, 0.2), H * 0.08),
                     polygon({{b.px(0.16), b.py(0.1)}, {b.px(0.84), b.py(0.1)}, {b.x1, b.y1}, {b.x0, b.y1}}));
    if (style == "tutu")
        return unite(roundRect(b.sub(0.2, 0, 0.8, 0.3), H * 0.1), scallops(b.sub(0, 0.15, 1, 1), 7));
    // Bib and straps are joined to the trousers where they overlap, between 0.5 and 0.6. The gap
    // between the legs runs on to 1.1, so its rounded lower corners fall below the hem and the
    // legs end square.
    if (style == "overalls")
        return unite(unite(roundRect(b.sub(0.3, 0.15, 0.7, 0.6), W * 0.04),
                           pair(segment({b.px(0.33), b.py(0.2)}, {b.px(0.12), b.y0 + 2}, W * 0.06), b)),
                     subtract(roundRect(b.sub(0.1, 0.5, 0.9, 1), W * 0.06),
                              roundRect(b.sub(0.46, 0.8, 0.54, 1.1), 1)));
    if (style == "pants")
        return subtract(roundRect(b, W * 0.08), roundRect(b.sub(0.44, 0.45, 0.56, 1.1), W * 0.03));
    // The V starts one unit above the box, so no thin strip of cloth is left along the top edge.
    if (style == "vest")
        return subtract(torso(0.1, 0.9, 0),
                        polygon({{b.px(0.38), b.y0 - 1}, {b.px(0.62), b.y0 - 1}, {b.cx(), b.py(0.6)}}));
    // The opening narrows from 20% of the width at the top to 2% halfway down, ending blunt
    // instead of in a point.
    if (style == "jacket")
        return subtract(unite(torso(0.14, 0.86, 0), sleeves(0.9)), polygon({{b.px(0.4), b.y0 - 1},
                                                                            {b.px(0.6), b.y0 - 1},
                                                                            {b.px(0.51), b.py(0.5)},
                                                                            {b.px(0.49), b.py(0.5)}}));
    // The rim of the hood is added after the neck is cut, as the cut would otherwise eat into it.
    // Its ellipse rises above the top of the box, unlike the torso, which starts at 0.08.
    if (style == "hoodie")
        return unite(subtract(unite(torso(0.14, 0.86, 0.08), sleeves(0.85)), neck(0.16)),
                     ring(neck(0.2), H * 0.08));
    if (style == "apron")
        return unite(roundRect(b.sub(0.3, 0, 0.7, 0.5), W * 0.05),
                     unite(roundRect(b.sub(0.15, 0.4, 0.85, 1), W * 0.08),
                           pair(segment({b.px(0.2), b.py(0.45)}, {b.x0 + 2, b.py(0.55)}, H * 0.05), b)));
    if (style == "raincoat")
        return unite(polygon({{b.px(0.2), b.y0}, {b.px(0.8), b.y0}, {b.px(0.96), b.y1}, {b.px(0.04), b.y1}}),
                     sleeves(0.8));
    if (style == "sailor")
        return unite(subtract(unite(torso(0.14, 0.86, 0), sleeves(0.4)), neck(0.2)),
                     roundRect(b.sub(0.22, 0, 0.78, 0.3), 2));
    noStyle("garment", style);
}

// Builds the outline, fits it, paints the requested layer and then adds details to the base alone.
// Costume, hat and neckwear follow the same order. Since the outline does not depend on the layer,
// a pattern frame matches its body frame when style and box are the same.
void garment(PaintJob& j) {
    const Box& b = j.rect;
    const std::string style = j.params.text("style", "tee");
    Shape s = fitted(j, garmentShape(style, b), b);
    drawLayered(j, s);
    // Pattern and back layers stop here. Details drawn on them as well would show up in a layer
    // that is meant to hold just the pattern.
    if (j.params.text("layer", "base") != "base") return;
    // Seams and buttons that tell the garments apart.
    const Colour seam = hex("#a4a4a4");
    // A negative grow pulls the outline inwards. Details are clipped to this smaller shape so that
    // they do not run over the darker rim.
    Shape inside = grow(s, -2.2);
    // The buttons sit a little right of the centre line and start at 0.55, below the end of the
    // jacket's opening at 0.5. On the vest, whose V closes at 0.6, the offset of 0.06 keeps the
    // first one on cloth.
    if (style == "jacket" || style == "raincoat" || style == "vest")
        for (double t : {0.55, 0.7, 0.85})
            j.raster.fill(intersect(circle(b.px(0.56), b.py(t), 1.8), inside), seam);
    if (style == "overalls" || style == "apron")
        j.raster.fill(intersect(roundRect(b.sub(0.38, 0.3, 0.62, 0.45), 1.5), inside), seam);
    // The folds fan out with the flare. A line starting at 0.3 of the width ends at 0.3 - 0.2 *
    // 0.4 = 0.22, the middle one stays at 0.5, and the one at 0.7 ends at 0.78.
    if (style == "skirt" || style == "dress")
        for (double t : {0.3, 0.5, 0.7})
            j.raster.fill(
                intersect(segment({b.px(t), b.py(0.55)}, {b.px(t + (t - 0.5) * 0.4), b.y1}, 1.0), inside),
                seam);
    // The point of the scarf begins at 0.3, exactly where the collar panel of the outline ends.
    if (style == "sailor")
        j.raster.fill(
            intersect(polygon({{b.px(0.42), b.py(0.3)}, {b.px(0.58), b.py(0.3)}, {b.cx(), b.py(0.45)}}),
                      inside),
            seam);
}

// Small pieces worn on a garment.
Shape partShape(const std::string& style, const Box& b) {
    // Hats and neckwear also take their bow and flower from this function, so a change to either
    // outline shows there too. The ellipse here is the knot, covering the single point where the
    // two triangles meet.
    if (style == "bow")
        return unite(unite(polygon({{b.cx(), b.cy()}, {b.x0, b.y0}, {b.x0, b.y1}}),
                           polygon({{b.cx(), b.cy()}, {b.x1, b.y0}, {b.x1, b.y1}})),
                     ellipse(b.sub(0.36, 0.25, 0.64, 0.75)));
    // Knot and blade share the edge at 0.2 of the height, from 0.42 to 0.58 of the width. Both
    // polygons must keep those two corners or a step appears between them.
    if (style == "tie")
        return unite(
            polygon({{b.px(0.3), b.y0}, {b.px(0.7), b.y0}, {b.px(0.58), b.py(0.2)}, {b.px(0.42), b.py(0.2)}}),
            polygon({{b.px(0.42), b.py(0.2)},
                     {b.px(0.58), b.py(0.2)},
                     {b.x1, b.py(0.85)},
                     {b.cx(), b.y1},
                     {b.x0, b.py(0.85)}}));
    if (style == "button") return ellipse(b);
    if (style == "pocket") return roundRect(b, std::min(b.width(), b.height()) * 0.2);
    if (style == "belt") return roundRect(b, b.height() * 0.3);
    // The two radii are tied to the shorter side, so the star stays regular in a long box. A side
    // of 44 gives 22 for the points and 10 for the notches.
    if (style == "badge")
        return star(b.cx(), b.cy(), std::min(b.width(), b.height()) / 2,
                    std::min(b.width(), b.height()) / 4.4, 5, 0);
    if (style == "flower") {
        Shape s = circle(b.cx(), b.cy(), std::min(b.width(), b.height()) * 0.2);
        for (int k = 0; k < 5; ++k) {
            // Petals are 72 degrees apart, and the first points up, because y grows downwards and
            // the sine of -90 degrees is -1. In a square of side 100 the petal centres lie 30 out
            // with a radius of 20, so the top petal just touches the box. Neighbours are about 35
            // apart and so overlap.
            const double a = k * 2 * kPi / 5 - kPi / 2;
            s = unite(s,
                      circle(b.cx() + std::cos(a) * b.width() * 0.3, b.cy() + std::sin(a) * b.height() * 0.3,
                             std::min(b.width(), b.height()) * 0.2));
        }
        return s;
    }
    if (style == "collar")
        return pair(polygon({{b.x0, b.y0}, {b.cx(), b.y0}, {b.cx(), b.py(0.4)}, {b.px(0.15), b.y1}}), b);
    if (style == "heart") return heart(b);
    noStyle("garment part", style);
}

// Parts have no layers: the layer parameter is not read here, and each call paints the body with
// its marks.
void garmentPart(PaintJob& j) {
    const Box& b = j.rect;
    const std::string style = j.params.text("style", "bow");
    Shape s = fitted(j, partShape(style, b), b);
    tintable(j, s, 0.95);
    const Colour mark = hex("#8c8c8c");
    // Holes are placed at 40% and 60% of each side, and the minimum radius of 0.8 keeps them
    // visible on tiny buttons.
    if (style == "button")
        for (auto p : {Vec{0.4, 0.4}, Vec{0.6, 0.4}, Vec{0.4, 0.6}, Vec{0.6, 0.6}})
            j.raster.fill(circle(b.px(p.x), b.py(p.y), std::max(0.8, b.width() * 0.06)), mark);
    if (style == "belt") j.raster.fill(ring(roundRect(b.sub(0.42, 0.15, 0.58, 0.85), 1), 1.4), mark);
    // The line spans the full width of the box, so it is clipped to the shrunken outline to keep
    // it off the edge.
    if (style == "pocket")
        j.raster.fill(intersect(segment({b.x0, b.py(0.3)}, {b.x1, b.py(0.3)}, 1.2), grow(s, -1)), mark);
    if (style == "bow") j.raster.fill(ellipse(b.sub(0.4, 0.32, 0.6, 0.68)), mark);
    // The centre's radius of 0.16 is smaller than the 0.2 of the flower's middle circle, so some
    // petal colour remains around it.
    if (style == "flower")
        j.raster.fill(circle(b.cx(), b.cy(), std::min(b.width(), b.height()) * 0.16), hex("#e8c860"));
}

// --- costumes ---

Shape costumeShape(const std::string& style, const Box& b) {
    // Openings for faces, eyes and visors are cut out of the outline itself, so whatever lies
    // under the costume shows through them in the body and pattern layers alike.
    const double W = b.width(), H = b.height();
    if (style == "ghost") {
        // The rounded top reaches down to 0.8 and the scalloped part starts at 0.5. The wide
        // overlap makes one sheet of them.
        Shape sheet = unite(superellipse(b.sub(0.04, 0, 0.96, 0.8), 2.2), scallops(b.sub(0, 0.5, 1, 1), 6));
        return subtract(sheet, pair(ellipse(b.sub(0.3, 0.28, 0.42, 0.4)), b));
    }
    if (style == "dino") {
        Shape body = superellipse(b.sub(0.04, 0.12, 0.96, 1), 2.4);
        for (int k = 0; k < 5; ++k) {
            // Five spikes stand at 0.22, 0.36, 0.5, 0.64 and 0.78 of the width. Their bases drop
            // from 0.16 in the middle to 0.216 at the ends, following the round head while staying
            // inside it. That is just above the face opening, which starts at 0.22, so lower bases
            // would be cut by it.
            const double t = 0.22 + k * 0.14;
            body = unite(body, polygon({{b.px(t - 0.06), b.py(0.16 + std::fabs(t - 0.5) * 0.2)},
                                        {b.px(t), b.y0},
                                        {b.px(t + 0.06), b.py(0.16 + std::fabs(t - 0.5) * 0.2)}}));
        }
        return subtract(body, ellipse(b.sub(0.22, 0.22, 0.78, 0.62)));
    }
    if (style == "suit")
        return unite(superellipse(b.sub(0.06, 0, 0.94, 0.92), 2.6),
                     pair(roundRect(b.sub(0, 0.3, 0.16, 0.6), W * 0.06), b));
    // The face opening continues to 1.2, below the box, which leaves the hood open at the bottom.
    // The ears are joined on after the cut.
    if (style == "hood") {
        Shape hood = subtract(superellipse(b.sub(0, 0.1, 1, 1), 2.2), ellipse(b.sub(0.16, 0.36, 0.84, 1.2)));
        return unite(hood, pair(ellipse(b.sub(0.02, 0, 0.28, 0.3)), b));
    }
    // The hood starts at 0.36 to leave room for the ears. Each ear turns about a point near its
    // own foot, so it leans at the top while its lower end stays buried in the hood.
    if (style == "bunnyHood") {
        Shape hood = subtract(superellipse(b.sub(0, 0.36, 1, 1), 2.2), ellipse(b.sub(0.16, 0.56, 0.84, 1.2)));
        return unite(hood,
                     pair(rotated(ellipse(b.sub(0.16, 0, 0.36, 0.6)), b.px(0.26), b.py(0.5), -0.15), b));
    }
    // The inset is half the ring's thickness, so a band centred on the ellipse has its outer edge
    // on the box. Change the two numbers together.
    if (style == "faceRing") return ring(ellipse(b.inset(H * 0.06)), H * 0.12);
    if (style == "belly") return ellipse(b);
    if (style == "helmet")
        return subtract(unite(superellipse(b.sub(0, 0.12, 1, 1), 2.4), ellipse(b.sub(0.42, 0, 0.58, 0.25))),
                        roundRect(b.sub(0.2, 0.55, 0.8, 0.65), 1));
    if (style == "visor")
        return subtract(roundRect(b, H * 0.2), unite(roundRect(b.sub(0.12, 0.3, 0.88, 0.42), 1),
                                                     roundRect(b.sub(0.12, 0.58, 0.88, 0.7), 1)));
    // Four plates hang from a belt. Each is 0.22 wide and they repeat every 0.245, which leaves
    // gaps of 0.025; the last one runs from 0.755 to 0.975. They start at 0.2, under the belt that
    // ends at 0.3, so they stay attached.
    if (style == "tassets") {
        Shape s = roundRect(b.sub(0, 0, 1, 0.3), H * 0.1);
        for (int k = 0; k < 4; ++k)
            s = unite(s, roundRect(b.sub(0.02 + k * 0.245, 0.2, 0.24 + k * 0.245, 1), W * 0.03));
        return s;
    }
    noStyle("costume", style);
}

void costume(PaintJob& j) {
    const Box& b = j.rect;
    const std::string style = j.params.text("style", "suit");
    Shape s = fitted(j, costumeShape(style, b), b);
    drawLayered(j, s);
    if (j.params.text("layer", "base") != "base") return;
    // The front seam is clipped 2 units inside the outline, like the belly patch of the dino
    // below.
    if (style == "suit")
        j.raster.fill(intersect(segment({b.cx(), b.py(0.1)}, {b.cx(), b.py(0.8)}, 1.4), grow(s, -2)),
                      hex("#9a9a9a"));
    if (style == "dino")
        j.raster.fill(intersect(ellipse(b.sub(0.3, 0.66, 0.7, 0.98)), grow(s, -2)), hex("#e4e4e4"));
}

// --- hats ---

Shape hatShape(const std::string& style, const Box& b) {
    // Some hats are composed from other styles: cowboy and antennae call this function again with
    // a smaller box, and bow, petals and flowerband borrow from partShape. Renaming or reshaping a
    // borrowed style affects those as well.
    const double W = b.width(), H = b.height();
    // Makes half an ellipse with a flat base as wide as the box. A box from 0 to 40 gives an
    // ellipse from 0 to 80, cut at 40. The clip is one unit larger at the top and sides, so it
    // trims the bottom without shaving the curve.
    auto dome = [&](const Box& d) {
        return intersect(ellipse(Box{d.x0, d.y0, d.x1, d.y1 + d.height()}),
                         roundRect(Box{d.x0 - 1, d.y0 - 1, d.x1 + 1, d.y1}, 0));
    };
    // The crown takes the left 70% and the peak sticks out to the right, so the cap faces right.
    if (style == "cap") return unite(dome(b.sub(0, 0, 0.7, 1)), ellipse(b.sub(0.45, 0.6, 1, 1)));
    if (style == "beanie")
        return unite(dome(b.sub(0.04, 0, 0.96, 0.8)), roundRect(b.sub(0, 0.62, 1, 1), H * 0.12));
    if (style == "cone")
        return unite(polygon({{b.cx(), b.y0}, {b.x1, b.py(0.88)}, {b.x0, b.py(0.88)}}),
                     ellipse(b.sub(0, 0.76, 1, 1)));
    if (style == "pompom" || style == "ball") return ellipse(b);
    if (style == "tophat")
        return unite(roundRect(b.sub(0.18, 0, 0.82, 0.86), W * 0.04), ellipse(b.sub(0, 0.74, 1, 1)));
    if (style == "bowler") return unite(dome(b.sub(0.14, 0, 0.86, 0.86)), ellipse(b.sub(0, 0.7, 1, 1)));
    if (style == "crown") {
        std::vector<Vec> v{{b.x0, b.y1}, {b.x0, b.y0}};
        // Each turn adds a valley and the peak after it: 0.1 and 0.2 of the width first, 0.9 and
        // 1.0 last, which makes six peaks with the one at the left edge. The 1.0 matters, as (k +
        // 1) / 5 in whole numbers would put the first four peaks at 0.
        for (int k = 0; k < 5; ++k) {
            v.push_back({b.px((k + 0.5) / 5), b.py(0.5)});
            v.push_back({b.px((k + 1.0) / 5), b.y0});
        }
        v.push_back({b.x1, b.y1});
        return polygon(v);
    }
    if (style == "tiara")
        return polygon({{b.x0, b.y1},
                        {b.x0, b.py(0.6)},
                        {b.px(0.3), b.py(0.4)},
                        {b.cx(), b.y0},
                        {b.px(0.7), b.py(0.4)},
                        {b.x1, b.py(0.6)},
                        {b.x1, b.y1}});
    if (style == "jewels") {
        Shape s = ellipse(b.sub(0, 0.2, 0.2, 0.8));
        for (double t : {0.4, 0.8}) s = unite(s, ellipse(b.sub(t, 0.2, t + 0.2, 0.8)));
        return unite(s, ellipse(b.sub(0.2, 0, 0.4, 1)));
    }
    if (style == "band") return roundRect(b, H * 0.3);
    if (style == "brim")
        return unite(ellipse(b.sub(0, 0.3, 1, 1)),
                     pair(rotated(ellipse(b.sub(0, 0, 0.25, 0.7)), b.px(0.12), b.py(0.5), -0.4), b));
    // The curve runs from the lower left to the upper right corner, and its width grows along the
    // way from 20% to 50% of the box width.
    if (style == "feather")
        return taper(cubic({b.px(0.2), b.y1}, {b.px(0.2), b.py(0.5)}, {b.px(0.6), b.py(0.3)}, {b.x1, b.y0}),
                     W * 0.2, W * 0.5);
    if (style == "cowboy") {
        Shape crown =
            subtract(roundRect(b.sub(0.2, 0, 0.8, 0.8), W * 0.1), ellipse(b.sub(0.42, -0.1, 0.58, 0.12)));
        // The brim gets the lower 55% of the box, and its ellipse starts 30% into that, at 0.45 +
        // 0.3 * 0.55 = 0.615. The crown reaches 0.8, so the two overlap.
        return unite(crown, hatShape("brim", b.sub(0, 0.45, 1, 1)));
    }
    if (style == "crownPinched")
        return subtract(roundRect(b, W * 0.14), ellipse(b.sub(0.4, -0.15, 0.6, 0.14)));
    if (style == "helmet")
        return unite(dome(b.sub(0.04, 0, 0.96, 0.85)), roundRect(b.sub(0, 0.72, 1, 1), H * 0.1));
    // The tip is set right of centre, and the extra corner at 0.48, 0.2 bends the left side, so
    // the hat looks crooked. The cone ends at 0.82, inside the brim that begins at 0.72.
    if (style == "witch")
        return unite(polygon({{b.px(0.62), b.y0},
                              {b.px(0.74), b.py(0.82)},
                              {b.px(0.26), b.py(0.82)},
                              {b.px(0.48), b.py(0.2)}}),
                     ellipse(b.sub(0, 0.72, 1, 1)));
    if (style == "bow") return partShape("bow", b);
    // The ellipse reaches two box heights below the box, so clipping it to the box leaves just its
    // flat upper arc as the band.
    if (style == "flowerband")
        return unite(
            intersect(ring(ellipse(Box{b.x0, b.py(0.35), b.x1, b.y1 + H * 2}), H * 0.3), roundRect(b, 0)),
            partShape("flower", b.sub(0.62, 0, 0.92, 1)));
    // The puffs are sized by the width, so they leave a box that is low and wide. At 100 by 60 the
    // middle one is centred at 16.8 with a radius of 30 and would rise 13.2 above the top, hence
    // the clip.
    if (style == "chef") {
        Shape puff =
            unite(unite(circle(b.px(0.28), b.py(0.35), W * 0.26), circle(b.px(0.72), b.py(0.35), W * 0.26)),
                  circle(b.cx(), b.py(0.28), W * 0.3));
        return unite(intersect(puff, roundRect(b, 0)), roundRect(b.sub(0.12, 0.55, 0.88, 1), W * 0.04));
    }
    if (style == "beret") return rotated(ellipse(b.sub(0, 0.1, 1, 0.9)), b.cx(), b.cy(), -0.12);
    if (style == "stalk") return roundRect(b.sub(0.3, 0, 0.7, 1), W * 0.15);
    if (style == "gradcap")
        return unite(polygon({{b.x0, b.py(0.25)}, {b.cx(), b.y0}, {b.x1, b.py(0.25)}, {b.cx(), b.py(0.5)}}),
                     unite(roundRect(b.sub(0.22, 0.35, 0.78, 1), W * 0.04),
                           segment({b.px(0.5), b.py(0.25)}, {b.px(0.9), b.py(0.7)}, 1.6)));
    // The horns start inside the dome, which keeps them attached, and thin out from 30% of the
    // height to 1.4 at the tip.
    if (style == "viking")
        return unite(dome(b.sub(0.2, 0.1, 0.8, 1)),
                     pair(taper(cubic({b.px(0.24), b.py(0.75)}, {b.px(0.1), b.py(0.7)}, {b.x0, b.py(0.4)},
                                      {b.px(0.04), b.y0}),
                                H * 0.3, 1.4),
                          b));
    // The mast joins everything: it runs from the blades, which end at 0.2, into the dome, which
    // starts at 0.4, and it covers the gap between the blades from 0.48 to 0.52.
    if (style == "propeller")
        return unite(dome(b.sub(0.05, 0.4, 0.95, 1)),
                     unite(roundRect(b.sub(0.46, 0.1, 0.54, 0.5), 1),
                           unite(ellipse(b.sub(0, 0, 0.48, 0.2)), ellipse(b.sub(0.52, 0, 1, 0.2)))));
    if (style == "earflaps")
        return unite(dome(b.sub(0.02, 0, 0.98, 0.6)), pair(roundRect(b.sub(0, 0.3, 0.22, 1), W * 0.08), b));
    if (style == "ties") return pair(roundRect(b.sub(0, 0, 0.12, 1), W * 0.04), b);
    if (style == "petals") return partShape("flower", b);
    if (style == "leaf") return rotated(ellipse(b.sub(0, 0.2, 1, 0.8)), b.cx(), b.cy(), 0.4);
    if (style == "pirate")
        return polygon({{b.x0, b.py(0.3)},
                        {b.px(0.25), b.py(0.45)},
                        {b.cx(), b.y0},
                        {b.px(0.75), b.py(0.45)},
                        {b.x1, b.py(0.3)},
                        {b.px(0.85), b.y1},
                        {b.px(0.15), b.y1}});
    if (style == "emblem")
        return subtract(circle(b.cx(), b.cy(), std::min(W, H) / 2),
                        pair(circle(b.px(0.35), b.py(0.45), std::min(W, H) * 0.1), b));
    if (style == "halo") return ring(ellipse(b.inset(H * 0.18)), H * 0.34);
    // The ellipse extends a full box height below the box, and the clip at 0.6 keeps its upper arc
    // as the headband. The ear cups start at 0.45, so each one overlaps an end of the band.
    if (style == "headphones")
        return unite(intersect(ring(ellipse(Box{b.px(0.1), b.y0 + 2, b.px(0.9), b.y1 + H}), H * 0.12),
                               roundRect(b.sub(0, 0, 1, 0.6), 0)),
                     pair(roundRect(b.sub(0, 0.45, 0.16, 1), W * 0.05), b));
    if (style == "gem") return polygon({{b.cx(), b.y0}, {b.x1, b.cy()}, {b.cx(), b.y1}, {b.x0, b.cy()}});
    if (style == "mushroom") return dome(b);
    // Three candles start at 20% of the height, and the one at 0.2 of the width starts at the top,
    // so the outline uses the full height of the box.
    if (style == "candles") {
        Shape s = roundRect(b.sub(0, 0.2, 0.2, 1), 1);
        for (double t : {0.4, 0.8}) s = unite(s, roundRect(b.sub(t, 0.2, t + 0.2, 1), 1));
        return unite(s, roundRect(b.sub(0.2, 0, 0.4, 1), 1));
    }
    if (style == "flames") {
        Shape s = ellipse(b.sub(0, 0.3, 0.2, 1));
        for (double t : {0.4, 0.8}) s = unite(s, ellipse(b.sub(t, 0.3, t + 0.2, 1)));
        return unite(s, polygon({{b.px(0.1), b.y0}, {b.px(0.2), b.py(0.6)}, {b.x0, b.py(0.6)}}));
    }
    if (style == "frosting") return scallops(b, 7);
    if (style == "jester")
        return unite(dome(b.sub(0.2, 0.4, 0.8, 1)),
                     pair(taper(cubic({b.px(0.3), b.py(0.8)}, {b.px(0.25), b.py(0.3)}, {b.px(0.1), b.py(0.1)},
                                      {b.px(0.04), b.py(0.4)}),
                                H * 0.4, H * 0.12),
                          b));
    // Limiting the radius to half the height keeps the bells inside a flat box: at 100 by 10 it is
    // 5, not 8.
    if (style == "bells") return pair(circle(b.px(0.08), b.py(0.5), std::min(W * 0.08, H * 0.5)), b);
    if (style == "sombrero") return unite(dome(b.sub(0.3, 0, 0.7, 0.7)), ellipse(b.sub(0, 0.55, 1, 1)));
    if (style == "bandana")
        return unite(dome(b.sub(0, 0, 1, 0.75)),
                     polygon({{b.px(0.8), b.py(0.5)}, {b.x1, b.y1}, {b.px(0.9), b.py(0.5)}}));
    // The band lies in the lower half of the box. The stalks start at 0.7, below the band at that
    // point, so they cross it and stay joined. A ball at 0.12 with a radius of 0.12 just touches
    // the top.
    if (style == "antennae")
        return unite(hatShape("headphones", b.sub(0, 0.5, 1, 1)),
                     pair(unite(segment({b.px(0.3), b.py(0.7)}, {b.px(0.2), b.py(0.12)}, 1.6),
                                circle(b.px(0.2), b.py(0.12), H * 0.12)),
                          b));
    noStyle("hat", style);
}

void hat(PaintJob& j) {
    const Box& b = j.rect;
    const std::string style = j.params.text("style", "cap");
    Shape s = fitted(j, hatShape(style, b), b);
    drawLayered(j, s);
    if (j.params.text("layer", "base") != "base") return;
    Shape inside = grow(s, -2);
    // The ribs stop at 0.6, just short of the beanie's cuff at 0.62 and the helmet's edge at 0.72.
    if (style == "beanie" || style == "helmet")
        for (double t : {0.3, 0.5, 0.7})
            j.raster.fill(intersect(segment({b.px(t), b.py(0.2)}, {b.px(t), b.py(0.6)}, 1.0), inside),
                          hex("#b0b0b0"));
    // The stone sits at 0.72, below the crown's valleys at 0.5, where the metal is solid across
    // the width.
    if (style == "crown" || style == "tiara")
        j.raster.fill(intersect(circle(b.cx(), b.py(0.72), std::min(b.width(), b.height()) * 0.1), inside),
                      hex("#9ab4e0"));
    if (style == "mushroom")
        for (auto p : {Vec{0.3, 0.5}, Vec{0.62, 0.35}, Vec{0.75, 0.7}})
            j.raster.fill(intersect(circle(b.px(p.x), b.py(p.y), b.height() * 0.12), inside), hex("#ffffff"));
}

// --- glasses and lenses ---

// The lenses of a pair of glasses in the box (or one lens), shared by the glasses frame and its lens
// frames so that the rims and the glass meet.
Shape lensShape(const std::string& style, const Box& b, bool single, double lensWidth) {
    auto one = [&](const Box& l) -> Shape {
        if (style == "round" || style == "monocle") return ellipse(l);
        if (style == "square" || style == "browline" || style == "shades" || style == "threeD")
            return roundRect(l, std::min(l.width(), l.height()) * 0.22);
        if (style == "cateye")
            return polygon({{l.x0, l.y0},
                            {l.px(0.6), l.py(0.12)},
                            {l.x1, l.py(0.3)},
                            {l.px(0.9), l.py(0.85)},
                            {l.px(0.55), l.y1},
                            {l.px(0.1), l.py(0.8)}});
        if (style == "heart") return heart(l);
        if (style == "aviator")
            return polygon({{l.x0, l.y0},
                            {l.x1, l.y0},
                            {l.x1, l.py(0.4)},
                            {l.px(0.7), l.y1},
                            {l.px(0.25), l.py(0.9)},
                            {l.x0, l.py(0.4)}});
        // Where the height sets the size, the radius of 0.55 equals the depth of the centre, so
        // the top point touches the upper edge of the lens box.
        if (style == "star")
            return star(l.cx(), l.py(0.55), std::min(l.width() * 0.52, l.height() * 0.55),
                        std::min(l.width(), l.height()) * 0.24, 5, 0);
        noStyle("lens", style);
    };
    // Goggles are one piece over both eyes with a notch for the nose, so this branch comes first
    // and ignores single and lensWidth.
    if (style == "goggles")
        return fit(subtract(superellipse(b, 3), ellipse(b.sub(0.44, 0.78, 0.56, 1.2))), b);
    if (single) return fit(one(b), b);
    // Zero or less means no width was given, and each lens then takes 46%: a box 100 wide gets
    // lenses of 46 with 8 between them. A frame and its separate lenses need the same width here,
    // or the glass will not fill the rims.
    const double lw = lensWidth > 0 ? lensWidth : b.width() * 0.46;
    return fit(pair(one(leftPart(b, lw)), b), b);
}

Box boxParam(const PaintJob& j, const std::string& key) {
    auto v = j.params.numbers(key);
    // Checked before the elements are read, since indexing a shorter vector would be undefined
    // behaviour. The numbers are then taken in the order the message gives.
    if (v.size() != 4) throw std::invalid_argument("parameter " + key + " is not [x0, y0, x1, y1]");
    return {v[0], v[1], v[2], v[3]};
}

// Draws the frame around a lens box that lies within the job's box. The glass outline comes from
// lensShape and the rims are derived from it; bridge, temples or chain are joined on, and the
// whole is clipped to the job's box before painting.
void glasses(PaintJob& j) {
    const Box& b = j.rect;
    const std::string style = j.params.text("style", "round");
    const Colour rimColour = hex("#e4e4e4"), edge = hex("#4a4a4a");
    // Handled before the lens parameter is read, so a lorgnette handle can be drawn without one.
    // Every other style needs it.
    if (style == "lorgnette") {
        // The handle of a lens held before one eye.
        Shape handle =
            taper(cubic({b.x0, b.py(0.5)}, {b.px(0.5), b.py(0.1)}, {b.px(0.8), b.py(0.2)}, {b.px(0.8), b.y1}),
                  4.6, 3.0);
        handle = fitted(j, unite(handle, circle(b.px(0.7), b.y0 + 4, 4)), b);
        outlined(j.raster, handle, solid(rimColour), edge, 1.0);
        return;
    }
    const Box lens = boxParam(j, "lens");
    const bool single = style == "monocle";
    Shape glass = sampled(lensShape(style, lens, single, j.params.number("lensWidth", 0)), j.raster);
    // The widest margin between the lens box and the frame. The left side counts just for a single
    // lens, because with two lenses the side margins hold the temples.
    const double inset = std::max({lens.y0 - b.y0, b.y1 - lens.y1, single ? lens.x0 - b.x0 : 0.0});
    // The extra 0.8 makes the rim reach past the frame, so that the clip further down trims it
    // flush. With a frame from 0 to 40 and lenses from 4 to 36 the inset is 4 and the rim 4.8. The
    // minimum of 3 keeps thin margins from giving a hairline.
    const double t = std::max(3.0, inset + 0.8);
    Shape rims = subtract(grow(glass, t), glass);
    if (style == "browline") rims = unite(rims, roundRect(Box{b.x0, b.y0, b.x1, lens.py(0.35)}, 2));
    if (single) {
        // A chain from the rim down to the frame's lower right corner.
        auto chain =
            cubic({lens.x1, lens.cy()}, {lens.x1 + 8, b.y1}, {b.x1 - 8, b.y1 - 6}, {b.x1 - 1.5, b.y1 - 1.5});
        rims = unite(rims, polyline(chain, 2.2));
    } else {
        // Temples to the frame's sides, and the bridge between the lenses.
        const double y = lens.py(0.3);
        rims = unite(rims, unite(segment({b.x0 + 1.5, y}, {lens.cx(), y}, 3),
                                 segment({lens.cx(), y}, {b.x1 - 1.5, y}, 3)));
    }
    // Trims the rim's overshoot and anything else outside the job's box. It must come before
    // outlined, so that the dark edge follows the trimmed shape.
    rims = intersect(rims, roundRect(b, 0));
    outlined(j.raster, rims, vertical(rimColour, hex("#c8c8c8"), b.y0, b.y1), edge, 1.0);
    // Glasses without lens frames carry their glass: dark shades or a light visor.
    const std::string fill = j.params.text("glass", "none");
    // The glass is pulled in by 0.2 and painted over the finished rims. Values other than dark and
    // light paint nothing and, unlike an unknown style, raise no error.
    if (fill == "dark")
        j.raster.fill(grow(glass, -0.2), vertical(hex("#3a3a44"), hex("#5a5a66"), lens.y0, lens.y1));
    if (fill == "light")
        j.raster.fill(grow(glass, -0.2), vertical(hex("#eef4fa").withAlpha(0.55),
                                                  hex("#c8d4e0").withAlpha(0.55), lens.y0, lens.y1));
}

// Here the job's box is itself the lens box, which glasses receives as its lens parameter. Style
// and lensWidth have to agree between the two. A monocle lens also needs the single flag set,
// since it is not derived from the style as it is in glasses.
void glassesLens(PaintJob& j) {
    const Box& b = j.rect;
    const std::string style = j.params.text("style", "round");
    Shape s = sampled(lensShape(style, b, j.params.flag("single", false), j.params.number("lensWidth", 0)),
                      j.raster);
    // Any tone other than shade counts as clear. Shaded glass is both darker and more opaque, 0.72
    // against 0.5.
    const bool shade = j.params.text("tone", "clear") == "shade";
    j.raster.fill(s, vertical(hex(shade ? "#8894a4" : "#f2f6fa").withAlpha(shade ? 0.72 : 0.5),
                              hex(shade ? "#5c6878" : "#d8e2ec").withAlpha(shade ? 0.72 : 0.5), b.y0, b.y1));
    // The glint.
    j.raster.fill(intersect(segment({b.px(0.12), b.py(0.55)}, {b.px(0.3), b.py(0.15)},
                                    std::max(1.0, b.height() * 0.08)),
                            grow(s, -1)),
                  hex("#ffffff").withAlpha(0.7));
}

// --- neckwear ---

Shape neckShape(const std::string& style, const Box& b) {
    const double W = b.width(), H = b.height();
    // Keeps the lower arc of a ring whose ellipse lies mostly above the box, giving a band that
    // hangs round the neck. With a height of 100 and a thickness of 45 the ellipse runs from -97.5
    // to 65, and the clip starts at 10. Half the thickness is taken off each side so that the band
    // stays within the width.
    auto collarBand = [&](double thick) {
        return intersect(ring(ellipse(Box{b.x0 + thick / 2, b.y0 - H * 1.2 + thick / 2, b.x1 - thick / 2,
                                          b.y1 - H * 0.35}),
                              thick),
                         roundRect(Box{b.x0, b.y0 + H * 0.1, b.x1, b.y1}, 0));
    };
    if (style == "scarf") return unite(collarBand(H * 0.45), roundRect(b.sub(0.58, 0.4, 0.76, 1), W * 0.04));
    if (style == "longscarf")
        return unite(collarBand(H * 0.4),
                     pair(taper({{b.px(0.3), b.py(0.55)}, {b.px(0.15), b.py(0.7)}, {b.x0 + 3, b.py(0.45)}},
                                H * 0.35, H * 0.3),
                          b));
    if (style == "bowtie") return partShape("bow", b);
    if (style == "cape") return polygon({{b.px(0.3), b.y0}, {b.px(0.7), b.y0}, {b.x1, b.y1}, {b.x0, b.y1}});
    if (style == "necklace") {
        Shape s = circle(b.cx(), b.y1 - H * 0.14, H * 0.14);
        // Thirteen beads run from left to right along half a turn, dipping by 60% of the height in
        // the middle. The lowest bead reaches 0.76 and the pendant starts at 0.72, so they join.
        // The bead radius is taken off the half width to keep the end beads inside the box.
        for (int k = 0; k <= 12; ++k) {
            const double a = kPi * k / 12;
            s = unite(s, circle(b.cx() - std::cos(a) * (W / 2 - H * 0.08),
                                b.y0 + H * 0.08 + std::sin(a) * (H * 0.6), H * 0.08));
        }
        return s;
    }
    if (style == "lei") {
        Shape s = circle(b.cx(), b.y1 - H * 0.18, H * 0.18);
        // Nine flowers follow a similar arc, each in a square box of 30% of the height. The middle
        // one ends at 0.85, overlapping the large round one that starts at 0.64.
        for (int k = 0; k <= 8; ++k) {
            const double a = kPi * k / 8;
            s = unite(s, partShape("flower", Box{b.cx() - std::cos(a) * (W / 2 - H * 0.15) - H * 0.15,
                                                 b.y0 + std::sin(a) * H * 0.55,
                                                 b.cx() - std::cos(a) * (W / 2 - H * 0.15) + H * 0.15,
                                                 b.y0 + std::sin(a) * H * 0.55 + H * 0.3}));
        }
        return s;
    }
    // The tag's centre and the band overlap: the tag starts at 0.68 of the height and the band
    // ends at 0.8. The painter below repeats this centre for its mark, so move both together.
    if (style == "collar") return unite(collarBand(H * 0.3), circle(b.cx(), b.y1 - H * 0.16, H * 0.16));
    if (style == "ruff") {
        Shape s = ellipse(b.sub(0.04, 0, 0.96, 0.9));
        for (int k = 0; k < 12; ++k) {
            // Dividing by 11 for 12 circles places the first at 18 degrees and the last at 162, so
            // the frill follows the lower edge and stops short of the sides.
            const double a = kPi * (0.1 + 0.8 * k / 11.0);
            s = unite(s,
                      circle(b.cx() - std::cos(a) * W * 0.42, b.py(0.45) + std::sin(a) * H * 0.42, H * 0.12));
        }
        return s;
    }
    noStyle("neckwear", style);
}

void neckwear(PaintJob& j) {
    const Box& b = j.rect;
    const std::string style = j.params.text("style", "scarf");
    Shape s = fitted(j, neckShape(style, b), b);
    drawLayered(j, s);
    if (j.params.text("layer", "base") != "base") return;
    // These marks need no clipping. They share the centre of the tag or large flower in neckShape
    // and have a much smaller radius, 0.07 within 0.16 and 0.06 within 0.18.
    if (style == "collar")
        j.raster.fill(circle(b.cx(), b.y1 - b.height() * 0.16, b.height() * 0.07), hex("#a0a0a0"));
    if (style == "lei")
        j.raster.fill(circle(b.cx(), b.y1 - b.height() * 0.18, b.height() * 0.06), hex("#e8c860"));
}

}  // namespace

// The painters have internal linkage, so other source files reach them through this table. The
// keys are what a job has to name, and the one for glassesLens is the shorter "lens".
void registerGarmentPainters(Registry& r) {
    r["garment"] = garment;
    r["garmentPart"] = garmentPart;
    r["costume"] = costume;
    r["hat"] = hat;
    r["glasses"] = glasses;
    r["lens"] = glassesLens;
    r["neckwear"] = neckwear;
}

}  // namespace art::kit
