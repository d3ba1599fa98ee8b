// Pictures of the rooms: floor and wall tiles (patterns that repeat across with the tile's width),
// wall motifs, rugs, the pieces of the furniture and the swatches of the decoration icons.

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "art/SceneKit.hpp"

namespace art::kit::scene {

using namespace shape;

namespace {

// Paints the rooms' surfaces, motifs, rugs, furniture pieces and decoration icons. Tiles and
// swatches share paintSurface, which clips a named pattern to a given shape, and motifShape serves
// motifs, rugs, swatches and the picture piece alike. Furniture goes through the one painter
// piece, a chain of branches in which parts are laid over each other from back to front, with
// strokes and radii mostly derived from the shorter side. Colours come from the job's params with
// defaults. The helpers at the end lie outside the unnamed namespace, and registerRoomPainters
// enters the six painters by name.
constexpr double kPi = 3.14159265358979323846;

Shape rectShape(const Box& b) {
    return roundRect(b, 0);
}

// A repeating field: f(u, v) gives a distance for u within one period.
Shape periodic(const Box& area, double period, std::function<double(double, double)> f) {
    // Everything is captured by value, as the shape outlives this call. The area doubles as the
    // shape's bounds and as the origin of u.
    return {[=](double x, double y) {
                double u = std::fmod(x - area.x0, period);
                // fmod keeps the sign of x, so left of the area u would be negative. With a period
                // of 20, a point 3 left of the area gives -3 and becomes 17, continuing the
                // neighbour's pattern.
                if (u < 0) u += period;
                return f(u, y);
            },
            area};
}

// A surface pattern over `area`, repeating across with `period` (the tile's step), clipped.
void paintSurface(Raster& r, const Shape& clip, const Box& area, double period, const std::string& style,
                  Colour c1, Colour c2) {
    // Clips each shape to the surface before filling it, so the patterns below may overshoot
    // freely. It holds references to the raster and the clip and must not outlive this call.
    struct On {
        Raster& r;
        const Shape& clip;
        void operator()(const Shape& s, const Fill& f) const { r.fill(intersect(s, clip), f); }
        void operator()(const Shape& s, Colour c) const { r.fill(intersect(s, clip), c); }
    } on{r, clip};
    const double P = period, H = area.height();
    // The base coat. Styles that leave gaps show this gradient, so it has to come first.
    on(clip, vertical(lighter(c1, 0.15), c1, area.y0, area.y1));
    if (style == "plain") {
        on(periodic(area, P,
                    [=](double u, double y) {
                        return std::fabs(std::fmod(y - area.y0 + u * 0.2, 9.0) - 4.5) - 0.6;
                    }),
           c2.withAlpha(0.25));
    } else if (style == "strip") {
        // Boards running across, seen from the front: seams at fixed heights.
        for (double y = area.y0 + 18; y < area.y1; y += 30)
            on(rectShape(Box{area.x0 - 1, y, area.x1 + 1, y + 2}), c2);
        // Painted after the boards, so this darker strip along the top lies over their colour.
        on(rectShape(Box{area.x0 - 1, area.y0, area.x1 + 1, area.y0 + 6}), darker(c1, 0.8).withAlpha(0.6));
    } else if (style == "planks") {
        const double row = 28;
        for (int k = 0; area.y0 + k * row < area.y1; ++k) {
            double y = area.y0 + k * row;
            on(rectShape(Box{area.x0 - 1, y, area.x1 + 1, y + 2}), c2);
            // Even rows have their joint at the tile's border and odd rows at its middle, which
            // staggers the boards.
            double joint = (k % 2) ? P / 2 : 0;
            on(periodic(area, P,
                        [=](double u, double yy) {
                            // The larger of two distances means both must hold: within 1 of the
                            // joint and within this row's height.
                            double d =
                                std::max(std::fabs(u - joint) - 1, std::fabs(yy - (y + row / 2)) - row / 2);
                            // The same joint one period further on. For even rows it lies on the
                            // seam, and this copy supplies the half that belongs to the right
                            // border; without it the joint would be cut to half its width.
                            double d2 = std::max(std::fabs(u - joint - P) - 1,
                                                 std::fabs(yy - (y + row / 2)) - row / 2);
                            return std::min(d, d2);
                        }),
               c2);
            on(rectShape(Box{area.x0 - 1, y + 6, area.x1 + 1, y + 7.5}), lighter(c1, 0.3).withAlpha(0.5));
        }
    } else if (style == "checker") {
        // Four columns to a period: the number must be even, or equal squares would meet at the
        // seam.
        const double q = P / 4;
        on(periodic(area, P,
                    [=](double u, double y) {
                        // Only the sign of the result carries meaning here. Squares whose column
                        // and row add up to an even number get c2, starting with the one at the
                        // top left.
                        int i = static_cast<int>(u / q), k = static_cast<int>((y - area.y0) / q);
                        return ((i + k) % 2 == 0) ? -1.0 : 1.0;
                    }),
           c2);
    } else if (style == "trim") {
        on(rectShape(Box{area.x0 - 1, area.y0, area.x1 + 1, area.py(0.3)}), lighter(c1, 0.35));
        on(rectShape(Box{area.x0 - 1, area.py(0.75), area.x1 + 1, area.y1 + 1}), c2);
    } else if (style == "stripes") {
        // Four stripes to a period, each filling the middle half of its share. With P = 80, w is
        // 20 and the first stripe covers u from 5 to 15, which leaves equal gaps and no stripe on
        // the seam.
        const double w = P / 4;
        on(periodic(area, P, [=](double u, double) { return std::fabs(std::fmod(u, w) - w / 2) - w / 4; }),
           c2);
    } else if (style == "dots" || style == "hearts" || style == "stars" || style == "flowers") {
        // Two cells to a period, with every second row shifted by half a cell.
        const double cell = P / 2;
        for (int k = 0; area.y0 + k * cell < area.y1 + cell; ++k) {
            const double cy = area.y0 + (k + 0.5) * cell;
            const double shift = (k % 2) ? cell / 2 : 0;
            // The columns run from one cell before the area to one past the period. In a shifted
            // row a motif is centred on the left border and another one period later, so each seam
            // gets both halves. The count suits an area one period wide.
            for (int i = -1; i <= 2; ++i) {
                const double cx = area.x0 + i * cell + cell / 2 + shift;
                const double s = cell * 0.24;
                Shape m;
                if (style == "dots") m = circle(cx, cy, s);
                if (style == "hearts") m = heart(Box{cx - s * 1.2, cy - s, cx + s * 1.2, cy + s * 1.2});
                if (style == "stars") m = star(cx, cy, s * 1.2, s * 0.5, 5, 0);
                if (style == "flowers") {
                    m = circle(cx, cy, s * 0.35);
                    for (int p = 0; p < 5; ++p) {
                        double a = p * 2 * kPi / 5;
                        // The petals sit 0.7 s from the centre with a radius of 0.42 s and the
                        // middle has 0.35 s, so they overlap and the flower is one shape.
                        m = unite(m,
                                  circle(cx + std::cos(a) * s * 0.7, cy + std::sin(a) * s * 0.7, s * 0.42));
                    }
                }
                on(m, c2);
                // Has to follow the fill of the whole flower, which would otherwise cover the
                // yellow centre.
                if (style == "flowers") on(circle(cx, cy, s * 0.3), hex("#ffe07a"));
            }
        }
    } else if (style == "bricks") {
        const double bh = 20, bw = P / 2;
        // Replaces the gradient of the base coat with a flat colour.
        on(rectShape(area.inset(-1)), c1);
        for (int k = 0; area.y0 + k * bh < area.y1; ++k) {
            const double y = area.y0 + k * bh;
            on(rectShape(Box{area.x0 - 1, y, area.x1 + 1, y + 2}), c2);
            const double shift = (k % 2) ? bw / 2 : 0;
            on(periodic(area, bw,
                        [=](double u, double yy) {
                            // Adding two brick widths keeps the argument of fmod positive once the
                            // shift is subtracted. Only remainders below 1 come out negative, so
                            // the upright joint is 1 wide and starts right at the shift.
                            double d = std::fabs(std::fmod(u - shift + 2 * bw, bw)) - 1;
                            return std::max(d, std::fabs(yy - (y + bh / 2)) - bh / 2);
                        }),
               c2);
        }
    } else if (style == "panels") {
        // A panel is as high as the surface but at most 110; a higher wall gets several rows. A
        // height of 250 starts rows at 0, 110 and 220, and the clip cuts off the last.
        const double ph = std::min(H, 110.0);
        for (int k = 0; area.y0 + k * ph < area.y1; ++k) {
            Box p{area.x0 + P * 0.14, area.y0 + k * ph + ph * 0.12, area.x0 + P * 0.86,
                  area.y0 + (k + 1) * ph - ph * 0.12};
            on(ring(roundRect(p, 6), 2.4), c2);
            on(roundRect(p.inset(3), 4), lighter(c1, 0.25).withAlpha(0.6));
        }
    } else if (style == "diamonds") {
        const double w = P / 2, h = w * 1.3;
        on(periodic(area, w,
                    [=](double u, double y) {
                        // Sums the distances from the cell's centre, each as a share of half the
                        // cell, which gives a rhombus. At a limit of 1 neighbours would touch at
                        // their tips; 0.55 leaves space between them. The result is a ratio, not a
                        // length in pixels.
                        double v = std::fmod(y - area.y0, h);
                        return std::fabs(u - w / 2) / (w / 2) + std::fabs(v - h / 2) / (h / 2) - 0.55;
                    }),
           c2);
    } else if (style == "squares") {
        // One frame for the whole area, not one per period, so the area itself should be a single
        // tile.
        on(ring(rectShape(area.inset(3)), 3), c2);
        on(roundRect(area.inset(area.width() * 0.3, area.height() * 0.3), 4), c2.withAlpha(0.5));
    } else if (style == "sky") {
        on(clip, vertical(c1, lighter(c1, 0.6), area.y0, area.y1));
        for (int i = 0; i < 3; ++i) {
            double cx = area.px(0.18 + 0.33 * i), cy = area.py(0.16 + 0.12 * (i % 2));
            // Clouds follow the period but stop growing at 70, so a wide tile does not get huge
            // ones.
            double w = std::min(P * 0.3, 70.0);
            on(cloudShape(Box{cx - w / 2, cy - w * 0.22, cx + w / 2, cy + w * 0.22}), c2);
        }
    } else if (style == "wainscot") {
        Box low{area.x0 - 1, area.py(0.55), area.x1 + 1, area.y1 + 1};
        on(rectShape(low), c2);
        on(rectShape(Box{low.x0, low.y0, low.x1, low.y0 + 5}), darker(c2, 0.7));
        on(periodic(area, P / 2,
                    [=](double u, double y) {
                        // A panel that leaves 7 free at either side of its half period and 14
                        // above and below: u runs from 7 to P / 2 - 7. Taking the larger value
                        // intersects the two ranges.
                        return std::max(std::fabs(u - P / 4) - P / 4 + 7,
                                        std::fabs(y - (low.y0 + low.y1) / 2) - low.height() / 2 + 14);
                    }),
           lighter(c2, 0.2));
    } else if (style == "flower" || style == "leaf") {
        // Handled by the motif painter.
    } else {
        // flower and leaf have their own empty branch above and keep just the base coat; any other
        // unknown name ends here.
        throw std::invalid_argument("no surface style \"" + style + "\"");
    }
}

void floorTile(PaintJob& j) {
    const Box& b = j.rect;
    const std::string style = j.params.text("style", "planks");
    // The clip is 1 larger than the rect on each side, so the tile's border pixels are fully
    // covered and copies join without a faint line.
    Shape clip = rectShape(b.inset(-1));
    // The period is the canvas width, the step at which the tile repeats, and not the width of the
    // rect.
    paintSurface(j.raster, clip, b, j.canvas.width(), style, colourParam(j, "colour", "#d9a66b"),
                 colourParam(j, "colour2", "#b07a42"));
    // The far edge of the floor is darker, where the wall meets it.
    j.raster.fill(rectShape(Box{b.x0 - 1, b.y0 - 1, b.x1 + 1, b.y0 + std::min(10.0, b.height() * 0.3)}),
                  vertical(hex("#000000").withAlpha(0.18), hex("#000000").withAlpha(0), b.y0,
                           b.y0 + std::min(10.0, b.height() * 0.3)));
}

// Differs from floorTile in its default style and colours and in having no shadow along the top
// edge.
void wallTile(PaintJob& j) {
    const Box& b = j.rect;
    Shape clip = rectShape(b.inset(-1));
    paintSurface(j.raster, clip, b, j.canvas.width(), j.params.text("style", "plain"),
                 colourParam(j, "colour", "#f4efe6"), colourParam(j, "colour2", "#d8cbb4"));
}

// Builds the outline alone, without colours, so that rugs, swatches and motifs can each fill it
// their own way.
Shape motifShape(const std::string& kind, const Box& b) {
    if (kind == "flower") {
        Shape s = ellipse(b.sub(0.3, 0.3, 0.7, 0.7));
        for (int p = 0; p < 8; ++p) {
            double a = p * kPi / 4;
            // Eight petals, an eighth of a turn apart. Their centres lie at 0.32 of the size and
            // they reach 0.2 further, to 0.52, slightly past the box.
            double cx = b.cx() + std::cos(a) * b.width() * 0.32,
                   cy = b.cy() + std::sin(a) * b.height() * 0.32;
            s = unite(s, ellipse(Box{cx - b.width() * 0.2, cy - b.height() * 0.2, cx + b.width() * 0.2,
                                     cy + b.height() * 0.2}));
        }
        // Cuts off the 0.02 by which the outermost petals pass the box.
        return intersect(s, rectShape(b));
    }
    if (kind == "leaf") {
        // Each leaf is an ellipse turned about its own centre, the two in opposite directions, so
        // that they spread away from the stem.
        Shape leafL = rotated(ellipse(b.sub(0.0, 0.2, 0.6, 0.62)), b.px(0.3), b.py(0.41), 0.5);
        Shape leafR = rotated(ellipse(b.sub(0.4, 0.0, 1.0, 0.42)), b.px(0.7), b.py(0.21), -0.5);
        // Ends 1.5 above the bottom, half the stem's width, to keep its rounded end inside the
        // box.
        Shape stem = segment({b.px(0.5), b.py(0.3)}, {b.px(0.5), b.y1 - 1.5}, 3);
        return intersect(unite(unite(leafL, leafR), unite(stem, ellipse(b.sub(0.3, 0.5, 0.7, 1)))),
                         rectShape(b));
    }
    if (kind == "heart") return heart(b);
    if (kind == "star") return starIn(b, 0.45, 5);
    throw std::invalid_argument("no motif \"" + kind + "\"");
}

void motif(PaintJob& j) {
    const Box& b = j.rect;
    const std::string kind = j.params.text("shape", "flower");
    const Colour c1 = colourParam(j, "colour", "#f29ab8"), c2 = colourParam(j, "colour2", "#ffe07a");
    Shape s = motifShape(kind, b);
    outlined(j.raster, s, solid(c1), darker(c1, 0.7), 2);
    // The centre and the leaf's vein below are painted after the outlined shape, or that would
    // cover them.
    if (kind == "flower") j.raster.fill(ellipse(b.sub(0.36, 0.36, 0.64, 0.64)), c2);
    if (kind == "leaf") j.raster.fill(segment({b.px(0.2), b.py(0.5)}, {b.px(0.8), b.py(0.1)}, 1.6), c2);
}

Shape rugShape(const std::string& kind, const Box& b) {
    if (kind == "oval") return ellipse(b);
    if (kind == "rect") return roundRect(b, std::min(b.width(), b.height()) * 0.12);
    // With an exponent of 3 the outline lies between an ellipse and a rectangle, fuller than the
    // oval.
    if (kind == "round") return superellipse(b, 3);
    if (kind == "cloud") return cloudShape(b);
    if (kind == "star") return starIn(b, 0.5, 5);
    // The only two motifs allowed as rugs; a leaf goes on to the exception.
    if (kind == "flower" || kind == "heart") return motifShape(kind, b);
    throw std::invalid_argument("no rug shape \"" + kind + "\"");
}

// A rug seen from the front: flattened, with a rim and its pattern.
void rug(PaintJob& j) {
    const Box& b = j.rect;
    const std::string kind = j.params.text("shape", "oval");
    const std::string pattern = j.params.text("pattern", "none");
    const Colour c1 = colourParam(j, "colour", "#e86a6a"), c2 = colourParam(j, "colour2", "#fff6e6");
    Shape s = rugShape(kind, b);
    j.raster.fill(s, vertical(lighter(c1, 0.2), c1, b.y0, b.y1));
    const double h = b.height();
    // Patterns stop 3 inside the outline, which leaves a plain margin beside the rim that is drawn
    // last.
    auto inside = [&](const Shape& p, Colour c) { j.raster.fill(intersect(p, grow(s, -3)), c); };
    if (pattern == "stripes") {
        for (double t : {0.3, 0.5, 0.7})
            inside(rectShape(Box{b.x0, b.py(t) - h * 0.05, b.x1, b.py(t) + h * 0.05}), c2);
    } else if (pattern == "border") {
        // Shrinking the shape itself makes the border follow any rug's outline, be it a star or a
        // cloud.
        inside(ring(grow(s, -h * 0.14), h * 0.06), c2);
    } else if (pattern == "dots") {
        for (int i = 0; i < 6; ++i)
            for (int k = 0; k < 2; ++k)
                inside(circle(b.px(0.18 + 0.13 * i), b.py(0.36 + 0.3 * k), h * 0.07), c2);
    } else if (pattern == "checks") {
        const double q = h / 4;
        inside(periodic(b, 2 * q,
                        [=](double u, double y) {
                            // a is 1 in the first half of the period and c is the row's parity. In
                            // the top row c is 0, so the second half is filled; the next row fills
                            // the first.
                            int a = u < q, c = static_cast<int>(std::floor((y - b.y0) / q)) % 2;
                            return a == c ? -1.0 : 1.0;
                        }),
               c2.withAlpha(0.8));
    } else if (pattern == "zigzag") {
        inside(periodic(b, h / 2,
                        [=](double u, double y) {
                            // The middle of the line goes from h / 10 below the centre at u = 0 to
                            // h / 10 above it at u = h / 4 and back again. Both ends of a period
                            // have the same height, so the zigzag has no breaks.
                            double z = b.cy() + (std::fabs(u - h / 4) - h / 8) * 0.8;
                            return std::fabs(y - z) - h * 0.05;
                        }),
               c2);
    } else if (pattern == "fringe") {
        inside(ring(grow(s, -h * 0.1), h * 0.04), c2);
        // Short strokes every 6 along the top of the box, clipped to the rug's full shape. On
        // shapes with a curved top, only those strokes show where the shape reaches the box's
        // upper edge.
        for (double x = b.x0 + 3; x < b.x1 - 3; x += 6)
            j.raster.fill(intersect(segment({x, b.y0}, {x, b.y0 + h * 0.1}, 1.6), s), c2);
    } else if (pattern != "none") {
        throw std::invalid_argument("no rug pattern \"" + pattern + "\"");
    }
    // Drawn after the pattern so that the rim stays unbroken.
    j.raster.fill(ring(grow(s, -1), 2), darker(c1, 0.65));
}

// --- furniture pieces: each fills its rectangle; the pieces of a design compose it ---

void piece(PaintJob& j) {
    const Box& b = j.rect;
    const std::string kind = j.params.text("shape", "block");
    const Colour c1 = colourParam(j, "colour", "#c89058"), c2 = colourParam(j, "colour2", "#ffffff");
    const Colour rim = darker(c1, 0.6);
    Raster& r = j.raster;
    // m, the shorter side, scales strokes and radii, so a long narrow piece does not get a rim too
    // thick for it.
    const double w = b.width(), h = b.height(), m = std::min(w, h);
    // Fills a part and outlines it in the piece's rim colour. Parts united before the call share
    // one outline; parts passed in turn each get their own, and the later covers the earlier.
    auto body = [&](const Shape& s, const Fill& f) { outlined(r, s, f, rim, std::max(1.5, m * 0.05)); };
    // The gradient spans the whole piece, not the single part, so all parts of a piece are lit
    // alike.
    auto shade = [&](Colour c) { return vertical(lighter(c, 0.25), darker(c, 0.9), b.y0, b.y1); };
    if (kind == "block") {
        Shape s = roundRect(b, m * 0.1);
        body(s, shade(c1));
        // An unknown or missing detail leaves a plain block; unlike an unknown shape it does not
        // throw.
        const std::string detail = j.params.text("detail", "");
        if (detail == "drawers") {
            for (double t : {0.34, 0.67})
                r.fill(rectShape(Box{b.px(0.08), b.py(t) - 1, b.px(0.92), b.py(t) + 1}), c2);
            for (double t : {0.18, 0.5, 0.83}) r.fill(circle(b.cx(), b.py(t), m * 0.06), c2);
        } else if (detail == "shelves") {
            Box in = b.inset(w * 0.08, h * 0.06);
            r.fill(roundRect(in, 3), darker(c1, 0.7));
            const Colour books[] = {hex("#e86a4a"), hex("#4a8ae8"), hex("#f2c04a"), hex("#7ed957"),
                                    hex("#b88ae8")};
            for (int k = 0; k < 4; ++k) {
                double y0 = in.py(k / 4.0), y1 = in.py((k + 1) / 4.0);
                r.fill(rectShape(Box{in.x0, y1 - 3, in.x1, y1}), c1);
                for (int i = 0; i < 6; ++i) {
                    double x = in.px(0.06 + i * 0.14);
                    // Leaves gaps that move from shelf to shelf: slot 3 on the first, 2 on the
                    // second, 1 and 5 on the third, 0 and 4 on the last.
                    if ((i + k) % 4 == 3) continue;
                    // The top of a book varies in three steps, 0.2, 0.3 or 0.4 of the shelf's
                    // height, chosen from slot and shelf, so the picture is the same on each run.
                    // Books end 3 above the shelf's bottom, on top of its board.
                    r.fill(roundRect(Box{x, y0 + (y1 - y0) * (0.2 + 0.1 * ((i * 3 + k) % 3)),
                                         x + in.width() * 0.1, y1 - 3},
                                     1),
                           books[(i + k) % 5]);
                }
            }
        } else if (detail == "doors") {
            r.fill(rectShape(Box{b.cx() - 1, b.py(0.06), b.cx() + 1, b.py(0.9)}), rim);
            for (double t : {0.42, 0.58}) r.fill(circle(b.px(t), b.py(0.5), m * 0.03), hex("#f2d04a"));
            r.fill(rectShape(Box{b.x0, b.py(0.9), b.x1, b.py(0.92)}), rim);
        } else if (detail == "planks") {
            for (double t : {0.33, 0.66})
                r.fill(rectShape(Box{b.x0, b.py(t) - 0.8, b.x1, b.py(t) + 0.8}), rim);
        } else if (detail == "top") {
            r.fill(rectShape(Box{b.x0 + 2, b.y0 + 2, b.x1 - 2, b.py(0.25)}), lighter(c1, 0.3));
        }
    } else if (kind == "back") {
        Shape s = roundRect(b, m * 0.4);
        body(s, shade(c1));
        r.fill(roundRect(b.inset(w * 0.16, h * 0.16), m * 0.25), c2.withAlpha(0.5));
        sheen(r, grow(s, -2), 0.35);
    } else if (kind == "seat") {
        Shape s = roundRect(b, m * 0.25);
        body(s, shade(c1));
        r.fill(roundRect(b.sub(0.1, 0.1, 0.9, 0.45), m * 0.15), c2.withAlpha(0.6));
    } else if (kind == "cushion" || kind == "pillow") {
        // A radius of half the shorter side makes the ends fully round.
        Shape s = roundRect(b, m * 0.5);
        body(s, vertical(lighter(c1, 0.4), c1, b.y0, b.y1));
        if (kind == "pillow") r.fill(ellipse(b.sub(0.2, 0.2, 0.8, 0.5)), c2.withAlpha(0.7));
    } else if (kind == "legs") {
        Shape bar = roundRect(b.sub(0, 0, 1, 0.35), m * 0.15);
        Shape legs = unite(roundRect(b.sub(0.06, 0, 0.22, 1), 2), roundRect(b.sub(0.78, 0, 0.94, 1), 2));
        // Bar and legs are joined first, so no rim is drawn where the legs meet the bar.
        body(unite(bar, legs), solid(c1));
    } else if (kind == "knob") {
        Shape s = ellipse(b);
        body(s, radial(lighter(c1, 0.5), c1, b.px(0.4), b.py(0.35), w * 0.6, h * 0.6));
    } else if (kind == "base") {
        Shape s = roundRect(b, m * 0.45);
        body(s, shade(c1));
        r.fill(rectShape(Box{b.x0 + 3, b.py(0.3), b.x1 - 3, b.py(0.4)}), c2.withAlpha(0.6));
    } else if (kind == "pot") {
        Shape s = unite(polygon({{b.x0 + w * 0.1, b.py(0.25)},
                                 {b.x1 - w * 0.1, b.py(0.25)},
                                 {b.x1 - w * 0.2, b.y1},
                                 {b.x0 + w * 0.2, b.y1}}),
                        roundRect(b.sub(0, 0, 1, 0.34), m * 0.15));
        body(s, shade(c1));
    } else if (kind == "foliage") {
        Shape s = ellipse(b.sub(0.1, 0.25, 0.9, 1));
        // The size of the bunches depends on the width alone, and their centres are set so that
        // the top and side ones just touch the box.
        const double rr = w * 0.2;
        s = unite(s, circle(b.cx(), b.y0 + rr, rr));
        s = unite(s, circle(b.x0 + rr, b.py(0.55), rr));
        s = unite(s, circle(b.x1 - rr, b.py(0.5), rr));
        s = unite(s, circle(b.px(0.3), b.py(0.28), rr));
        s = unite(s, circle(b.px(0.7), b.py(0.3), rr));
        body(s, radial(lighter(c1, 0.3), c1, b.px(0.4), b.py(0.35), w * 0.6, h * 0.6));
        for (int i = 0; i < 7; ++i) {
            double x = b.px(0.2 + 0.1 * i), y = b.py(0.35 + 0.08 * (i % 3));
            // Small marks tilted in turn to either side. The factor of 1.2 makes darker brighten
            // c2 here instead.
            r.fill(rotated(ellipse(Box{x - 4, y - 2, x + 4, y + 2}), x, y, 0.6 * (i % 2 ? 1 : -1)),
                   darker(c2, 1.2).withAlpha(0.8));
        }
    } else if (kind == "blob") {
        Shape s = superellipse(b, 2.6);
        body(s, radial(lighter(c1, 0.4), c1, b.px(0.4), b.py(0.35), w * 0.7, h * 0.7));
        r.fill(segment({b.px(0.3), b.py(0.45)}, {b.px(0.5), b.py(0.55)}, 2), rim.withAlpha(0.5));
        sheen(r, grow(s, -2), 0.4);
    } else if (kind == "globe") {
        Shape s = ellipse(b);
        body(s, radial(hex("#ffffff"), c1, b.px(0.45), b.py(0.4), w * 0.6, h * 0.6));
        r.fill(ring(ellipse(b.inset(w * 0.2, h * 0.2)), 1.5), c2.withAlpha(0.5));
    } else if (kind == "band") {
        body(roundRect(b, m * 0.2), solid(c1));
        r.fill(rectShape(Box{b.x0 + 2, b.py(0.3), b.x1 - 2, b.py(0.45)}), lighter(c1, 0.4));
    } else if (kind == "lid") {
        // The ellipse is twice as high as the box and loses its lower half to the intersection,
        // which leaves a dome with a flat bottom.
        Shape s = intersect(ellipse(Box{b.x0, b.y0, b.x1, b.y1 + h}), rectShape(b));
        body(s, shade(c1));
        r.fill(rectShape(Box{b.px(0.45), b.py(0.5), b.px(0.55), b.y1 - 2}), hex("#f2d04a"));
    } else if (kind == "balls") {
        const Colour cs[] = {c1, c2, hex("#7ed957"), hex("#ffd040")};
        const double rr = h / 2;
        // With rr at half the height the three centres are level: two balls touch the sides and
        // the third stands in the middle. It is painted last and overlaps the others when the box
        // is narrower than three heights.
        std::vector<Vec> at = {{b.x0 + rr, b.y1 - rr}, {b.x1 - rr, b.y1 - rr}, {b.cx(), b.y0 + rr}};
        // There are three balls and four colours, so cs[i] stays in range; a fifth ball would need
        // another colour.
        for (std::size_t i = 0; i < at.size(); ++i) {
            Shape s = circle(at[i].x, at[i].y, rr);
            outlined(r, s, radial(lighter(cs[i], 0.5), cs[i], at[i].x - rr * 0.3, at[i].y - rr * 0.3, rr, rr),
                     darker(cs[i], 0.6), 1.5);
        }
    } else if (kind == "oval" || kind == "glass") {
        // Glass takes its outline from the form option, so it can fit an oval or a rectangular
        // frame piece.
        const bool round = kind == "oval" || j.params.text("form", "") == "oval";
        Shape s = round ? ellipse(b) : roundRect(b, m * 0.12);
        if (kind == "oval") {
            outlined(r, s, solid(c2), darker(c2, 0.6), m * 0.12);
            // From here on s is the surface inside the frame, so the gradient and the glint below
            // do not spill over it.
            s = grow(s, -m * 0.12);
        }
        r.fill(s, vertical(lighter(c1, 0.4), c1, b.y0, b.y1));
        r.fill(intersect(segment({b.px(0.25), b.py(0.55)}, {b.px(0.6), b.py(0.15)}, m * 0.12), s),
               hex("#ffffff").withAlpha(0.7));
        if (kind == "glass") r.fill(ring(grow(s, -1), 2), darker(c1, 0.75));
    } else if (kind == "bar") {
        body(roundRect(b, w * 0.4), shade(c1));
    } else if (kind == "bowl") {
        // The ellipse begins a tenth of the height above the box, and cutting it there gives the
        // bowl a flat opening.
        Shape s = intersect(ellipse(b.sub(0, -0.1, 1, 1)), rectShape(b));
        r.fill(s, vertical(lighter(c1, 0.5), c1, b.y0, b.y1));
        // Painted between the body and the white outline: the tint starts at a quarter of the
        // height and the outline stays clear on top of it.
        r.fill(intersect(rectShape(Box{b.x0, b.py(0.25), b.x1, b.y1}), s), c2.withAlpha(0.45));
        r.fill(ring(grow(s, -1), 2.4), hex("#ffffff").withAlpha(0.9));
        r.fill(roundRect(Box{b.px(0.2), b.y0, b.px(0.8), b.y0 + 3}, 1.5), hex("#ffffff"));
        r.fill(roundRect(b.sub(0.1, 0.86, 0.9, 1), 2), hex("#e8d8a0"));
    } else if (kind == "fish") {
        // The tail's tip lies at 0.62 of the width, inside the body that ends at 0.72, so the two
        // join without a gap.
        Shape s =
            unite(ellipse(b.sub(0, 0, 0.72, 1)), polygon({{b.px(0.62), b.cy()}, {b.x1, b.y0}, {b.x1, b.y1}}));
        outlined(r, s, solid(c1), darker(c1, 0.6), 1);
        r.fill(circle(b.px(0.18), b.py(0.4), m * 0.12), hex("#202030"));
    } else if (kind == "weed") {
        Shape s = unite(polyline({{b.px(0.5), b.y1},
                                  {b.px(0.2), b.py(0.7)},
                                  {b.px(0.7), b.py(0.4)},
                                  {b.px(0.3), b.py(0.1)},
                                  {b.px(0.5), b.y0}},
                                 w * 0.38),
                        rectShape(Box{b.x0, b.py(0.86), b.x1, b.y1}));
        // The thick wavy line can pass the sides of the box at its bends and is clipped to it.
        r.fill(intersect(s, rectShape(b)), c1);
    } else if (kind == "sofa") {
        Shape back = roundRect(b.sub(0.08, 0, 0.92, 0.62), m * 0.2);
        Shape arms =
            unite(roundRect(b.sub(0, 0.3, 0.2, 0.9), m * 0.12), roundRect(b.sub(0.8, 0.3, 1, 0.9), m * 0.12));
        Shape seat = roundRect(b.sub(0.12, 0.5, 0.88, 0.88), m * 0.1);
        Shape legs = unite(rectShape(b.sub(0.1, 0.86, 0.18, 1)), rectShape(b.sub(0.82, 0.86, 0.9, 1)));
        // Legs first, then back, seat and arms: each covers the hidden edges of those before it,
        // and the arms end up in front of the seat's ends.
        body(legs, solid(hex("#6a4020")));
        body(back, shade(c1));
        body(seat, solid(lighter(c1, 0.2)));
        body(arms, shade(c1));
        for (double t : {0.36, 0.64})
            r.fill(rectShape(Box{b.px(t) - 0.8, b.py(0.54), b.px(t) + 0.8, b.py(0.84)}), rim);
    } else if (kind == "bed") {
        Shape head = roundRect(b.sub(0, 0, 0.2, 1), m * 0.1);
        Shape foot = roundRect(b.sub(0.86, 0.35, 1, 1), m * 0.08);
        Shape mattress = roundRect(b.sub(0.1, 0.42, 0.94, 0.82), m * 0.08);
        body(head, shade(c1));
        body(foot, shade(c1));
        body(mattress, solid(c2));
        // The cover is painted last. It is slightly higher and lower than the mattress and so
        // hides its rim along that stretch.
        r.fill(roundRect(b.sub(0.3, 0.38, 0.92, 0.86), m * 0.1), hex("#7ab8f0"));
    } else if (kind == "tub") {
        Shape s = unite(roundRect(b.sub(0, 0.3, 1, 0.85), m * 0.2),
                        unite(rectShape(b.sub(0.1, 0.8, 0.2, 1)), rectShape(b.sub(0.8, 0.8, 0.9, 1))));
        s = unite(s, unite(roundRect(b.sub(0.72, 0, 0.8, 0.36), 2), roundRect(b.sub(0.6, 0, 0.8, 0.06), 2)));
        body(s, vertical(hex("#ffffff"), c2, b.py(0.3), b.y1));
    } else if (kind == "foam") {
        Shape s = cloudShape(b);
        outlined(r, s, solid(c1), c2, 1.5);
        for (double t : {0.3, 0.6}) r.fill(ring(circle(b.px(t), b.py(0.55), m * 0.12), 1.2), c2);
    } else if (kind == "table") {
        Shape top = roundRect(b.sub(0, 0, 1, 0.16), m * 0.05);
        Shape legs = unite(rectShape(b.sub(0.06, 0.1, 0.14, 1)), rectShape(b.sub(0.86, 0.1, 0.94, 1)));
        // The legs begin at 0.1 of the height, under the top that reaches to 0.16, so the top has
        // to be painted after them.
        body(legs, shade(c1));
        body(top, solid(lighter(c1, 0.15)));
        r.fill(ellipse(b.sub(0.3, 0.0, 0.7, 0.08)), c2.withAlpha(0.3));
        Shape vase = ellipse(b.sub(0.42, -0.2, 0.56, 0.02));
        r.fill(intersect(vase, rectShape(b)), hex("#4aa3df"));
    } else if (kind == "tv") {
        Shape stand = unite(rectShape(b.sub(0.44, 0.72, 0.56, 0.9)), roundRect(b.sub(0.2, 0.88, 0.8, 1), 3));
        Shape set = roundRect(b.sub(0, 0, 1, 0.76), m * 0.06);
        // The stand reaches up behind the set, from 0.72 to 0.76 of the height, and must come
        // before it.
        body(stand, solid(c1));
        body(set, solid(c1));
        Box screen = b.sub(0.07, 0.08, 0.93, 0.68);
        r.fill(roundRect(screen, 4), vertical(c2, darker(c2, 0.6), screen.y0, screen.y1));
        drawPet(r, screen.sub(0.35, 0.2, 0.65, 0.8), hex("#ffb0d0"), "smile");
    } else if (kind == "house") {
        Shape roof = polygon({{b.x0, b.py(0.45)}, {b.cx(), b.y0}, {b.x1, b.py(0.45)}});
        // The wall starts at 0.4 while the roof ends at 0.45; painted afterwards, the roof covers
        // the wall's upper rim.
        Shape wall = rectShape(b.sub(0.1, 0.4, 0.9, 1));
        body(wall, solid(c1));
        body(roof, solid(c2));
    } else if (kind == "window") {
        Shape s = ellipse(b);
        outlined(r, s, vertical(lighter(c1, 0.3), c1, b.y0, b.y1), hex("#ffffff"), m * 0.14);
        r.fill(rectShape(Box{b.cx() - 1, b.y0, b.cx() + 1, b.y1}), hex("#ffffff"));
        r.fill(rectShape(Box{b.x0, b.cy() - 1, b.x1, b.cy() + 1}), hex("#ffffff"));
    } else if (kind == "door") {
        // The ellipse has its widest point at 0.4 of the height, exactly where the straight part
        // begins, so the arch runs into the sides without a step.
        Shape s = unite(roundRect(b.sub(0, 0.4, 1, 1), 0), ellipse(b.sub(0, 0, 1, 0.8)));
        body(s, shade(c1));
        r.fill(circle(b.px(0.75), b.py(0.65), m * 0.07), hex("#f2d04a"));
    } else if (kind == "frame") {
        const bool round = j.params.text("form", "") == "oval";
        Shape outer = round ? ellipse(b) : roundRect(b, m * 0.06);
        Shape inner = grow(outer, -m * 0.14);
        // The opening is cut out instead of painted over, so whatever another piece draws there
        // stays visible.
        r.fill(subtract(outer, inner), vertical(lighter(c1, 0.4), darker(c1, 0.85), b.y0, b.y1));
        r.fill(ring(grow(outer, -1), 2), rim);
        r.fill(ring(grow(inner, 0.5), 1.5), rim);
        if (!round) r.fill(subtract(inner, grow(inner, -2)), c2.withAlpha(0.5));
    } else if (kind == "picture") {
        r.fill(rectShape(b), vertical(hex("#bfe6ff"), c1, b.y0, b.y1));
        // A low hill: the ellipse is 1.6 times as wide as the box and sinks below it, so only its
        // flat crown shows.
        r.fill(
            intersect(ellipse(Box{b.x0 - w * 0.3, b.py(0.7), b.x1 + w * 0.3, b.y1 + h * 0.4}), rectShape(b)),
            hex("#7ed957"));
        r.fill(motifShape("flower", b.sub(0.3, 0.25, 0.7, 0.55)), c2);
        r.fill(circle(b.cx(), b.py(0.4), m * 0.06), hex("#ffe07a"));
    } else if (kind == "clock") {
        Shape s = ellipse(b);
        outlined(r, s, solid(c1), c2, m * 0.1);
        // Twelve marks, 30 degrees apart, on 0.34 of the width and height, so they follow the face
        // when it is not a circle. The pointers are a piece of their own, hands.
        for (int k = 0; k < 12; ++k) {
            double a = k * kPi / 6;
            r.fill(circle(b.cx() + std::cos(a) * w * 0.34, b.cy() + std::sin(a) * h * 0.34, m * 0.03),
                   darker(c2, 0.7));
        }
    } else if (kind == "hands") {
        // Both strokes start from the same point near the bottom: one goes to the upper left
        // corner, the other to the middle of the right side.
        Shape s = unite(segment({b.px(0.5), b.py(0.9)}, {b.x0 + 2, b.y0 + 2}, m * 0.18),
                        segment({b.px(0.5), b.py(0.9)}, {b.x1 - 2, b.py(0.5)}, m * 0.18));
        s = unite(s, circle(b.px(0.5), b.y1 - m * 0.2, m * 0.2));
        r.fill(intersect(grow(s, 0), rectShape(b)), c1);
        // This mark and the next one carry the colour right up to the box's corner and right side,
        // which the round ends of the strokes do not fill. The corner mark is limited to 1 around
        // the hands.
        r.fill(intersect(rectShape(Box{b.x0, b.y0, b.x0 + 2, b.y0 + 4}), grow(s, 1)), c1);
        r.fill(rectShape(Box{b.x1 - 2, b.py(0.45), b.x1, b.py(0.55)}), c1);
    } else if (kind == "curtains") {
        Shape valance = roundRect(b.sub(0, 0, 1, 0.18), 3);
        Shape left = polygon(
            {{b.x0, b.y0}, {b.px(0.32), b.y0}, {b.px(0.14), b.py(0.6)}, {b.px(0.26), b.y1}, {b.x0, b.y1}});
        // Mirrored about the centre, so a change to the left curtain's outline carries over to the
        // right one.
        Shape right = mirrorX(left, b.cx());
        body(unite(left, right), horizontal(c1, lighter(c1, 0.3), b.x0, b.px(0.3)));
        body(valance, solid(darker(c1, 0.85)));
        for (double t : {0.08, 0.16, 0.24})
            r.fill(rectShape(Box{b.px(t) - 0.6, b.py(0.2), b.px(t) + 0.6, b.py(0.9)}), c2.withAlpha(0.6));
    } else if (kind == "sky") {
        r.fill(rectShape(b), vertical(c1, c2, b.y0, b.y1));
        r.fill(circle(b.px(0.2), b.py(0.3), 1.2), hex("#ffffff").withAlpha(0.8));
    } else if (kind == "sun") {
        r.fill(ellipse(b), c2.withAlpha(0.55));
        // The rays reach half the shorter side and are clipped to the disc. The faint disc goes
        // under them and the solid core over them.
        r.fill(intersect(star(b.cx(), b.cy(), m / 2, m * 0.36, 12, 0), ellipse(b)), c2);
        r.fill(ellipse(b.inset(w * 0.2, h * 0.2)), c1);
    } else if (kind == "moon") {
        // A crescent: the second ellipse, shifted to the upper right, is taken out of the first.
        Shape s = subtract(ellipse(b), ellipse(b.sub(0.35, -0.1, 1.3, 0.75)));
        // Adds a thin line along the right half of the full circle, so the moon keeps its round
        // outline and still reaches the right side of its box.
        r.fill(unite(s, intersect(ring(ellipse(b.inset(0.5)), 1), rectShape(b.sub(0.5, 0, 1, 1)))), c1);
    } else if (kind == "cloud") {
        outlined(r, cloudShape(b), solid(c1), c2, 1.2);
    } else if (kind == "books") {
        const Colour cs[] = {c1, c2, hex("#7ed957"), hex("#ffd040")};
        const int n = 4;
        for (int i = 0; i < n; ++i) {
            // Dividing by a double is needed, as whole numbers would give 0 for each book. The 1
            // taken off leaves a gap before the next.
            double x0 = b.px(i / double(n)), x1 = b.px((i + 1) / double(n)) - 1;
            double top = i % 2 ? b.py(0.18) : b.y0;
            // The last book has no neighbour and takes that gap back, so the row fills the box to
            // its right side.
            if (i == n - 1) x1 = b.x1;
            Shape s = roundRect(Box{x0, top, x1, b.y1}, 1.5);
            outlined(r, s, solid(cs[i % 4]), darker(cs[i % 4], 0.6), 1.2);
            r.fill(rectShape(Box{x0 + 1.5, b.py(0.6), x1 - 1.5, b.py(0.66)}), hex("#ffffff").withAlpha(0.7));
        }
    } else if (kind == "shelf") {
        Shape plank = roundRect(b.sub(0, 0.2, 1, 0.5), 2);
        Shape brackets =
            unite(polygon({{b.px(0.14), b.py(0.5)}, {b.px(0.24), b.py(0.5)}, {b.px(0.14), b.y1}}),
                  polygon({{b.px(0.86), b.py(0.5)}, {b.px(0.76), b.py(0.5)}, {b.px(0.86), b.y1}}));
        // The items on the shelf and the brackets under it share one fill; both reach the plank,
        // which is painted next and covers the joins.
        body(unite(brackets, rectShape(b.sub(0.1, 0, 0.9, 0.22))), solid(darker(c1, 0.85)));
        body(plank, shade(c1));
    } else if (kind == "plant") {
        Shape pot = polygon(
            {{b.px(0.25), b.py(0.6)}, {b.px(0.75), b.py(0.6)}, {b.px(0.66), b.y1}, {b.px(0.34), b.y1}});
        Shape leaves = unite(unite(ellipse(b.sub(0, 0.15, 0.5, 0.45)), ellipse(b.sub(0.5, 0.15, 1, 0.45))),
                             ellipse(b.sub(0.36, 0, 0.64, 0.62)));
        r.fill(intersect(leaves, rectShape(b)), c1);
        // Painted over the leaves, whose middle one reaches down to 0.62 of the height, just past
        // the pot's upper edge at 0.6.
        outlined(r, pot, solid(c2), darker(c2, 0.6), 1.5);
    } else if (kind == "poster") {
        Shape s = rectShape(b);
        r.fill(s, vertical(lighter(c1, 0.2), c1, b.y0, b.y1));
        r.fill(ring(grow(s, -3), 2), c2);
        for (int i = 0; i < 6; ++i)
            r.fill(circle(b.px(0.15 + 0.14 * i), b.py(0.1 + 0.13 * (i % 3)), 1.2), c2.withAlpha(0.8));
    } else if (kind == "star") {
        outlined(r, starIn(b, 0.45, 5), radial(hex("#ffffff"), c1, b.cx(), b.cy(), w / 2, h / 2), c2, 2);
    } else if (kind == "guitar") {
        Shape s = unite(unite(ellipse(b.sub(0, 0.55, 1, 1)), ellipse(b.sub(0.12, 0.35, 0.88, 0.7))),
                        roundRect(b.sub(0.42, 0, 0.58, 0.5), 2));
        body(s, shade(c1));
        r.fill(circle(b.cx(), b.py(0.68), m * 0.14), c2);
        for (double t : {0.46, 0.5, 0.54})
            r.fill(rectShape(Box{b.px(t) - 0.4, b.py(0.05), b.px(t) + 0.4, b.py(0.85)}), hex("#f4f4f4"));
    } else if (kind == "ring" || kind == "disc") {
        Shape s = ellipse(b);
        if (kind == "ring") {
            // The ring is 0.12 m thick; moving its line inwards by half of that keeps its outer
            // edge on the box.
            r.fill(ring(grow(s, -m * 0.06), m * 0.12), vertical(lighter(c1, 0.4), c1, b.y0, b.y1));
            for (int k = 0; k < 8; ++k) {
                double a = k * kPi / 4;
                // The beads sit on the middle line of the ring, hence the same 0.06 m taken off
                // the radius. A change to the ring's thickness has to be made here too.
                r.fill(circle(b.cx() + std::cos(a) * (w / 2 - m * 0.06),
                              b.cy() + std::sin(a) * (h / 2 - m * 0.06), m * 0.04),
                       c2);
            }
        } else {
            outlined(r, s, solid(c1), darker(c1, 0.6), 1.5);
            r.fill(ring(grow(s, -m * 0.18), 1.5), c2.withAlpha(0.7));
        }
    } else {
        throw std::invalid_argument("no furniture piece \"" + kind + "\"");
    }
}

// A decoration icon: a small card with the design's surface; walls stand, floors lie in perspective.
void swatch(PaintJob& j) {
    const Box& b = j.rect;
    const std::string style = j.params.text("style", "plain");
    const Colour c1 = colourParam(j, "colour", "#f4efe6"), c2 = colourParam(j, "colour2", "#d8cbb4");
    // Any value other than floor counts as a wall.
    const bool floor = j.params.text("surface", "wall") == "floor";
    // paintSurface draws no pattern for these two styles, so the icon shows the motif itself,
    // without a card.
    if (style == "flower" || style == "leaf") {
        Shape s = motifShape(style, b);
        outlined(j.raster, s, solid(c1), darker(c1, 0.7), 1.5);
        return;
    }
    // A floor's card is narrower at the far edge, from 0.12 to 0.88 of the width. Only the outline
    // is in perspective; the pattern within is not distorted.
    Shape card = floor ? polygon({{b.px(0.12), b.y0}, {b.px(0.88), b.y0}, {b.x1, b.y1}, {b.x0, b.y1}})
                       : roundRect(b, std::min(b.width(), b.height()) * 0.12);
    // Patterns are scaled down: a swatch shows a few repeats of the tile.
    paintSurface(j.raster, card, b, std::max(12.0, b.width() * 0.5), style, c1, c2);
    // The rim follows the pattern so that it covers the cut edges, and the gloss goes over both.
    j.raster.fill(ring(grow(card, -0.75), 1.5), darker(c2, 0.6));
    sheen(j.raster, grow(card, -2), 0.3);
}

}  // namespace

// Used further up in this file before its definition here, so the included header has to declare
// it. k may be above 1, which brightens; alpha stays that of c.
Colour darker(Colour c, double k) {
    Colour d = c.scaled(k);
    d.a = c.a;
    return d;
}

Colour lighter(Colour c, double k) {
    return c.mix(hex("#ffffff"), k);
}

// A flat rounded base with three bumps, the middle one highest. In a box of 100 by 60 their radii
// are 30, 21.6 and 19.2.
Shape cloudShape(const Box& b) {
    const double h = b.height(), w = b.width();
    Shape s = roundRect(b.sub(0, 0.45, 1, 1), h * 0.27);
    // The smaller of a height and a width limit: the bumps stay in proportion in a wide box and do
    // not swell past the sides of a narrow one.
    const double r1 = std::min(h * 0.5, w * 0.3);
    // With its centre one radius below the top, this bump just touches the upper side of the box
    // at any size.
    s = unite(s, circle(b.px(0.56), b.y0 + r1, r1));
    s = unite(s, circle(b.px(0.3), b.py(0.58), std::min(h * 0.36, w * 0.22)));
    s = unite(s, circle(b.px(0.78), b.py(0.62), std::min(h * 0.32, w * 0.2)));
    return intersect(s, roundRect(b, 0));
}

// A star stretched to touch all four sides of b, whatever its number of points. It needs at least
// two: with one, both corners lie on a vertical line and there is practically no width to divide
// by.
Shape starIn(const Box& b, double innerRatio, int points) {
    std::vector<Vec> v;
    for (int i = 0; i < points * 2; ++i) {
        double rr = i % 2 == 0 ? 1 : innerRatio;
        // Starts straight up, as y grows downwards, and steps half the angle between two points,
        // so tips and notches alternate. The even steps are the tips.
        double t = -kPi / 2 + i * kPi / points;
        v.push_back({rr * std::cos(t), rr * std::sin(t)});
    }
    // Start values far outside the unit circle, so the first corner replaces all four.
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (const auto& p : v)
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    // A five-pointed star spans -1 to 0.81 in height and -0.95 to 0.95 in width; this maps both
    // ranges onto the box. Width and height are scaled separately, so the star is distorted unless
    // the box has the same proportions.
    for (auto& p : v)
        p = {b.x0 + (p.x - x0) / (x1 - x0) * b.width(), b.y0 + (p.y - y0) / (y1 - y0) * b.height()};
    return polygon(v);
}

Shape arrowShape(Vec from, Vec to, double width) {
    const double dx = to.x - from.x, dy = to.y - from.y, len = std::hypot(dx, dy);
    // The direction of unit length. The two ends must differ, since a length of 0 would be divided
    // by here; for a visible shaft the arrow should also be longer than hl.
    const double ux = dx / len, uy = dy / len;
    const double hl = width * 2.2;
    Vec base{to.x - ux * hl, to.y - uy * hl};
    // The head's other corners lie at a right angle to the direction, 1.6 widths to either side.
    // With a width of 5 the head is 11 long and 16 across.
    Shape head = polygon({to,
                          {base.x - uy * width * 1.6, base.y + ux * width * 1.6},
                          {base.x + uy * width * 1.6, base.y - ux * width * 1.6}});
    // The shaft goes 1 past the head's base, so no gap shows between them.
    return unite(segment(from, {base.x + ux * 1, base.y + uy * 1}, width), head);
}

// The names are what jobs ask for; piece covers the furniture through its own shape option, so a
// new piece needs a branch there and no entry here.
void registerRoomPainters(Registry& r) {
    r["floorTile"] = floorTile;
    r["wallTile"] = wallTile;
    r["motif"] = motif;
    r["rug"] = rug;
    r["piece"] = piece;
    r["swatch"] = swatch;
}

}  // namespace art::kit::scene
