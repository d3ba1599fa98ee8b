// Pictures of the pet and its droppings. The pet's body, lids and droppings are light greys: the
// game fills them with the pet's (or the dropping's) colour, so their shading becomes that colour's.

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "art/PaintKit.hpp"

namespace art::kit {

using namespace shape;

namespace {

constexpr double kPi = 3.14159265358979323846;

// The numbers are used as they stand, in the units of the job's rectangle. An empty list means the
// fallback; any count other than four throws, and paintFrame adds the frame's name to the message.
Box boxParam(const PaintJob& job, const std::string& key, const Box& fallback) {
    auto v = job.params.numbers(key);
    if (v.empty()) return fallback;
    if (v.size() != 4) throw std::invalid_argument("parameter " + key + " is not [x0, y0, x1, y1]");
    return {v[0], v[1], v[2], v[3]};
}

// A smooth curve through y(u) for u from -1 to 1 across the box, as a stroke.
Shape curve(const Box& b, double width, const std::function<double(double)>& y) {
    std::vector<Vec> pts;
    // The ends stay half a stroke inside the box: 40 wide with a stroke of 4 gives points from x 2
    // to 38. Vertically the caller's y has to leave that half stroke itself.
    const double half = (b.width() - width) / 2;
    for (int i = 0; i <= 40; ++i) {
        double u = -1 + 2.0 * i / 40;
        pts.push_back({b.cx() + u * half, y(u)});
    }
    return polyline(pts, width);
}

// --- body ---

void body(PaintJob& j) {
    const Box& b = j.rect;
    // The same default roundness stands in bodyOutline and in the band pattern; they must change
    // together, or the edges no longer follow each other.
    Shape s = superellipse(b, j.params.number("roundness", 2.4));
    j.raster.fill(s, radial(colourParam(j, "centre", "#f4f4f4"), colourParam(j, "edge", "#c4c4c4"),
                            b.px(0.42), b.py(0.36), b.width() * 0.66, b.height() * 0.7));
    // A soft highlight on the upper left and a lighter belly.
    j.raster.fill(ellipse(b.sub(0.28, 0.5, 0.72, 0.92)),
                  radial(hex("#ffffff").withAlpha(0.35), hex("#ffffff").withAlpha(0), b.cx(), b.py(0.72),
                         b.width() * 0.22, b.height() * 0.21));
    // The gradient's radii are the ellipse's half sizes (0.4 - 0.16 is twice 0.12), so the white
    // thins out towards the edge instead of stopping at full strength.
    j.raster.fill(rotated(ellipse(b.sub(0.16, 0.1, 0.4, 0.26)), b.px(0.28), b.py(0.18), -0.5),
                  radial(hex("#ffffff").withAlpha(0.7), hex("#ffffff").withAlpha(0), b.px(0.28), b.py(0.18),
                         b.width() * 0.12, b.height() * 0.08));
}

void bodyOutline(PaintJob& j) {
    const Box& b = j.rect;
    Shape s = superellipse(b, j.params.number("roundness", 2.4));
    // A solid silhouette rather than a ring: with a body laid over it, just the part that sticks
    // out is seen.
    j.raster.fill(
        s, vertical(colourParam(j, "top", "#7a7a7a"), colourParam(j, "bottom", "#5e5e5e"), b.y0, b.y1));
}

void bodyPattern(PaintJob& j) {
    const Box& b = j.rect;
    const std::string pattern = j.params.text("pattern", "patch");
    const Colour c = colourParam(j, "colour", "#8e8e8e");
    Shape s;
    if (pattern == "patch") {
        s = superellipse(b, 2.2);
    } else if (pattern == "oval") {
        s = ellipse(b);
    } else if (pattern == "mask") {
        s = unite(unite(ellipse(b.sub(0, 0, 0.56, 1)), ellipse(b.sub(0.44, 0, 1, 1))),
                  roundRect(b.sub(0.3, 0.12, 0.7, 0.62), b.height() * 0.2));
    } else if (pattern == "band") {
        // A stripe across the body: the body's outline between the frame's rows.
        Box within = boxParam(j, "within", b);
        // The frame holds just the stripe, so the curve of its ends has to come from the whole
        // body's box, given as "within". Cutting that outline to the rows from b.y0 to b.y1 leaves
        // a stripe with the body's own sides.
        s = intersect(superellipse(within, j.params.number("roundness", 2.4)),
                      roundRect(Box{within.x0, b.y0, within.x1, b.y1}, 0));
    } else if (pattern == "spots") {
        Shape inside = superellipse(b, 2.4);
        const double r = std::min(b.width(), b.height()) * 0.07;
        // Spots on the four extremes fix the picture's bounds; the rest are scattered inside.
        s = unite(unite(circle(b.x0 + r, b.cy(), r), circle(b.x1 - r, b.cy() - r, r)),
                  unite(circle(b.px(0.45), b.y0 + r, r), circle(b.px(0.56), b.y1 - r, r)));
        for (int i = 0; i < 26; ++i) {
            double x = j.rng.uniform(b.x0 + r, b.x1 - r), y = j.rng.uniform(b.y0 + r, b.y1 - r);
            double rr = r * j.rng.uniform(0.55, 1.15);
            // Shapes give a signed distance, negative inside, so the centre must lie deeper than
            // the spot's radius: a spot of radius 5 needs more than 5 units. Candidates nearer the
            // edge are dropped, so fewer than 26 may appear.
            if (inside(x, y) < -rr) s = unite(s, circle(x, y, rr));
        }
    } else {
        throw std::invalid_argument("no body pattern \"" + pattern + "\"");
    }
    // The spots are joined and filled once, so a translucent colour does not darken where they
    // overlap.
    j.raster.fill(s, c);
}

void shadow(PaintJob& j) {
    const Box& b = j.rect;
    // Opacity falls to 0.12 at the edge, not to 0, so the outermost pixels are still painted and
    // the picture keeps the bounds of its rectangle.
    j.raster.fill(ellipse(b),
                  radial(hex("#000000").withAlpha(j.params.number("strength", 0.42)),
                         hex("#000000").withAlpha(0.12), b.cx(), b.cy(), b.width() / 2, b.height() / 2));
}

void dirt(PaintJob& j) {
    const Box& b = j.rect;
    const Colour mud = colourParam(j, "colour", "#7a5230");
    Shape area = ellipse(b.inset(b.width() * 0.06, b.height() * 0.06));
    auto splotch = [&](double x, double y, double r) {
        Shape s = circle(x, y, r);
        // Lobes sit 0.6 r out and are at most 0.7 r in radius, so a splotch reaches no further
        // than 1.3 r from its centre.
        for (int k = 0; k < 3; ++k) {
            double a = j.rng.uniform(0, 2 * kPi), d = r * 0.6;
            s = unite(s, circle(x + d * std::cos(a), y + d * std::sin(a), r * j.rng.uniform(0.45, 0.7)));
        }
        return s;
    };
    const double r = std::min(b.width(), b.height()) * 0.07;
    // Splotches touching the four sides fix the bounds; their lobes stay inside the frame.
    std::vector<Shape> blobs = {circle(b.x0 + r, b.py(0.55), r), circle(b.x1 - r, b.py(0.45), r),
                                circle(b.px(0.48), b.y0 + r, r), circle(b.px(0.52), b.y1 - r, r)};
    for (int i = 0; i < 12; ++i) {
        // The margin of 2 r holds the largest splotch: a radius of 1.2 r times the reach of 1.3 is
        // 1.56 r.
        double x = j.rng.uniform(b.x0 + 2 * r, b.x1 - 2 * r), y = j.rng.uniform(b.y0 + 2 * r, b.y1 - 2 * r);
        // Size and lobes are drawn just for accepted places, so a change to the area can alter the
        // random values of everything after it.
        if (area(x, y) < 0) blobs.push_back(splotch(x, y, r * j.rng.uniform(0.6, 1.2)));
    }
    // Each blob is painted on its own, so overlaps grow denser. The darker core is smaller by 0.35
    // of the frame's r, which still leaves one in the smallest splotch of 0.6 r.
    for (const auto& s : blobs) {
        j.raster.fill(s, mud.withAlpha(0.88));
        j.raster.fill(grow(s, -r * 0.35), mud.scaled(0.8).withAlpha(0.6));
    }
    // Crumbs are sized in drawing units and do not grow with the frame; the margin of 3 keeps the
    // largest, 2.6 in radius, whole.
    for (int i = 0; i < 18; ++i) {
        double x = j.rng.uniform(b.x0 + 3, b.x1 - 3), y = j.rng.uniform(b.y0 + 3, b.y1 - 3);
        if (area(x, y) < 0)
            j.raster.fill(circle(x, y, j.rng.uniform(1.2, 2.6)), mud.scaled(0.7).withAlpha(0.8));
    }
}

// --- droppings ---

Shape poopShape(const Box& b, int design, const std::string& pose, double lean) {
    if (pose == "poof") {
        // A puff of cloud with sparkles: collected.
        Shape s = ellipse(b.sub(0.14, 0.16, 0.86, 0.84));
        const double cx = b.cx(), cy = b.cy();
        // The puffs reach 0.34 + 0.14 = 0.48 of the box from its centre, just short of the sides;
        // the four small ovals joined afterwards are what touches them.
        for (int k = 0; k < 8; ++k) {
            double a = k * kPi / 4 + 0.2;
            double rx = b.width() * 0.34, ry = b.height() * 0.34;
            double rr = std::min(b.width(), b.height()) * 0.14;
            s = unite(s, circle(cx + rx * std::cos(a), cy + ry * std::sin(a), rr));
        }
        return unite(s, unite(unite(ellipse(b.sub(0, 0.4, 0.2, 0.6)), ellipse(b.sub(0.8, 0.4, 1, 0.6))),
                              unite(ellipse(b.sub(0.4, 0, 0.6, 0.2)), ellipse(b.sub(0.4, 0.8, 0.6, 1)))));
    }
    // Upper parts move further and the foot not at all: at lean 1 and width 100 the sway is 5,
    // which moves the middle tier by 2.5, the top by 5 and the tip by 7.5. The base and the tip's
    // height still hold the picture's bounds.
    const double sway = lean * b.width() * 0.05;
    if (design == 2) {
        // A round drop drawn up into a tip that bends with the sway.
        Shape drop = superellipse(b.sub(0, 0.3, 1, 1), 2.2);
        const double r = b.height() * 0.08, dx = sway * 2;
        Shape taper = polygon({{b.px(0.22), b.py(0.5)},
                               {b.px(0.78), b.py(0.5)},
                               {b.px(0.58) + dx, b.y0 + r},
                               {b.px(0.44) + dx, b.y0 + r}});
        return unite(drop, unite(taper, circle(b.px(0.51) + dx, b.y0 + r, r)));
    }
    // Three tiers and a tip.
    Shape base = superellipse(b.sub(0, 0.5, 1, 1), 2.3);
    Shape middle = ellipse(Box{b.px(0.12) + sway * 0.5, b.py(0.27), b.px(0.88) + sway * 0.5, b.py(0.72)});
    Shape top = ellipse(Box{b.px(0.26) + sway, b.py(0.09), b.px(0.74) + sway, b.py(0.46)});
    Shape tip = ellipse(Box{b.px(0.42) + sway * 1.5, b.y0, b.px(0.6) + sway * 1.5, b.py(0.2)});
    return unite(unite(base, middle), unite(top, tip));
}

void poopBody(PaintJob& j) {
    const Box& b = j.rect;
    const int design = static_cast<int>(j.params.number("design", 1));
    const std::string pose = j.params.text("pose", "idle");
    Shape s = poopShape(b, design, pose, j.params.number("lean", 0));
    const double rim = std::max(1.6, b.width() * 0.03);
    outlined(j.raster, s, vertical(hex("#f6f6f6"), hex("#bdbdbd"), b.y0, b.y1), hex("#6a6a6a"), rim);
    if (pose == "poof") {
        for (int k = 0; k < 5; ++k) {
            double x = j.rng.uniform(b.px(0.25), b.px(0.75)), y = j.rng.uniform(b.py(0.25), b.py(0.75));
            double r = b.width() * j.rng.uniform(0.05, 0.09);
            j.raster.fill(star(x, y, r, r * 0.4, 4, 0), hex("#ffffff").withAlpha(0.9));
        }
        return;
    }
    // The tiers' creases.
    if (design == 1) {
        // These are the heights where poopShape starts the base (0.5) and the middle tier (0.27);
        // moving a tier there means moving its crease here.
        for (double t : {0.5, 0.27}) {
            Box crease = b.sub(0.18, t - 0.06, 0.82, t + 0.05);
            j.raster.fill(intersect(curve(crease, rim * 0.8,
                                          [&](double u) {
                                              // As y grows downwards, the line sags from 0.3 of
                                              // the crease box at its ends to 0.8 in the middle.
                                              // Clipping to the shape shrunk by the rim keeps it
                                              // off the outline.
                                              return crease.y0 + crease.height() * (0.3 + 0.5 * (1 - u * u));
                                          }),
                                    grow(s, -rim)),
                          hex("#8a8a8a"));
        }
    }
    sheen(j.raster, s, 0.5);
}

// Two eyes at the top corners and a mouth touching the bottom.
void poopFace(PaintJob& j) {
    const Box& b = j.rect;
    const std::string face = j.params.text("face", "look");
    const Colour ink = hex("#2a1a12");
    // The limit by width keeps the two eyes within 60% of it, so a gap remains between them: a 60
    // x 30 face gets min(10.8, 9) = 9.
    const double re = std::min(b.height() * 0.36, b.width() * 0.15);
    const double t = std::max(1.6, b.height() * 0.18);
    auto eye = [&](double cx) {
        if (face == "sleep") {
            Box e{cx - re, b.y0, cx + re, b.y0 + re * 1.2};
            j.raster.fill(curve(e, t, [&](double u) { return e.y0 + t / 2 + (e.height() - t) * u * u; }),
                          ink);
            return;
        }
        j.raster.fill(circle(cx, b.y0 + re, re), ink);
        j.raster.fill(circle(cx - re * 0.3, b.y0 + re * 0.62, re * 0.34), hex("#ffffff"));
    };
    eye(b.x0 + re);
    eye(b.x1 - re);
    const double mouthTop = b.y0 + (face == "sleep" ? re * 1.3 : re * 2.1);
    // The mouth keeps at least one stroke of height. On a wide face 6 high, re is 2.16 and the
    // mouth would start at 4.54, leaving less than the stroke of 1.6, so it is moved up to 4.4.
    Box m{b.cx() - b.width() * 0.2, std::min(mouthTop, b.y1 - t), b.cx() + b.width() * 0.2, b.y1};
    if (face == "sleep" || face == "look") {
        j.raster.fill(curve(m, t, [&](double u) { return m.y0 + t / 2 + (m.height() - t) * (1 - u * u); }),
                      ink);
    } else if (face == "smile") {
        Box w = m.inset(-b.width() * 0.06, 0);
        j.raster.fill(curve(w, t, [&](double u) { return w.y0 + t / 2 + (w.height() - t) * (1 - u * u); }),
                      ink);
    } else if (face == "grin") {
        // The ellipse is twice as high as the mouth and centred on its top edge, so the cut leaves
        // the lower half: a straight lip above a round one.
        Shape mouth = intersect(ellipse(Box{m.x0, m.y0 - m.height(), m.x1, m.y1}), roundRect(m, 0));
        j.raster.fill(mouth, ink);
        j.raster.fill(intersect(mouth, ellipse(m.sub(0.2, 0.45, 0.8, 1.4))), hex("#e86a7a"));
    } else if (face == "surprise") {
        j.raster.fill(ellipse(Box{b.cx() - m.height() * 0.5, m.y0, b.cx() + m.height() * 0.5, m.y1}), ink);
    } else {
        throw std::invalid_argument("no dropping face \"" + face + "\"");
    }
}

// --- eyes ---

void eyeRing(PaintJob& j) {
    const Box& b = j.rect;
    Colour c = colourParam(j, "colour", "#4b2a5a");
    j.raster.fill(ellipse(b), vertical(c.withAlpha(0.14), c.withAlpha(0.6), b.y0, b.y1));
}

void eyeWhite(PaintJob& j) {
    const Box& b = j.rect;
    outlined(j.raster, ellipse(b),
             radial(hex("#ffffff"), hex("#dfe6ee"), b.px(0.45), b.py(0.4), b.width() * 0.6, b.height() * 0.6),
             colourParam(j, "rim", "#2e2e2e"), j.params.number("rimWidth", 2));
}

void iris(PaintJob& j) {
    const Box& b = j.rect;
    // Light so that an eye colour fill shows as that colour.
    outlined(j.raster, ellipse(b),
             radial(hex("#ffffff"), hex("#a4a4a4"), b.cx(), b.py(0.6), b.width() * 0.55, b.height() * 0.55),
             hex("#4a4a4a"), 1.4);
    // Ring k is inset by 0.22 + 0.12 k of the width on each side: 0.22, 0.34, 0.46. A fourth would
    // need 0.58, more than half, so there is room for three.
    const int rings = static_cast<int>(j.params.number("rings", 1));
    for (int k = 0; k < rings; ++k)
        j.raster.fill(ring(ellipse(b.inset(b.width() * (0.22 + 0.12 * k))), 0.8),
                      hex("#ffffff").withAlpha(0.5));
}

void pupil(PaintJob& j) {
    const Box& b = j.rect;
    const std::string style = j.params.text("style", "round");
    Shape s = style == "heart" ? heart(b) : ellipse(b);
    j.raster.fill(s, radial(hex("#2a2a3a"), hex("#0c0c14"), b.cx(), b.cy(), b.width() / 2, b.height() / 2));
    if (style != "heart")
        j.raster.fill(circle(b.px(0.68), b.py(0.32), std::min(b.width(), b.height()) * 0.14),
                      hex("#ffffff").withAlpha(0.7));
}

void shine(PaintJob& j) {
    const Box& b = j.rect;
    j.raster.fill(ellipse(b), radial(hex("#ffffff"), hex("#e8f4ff").withAlpha(0.85), b.px(0.4), b.py(0.4),
                                     b.width() / 2, b.height() / 2));
}

void eyelid(PaintJob& j) {
    const Box& b = j.rect;
    const std::string style = j.params.text("style", "lid");
    const Colour line = hex("#333333");
    const double lw = j.params.number("lineWidth", 2);
    Shape eye = ellipse(b);
    const Fill skin = vertical(hex("#f2f2f2"), hex("#cfcfcf"), b.y0, b.y1);
    if (style == "lid") {
        // The lid's edge sags like a real lid: the bottom of a wide ellipse above the eye.
        const double level = b.y0 + j.params.number("closed", 0) * b.height() * 1.04;
        // Fully closed, the level is 1.04 heights down, not 1, because this edge curves up towards
        // the sides and would otherwise uncover slivers of the eye low on the left and right. At
        // closed 0 it just meets the top of the eye, so no skin shows.
        Shape cap =
            ellipse(Box{b.x0 - b.width() * 0.25, b.y0 - 2 * b.height(), b.x1 + b.width() * 0.25, level});
        Shape lid = intersect(eye, cap);
        j.raster.fill(lid, skin);
        j.raster.fill(intersect(ring(cap, lw * 1.1), grow(eye, -0.5)), line);
    } else if (style == "happy") {
        j.raster.fill(eye, skin);
        Box arch = b.sub(0.14, 0.34, 0.86, 0.62);
        j.raster.fill(
            curve(arch, lw * 1.2,
                  [&](double u) { return arch.y0 + lw * 0.6 + (arch.height() - lw * 1.2) * u * u; }),
            line);
    } else if (style == "angry") {
        // The edge drops towards the left, from 0.18 of the height to 0.62. Its ends lie outside
        // the eye, so the clip to the eye shapes them and no stroke end shows.
        Vec a{b.x0 - 1, b.py(0.62)}, c{b.x1 + 1, b.py(0.18)};
        Shape above = polygon({{b.x0 - 2, b.y0 - 2}, {b.x1 + 2, b.y0 - 2}, c, a});
        j.raster.fill(intersect(eye, above), skin);
        j.raster.fill(intersect(segment(a, c, lw * 1.1), grow(eye, -0.5)), line);
    } else {
        throw std::invalid_argument("no eyelid style \"" + style + "\"");
    }
    // The eye's own rim: every lid frame covers the whole eye rectangle.
    j.raster.fill(ring(grow(eye, -lw / 2), lw), line);
}

// --- mouth ---

void mouth(PaintJob& j) {
    const Box& b = j.rect;
    const std::string kind = j.params.text("shape", "smile");
    const Colour ink = hex("#4a1c1c");
    const Colour inside = hex("#6a1822");
    const Colour tongueColour = hex("#ee7a8a");
    // The stroke follows the height within limits: 4 gives 2.6 (1.8 raised), 10 gives 3.6 (4.5
    // lowered), and 2 gives 2, since a thicker stroke would not fit the frame.
    const double t = std::min(b.height(), std::clamp(b.height() * 0.45, 2.6, 3.6));
    // Here "up" means that the corners are up and the middle is lowest, which is the smile; the
    // frown is the same curve upside down.
    auto parabola = [&](bool up) {
        return curve(b, t, [&, up](double u) {
            double k = 1 - u * u;
            return up ? b.y0 + t / 2 + (b.height() - t) * k : b.y1 - t / 2 - (b.height() - t) * k;
        });
    };
    if (kind == "smile" || kind == "frown") {
        j.raster.fill(parabola(kind == "smile"), ink);
        return;
    }
    if (kind == "flat") {
        j.raster.fill(segment({b.x0 + b.height() / 2, b.cy()}, {b.x1 - b.height() / 2, b.cy()}, b.height()),
                      ink);
        return;
    }
    if (kind == "wavy") {
        // One and a half waves: the sine reaches its extremes at a third of the way out and again
        // at the ends, so the stroke touches both top and bottom.
        j.raster.fill(
            curve(b, t, [&](double u) { return b.cy() - (b.height() - t) / 2 * std::sin(1.5 * kPi * u); }),
            ink);
        return;
    }
    if (kind == "cat") {
        j.raster.fill(curve(b, t,
                            [&](double u) {
                                // Folds the curve in two: v runs from -1 to 1 and back, giving two
                                // dips at u = -0.5 and 0.5 that meet at the top in the middle,
                                // like a w.
                                double v = 2 * std::fabs(u) - 1;
                                return b.y0 + t / 2 + (b.height() - t) * (1 - v * v);
                            }),
                      ink);
        return;
    }
    Shape s;
    Box cavity = b;
    if (kind == "o" || kind == "oval") {
        s = ellipse(b);
    } else if (kind == "open" || kind == "grin") {
        // Flat upper lip, round lower lip: an ellipse cut at its top.
        s = intersect(ellipse(Box{b.x0, b.y0 - b.height() * 0.35, b.x1, b.y1}), roundRect(b, 0));
    } else if (kind == "side") {
        // Open at one side, the tongue licking out at that corner.
        Box open = b.sub(0, 0, 0.66, 0.8);
        // This shape is painted completely here, so the tongue and teeth flags do not apply to it.
        // The lips fill the upper left, and the tongue is what reaches the right side and the
        // bottom.
        Shape lips = intersect(ellipse(Box{open.x0, open.y0 - open.height() * 0.35, open.x1, open.y1}),
                               roundRect(open, 0));
        j.raster.fill(lips, vertical(hex("#3a0a10"), inside, open.y0, open.y1));
        j.raster.fill(ring(grow(lips, -0.8), 1.6), ink);
        Shape tongue = ellipse(b.sub(0.48, 0.3, 1, 1));
        outlined(
            j.raster, tongue,
            radial(hex("#f79aa8"), tongueColour, b.px(0.72), b.py(0.6), b.width() * 0.3, b.height() * 0.4),
            hex("#b0404e"), 1.4);
        j.raster.fill(
            intersect(segment({b.px(0.74), b.py(0.45)}, {b.px(0.74), b.py(0.8)}, 1.2), grow(tongue, -2)),
            hex("#c85060"));
        return;
    } else {
        throw std::invalid_argument("no mouth shape \"" + kind + "\"");
    }
    const double rim = std::max(1.4, std::min(b.width(), b.height()) * 0.1);
    j.raster.fill(s, vertical(hex("#3a0a10"), inside, cavity.y0, cavity.y1));
    // Tongue and teeth are clipped to the middle line of the rim, which is painted last and covers
    // their edges.
    Shape inner = grow(s, -rim * 0.5);
    // Unless the parameters say otherwise, a grin has teeth and no tongue, and the other shapes
    // that get here the reverse; below a height of 10 neither is drawn.
    if (j.params.flag("tongue", kind != "grin") && b.height() >= 10) {
        j.raster.fill(intersect(ellipse(b.sub(0.22, 0.5, 0.78, 1.3)), inner), tongueColour);
    }
    if (j.params.flag("teeth", kind == "grin") && b.height() >= 10) {
        Shape teeth = intersect(roundRect(Box{b.x0, b.y0, b.x1, b.y0 + b.height() * 0.26}, 0), inner);
        j.raster.fill(teeth, hex("#ffffff"));
        j.raster.fill(intersect(segment({b.cx(), b.y0}, {b.cx(), b.y0 + b.height() * 0.26}, 0.8), teeth),
                      hex("#d8d8d8"));
    }
    j.raster.fill(ring(grow(s, -rim / 2), rim), ink);
}

}  // namespace

// The key is the kind a frame asks for, so renaming one leaves the frames that use it without a
// painter.
void registerAvatarPainters(Registry& r) {
    r["body"] = body;
    r["bodyOutline"] = bodyOutline;
    r["bodyPattern"] = bodyPattern;
    r["shadow"] = shadow;
    r["dirt"] = dirt;
    r["poopBody"] = poopBody;
    r["poopFace"] = poopFace;
    r["eyeRing"] = eyeRing;
    r["eyeWhite"] = eyeWhite;
    r["iris"] = iris;
    r["pupil"] = pupil;
    r["shine"] = shine;
    r["eyelid"] = eyelid;
    r["mouth"] = mouth;
}

}  // namespace art::kit
