// Pictures of the screens, the gift boxes, the small pet, the minigames and the tutorials. Each
// painter fills its rectangle: the outermost shape is fitted to it, details lie inside.

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "art/SceneKit.hpp"

namespace art::kit::scene {

using namespace shape;

namespace {

constexpr double kPi = 3.14159265358979323846;

// The zero-radius rounded rectangle serves two purposes here: as a sharp-edged bar to fill, and as
// a clipping region handed to intersect so that details cannot leave their box.
Shape rectShape(const Box& b) {
    return roundRect(b, 0);
}

// Corner radii and line widths taken from the shorter side keep their proportion in a wide or tall
// box. For a 200 by 50 box a factor of 0.2 gives 10, not 40, so the rounding never exceeds half of
// either side.
double minSide(const Box& b) {
    return std::min(b.width(), b.height());
}

// The box b does not limit or move the shape, it only places the gradient: the light spot sits at
// 40% across and 32% down, and the shading is spread over 75% of the box's size. Pass the box of
// the part itself, as giftBox does for body and lid, to light that part separately, or the whole
// picture's box to light parts together.
void filled(Raster& r, const Shape& s, Colour c, const Box& b, double rim = 1.6) {
    outlined(r, s, radial(lighter(c, 0.4), c, b.px(0.4), b.py(0.32), b.width() * 0.75, b.height() * 0.75),
             darker(c, 0.55), rim);
}

// Lettering stretched over the box, with a darker outline.
void letters(Raster& r, const std::string& words, const Box& b, Colour fill, Colour ink) {
    text(r, words, b, fill, ink);
}

}  // namespace

// --- shared drawings ---

void drawPet(Raster& r, const Box& b, Colour bodyColour, const std::string& mood) {
    // The mood picks eyes and mouth separately. "sleep" changes the eyes, "open" and "wow" change
    // the mouth, and any other word, including "smile", gives round eyes with a curved mouth. An
    // unknown mood is therefore not an error.
    const double w = b.width(), h = b.height();
    Shape body = superellipse(b, 2.4);
    // The rim scales with the width but stops at 1.2 pixels, which applies below a width of 30.
    // Without that floor the tiny pets in the card pictures would lose their outline.
    outlined(r, body, radial(lighter(bodyColour, 0.45), bodyColour, b.px(0.4), b.py(0.35), w * 0.7, h * 0.7),
             darker(bodyColour, 0.55), std::max(1.2, w * 0.04));
    // The eye radius is a tenth of the width, but at least 1.2, so the floor takes over below a
    // width of 12. Pupil, highlight and the closed-eye line are all multiples of it and shrink
    // together.
    const double er = std::max(1.2, w * 0.1);
    for (double t : {0.34, 0.66}) {
        const double ex = b.px(t), ey = b.py(0.42);
        // A closed eye is one horizontal stroke as wide as the open eye. The continue keeps the
        // white, pupil and highlight from being painted over it.
        if (mood == "sleep") {
            r.fill(segment({ex - er, ey}, {ex + er, ey}, std::max(1.0, er * 0.4)), hex("#2a2a3a"));
            continue;
        }
        // The order matters: white first, then the pupil, then the highlight, each lying partly on
        // the one before. The pupil is shifted right and down, the highlight right and up, so both
        // eyes look the same way instead of being mirrored.
        r.fill(ellipse(Box{ex - er, ey - er * 1.2, ex + er, ey + er * 1.2}), hex("#ffffff"));
        r.fill(circle(ex + er * 0.15, ey + er * 0.2, er * 0.62), hex("#2a2a3a"));
        r.fill(circle(ex + er * 0.4, ey - er * 0.2, er * 0.22), hex("#ffffff"));
    }
    const double my = b.py(0.68), mw = w * 0.16;
    // Both open mouths share their height, from 6% above the mouth line to 10% below it. "wow"
    // halves the width: for a pet 100 wide the mouth spans 16 pixels instead of 32.
    if (mood == "open" || mood == "wow") {
        r.fill(ellipse(Box{b.cx() - mw * (mood == "wow" ? 0.5 : 1), my - h * 0.06,
                           b.cx() + mw * (mood == "wow" ? 0.5 : 1), my + h * 0.1}),
               hex("#8a2a3a"));
    } else {
        // The smile is a parabola sampled at 13 points, with u running from -1 to 1. At the
        // corners 1 - u * u is 0, in the middle (i = 6, u = 0) it is 1, and since y grows
        // downwards the middle hangs 5% of the height lower. A sleeping pet gets this mouth too.
        std::vector<Vec> pts;
        for (int i = 0; i <= 12; ++i) {
            double u = -1 + i / 6.0;
            pts.push_back({b.cx() + u * mw, my + (1 - u * u) * h * 0.05});
        }
        r.fill(polyline(pts, std::max(1.0, w * 0.035)), hex("#4a2a2a"));
    }
    // The cheeks come last and half transparent, so the body's shading still shows through them.
    // They are drawn for every mood.
    for (double t : {0.2, 0.8})
        r.fill(ellipse(Box{b.px(t) - w * 0.06, b.py(0.56), b.px(t) + w * 0.06, b.py(0.62)}),
               hex("#ff8aa8").withAlpha(0.5));
}

// press runs from 0 (raised) to 1 (touching) and is used as given, without clamping. It lowers the
// fingertip by up to 6% of the height and the first knuckle by up to 3%, while the palm and the
// sleeve stay where they are. Moving the hand as a whole is up to the caller, which does it
// through the box.
void drawHand(Raster& r, const Box& b, double press) {
    const double w = b.width(), h = b.height();
    const Colour skin = hex("#ffe0c8"), rim = hex("#b8785a");
    const double fw = w * 0.22;
    const double tipY = b.y0 + h * 0.06 * press;
    // Only the top of the finger follows press; its lower end stays at 62% of the height, well
    // inside the palm that starts at 44%. The finger thus gets shorter as it pushes, and no gap
    // opens at its root.
    Shape finger = roundRect(Box{b.px(0.28), tipY, b.px(0.28) + fw, b.py(0.62)}, fw / 2);
    Shape palm = roundRect(b.sub(0.22, 0.44, 0.96, 1.0), w * 0.2);
    Shape knuckles = unite(unite(roundRect(b.sub(0.48, 0.36 + 0.03 * press, 0.66, 0.6), w * 0.09),
                                 roundRect(b.sub(0.64, 0.4, 0.8, 0.62), w * 0.08)),
                           roundRect(b.sub(0.78, 0.44, 0.94, 0.64), w * 0.08));
    Shape thumb = rotated(roundRect(b.sub(0.0, 0.5, 0.4, 0.66), w * 0.08), b.px(0.3), b.py(0.58), 0.5);
    // Finger, palm, knuckles and thumb are merged before outlining, so the rim runs round the
    // whole hand and not between its parts. The clip is for the turned thumb, whose corner can
    // swing past the left side of the box.
    Shape s = intersect(unite(unite(finger, palm), unite(knuckles, thumb)), rectShape(b));
    outlined(r, s, vertical(lighter(skin, 0.3), skin, b.y0, b.y1), rim, std::max(1.2, w * 0.025));
    // The nail is placed from tipY rather than from the box, so it travels with the fingertip when
    // press changes.
    r.fill(ellipse(Box{b.px(0.3), tipY + h * 0.03, b.px(0.28) + fw - w * 0.02, tipY + h * 0.1}),
           hex("#ffffff").withAlpha(0.6));
    // The sleeve is painted after the outlined hand and covers the rim at the lower end of the
    // palm.
    r.fill(roundRect(b.sub(0.3, 0.82, 0.9, 1.0), w * 0.05), hex("#4aa3df"));
}

namespace {

// Small pictures in the style of the interface icons: a rounded card with the drawing on it.
void artCard(Raster& r, const Box& b, Colour c) {
    // The card takes up the whole box it gets, with corners of 22% of the shorter side. The
    // picture is painted on top afterwards, so this must run before any detail.
    Shape card = roundRect(b, minSide(b) * 0.22);
    outlined(r, card, vertical(lighter(c, 0.55), lighter(c, 0.2), b.y0, b.y1), darker(c, 0.6),
             std::max(1.2, minSide(b) * 0.045));
    sheen(r, grow(card, -2), 0.3);
}

}  // namespace

// Picks a picture by name and reports whether it knew the name; iconArt turns false into an
// exception. The names fall into three groups: single pictures, those that start with "mg_", and
// the wardrobe list in the last branch. A new picture needs its branch before that last one, or an
// entry in the wardrobe list together with a drawing.
bool drawArt(Raster& r, const std::string& art, const Box& outer) {
    // The card uses the full outer box while drawings use b, which is smaller by 12% of the
    // shorter side all round. An outer box of 100 by 60 loses 7.2 on each side and leaves 85.6 by
    // 45.6. The pencil and the two time pictures have no card and use outer directly.
    const Box b = outer.inset(minSide(outer) * 0.12);
    const double m = minSide(b);
    auto card = [&](const char* colour) { artCard(r, outer, hex(colour)); };
    if (art == "floor") {
        card("#c89058");
        // The floor narrows from the full width at the bottom to 60% at the top, which reads as
        // depth. The board lines below are made as wide as the box and then clipped to this shape,
        // so they end on its slanted sides.
        Shape f = polygon({{b.px(0.2), b.py(0.2)}, {b.px(0.8), b.py(0.2)}, {b.x1, b.y1}, {b.x0, b.y1}});
        r.fill(f, hex("#e0b070"));
        for (double t : {0.4, 0.6, 0.8})
            r.fill(intersect(rectShape(Box{b.x0, b.py(t), b.x1, b.py(t) + 1.5}), f), hex("#8a5a30"));
    } else if (art == "wall") {
        card("#e87aa0");
        r.fill(roundRect(b, 3), hex("#fbe3ec"));
        // The three stripes are 12% of the shorter side wide. The pane drawn next covers 55% to
        // 90% of the width and therefore hides part of the last stripe, so it has to come after
        // them.
        for (double t : {0.2, 0.45, 0.7})
            r.fill(rectShape(Box{b.px(t), b.y0, b.px(t) + m * 0.12, b.y1}), hex("#f2a8c0"));
        r.fill(roundRect(b.sub(0.55, 0.15, 0.9, 0.5), 2), hex("#8ad0f4"));
    } else if (art == "sofa") {
        card("#4a9ad8");
        Shape s =
            unite(roundRect(b.sub(0.1, 0.1, 0.9, 0.6), m * 0.15), roundRect(b.sub(0, 0.4, 1, 0.9), m * 0.12));
        filled(r, s, hex("#e86a6a"), b);
        // The legs start at 88% of the height although the seat reaches 90%. The small overlap
        // keeps them joined to it when coordinates are rounded to pixels.
        r.fill(rectShape(b.sub(0.1, 0.88, 0.2, 1)), hex("#6a4020"));
        r.fill(rectShape(b.sub(0.8, 0.88, 0.9, 1)), hex("#6a4020"));
    } else if (art == "frame") {
        card("#d8a040");
        Shape f = roundRect(b.sub(0.15, 0.05, 0.85, 0.95), 2);
        r.fill(f, hex("#b8845a"));
        r.fill(rectShape(b.sub(0.25, 0.18, 0.75, 0.82)),
               vertical(hex("#8ad0f4"), hex("#7ed957"), b.py(0.18), b.py(0.82)));
        r.fill(circle(b.px(0.6), b.py(0.4), m * 0.1), hex("#ffe07a"));
    } else if (art == "rug") {
        card("#b88ae8");
        Shape s = ellipse(b.sub(0, 0.15, 1, 0.85));
        filled(r, s, hex("#e86a6a"), b);
        // The light stripe follows an ellipse moved inwards by 15% of the shorter side, so it
        // stays parallel to the rug's edge.
        r.fill(ring(grow(s, -m * 0.15), 2), hex("#fff6e6"));
    } else if (art == "drinks") {
        card("#8ad0f4");
        drawFood(r, "juice", b.sub(0.05, 0, 0.5, 1), hex("#ff8a2a"), hex("#ffffff"), false);
        drawFood(r, "water", b.sub(0.55, 0.1, 0.95, 1), hex("#8ad0f4"), hex("#ffffff"), false);
    } else if (art == "meals") {
        card("#ffb23e");
        drawFood(r, "burger", b.sub(0, 0.1, 0.6, 0.9), hex("#e0a050"), hex("#ffffff"), false);
        drawFood(r, "drumstick", b.sub(0.55, 0.2, 1, 1), hex("#d88a3a"), hex("#ffffff"), false);
    } else if (art == "fruits") {
        card("#7ed957");
        drawFood(r, "apple", b.sub(0, 0.15, 0.5, 1), hex("#e84a4a"), hex("#ffffff"), false);
        drawFood(r, "banana", b.sub(0.45, 0, 1, 0.7), hex("#ffe04a"), hex("#ffffff"), false);
    } else if (art == "sushi") {
        card("#e86a6a");
        drawFood(r, "sushi", b.sub(0, 0.3, 0.55, 0.9), hex("#ff8a5a"), hex("#ffffff"), true);
        drawFood(r, "roll", b.sub(0.58, 0.2, 0.98, 0.9), hex("#8ac84a"), hex("#ffffff"), false);
    } else if (art == "sweets") {
        card("#ff9ab8");
        drawFood(r, "cupcake", b.sub(0, 0, 0.55, 1), hex("#ff9ab8"), hex("#e0203a"), false);
        drawFood(r, "cookie", b.sub(0.55, 0.4, 1, 0.95), hex("#d8a060"), hex("#ffffff"), false);
    } else if (art == "vegetables") {
        card("#5ab84a");
        drawFood(r, "carrot", b.sub(0, 0, 0.5, 1), hex("#ff8a2a"), hex("#ffffff"), false);
        drawFood(r, "broccoli", b.sub(0.5, 0.1, 1, 1), hex("#4aa83a"), hex("#ffffff"), false);
    } else if (art == "share") {
        card("#4a6ac8");
        sceneIcon(r, "share", b, hex("#ffffff"));
    } else if (art == "idcard") {
        card("#9a6ad8");
        sceneIcon(r, "idcard", b, hex("#ffffff"));
    } else if (art == "gamepad") {
        card("#ff9f2e");
        sceneIcon(r, "gamepad", b, hex("#ffffff"));
    } else if (art == "gear") {
        card("#8a98a8");
        sceneIcon(r, "gear", b, hex("#ffffff"));
    } else if (art == "book") {
        card("#5cc45c");
        sceneIcon(r, "book", b, hex("#ffffff"));
    } else if (art == "pencil") {
        // The pencil is built upright with a fixed width of 6 pixels and turned about the centre
        // by 0.7 radians. The tip begins half a pixel above the end of the shaft, so the two
        // overlap and no seam shows. It is longer than the box by design of these numbers: 4 above
        // and 2 below, before turning.
        Shape s = rotated(unite(roundRect(Box{outer.cx() - 3, outer.y0 - 4, outer.cx() + 3, outer.y1 - 6}, 1),
                                polygon({{outer.cx() - 3, outer.y1 - 6.5},
                                         {outer.cx() + 3, outer.y1 - 6.5},
                                         {outer.cx(), outer.y1 + 2}})),
                          outer.cx(), outer.cy(), 0.7);
        // The same outline is filled twice, first widened by 4 as a yellow border, then by 1 in
        // orange. Both are clipped to the outer box, because the widened shape would otherwise go
        // past it.
        r.fill(intersect(grow(s, 4), rectShape(outer)), hex("#ffd040"));
        r.fill(intersect(grow(s, 1), rectShape(outer)), hex("#ff9a3a"));
    } else if (art == "timeUp" || art == "timeDown") {
        // Both clocks have identical hands, one up and one to the right; the face colour alone
        // tells more time (green) from less (red).
        const bool up = art == "timeUp";
        Shape s = ellipse(outer);
        outlined(r, s, solid(up ? hex("#7ed957") : hex("#ff5a5a")), hex("#2a2a3a"), 1.4);
        r.fill(segment({outer.cx(), outer.cy()}, {outer.cx(), outer.py(0.2)}, 1.6), hex("#2a2a3a"));
        r.fill(segment({outer.cx(), outer.cy()}, {outer.px(0.75), outer.cy()}, 1.6), hex("#2a2a3a"));
    } else if (art.rfind("mg_", 0) == 0) {
        // rfind with position 0 can match only at the start, so this is a prefix test. For
        // "mg_bee" the rest after three characters is "bee", which selects both the card's colour
        // and the drawing.
        const std::string g = art.substr(3);
        // Games not named here get the green card. That includes an unknown game, whose card is
        // already on the raster when the last branch returns false.
        card(g == "bee"      ? "#ffd040"
             : g == "ice"    ? "#8ad0f4"
             : g == "whack"  ? "#e86a4a"
             : g == "basket" ? "#ff9f2e"
                             : "#7ed957");
        if (g == "hop" || g == "jump") {
            r.fill(roundRect(b.sub(0.05, 0.82, 0.6, 0.94), 2), hex("#8a5a30"));
            r.fill(roundRect(b.sub(0.45, 0.42, 0.95, 0.52), 2), hex("#8a5a30"));
            drawPet(r, b.sub(0.2, 0.05, 0.6, 0.5), hex("#ffb0d0"), "open");
        } else if (g == "basket") {
            r.fill(rectShape(b.sub(0.2, 0.05, 0.8, 0.5)), hex("#ffffff"));
            r.fill(ring(ellipse(b.sub(0.25, 0.45, 0.75, 0.6)), 2), hex("#e84a3a"));
            drawPet(r, b.sub(0.1, 0.55, 0.45, 0.95), hex("#8ad0f4"), "smile");
        } else if (g == "odd") {
            // The four pets form a 2 by 2 grid: i % 2 is the column and i / 2 the row. For i = 3
            // that is the lower right cell, from 0.52 to 0.98 both ways, and this one gets the
            // different colour.
            for (int i = 0; i < 4; ++i)
                drawPet(r,
                        b.sub(0.02 + (i % 2) * 0.5, 0.02 + (i / 2) * 0.5, 0.48 + (i % 2) * 0.5,
                              0.48 + (i / 2) * 0.5),
                        i == 3 ? hex("#ff8a5a") : hex("#8ad0f4"), "smile");
        } else if (g == "ice") {
            // The blocks start at 0.05, 0.37 and 0.69 and are 0.27 wide, which leaves gaps of 0.05
            // and ends the row at 0.96.
            for (int i = 0; i < 3; ++i)
                r.fill(roundRect(b.sub(0.05 + i * 0.32, 0.4, 0.32 + i * 0.32, 0.95), 2), hex("#dff6ff"));
            r.fill(starIn(b.sub(0.6, 0.05, 0.95, 0.4), 0.45, 5), hex("#ffd040"));
            drawPet(r, b.sub(0.1, 0.05, 0.45, 0.42), hex("#c8a070"), "smile");
        } else if (g == "bee") {
            r.fill(ellipse(b.sub(0.05, 0.2, 0.6, 0.95)), hex("#ff9ad0").withAlpha(0.8));
            r.fill(ellipse(b.sub(0.55, 0.05, 0.95, 0.4)), hex("#ffd040"));
            for (double t : {0.7, 0.82})
                r.fill(rectShape(Box{b.px(t), b.py(0.06), b.px(t) + 2, b.py(0.38)}), hex("#2a2a3a"));
        } else if (g == "whack") {
            r.fill(roundRect(b.sub(0.15, 0.5, 0.85, 1), 2), hex("#a0522d"));
            drawPet(r, b.sub(0.25, 0.1, 0.75, 0.6), hex("#8ad0f4"), "wow");
        } else if (g == "bowling") {
            // A pin is an ellipse with a small circle as its head, merged so that both are filled
            // in one go. The step of 0.16 applies to both: for i = 2 the body spans 0.82 to 0.94
            // and the head sits at its middle, 0.88.
            for (int i = 0; i < 3; ++i)
                r.fill(unite(ellipse(b.sub(0.5 + i * 0.16, 0.3, 0.62 + i * 0.16, 0.95)),
                             circle(b.px(0.56 + i * 0.16), b.py(0.22), m * 0.06)),
                       hex("#ffffff"));
            drawPet(r, b.sub(0.0, 0.45, 0.45, 0.95), hex("#ffd040"), "smile");
        } else if (g == "sort") {
            r.fill(roundRect(b.sub(0.0, 0.55, 0.4, 0.95), 2), hex("#d8a04a"));
            r.fill(roundRect(b.sub(0.6, 0.55, 1.0, 0.95), 2), hex("#d8a04a"));
            drawFood(r, "apple", b.sub(0.35, 0.05, 0.65, 0.45), hex("#e84a4a"), hex("#ffffff"), false);
        } else if (g == "memory") {
            r.fill(roundRect(b.sub(0.0, 0.1, 0.46, 0.9), 3), hex("#e84a5a"));
            r.fill(roundRect(b.sub(0.54, 0.1, 1.0, 0.9), 3), hex("#ffffff"));
            drawFood(r, "banana", b.sub(0.6, 0.3, 0.94, 0.7), hex("#ffe04a"), hex("#ffffff"), false);
        } else if (g == "match") {
            const char* cs[] = {"#ff8a5a", "#8ad0f4", "#7ed957", "#ffd040"};
            for (int i = 0; i < 4; ++i)
                drawPet(r, b.sub((i % 2) * 0.5, (i / 2) * 0.5, (i % 2) * 0.5 + 0.48, (i / 2) * 0.5 + 0.48),
                        hex(cs[i]), "smile");
        } else if (g == "bubble") {
            for (int i = 0; i < 3; ++i)
                r.fill(ring(circle(b.px(0.2 + 0.3 * i), b.py(0.3 + 0.3 * (i % 2)), m * 0.2), 2),
                       hex("#ffffff"));
            drawPet(r, b.sub(0.3, 0.5, 0.7, 0.95), hex("#ff9ad0"), "smile");
        } else {
            return false;
        }
    } else {
        // The wardrobe's categories: a light card with a dark drawing.
        static const std::vector<std::string> wardrobe = {
            "palette", "shirt", "costume", "ears",     "eyes",   "lashes", "cheeks",  "feet", "glasses",
            "hair",    "hand",  "hat",     "mustache", "bowtie", "nose",   "pattern", "tail", "wings"};
        // The name is checked before the card is drawn, so an unknown one returns false with
        // nothing painted. A name in the list counts as known even without a branch below, and
        // would then give an empty card and true, so the list and the branches have to be kept in
        // step.
        if (std::find(wardrobe.begin(), wardrobe.end(), art) == wardrobe.end()) return false;
        card("#f29ab8");
        const Colour ink = hex("#5a3a8a");
        // Outlines of the wardrobe drawings are derived from the fill colour, so a branch chooses
        // one colour per part. The fixed ink is used for the glasses, which are rings and have no
        // fill to derive from.
        auto draw = [&](const Shape& s, Colour c) { outlined(r, s, solid(c), darker(c, 0.55), 1.2); };
        if (art == "palette") {
            draw(ellipse(b), hex("#f4e0c0"));
            const char* cs[] = {"#e84a4a", "#4a8ae8", "#7ed957", "#ffd040"};
            // The paint spots zigzag: x goes 0.25, 0.42, 0.59, 0.76 while y alternates between
            // 0.35 and 0.5.
            for (int i = 0; i < 4; ++i)
                r.fill(circle(b.px(0.25 + 0.17 * i), b.py(0.35 + 0.15 * (i % 2)), m * 0.1), hex(cs[i]));
        } else if (art == "shirt") {
            draw(polygon({{b.px(0.3), b.y0},
                          {b.px(0.7), b.y0},
                          {b.x1, b.py(0.3)},
                          {b.px(0.8), b.py(0.45)},
                          {b.px(0.75), b.y1},
                          {b.px(0.25), b.y1},
                          {b.px(0.2), b.py(0.45)},
                          {b.x0, b.py(0.3)}}),
                 hex("#4a8ae8"));
        } else if (art == "costume") {
            draw(unite(ellipse(b.sub(0, 0.2, 0.5, 0.8)), ellipse(b.sub(0.5, 0.2, 1, 0.8))), hex("#b88ae8"));
            for (double t : {0.25, 0.75}) r.fill(ellipse(b.sub(t - 0.1, 0.4, t + 0.1, 0.6)), hex("#2a2a3a"));
        } else if (art == "ears") {
            draw(unite(polygon({{b.x0, b.y1}, {b.px(0.15), b.y0}, {b.px(0.42), b.y1}}),
                       polygon({{b.px(0.58), b.y1}, {b.px(0.85), b.y0}, {b.x1, b.y1}})),
                 hex("#ffb0d0"));
        } else if (art == "eyes" || art == "lashes") {
            // Eyes and lashes share the drawing. They differ in the colour of the iris and in the
            // three strokes that lashes add.
            for (double t : {0.25, 0.75}) {
                draw(ellipse(b.sub(t - 0.22, 0.15, t + 0.22, 0.85)), hex("#ffffff"));
                r.fill(circle(b.px(t), b.cy(), m * 0.2), art == "eyes" ? hex("#3ab0ff") : hex("#2a2a3a"));
                // The strokes fan out because their upper ends use 1.5 times the offset: one that
                // starts 0.12 beside the eye's centre ends 0.18 beside it, at the top of the box.
                if (art == "lashes")
                    for (double k : {-0.12, 0.0, 0.12})
                        r.fill(segment({b.px(t + k), b.py(0.2)}, {b.px(t + k * 1.5), b.y0}, 1.4),
                               hex("#2a2a3a"));
            }
        } else if (art == "cheeks") {
            for (double t : {0.22, 0.78}) draw(ellipse(b.sub(t - 0.2, 0.2, t + 0.2, 0.8)), hex("#ff8aa8"));
        } else if (art == "feet") {
            draw(unite(ellipse(b.sub(0, 0.3, 0.46, 1)), ellipse(b.sub(0.54, 0.3, 1, 1))), hex("#ffb0d0"));
        } else if (art == "glasses") {
            for (double t : {0.22, 0.78})
                r.fill(ring(ellipse(b.sub(t - 0.21, 0.1, t + 0.21, 0.9)), 2.2), ink);
            r.fill(segment({b.px(0.43), b.cy()}, {b.px(0.57), b.cy()}, 2), ink);
        } else if (art == "hair") {
            draw(unite(ellipse(b.sub(0, 0.3, 1, 1)), unite(circle(b.px(0.3), b.py(0.3), m * 0.3),
                                                           circle(b.px(0.65), b.py(0.25), m * 0.25))),
                 hex("#e8a040"));
        } else if (art == "hand") {
            draw(unite(ellipse(b.sub(0.1, 0.3, 0.9, 1)),
                       unite(roundRect(b.sub(0.15, 0, 0.35, 0.6), 3), roundRect(b.sub(0.4, 0, 0.6, 0.6), 3))),
                 hex("#ffe0c8"));
        } else if (art == "hat") {
            draw(unite(roundRect(b.sub(0.2, 0, 0.8, 0.8), 3), roundRect(b.sub(0, 0.72, 1, 1), 3)),
                 hex("#3a3a4a"));
            // The band is painted after the merged crown and brim. It ends at 70% of the height,
            // just above the brim, which starts at 72%.
            r.fill(rectShape(b.sub(0.2, 0.55, 0.8, 0.7)), hex("#e84a4a"));
        } else if (art == "mustache") {
            // The two halves overlap between 45% and 55% of the width and are turned by opposite
            // angles about mirrored points, so the result is symmetrical.
            draw(unite(rotated(ellipse(b.sub(0, 0.2, 0.55, 0.8)), b.px(0.27), b.cy(), -0.2),
                       rotated(ellipse(b.sub(0.45, 0.2, 1, 0.8)), b.px(0.73), b.cy(), 0.2)),
                 hex("#6a4020"));
        } else if (art == "bowtie") {
            draw(unite(polygon({{b.x0, b.y0}, {b.cx(), b.cy()}, {b.x0, b.y1}}),
                       polygon({{b.x1, b.y0}, {b.cx(), b.cy()}, {b.x1, b.y1}})),
                 hex("#e84a4a"));
            r.fill(circle(b.cx(), b.cy(), m * 0.15), hex("#c82a2a"));
        } else if (art == "nose") {
            draw(ellipse(b.sub(0.25, 0.1, 0.75, 0.9)), hex("#ff6a8a"));
        } else if (art == "pattern") {
            draw(superellipse(b, 2.4), hex("#ffffff"));
            for (int i = 0; i < 5; ++i)
                r.fill(circle(b.px(0.25 + 0.12 * i), b.py(0.35 + 0.2 * (i % 2)), m * 0.1), hex("#3a3a4a"));
        } else if (art == "tail") {
            draw(unite(polyline({{b.x0 + 3, b.y1 - 3}, {b.px(0.4), b.py(0.6)}, {b.px(0.6), b.py(0.3)}},
                                m * 0.2),
                       circle(b.px(0.7), b.py(0.3), m * 0.3)),
                 hex("#e8a040"));
        } else if (art == "wings") {
            draw(unite(ellipse(b.sub(0, 0, 0.5, 0.9)), ellipse(b.sub(0.5, 0, 1, 0.9))), hex("#f4f8ff"));
        }
    }
    return true;
}

// Draws a one-colour symbol and returns false, with nothing painted, for a name it does not have.
// Callers can therefore try it first and fall back to another source, as hudPlate does.
bool sceneIcon(Raster& r, const std::string& name, const Box& box, Colour c) {
    const double s = minSide(box);
    // Symbols are laid out in the largest centred square, so a wide or tall box never distorts
    // them. A box of 40 by 20 gives s = 20 and leaves 10 free on the left and on the right.
    const Box q{box.cx() - s / 2, box.cy() - s / 2, box.cx() + s / 2, box.cy() + s / 2};
    auto P = [&](double x, double y) { return Vec{q.px(x), q.py(y)}; };
    Shape sh;
    // The branches only build sh; colouring and outlining happen once at the end. A new symbol
    // therefore needs a shape and nothing else, unless it wants several colours and paints itself,
    // as "newpet" does.
    if (name == "share") {
        sh = unite(unite(circle(q.px(0.25), q.py(0.5), s * 0.13), circle(q.px(0.75), q.py(0.22), s * 0.13)),
                   circle(q.px(0.75), q.py(0.78), s * 0.13));
        sh = unite(sh, unite(segment(P(0.25, 0.5), P(0.75, 0.22), s * 0.08),
                             segment(P(0.25, 0.5), P(0.75, 0.78), s * 0.08)));
    } else if (name == "idcard") {
        // The portrait and the text lines are cut out rather than painted, so what lies beneath
        // the symbol shows through them.
        sh = subtract(
            roundRect(q.sub(0.04, 0.2, 0.96, 0.8), s * 0.08),
            unite(circle(q.px(0.3), q.py(0.45), s * 0.1), roundRect(q.sub(0.5, 0.36, 0.86, 0.44), 1)));
        sh = subtract(sh, roundRect(q.sub(0.5, 0.54, 0.8, 0.6), 1));
    } else if (name == "save") {
        sh = unite(arrowShape(P(0.5, 0.08), P(0.5, 0.66), s * 0.12),
                   roundRect(q.sub(0.12, 0.76, 0.88, 0.9), 2));
    } else if (name == "mail") {
        sh = subtract(roundRect(q.sub(0.06, 0.22, 0.94, 0.78), s * 0.06),
                      polyline({P(0.12, 0.3), P(0.5, 0.56), P(0.88, 0.3)}, s * 0.06));
    } else if (name == "ball") {
        sh = subtract(circle(q.cx(), q.cy(), s * 0.46),
                      unite(segment(P(0.1, 0.5), P(0.9, 0.5), s * 0.06),
                            ring(circle(q.px(0.5), q.py(0.5), s * 0.2), s * 0.05)));
    } else if (name == "trampoline") {
        sh = unite(ring(ellipse(q.sub(0.05, 0.3, 0.95, 0.6)), s * 0.07),
                   unite(segment(P(0.2, 0.5), P(0.14, 0.88), s * 0.07),
                         segment(P(0.8, 0.5), P(0.86, 0.88), s * 0.07)));
    } else if (name == "gamepad") {
        Shape pad =
            unite(roundRect(q.sub(0.04, 0.3, 0.96, 0.74), s * 0.2),
                  unite(circle(q.px(0.22), q.py(0.7), s * 0.16), circle(q.px(0.78), q.py(0.7), s * 0.16)));
        // The cross is made of two bars and the two buttons are circles, all gathered in one shape
        // so that a single subtraction cuts them out of the pad.
        Shape holes = unite(
            unite(roundRect(q.sub(0.16, 0.46, 0.36, 0.54), 1), roundRect(q.sub(0.22, 0.4, 0.3, 0.6), 1)),
            unite(circle(q.px(0.7), q.py(0.44), s * 0.05), circle(q.px(0.8), q.py(0.54), s * 0.05)));
        sh = subtract(pad, holes);
    } else if (name == "rope") {
        sh = unite(
            polyline({P(0.08, 0.3), P(0.3, 0.7), P(0.5, 0.8), P(0.7, 0.7), P(0.92, 0.3)}, s * 0.08),
            unite(roundRect(q.sub(0.02, 0.1, 0.14, 0.36), 2), roundRect(q.sub(0.86, 0.1, 0.98, 0.36), 2)));
    } else if (name == "closet") {
        sh = subtract(
            roundRect(q.sub(0.16, 0.06, 0.84, 0.94), s * 0.05),
            unite(roundRect(q.sub(0.49, 0.12, 0.51, 0.88), 0),
                  unite(circle(q.px(0.43), q.py(0.5), s * 0.03), circle(q.px(0.57), q.py(0.5), s * 0.03))));
    } else if (name == "lamp") {
        sh = unite(unite(polygon({P(0.3, 0.08), P(0.7, 0.08), P(0.86, 0.5), P(0.14, 0.5)}),
                         roundRect(q.sub(0.46, 0.5, 0.54, 0.84), 1)),
                   roundRect(q.sub(0.26, 0.84, 0.74, 0.94), 2));
    } else if (name == "menu") {
        sh = unite(polygon({P(0.5, 0.08), P(0.94, 0.48), P(0.06, 0.48)}),
                   subtract(roundRect(q.sub(0.18, 0.44, 0.82, 0.92), 1),
                            roundRect(q.sub(0.42, 0.62, 0.58, 0.92), 1)));
    } else if (name == "potion") {
        sh = unite(unite(circle(q.cx(), q.py(0.62), s * 0.3), roundRect(q.sub(0.4, 0.14, 0.6, 0.4), 1)),
                   roundRect(q.sub(0.34, 0.06, 0.66, 0.16), 1.5));
    } else if (name == "newpet") {
        // The pet keeps its own colours and c applies to the plus sign only. The sign gets its
        // outline here, and the early return skips the common colouring below, which would fill
        // the still empty sh.
        drawPet(r, q.sub(0.02, 0.2, 0.7, 0.92), hex("#ffb0d0"), "smile");
        Shape plus = unite(segment(P(0.82, 0.08), P(0.82, 0.4), s * 0.1),
                           segment(P(0.66, 0.24), P(0.98, 0.24), s * 0.1));
        r.fill(grow(plus, 1.2), darker(c, 0.5));
        r.fill(plus, c);
        return true;
    } else if (name == "gear") {
        // The disc of 0.38 is slightly larger than the star's inner radius of 0.36. It fills the
        // bottoms of the notches, so the teeth stand on a round wheel instead of meeting in sharp
        // valleys.
        sh = subtract(unite(star(q.cx(), q.cy(), s * 0.48, s * 0.36, 8, 0), circle(q.cx(), q.cy(), s * 0.38)),
                      circle(q.cx(), q.cy(), s * 0.15));
    } else if (name == "book") {
        sh = unite(polygon({P(0.06, 0.2), P(0.48, 0.28), P(0.48, 0.9), P(0.06, 0.82)}),
                   polygon({P(0.94, 0.2), P(0.52, 0.28), P(0.52, 0.9), P(0.94, 0.82)}));
    } else if (name == "clock") {
        sh = subtract(circle(q.cx(), q.cy(), s * 0.46), unite(segment(P(0.5, 0.5), P(0.5, 0.2), s * 0.07),
                                                              segment(P(0.5, 0.5), P(0.72, 0.5), s * 0.07)));
    } else if (name == "bubble") {
        sh = ring(circle(q.cx(), q.cy(), s * 0.4), s * 0.1);
    } else {
        return false;
    }
    Colour dark = c.scaled(0.55);
    // The alpha is set back to that of c after scaling, so a translucent symbol gets an equally
    // translucent outline.
    dark.a = c.a;
    // The outline is the widened shape painted first, with the plain shape covering its middle. It
    // is 3.5% of the size but at least 0.6 pixels, the floor holding below a size of about 17.
    r.fill(grow(sh, std::max(0.6, s * 0.035)), dark);
    r.fill(sh, c);
    return true;
}

namespace {

// --- gift ---

void plate2(PaintJob& j) {
    const Box& b = j.rect;
    Shape s = roundRect(b, minSide(b) * 0.18);
    outlined(j.raster, s, vertical(hex("#fff8e8"), hex("#f4d8a0"), b.y0, b.y1), hex("#c08a3e"), 3);
    // The inner line is 8 pixels from the edge whatever the plate's size, while its corner radius
    // follows the shorter side.
    j.raster.fill(ring(roundRect(b.inset(8), minSide(b) * 0.14), 2), hex("#e8c078"));
    for (double t : {0.15, 0.85}) j.raster.fill(star(b.px(t), b.py(0.15), 7, 3, 5, 0), hex("#ffd040"));
}

// The box is stacked from the top: bow, lid, body. Painting goes the other way, so that the lid
// covers the top of the body, the ribbon covers the lid and the bow covers the ribbon's upper end.
void giftBox(PaintJob& j) {
    const Box& b = j.rect;
    const Colour c = colourParam(j, "colour", "#e84a6a"), ribbon = colourParam(j, "ribbon", "#ffe04a");
    const double w = b.width();
    // Lid and bow grow with the height up to a limit. At a height of 50 they are 12 and 9; the lid
    // stops at 24 from a height of 100 and the bow at 20 from about 111, so a tall box grows in
    // its body.
    const double lidH = std::min(24.0, b.height() * 0.24), bowH = std::min(20.0, b.height() * 0.18);
    Box lid{b.x0, b.y0 + bowH, b.x1, b.y0 + bowH + lidH};
    // The body starts 2 pixels above the lower edge of the lid and is 5% narrower on each side.
    // The overlap hides the joint under the lid, which is painted later.
    Box body{b.x0 + w * 0.05, lid.y1 - 2, b.x1 - w * 0.05, b.y1};
    Raster& r = j.raster;
    filled(r, roundRect(body, 4), c, body, 2);
    // The dots stand in three columns at 0.2, 0.5 and 0.8 and two rows at 0.3 and 0.7. They must
    // precede the ribbon, which runs down the middle over the second column.
    if (j.params.flag("dots", false))
        for (int i = 0; i < 6; ++i)
            r.fill(circle(body.px(0.2 + 0.3 * (i % 3)), body.py(0.3 + 0.4 * (i / 3)), 4), hex("#ff8aa8"));
    filled(r, roundRect(lid, 4), lighter(c, 0.1), lid, 2);
    r.fill(rectShape(Box{b.cx() - w * 0.08, lid.y0, b.cx() + w * 0.08, b.y1 - 1}), ribbon);
    // The loops are 1.3 times as high as the space kept for the bow, so they hang a little over
    // the lid. The knot sits where the lid begins, at the inner ends of both loops.
    Shape bow = unite(ellipse(Box{b.cx() - w * 0.34, b.y0, b.cx() - 1, b.y0 + bowH * 1.3}),
                      ellipse(Box{b.cx() + 1, b.y0, b.cx() + w * 0.34, b.y0 + bowH * 1.3}));
    outlined(r, bow, solid(ribbon), darker(ribbon, 0.6), 1.6);
    r.fill(circle(b.cx(), b.y0 + bowH, 4), darker(ribbon, 0.8));
}

void rays(PaintJob& j) {
    const Box& b = j.rect;
    const Colour c = colourParam(j, "colour", "#fff2a0");
    j.raster.fill(ellipse(b),
                  radial(c.withAlpha(0.9), c.withAlpha(0.05), b.cx(), b.cy(), b.width() / 2, b.height() / 2));
    // A shape is a function that is negative inside, paired with its bounds. sin(a * 8) is
    // negative in eight sectors of 22.5 degrees around the centre, which become the beams. The
    // value is no true distance, so the shape suits filling and clipping but not widening.
    Shape beams = {[cx = b.cx(), cy = b.cy()](double x, double y) {
                       double a = std::atan2(y - cy, x - cx);
                       return std::sin(a * 8) * 6;
                   },
                   b};
    j.raster.fill(intersect(beams, ellipse(b.inset(2))), hex("#ffffff").withAlpha(0.45));
}

// A puff of smoke (or a burst of red smoke): lobes growing with the stage.
void smoke(PaintJob& j) {
    const Box& b = j.rect;
    const int stage = static_cast<int>(j.params.number("stage", 1));
    const Colour c = colourParam(j, "colour", "#f4f4f8");
    Raster& r = j.raster;
    const double w = b.width(), h = b.height(), m = minSide(b);
    // The core is an ellipse 12% in from the sides; the lobes added below reach from it to the
    // frame and give the uneven edge.
    Shape s = ellipse(b.inset(w * 0.12, h * 0.12));
    const int lobes = 7 + stage;
    for (int k = 0; k < lobes; ++k) {
        // The lobes are spread evenly, with one more of them per stage, and the whole wreath turns
        // by 0.3 radians with each stage. Successive pictures therefore do not look like the same
        // cloud scaled.
        double a = k * 2 * kPi / lobes + stage * 0.3;
        // The radius varies in three steps of 0.18, 0.21 and 0.24 of the shorter side, by a
        // formula instead of a random number, so a stage always has the same outline. In stage 1
        // the first three lobes get 0.21, 0.24 and 0.18. The centre is pulled in by that radius to
        // keep the lobe near the frame's inside.
        double rr = m * (0.18 + 0.03 * ((k * 7 + stage) % 3));
        double cx = b.cx() + std::cos(a) * (w / 2 - rr), cy = b.cy() + std::sin(a) * (h / 2 - rr);
        s = unite(s, circle(cx, cy, rr));
    }
    // Lobes on the four sides fix the picture's bounds.
    const double e = m * 0.16;
    s = unite(s, unite(unite(circle(b.x0 + e, b.cy(), e), circle(b.x1 - e, b.cy(), e)),
                       unite(circle(b.cx(), b.y0 + e, e), circle(b.cx(), b.y1 - e, e))));
    s = intersect(s, rectShape(b));
    // A puff thins out as it goes on: stage 1 is fully opaque, stage 4 has 0.64, and from stage 7
    // the floor of 0.35 holds. Without the flag the smoke keeps full strength at every stage, and
    // from stage 3 it gets the bright core painted at the end.
    const double fade = j.params.flag("puff", false) ? std::max(0.35, 1.0 - 0.12 * (stage - 1)) : 1.0;
    r.fill(s, radial(hex("#ffffff").withAlpha(fade), c.withAlpha(fade), b.px(0.4), b.py(0.35), w * 0.7,
                     h * 0.7));
    r.fill(ring(grow(s, -1), 1.6), darker(c, 0.75).withAlpha(0.7 * fade));
    if (stage >= 3 && !j.params.flag("puff", false))
        r.fill(ellipse(b.sub(0.3, 0.3, 0.7, 0.7)), lighter(c, 0.5).withAlpha(0.6));
}

// A speech-bubble hint with its words.
void callout(PaintJob& j) {
    const Box& b = j.rect;
    const Colour c = colourParam(j, "colour", "#ffffff"), ink = colourParam(j, "ink", "#4a8ac8");
    Box body = b.sub(0, 0, 1, 0.8);
    // The tail begins 4 pixels inside the body so that the merged outline has no line across its
    // root, and its point touches the bottom of the frame.
    Shape s = unite(roundRect(body, body.height() * 0.4),
                    polygon({{b.px(0.7), body.y1 - 4}, {b.px(0.86), body.y1 - 4}, {b.px(0.9), b.y1}}));
    outlined(j.raster, s, solid(c), ink, 3);
    // The colours swap roles for the words: ink fills the letters and the bubble's own colour
    // surrounds them.
    letters(j.raster, j.params.text("text", "SHARE!"), body.inset(body.width() * 0.1, body.height() * 0.24),
            ink, c);
}

// The pre-game speech balloon, its tail at the bottom right corner.
void speech(PaintJob& j) {
    const Box& b = j.rect;
    // The balloon leaves the bottom 16% to its tail, whose point ends exactly in the corner. The
    // words are not drawn here; the picture is the empty balloon.
    Box body = b.sub(0, 0, 1, 0.84);
    Shape s = unite(roundRect(body, body.height() * 0.45),
                    polygon({{b.px(0.7), body.y1 - 6}, {b.px(0.86), body.y1 - 6}, {b.x1, b.y1}}));
    outlined(j.raster, s, solid(hex("#ffffff")), hex("#3a3a4a"), 2.5);
}

// A large pill button filling its frame; pressed it is darker and its sheen is gone.
void bigButton(PaintJob& j) {
    const Box& b = j.rect;
    const bool pressed = j.params.flag("pressed", false);
    Colour face = colourParam(j, "colour", "#5cc45c");
    // Darkening comes before the rim is derived, so the rim, the gradient and the outline of the
    // label all darken along with the face.
    if (pressed) face = darker(face, 0.82);
    const Colour rim = darker(face, 0.5);
    Shape base = roundRect(b, b.height() * 0.42);
    j.raster.fill(base, rim);
    // The base in the rim colour always fills the frame and shows below the face as the button's
    // thickness. At a height of 100 it shows 8 pixels when raised and 3 when pressed, so the face
    // seems to sink while the picture keeps its size.
    Box top{b.x0, b.y0, b.x1, b.y1 - (pressed ? b.height() * 0.03 : b.height() * 0.08)};
    Shape s = roundRect(top, top.height() * 0.42);
    outlined(j.raster, s, vertical(lighter(face, 0.25), face, top.y0, top.y1), rim,
             std::max(2.0, b.height() * 0.03));
    if (!pressed) sheen(j.raster, grow(s, -3), 0.45);
    text(j.raster, j.params.text("label", "START"), top.inset(top.width() * 0.16, top.height() * 0.28),
         hex("#ffffff"), rim);
}

// --- the small pet ---

void miniBody(PaintJob& j) {
    const Box& b = j.rect;
    // The eyes picture lies under the body, at 28, 34 - 66, 50 of the canvas every frame of the
    // sheet shares: the body leaves sockets open over its two eyes, and a blink closes them from
    // the top (blink 0.45 is shut).
    const Box eyes{28, 34, 66, 50};
    // The blink value is stretched so that 0.45 is already fully shut: 0.225 gives 0.5, and larger
    // or negative values are clamped.
    const double shut = std::clamp(j.params.number("blink", 0) / 0.45, 0.0, 1.0);
    Shape body = superellipse(b, 2.3);
    std::vector<Shape> sockets, lids;
    // The two pairs are the left and right eye as fractions of the eyes' box. They must equal
    // those in miniEyes, or the sockets no longer lie over the eyes. Here the left eye spans 28 to
    // 42.44 and the right one 51.56 to 66.
    for (auto [x0, x1] : {std::pair{0.0, 0.38}, std::pair{0.62, 1.0}}) {
        const Box e = eyes.sub(x0, 0, x1, 1);
        // The hole is 0.6 wider than the eye itself, which leaves room for the eye's own outline
        // to show.
        const Shape open = grow(ellipse(e), 0.6);
        Shape socket = open;
        if (shut > 0) {
            // The lid's edge travels from 2 above the eye to 1 below it. With the eye between 34
            // and 50 it stands at 32, at 41.5 when half shut and at 51 when shut. That is past the
            // widened hole's lower end at 50.6, so nothing of the hole is left.
            const double edge = e.y0 - 2 + shut * (e.height() + 3);
            socket = subtract(socket, roundRect({e.x0 - 2, e.y0 - 2, e.x1 + 2, edge}, 0));
            // The lid's edge, drawn across the shut socket too, so a closed eye still reads.
            const double y = std::min(edge, e.py(0.62));
            lids.push_back(intersect(segment({e.x0 - 2, y}, {e.x1 + 2, y}, 1.4), open));
        }
        sockets.push_back(socket);
        // Cutting the remaining hole from the body makes it transparent there, and the eyes
        // picture beneath shows through. The part that the lid has covered stays body.
        body = subtract(body, socket);
    }
    // Light greys: the minigames tint the body.
    j.raster.fill(body, radial(hex("#ffffff"), hex("#c8c8c8"), b.px(0.4), b.py(0.35), b.width() * 0.7,
                               b.height() * 0.7));
    // The rim is taken from a fresh, uncut body shape, because a ring around the cut one would
    // also follow the sockets. Those get a thinner ring of their own next, clipped to the body so
    // that it cannot stick out.
    j.raster.fill(ring(grow(superellipse(b, 2.3), -0.8), 1.6), hex("#8a8a8a"));
    for (const Shape& socket : sockets)
        j.raster.fill(intersect(ring(socket, 1.0), superellipse(b, 2.3)), hex("#8a8a8a"));
    for (const Shape& lid : lids) j.raster.fill(lid, hex("#6a6a6a"));
    j.raster.fill(ellipse(b.sub(0.38, 0.62, 0.62, 0.76)), hex("#9a9a9a"));
}

// The eyes are split from the box with the same fractions as the sockets in miniBody. The picture
// is drawn open at all times; closing is done by the body above it.
void miniEyes(PaintJob& j) {
    const Box& b = j.rect;
    for (auto [x0, x1] : {std::pair{0.0, 0.38}, std::pair{0.62, 1.0}}) {
        Box e = b.sub(x0, 0, x1, 1);
        outlined(j.raster, ellipse(e), solid(hex("#ffffff")), hex("#2a2a3a"), 1.2);
        j.raster.fill(circle(e.px(0.55), e.py(0.55), e.height() * 0.3), hex("#2a2a3a"));
        j.raster.fill(circle(e.px(0.65), e.py(0.38), e.height() * 0.1), hex("#ffffff"));
    }
}

// --- screens ---

void iconArt(PaintJob& j) {
    const std::string art = j.params.text("art", "");
    // An unknown name stops with an exception that quotes it, so a spelling mistake in the
    // parameters does not pass as an empty picture.
    if (!drawArt(j.raster, art, j.rect)) throw std::invalid_argument("no art \"" + art + "\"");
}

void hudPlate(PaintJob& j) {
    const Box& b = j.rect;
    const std::string style = j.params.text("style", "score");
    Shape s = roundRect(b, b.height() * 0.45);
    outlined(j.raster, s, vertical(hex("#6a4bc4"), hex("#4a2e9a"), b.y0, b.y1), hex("#ffffff"),
             std::max(1.5, b.height() * 0.08));
    sheen(j.raster, grow(s, -2), 0.3);
    // The style does nothing but choose the default symbol, a clock for "time" and a star
    // otherwise; an "icon" parameter overrides it.
    const std::string ic = j.params.text("icon", style == "time" ? "clock" : "star");
    // The symbol's place is a square at the left end with a side of 0.7 of the plate's height: a
    // plate 40 high gives a square of 28, 6 from the top and the left.
    Box ib{b.x0 + b.height() * 0.15, b.y0 + b.height() * 0.15, b.x0 + b.height() * 0.85,
           b.y1 - b.height() * 0.15};
    // The scene symbols are tried first and the general ones are the fallback. "star" is not among
    // the scene symbols, so the default takes the second path.
    if (!sceneIcon(j.raster, ic, ib, hex("#ffd040"))) icon(j.raster, ic, ib, hex("#ffd040"));
}

void barPiece(PaintJob& j) {
    const Box& b = j.rect;
    // A bar consists of separate pictures, one part per call, that share the pill shape. An
    // unknown part is an error, not a default.
    const std::string part = j.params.text("part", "back");
    Shape s = roundRect(b, b.height() / 2);
    if (part == "back") {
        outlined(j.raster, s, solid(hex("#2a2440").withAlpha(0.85)), hex("#ffffff"),
                 std::max(1.0, b.height() * 0.12));
    } else if (part == "fill") {
        const Colour c = colourParam(j, "colour", "#7ed957");
        j.raster.fill(s, vertical(lighter(c, 0.4), darker(c, 0.85), b.y0, b.y1));
        j.raster.fill(roundRect(b.sub(0.03, 0.15, 0.97, 0.42), b.height() * 0.15),
                      hex("#ffffff").withAlpha(0.4));
    } else if (part == "shine") {
        j.raster.fill(s, vertical(hex("#ffffff").withAlpha(0.6), hex("#ffffff").withAlpha(0.1), b.y0, b.y1));
        j.raster.fill(ring(grow(s, -0.6), 1.2), hex("#ffffff").withAlpha(0.8));
    } else if (part == "frame") {
        // The frame has a window from 50% to 86% of its height, cut out so that whatever lies
        // behind it stays visible. The heart is therefore kept in the upper half, above the
        // window.
        j.raster.fill(subtract(s, roundRect(b.sub(0.02, 0.5, 0.98, 0.86), b.height() * 0.15)),
                      vertical(hex("#ff9ad0"), hex("#c8408a"), b.y0, b.y1));
        j.raster.fill(ring(grow(s, -1), 2), hex("#7a1a4a"));
        icon(j.raster, "heart", Box{b.x0 + 2, b.y0 + 2, b.x0 + b.height() * 0.6, b.py(0.5)}, hex("#ffffff"));
    } else {
        throw std::invalid_argument("no bar part \"" + part + "\"");
    }
}

void badgeArt(PaintJob& j) {
    const Box& b = j.rect;
    const Colour c = colourParam(j, "colour", "#ffd040");
    Raster& r = j.raster;
    // With the ribbon the layers go from back to front: tails, toothed disc, then the banner with
    // the words. The return ends this variant, so the plain star badge below is not painted over
    // it.
    if (j.params.flag("ribbon", false)) {
        Shape tails = unite(
            polygon(
                {{b.px(0.2), b.py(0.6)}, {b.px(0.4), b.py(0.6)}, {b.px(0.3), b.y1}, {b.px(0.2), b.py(0.9)}}),
            polygon(
                {{b.px(0.6), b.py(0.6)}, {b.px(0.8), b.py(0.6)}, {b.px(0.8), b.py(0.9)}, {b.px(0.7), b.y1}}));
        outlined(r, tails, solid(hex("#e84a4a")), hex("#8a1c1c"), 1.4);
        Box disc = b.sub(0.16, 0, 0.84, 0.8);
        // Sixteen points with an inner radius of 0.42 against an outer one of 0.5 of the height
        // make shallow teeth, like the edge of a rosette.
        outlined(r, star(disc.cx(), disc.cy(), disc.height() / 2, disc.height() * 0.42, 16, 0), solid(c),
                 darker(c, 0.6), 2);
        letters(r, j.params.text("text", "BEST!"), disc.inset(disc.width() * 0.18, disc.height() * 0.32),
                hex("#ffffff"), darker(c, 0.5));
        // Wide ends so that the badge spans its frame.
        outlined(r, roundRect(b.sub(0, 0.32, 1, 0.56), 3), solid(hex("#ff5a5a")), hex("#8a1c1c"), 1.4);
        letters(r, j.params.text("text", "BEST!"), b.sub(0.12, 0.35, 0.88, 0.53), hex("#ffffff"),
                hex("#8a1c1c"));
        return;
    }
    outlined(r, starIn(b, 0.8, 14), solid(c), darker(c, 0.55), 2);
    letters(r, j.params.text("text", "NEW!"), b.inset(b.width() * 0.2, b.height() * 0.34), hex("#ffffff"),
            darker(c, 0.5));
}

// A figure of the pet with a little costume: a teacher's glasses, a hipster's cap.
void figure(PaintJob& j) {
    const Box& b = j.rect;
    const std::string style = j.params.text("style", "teacher");
    const Colour c = colourParam(j, "colour", "#f29ab8");
    Raster& r = j.raster;
    // The pet takes the lower 88% and leaves the top for hair or a cap. Its eyes are at 42% of its
    // own box, thus at 0.12 + 0.42 * 0.88 = 0.49 of the frame, which is where both kinds of
    // glasses are centred. Changing this box means moving them too.
    drawPet(r, b.sub(0, 0.12, 1, 1), c, "smile");
    if (style == "teacher") {
        for (double t : {0.34, 0.66})
            r.fill(ring(circle(b.px(t), b.py(0.49), b.width() * 0.12), 2), hex("#3a3a4a"));
        Shape bun = circle(b.cx(), b.py(0.1), b.height() * 0.1);
        r.fill(unite(bun, ellipse(b.sub(0.2, 0.08, 0.8, 0.3))), hex("#8a5a30"));
        r.fill(intersect(rectShape(b), circle(b.cx(), b.y0 + b.height() * 0.06, b.height() * 0.06)),
               hex("#8a5a30"));
    } else {
        // The cap is an ellipse cut off at 22% of the height, with a peak that reaches the right
        // side of the frame. Any style other than "teacher" gets this figure.
        Shape cap = unite(intersect(ellipse(b.sub(0.2, 0.0, 0.8, 0.4)), rectShape(b.sub(0, 0, 1, 0.22))),
                          roundRect(b.sub(0.45, 0.16, 1.0, 0.24), 2));
        outlined(r, cap, solid(hex("#e84a4a")), hex("#8a1c1c"), 1.4);
        for (double t : {0.34, 0.66})
            r.fill(
                roundRect(Box{b.px(t) - b.width() * 0.11, b.py(0.45), b.px(t) + b.width() * 0.11, b.py(0.55)},
                          2),
                hex("#2a2a3a"));
        r.fill(segment({b.px(0.44), b.py(0.48)}, {b.px(0.56), b.py(0.48)}, 1.6), hex("#2a2a3a"));
    }
}

void tag(PaintJob& j) {
    const Box& b = j.rect;
    const bool yellow = j.params.text("style", "yellow") == "yellow";
    Shape s = roundRect(b, minSide(b) * 0.2);
    // The yellow tag is opaque with an outline. Any other style is a translucent dark plate with a
    // light inner line, so the background stays visible through it.
    if (yellow) {
        outlined(j.raster, s, vertical(hex("#ffe680"), hex("#f5c020"), b.y0, b.y1), hex("#a87a00"), 2);
    } else {
        j.raster.fill(s, hex("#3a2a5a").withAlpha(0.35));
        j.raster.fill(ring(grow(s, -3), 2), hex("#ffffff").withAlpha(0.6));
    }
}

void rule(PaintJob& j) {
    const Box& b = j.rect;
    const Colour c = colourParam(j, "colour", "#9a9aa8");
    // A dash is a solid piece over the first 70% and a paler, thinner tail. The tail starts at
    // 68%, overlapping by 2% so that the rounded end of the first piece joins it.
    if (j.params.flag("dash", false)) {
        j.raster.fill(roundRect(b.sub(0, 0, 0.7, 1), b.height() / 2), c);
        j.raster.fill(rectShape(b.sub(0.68, 0.3, 1, 0.7)), c.withAlpha(0.6));
        return;
    }
    j.raster.fill(rectShape(b), c);
}

void tape(PaintJob& j) {
    const Box& b = j.rect;
    // The strip is turned by 45 degrees and is shortened so that it still fits. In a box of 100 by
    // 100 its half sides are 42 and 18, and its corners end up about 42 from the centre, inside
    // the 50 available.
    Shape s = rotated(roundRect(b.sub(0.08, 0.32, 0.92, 0.68), 1), b.cx(), b.cy(), -kPi / 4);
    j.raster.fill(s, hex("#fff6c8").withAlpha(0.85));
    j.raster.fill(ring(grow(s, -0.5), 1), hex("#d8c890"));
}

// A word on a rounded plate (or, for a short word, a bold number on a disc).
void word(PaintJob& j) {
    const Box& b = j.rect;
    const std::string words = j.params.text("text", "");
    const Colour c = colourParam(j, "colour", "#ffd040"), ink = colourParam(j, "ink", "#8a4a00");
    Raster& r = j.raster;
    std::string longest;
    std::size_t lines = 1;
    {
        std::string cur;
        for (char ch : words) {
            if (ch == '|')
                ++lines, cur.clear();
            else
                cur += ch;
            if (cur.size() > longest.size()) longest = cur;
        }
    }
    // More than three characters, or a given plate colour, select the rounded plate; anything
    // shorter goes on a disc. "+5" thus gets a disc and "GREAT" a plate. The length counts bytes,
    // the '|' line separators included.
    const bool plated = j.params.has("plate") || words.size() > 3;
    if (plated) {
        const Colour plate = colourParam(j, "plate", "#ffffff");
        Shape s = roundRect(b, std::min(b.height() / 2, b.width() * 0.2));
        // With a "plate" parameter the plate has that colour and the letters are white. Without it
        // the plate is a pale tint of c and the letters have c itself, so there is contrast either
        // way.
        outlined(r, s, solid(j.params.has("plate") ? plate : lighter(c, 0.7)), ink,
                 std::max(1.2, b.height() * 0.08));
        letters(r, words, b.inset(b.width() * 0.06, b.height() * 0.16),
                j.params.has("plate") ? hex("#ffffff") : c, ink);
    } else {
        Shape disc = ellipse(b);
        outlined(r, disc, solid(lighter(c, 0.75)), ink, std::max(1.2, minSide(b) * 0.06));
        letters(r, words, b.inset(b.width() * 0.16, b.height() * 0.16), c, ink);
    }
}

void trampoline(PaintJob& j) {
    const Box& b = j.rect;
    Raster& r = j.raster;
    if (j.params.text("part", "frame") == "frame") {
        Shape rim = ring(ellipse(b.sub(0.02, 0.02, 0.98, 0.5)), 8);
        Shape legs = unite(
            unite(roundRect(b.sub(0.06, 0.2, 0.12, 1), 3), roundRect(b.sub(0.88, 0.2, 0.94, 1), 3)),
            unite(roundRect(b.sub(0.3, 0.3, 0.35, 0.96), 3), roundRect(b.sub(0.65, 0.3, 0.7, 0.96), 3)));
        // The legs are painted before the rim, which covers their upper ends.
        outlined(r, legs, solid(hex("#8a98a8")), hex("#3c4652"), 2);
        Shape outerRim = unite(ring(ellipse(b.sub(0, 0, 1, 0.52)), 10),
                               rectShape(Box{b.x0, b.py(0.26) - 1, b.x0 + 2, b.py(0.26) + 1}));
        outlined(r, unite(rim, outerRim), vertical(hex("#4aa3df"), hex("#2a6a9a"), b.y0, b.py(0.5)),
                 hex("#13507a"), 2);
        return;
    }
    // The bed's cloth: a band sagging (sag > 0) or bulging with the bounce, hung on springs at both
    // ends that reach from the frame's top to its bottom.
    const double sag = j.params.number("sag", 0);
    const double w = b.width(), h = b.height();
    // Both ends of the cloth stay at 45% of the height and only the middle moves, by 30% of the
    // height per unit of sag: sag 1 puts it at 75%, sag -1 at 15%.
    const double ends = b.py(0.45), mid = b.py(0.45 + 0.3 * sag), half = h * 0.12;
    // The cloth is a band around a parabola. u runs from -1 to 1 between points 10 pixels in from
    // the sides, and 1 - u * u is 0 at both ends and 1 in the middle. The larger of the sideways
    // and vertical terms decides, so a point is inside when both are negative. The scaling by h *
    // 0.5 cancels for the vertical term, which leaves it in pixels, as the thin inner line needs.
    Shape cloth = {[=](double x, double y) {
                       double u = (x - b.cx()) / (w / 2 - 10);
                       double centre = ends + (mid - ends) * (1 - u * u);
                       return std::max(std::fabs(u) - 1, (std::fabs(y - centre) - half) / (h * 0.5)) * h *
                              0.5;
                   },
                   b};
    r.fill(cloth, vertical(hex("#4a4a5a"), hex("#1e1e2a"), b.y0, b.y1));
    r.fill(intersect(ring(grow(cloth, -1), 1.5), cloth), hex("#8a8a9a"));
    // Each spring zigzags through nine points, 3.5 to either side, from 1.5 below the top to 1.5
    // above the bottom. Its height does not depend on sag, so the pictures of a bounce all have
    // the same extent.
    for (double x : {b.x0 + 5, b.x1 - 5}) {
        std::vector<Vec> zig;
        for (int k = 0; k <= 8; ++k)
            zig.push_back({x + (k % 2 ? 3.5 : -3.5), b.y0 + 1.5 + (h - 3) * k / 8.0});
        r.fill(intersect(polyline(zig, 2.4), rectShape(b)), hex("#c8ced8"));
    }
    // The hooks are 12 long while the cloth starts 10 from the side, so they overlap it by 2. They
    // sit at the height of the fixed ends, which is why they need no sag.
    r.fill(rectShape(Box{b.x0, ends - 1.5, b.x0 + 12, ends + 1.5}), hex("#c8ced8"));
    r.fill(rectShape(Box{b.x1 - 12, ends - 1.5, b.x1, ends + 1.5}), hex("#c8ced8"));
}

void rope(PaintJob& j) {
    const Box& b = j.rect;
    j.raster.fill(roundRect(b, b.height() / 2), vertical(hex("#e8c07a"), hex("#a87a3a"), b.y0, b.y1));
    // The slanted marks repeat every 10 pixels along x and are 2.4 wide, because the remainder's
    // distance from 5 must be under 1.2. std::fmod keeps the sign of its first argument, so 400 is
    // added to keep it positive; the pattern would change where x - y * 0.8 fell below -400.
    Shape twist = {
        [=](double x, double y) { return std::fabs(std::fmod(x - y * 0.8 + 400, 10.0) - 5) - 1.2; }, b};
    j.raster.fill(intersect(twist, roundRect(b.inset(1), b.height() / 2)), hex("#8a5a20").withAlpha(0.6));
}

void crumb(PaintJob& j) {
    const Box& b = j.rect;
    const Colour c = colourParam(j, "colour", "#e0a050");
    outlined(j.raster, superellipse(b, 2.2), solid(c), darker(c, 0.6), 1);
}

void soapBubble(PaintJob& j) {
    const Box& b = j.rect;
    const Colour t = colourParam(j, "tint", "#c8ecff");
    Shape s = ellipse(b);
    // The film is thin in the middle, 0.15, and denser towards the edge, 0.55, so the content of
    // the bubble stays visible.
    j.raster.fill(
        s, radial(t.withAlpha(0.15), t.withAlpha(0.55), b.cx(), b.cy(), b.width() / 2, b.height() / 2));
    j.raster.fill(ring(grow(s, -1), 2), hex("#ffffff").withAlpha(0.85));
    j.raster.fill(ellipse(b.sub(0.22, 0.18, 0.44, 0.36)), hex("#ffffff").withAlpha(0.9));
}

void coinPack(PaintJob& j) {
    const Box& b = j.rect;
    const double d = b.width() * 0.36;
    Raster& r = j.raster;
    // The coins are listed from the bottom row up, and that is the painting order: three, two,
    // one, with upper coins lying over lower ones. A coin is 36% of the width and the bottom
    // centres are 32% apart, so neighbours overlap by 4%. The outer rows touch the frame.
    const Vec at[] = {{b.x0 + d / 2, b.y1 - d / 2}, {b.cx(), b.y1 - d / 2},  {b.x1 - d / 2, b.y1 - d / 2},
                      {b.px(0.34), b.py(0.5)},      {b.px(0.66), b.py(0.5)}, {b.cx(), b.y0 + d / 2}};
    for (const auto& p : at)
        icon(r, "coin", Box{p.x - d / 2, p.y - d / 2, p.x + d / 2, p.y + d / 2}, hex("#ffd040"));
}

void sponge(PaintJob& j) {
    const Box& b = j.rect;
    const bool pressed = j.params.flag("pressed", false);
    Shape s = roundRect(b, minSide(b) * 0.25);
    const Colour c = pressed ? hex("#ffd84a") : hex("#ffe680");
    outlined(j.raster, s, vertical(lighter(c, 0.3), c, b.y0, b.y1), hex("#b88a10"), 2);
    // The seed depends only on the pressed state, so the two states have different hole patterns.
    // The green band is painted afterwards, over any hole that reaches into the top 18%.
    Rng rng(pressed ? 7 : 3);
    for (int i = 0; i < 14; ++i)
        j.raster.fill(
            circle(rng.uniform(b.px(0.12), b.px(0.88)), rng.uniform(b.py(0.2), b.py(0.8)), rng.uniform(2, 4)),
            hex("#d8b030").withAlpha(0.7));
    j.raster.fill(rectShape(b.sub(0.05, 0.0, 0.95, 0.18)), hex("#5ab84a").withAlpha(0.9));
}

// --- minigames ---

void card(PaintJob& j) {
    const Box& b = j.rect;
    const Colour c = colourParam(j, "colour", "#e84a5a");
    Shape s = roundRect(b, minSide(b) * 0.14);
    // The back is coloured with a star. Any other side is a blank white front that uses the colour
    // for its border, leaving the middle for whatever is laid on it.
    if (j.params.text("side", "back") == "back") {
        outlined(j.raster, s, vertical(lighter(c, 0.2), c, b.y0, b.y1), darker(c, 0.55), 2.5);
        j.raster.fill(ring(roundRect(b.inset(7), 6), 2), hex("#ffffff").withAlpha(0.8));
        icon(j.raster, "star", b.inset(b.width() * 0.3, b.height() * 0.3), hex("#ffffff"));
    } else {
        outlined(j.raster, s, solid(hex("#ffffff")), c, 3);
        j.raster.fill(ring(roundRect(b.inset(6), 5), 1.2), lighter(c, 0.5));
    }
}

void cloudArt(PaintJob& j) {
    Shape s = cloudShape(j.rect);
    j.raster.fill(s, vertical(hex("#ffffff"), hex("#e4f0fa"), j.rect.y0, j.rect.y1));
    j.raster.fill(ring(grow(s, -1), 1.6), hex("#c8dcec"));
}

void holderRing(PaintJob& j) {
    const Box& b = j.rect;
    Shape s = ellipse(b);
    j.raster.fill(s, radial(hex("#ffffff").withAlpha(0.2), hex("#ffffff").withAlpha(0.7), b.cx(), b.cy(),
                            b.width() / 2, b.height() / 2));
    j.raster.fill(ring(grow(s, -2), 4), hex("#4aa3df"));
}

void crate(PaintJob& j) {
    const Box& b = j.rect;
    const Colour c = colourParam(j, "colour", "#d8a04a");
    Raster& r = j.raster;
    Shape s = roundRect(b, 4);
    outlined(r, s, vertical(lighter(c, 0.2), darker(c, 0.9), b.y0, b.y1), darker(c, 0.5), 2.5);
    // The gaps between the boards lie at each quarter of the height and stay 3 pixels clear of the
    // sides, inside the outline. The dark slot ends at 18%, above the first gap.
    for (double t : {0.25, 0.5, 0.75})
        r.fill(rectShape(Box{b.x0 + 3, b.py(t) - 1, b.x1 - 3, b.py(t) + 1}), darker(c, 0.6));
    r.fill(roundRect(b.sub(0.25, 0.06, 0.75, 0.18), 3), darker(c, 0.5));
}

// A burst of sparkles (or stars) expanding over five stages.
void burst(PaintJob& j) {
    const Box& b = j.rect;
    const int stage = static_cast<int>(j.params.number("stage", 1));
    const Colour c = colourParam(j, "colour", "#ffffff");
    const bool stars = j.params.flag("stars", false);
    Raster& r = j.raster;
    const double w = b.width(), h = b.height();
    // The outer ring of sparks spans the frame.
    Shape s = unite(unite(circle(b.x0 + 3, b.cy(), 3), circle(b.x1 - 3, b.cy(), 3)),
                    unite(circle(b.cx(), b.y0 + 3, 3), circle(b.cx(), b.y1 - 3, 3)));
    // The sparks stand in a ring close to the frame, five stars or eight four-pointed glints. The
    // ring is the same in every stage; what changes with the stage is the flash in the middle.
    const int n = stars ? 5 : 8;
    for (int k = 0; k < n; ++k) {
        double a = k * 2 * kPi / n + 0.3;
        double x = b.cx() + std::cos(a) * (w / 2 - 6), y = b.cy() + std::sin(a) * (h / 2 - 6);
        s = unite(s, stars ? star(x, y, 6, 2.6, 5, a) : star(x, y, 5, 1.6, 4, 0));
    }
    // Clipping comes before the widened underlay is made, so the sparks themselves end at the
    // frame.
    s = intersect(s, rectShape(b));
    r.fill(grow(s, 1), darker(c, 0.7).withAlpha(0.5));
    r.fill(s, c);
    // The flash shrinks with radii of 0.35, 0.25 and 0.15 of the shorter side in stages 1 to 3. At
    // stage 4 the formula would give 0.05, less than the fixed inner radius of 0.1, so the later
    // stages go without it.
    if (stage <= 3)
        r.fill(star(b.cx(), b.cy(), minSide(b) * (0.45 - 0.1 * stage), minSide(b) * 0.1, 4, 0),
               c.withAlpha(0.9));
}

void clockArt(PaintJob& j) {
    const Box& b = j.rect;
    const Colour c = colourParam(j, "colour", "#ffffff");
    Raster& r = j.raster;
    Box face = b.sub(0.1, 0.12, 0.9, 1);
    Shape bells = unite(circle(b.px(0.2), b.py(0.16), minSide(b) * 0.16),
                        circle(b.px(0.8), b.py(0.16), minSide(b) * 0.16));
    Shape feet = unite(segment({b.px(0.2), b.py(0.9)}, {b.x0 + 1.5, b.y1 - 1.5}, 3),
                       segment({b.px(0.8), b.py(0.9)}, {b.x1 - 1.5, b.y1 - 1.5}, 3));
    // Bells and feet go first, because the face covers their inner parts.
    r.fill(unite(bells, feet), hex("#e84a4a"));
    // These two circles touch the left and right sides of the frame and widen the bells so that
    // the clock spans it. The small one below them does the same for the top.
    r.fill(intersect(unite(circle(b.x0 + minSide(b) * 0.14, b.py(0.2), minSide(b) * 0.14),
                           circle(b.x1 - minSide(b) * 0.14, b.py(0.2), minSide(b) * 0.14)),
                     rectShape(b)),
           hex("#e84a4a"));
    r.fill(intersect(circle(b.cx(), b.y0 + 2, 2), rectShape(b)), hex("#e84a4a"));
    Shape s = ellipse(face.sub(0.05, 0, 0.95, 0.95));
    outlined(r, s, solid(c), hex("#2a2a3a"), 2);
    Box q = face.sub(0.05, 0, 0.95, 0.95);
    r.fill(segment({q.cx(), q.cy()}, {q.cx(), q.py(0.22)}, 2), hex("#2a2a3a"));
    r.fill(segment({q.cx(), q.cy()}, {q.px(0.74), q.cy()}, 2), hex("#2a2a3a"));
    r.fill(rectShape(Box{b.cx() - 1.5, b.y0, b.cx() + 1.5, face.y0 + 1}), hex("#2a2a3a"));
}

void mark(PaintJob& j) {
    const Box& b = j.rect;
    const bool right = j.params.text("style", "right") == "right";
    const Colour c = right ? hex("#5cc45c") : hex("#e84a4a");
    const double m = minSide(b);
    Raster& r = j.raster;
    // A mark wider than 60 gets a tinted disc with a ring, and its symbol moves inwards by 24% of
    // the shorter side. A smaller one is the bare symbol across the whole frame. The stroke width
    // comes from the frame in both cases, so it is bolder in relation to the symbol in the large
    // mark.
    if (b.width() > 60) {
        Shape s = ellipse(b);
        r.fill(ring(grow(s, -m * 0.05), m * 0.1), c);
        r.fill(s, c.withAlpha(0.15));
    }
    Box q = b.width() > 60 ? b.inset(m * 0.24) : b;
    Shape symbol =
        right
            ? polyline({{q.x0 + m * 0.08, q.py(0.55)},
                        {q.px(0.4), q.y1 - m * 0.08},
                        {q.x1 - m * 0.08, q.y0 + m * 0.08}},
                       m * 0.16)
            : unite(
                  segment({q.x0 + m * 0.08, q.y0 + m * 0.08}, {q.x1 - m * 0.08, q.y1 - m * 0.08}, m * 0.16),
                  segment({q.x1 - m * 0.08, q.y0 + m * 0.08}, {q.x0 + m * 0.08, q.y1 - m * 0.08}, m * 0.16));
    // The darker outline is the same symbol widened by 1.5 and must be painted first.
    r.fill(grow(symbol, 1.5), darker(c, 0.5));
    r.fill(symbol, c);
}

void bee(PaintJob& j) {
    const Box& b = j.rect;
    const int wings = static_cast<int>(j.params.number("wings", 1));
    Raster& r = j.raster;
    // The wings beat: tall, half and flat; they always reach the frame's top.
    const double wh = wings == 1 ? 0.5 : wings == 2 ? 0.42 : 0.34;
    Shape wing = unite(ellipse(b.sub(0.2, 0, 0.5, wh)), ellipse(b.sub(0.45, 0, 0.75, wh)));
    r.fill(intersect(wing, rectShape(b)), hex("#e8f4ff").withAlpha(0.85));
    // The body starts at 80% of the wings' height, so wings and body overlap. Flatter wings
    // therefore mean a taller body: it begins at 0.4, 0.336 and 0.272 of the frame for the three
    // positions and always ends at the bottom.
    Box body = b.sub(0.0, wh * 0.8, 1.0, 1.0);
    Shape s =
        unite(ellipse(body.sub(0.1, 0, 1, 1)),
              polygon({{body.px(0.15), body.py(0.4)}, {body.x0, body.cy()}, {body.px(0.15), body.py(0.6)}}));
    outlined(r, s, solid(hex("#ffd040")), hex("#2a2a3a"), 1.2);
    // The stripes are full-height bars clipped to the body, so they follow its curve.
    for (double t : {0.35, 0.55})
        r.fill(intersect(rectShape(Box{body.px(t), body.y0, body.px(t + 0.1), body.y1}), s), hex("#2a2a3a"));
    r.fill(circle(body.px(0.84), body.py(0.4), 1.6), hex("#2a2a3a"));
    // The wings' outline is drawn last and so also shows where they overlap the body.
    r.fill(ring(intersect(wing, rectShape(b)), 1), hex("#8ab0d8"));
}

void gumBubble(PaintJob& j) {
    const Box& b = j.rect;
    Raster& r = j.raster;
    const Colour c = hex("#ff8ac8");
    if (j.params.text("state", "whole") == "whole") {
        Shape s = ellipse(b);
        r.fill(s, radial(lighter(c, 0.5).withAlpha(0.85), c.withAlpha(0.9), b.px(0.4), b.py(0.35),
                         b.width() * 0.6, b.height() * 0.6));
        r.fill(ring(grow(s, -1.5), 3), darker(c, 0.8));
        r.fill(rotated(ellipse(b.sub(0.2, 0.16, 0.42, 0.3)), b.px(0.31), b.py(0.23), -0.6),
               hex("#ffffff").withAlpha(0.8));
        return;
    }
    // Burst: torn petals of gum around the middle.
    Shape s;
    // The petals sit at 30% of the size from the centre and are turned by their own angle, so the
    // long axis points outwards. The first petal becomes the shape and the others are merged into
    // it, which avoids merging with an empty Shape.
    for (int k = 0; k < 9; ++k) {
        double a = k * 2 * kPi / 9;
        double cx = b.cx() + std::cos(a) * b.width() * 0.3, cy = b.cy() + std::sin(a) * b.height() * 0.3;
        Shape p = rotated(ellipse(Box{cx - b.width() * 0.2, cy - b.height() * 0.1, cx + b.width() * 0.2,
                                      cy + b.height() * 0.1}),
                          cx, cy, a);
        s = k ? unite(s, p) : p;
    }
    // Four blobs on the sides make the burst reach the frame, so its bounds do not depend on where
    // the petals end; the clip then removes what passes the frame.
    s = unite(s, unite(unite(circle(b.x0 + 8, b.cy(), 8), circle(b.x1 - 8, b.cy(), 8)),
                       unite(circle(b.cx(), b.y0 + 8, 8), circle(b.cx(), b.y1 - 8, 8))));
    s = intersect(s, rectShape(b));
    outlined(r, s, solid(c), darker(c, 0.6), 2.5);
}

void maskArt(PaintJob& j) {
    // The frame is not drawn by the game (the bar's mask is a file of its own); it holds the window.
    j.raster.fill(roundRect(j.rect, j.rect.height() / 2), hex("#ffffff"));
}

void hand(PaintJob& j) {
    const Box& b = j.rect;
    const int f = static_cast<int>(j.params.number("frame", 1));
    // Six frames of a tap: down, touching, and back up.
    const double press[] = {0.0, 0.35, 0.7, 1.0, 0.7, 0.35};
    // Frames count from 1 and are clamped: 0 is treated as 1 and 9 as 6. The table is symmetrical
    // about frame 4, so going from frame 6 back to 1 continues the movement without a jump.
    const double p = press[std::clamp(f, 1, 6) - 1];
    // The whole hand sinks by up to 10% of the frame's height, in addition to the finger movement
    // that drawHand makes from the same value.
    drawHand(j.raster, b.sub(0.18, 0.08 + 0.1 * p, 0.9, 0.98), p);
    // The impact strokes appear in frames 3, 4 and 5. The three are 0.7 radians apart, with the
    // middle one pointing straight up, and lie between 10 and 16 pixels from a point near the top.
    if (p >= 0.7) {
        for (int k = 0; k < 3; ++k) {
            double a = -kPi / 2 + (k - 1) * 0.7;
            Vec c{b.px(0.28), b.py(0.12)};
            j.raster.fill(segment({c.x + std::cos(a) * 10, c.y + std::sin(a) * 10 + 8},
                                  {c.x + std::cos(a) * 16, c.y + std::sin(a) * 16 + 8}, 2.4),
                          hex("#ffd040"));
        }
    }
}

void hoop(PaintJob& j) {
    const Box& b = j.rect;
    const double stretch = j.params.number("stretch", 0), tilt = j.params.number("tilt", 0);
    Raster& r = j.raster;
    // The rim takes 30% of the height but at most 14 pixels, which is reached at a height of about
    // 47; any further height goes to the net.
    Box rimBox{b.x0, b.y0, b.x1, b.y0 + std::min(14.0, b.height() * 0.3)};
    // The net hangs from the middle of the rim, not from its lower edge, so the rim painted last
    // covers its upper border. tilt shifts both lower corners by 4% of the width per unit, while
    // the upper ones stay attached.
    Shape net = polygon({{b.px(0.08), rimBox.cy()},
                         {b.px(0.92), rimBox.cy()},
                         {b.px(0.76 + 0.04 * tilt), b.y1},
                         {b.px(0.24 + 0.04 * tilt), b.y1}});
    // Two families of slanted lines with opposite slopes make the mesh. A point belongs to it when
    // it is within 0.9 of either family's line, and the lines repeat every 10 pixels. The 300
    // keeps the arguments of std::fmod positive, as its result takes their sign.
    Shape mesh = {[=](double x, double y) {
                      double u = std::fmod(x + y * 0.6 + 300, 10.0), v = std::fmod(x - y * 0.6 + 300, 10.0);
                      return std::min(std::fabs(u - 5), std::fabs(v - 5)) - 0.9;
                  },
                  b};
    r.fill(intersect(mesh, net), hex("#ffffff"));
    r.fill(ring(grow(net, -0.6), 1.2), hex("#ffffff"));
    r.fill(ring(ellipse(rimBox), 3.2 + 0.3 * stretch), hex("#e84a3a"));
}

void backboard(PaintJob& j) {
    const Box& b = j.rect;
    Shape s = roundRect(b, 5);
    outlined(j.raster, s, solid(hex("#ffffff").withAlpha(0.92)), hex("#3a7ac8"), 3);
    j.raster.fill(ring(rectShape(b.sub(0.3, 0.42, 0.7, 0.82)), 2.5), hex("#e84a3a"));
}

void zoneMark(PaintJob& j) {
    const Box& b = j.rect;
    // The ellipse is made twice as high as the frame and cut at its lower edge, which leaves a
    // dome. For a frame 50 high the ellipse is 100 high and its upper half remains.
    Shape s = intersect(ellipse(Box{b.x0, b.y0, b.x1, b.y1 + b.height()}), rectShape(b));
    j.raster.fill(s, hex("#ffffff").withAlpha(0.35));
    j.raster.fill(ring(grow(s, -1), 2.4), hex("#ffffff"));
    letters(j.raster, "THROW", b.sub(0.3, 0.45, 0.7, 0.85), hex("#ffffff"), hex("#3a7ac8"));
}

void platform(PaintJob& j) {
    const Box& b = j.rect;
    const std::string style = j.params.text("style", "normal");
    const int stage = static_cast<int>(j.params.number("stage", 1));
    Raster& r = j.raster;
    if (style == "normal") {
        Shape s = roundRect(b, b.height() * 0.4);
        outlined(r, s, vertical(hex("#7ed957"), hex("#4a9a3a"), b.y0, b.y1), hex("#2a5a1a"), 2);
        r.fill(roundRect(b.sub(0.05, 0.55, 0.95, 0.95), b.height() * 0.2), hex("#a8703a"));
    } else if (style == "bounce") {
        // Stages 1 to 5 go out and back: the squash is 1, 0.5, 0, 0.5, 1. The top edge therefore
        // lies at 0, 5%, 10%, 5% and 0 of the height.
        const double squash = std::fabs(3 - stage) / 2.0;
        Shape s = roundRect(b.sub(0, 0.1 * (1 - squash), 1, 1), b.height() * 0.4);
        // This sliver holds the picture's top at the frame when the platform itself is lower, so
        // the stages keep the same bounds and do not shift against each other.
        s = unite(s, rectShape(Box{b.cx() - 1, b.y0, b.cx() + 1, b.y0 + 3}));
        outlined(r, s, vertical(hex("#ff8ac8"), hex("#c8408a"), b.y0, b.y1), hex("#7a1a4a"), 2);
        for (double t : {0.25, 0.5, 0.75})
            r.fill(circle(b.px(t), b.py(0.55), b.height() * 0.12), hex("#ffffff").withAlpha(0.8));
    } else if (style == "broken") {
        Shape s = roundRect(b.sub(0, 0, 1, 0.55), b.height() * 0.2);
        // From stage 2 a wedge is cut out and the two halves are turned about their own centres in
        // opposite directions by 0.1 radians per stage. Stage 2 gives 0.2 and stage 3 gives 0.3,
        // so the halves fold more with each stage. Stage 1 is the unbroken slab.
        if (stage >= 2) {
            Shape crack = polygon({{b.px(0.46), b.y0}, {b.px(0.56), b.y0}, {b.px(0.5), b.py(0.6)}});
            s = subtract(s, crack);
            s = unite(
                rotated(intersect(s, rectShape(b.sub(0, 0, 0.5, 1))), b.px(0.25), b.py(0.3), -0.1 * stage),
                rotated(intersect(s, rectShape(b.sub(0.5, 0, 1, 1))), b.px(0.75), b.py(0.3), 0.1 * stage));
        }
        // Two crumbs at the bottom, and the small pieces on the sides and top added next, touch
        // the frame in every stage. They keep the bounds fixed although the turned halves change
        // their extent.
        s = intersect(unite(s, unite(circle(b.px(0.3), b.y1 - 3, 3), circle(b.px(0.7), b.y1 - 3, 3))),
                      rectShape(b));
        s = unite(s, intersect(rectShape(b), unite(rectShape(Box{b.x0, b.py(0.1), b.x0 + 3, b.py(0.4)}),
                                                   rectShape(Box{b.x1 - 3, b.py(0.1), b.x1, b.py(0.4)}))));
        s = unite(s, rectShape(Box{b.px(0.2), b.y0, b.px(0.3), b.y0 + 3}));
        outlined(r, s, vertical(hex("#c8a070"), hex("#8a6030"), b.y0, b.y1), hex("#5a3a18"), 1.6);
    } else if (style == "moving") {
        // The slab takes the upper 60% and the propeller hangs below it. The blade is 60% wide in
        // stage 1 and 36% in any other, which looks like turning when the two alternate. It is
        // painted first, so the slab covers the top of its shaft.
        Shape s = roundRect(b.sub(0, 0, 1, 0.6), b.height() * 0.2);
        Shape prop = unite(rectShape(b.sub(0.46, 0.55, 0.54, 0.8)),
                           ellipse(b.sub(stage == 1 ? 0.2 : 0.32, 0.76, stage == 1 ? 0.8 : 0.68, 1)));
        s = unite(s, intersect(rectShape(b), unite(rectShape(Box{b.x0, b.y0, b.x0 + 2, b.py(0.6)}),
                                                   rectShape(Box{b.x1 - 2, b.y0, b.x1, b.py(0.6)}))));
        outlined(r, prop, solid(hex("#8a98a8")), hex("#3c4652"), 1.2);
        outlined(r, s, vertical(hex("#8ad0f4"), hex("#3a8ab0"), b.y0, b.py(0.6)), hex("#13507a"), 2);
    } else {
        throw std::invalid_argument("no platform \"" + style + "\"");
    }
}

void iceStar(PaintJob& j) {
    const Box& b = j.rect;
    Shape s = starIn(b, 0.5, 5);
    // The star comes as two pictures from the same outline, so they match when stacked. The colour
    // layer is light grey because a tint multiplies into it; the other holds the dark contour and
    // the glint apart from it.
    if (j.params.text("layer", "colour") == "colour") {
        // Light, for the star's tint.
        j.raster.fill(
            s, radial(hex("#ffffff"), hex("#d8d8d8"), b.cx(), b.py(0.4), b.width() / 2, b.height() / 2));
    } else {
        j.raster.fill(ring(grow(s, -1), 2.2), hex("#2a2a4a"));
        j.raster.fill(circle(b.px(0.4), b.py(0.4), 2), hex("#ffffff"));
    }
}

void snowman(PaintJob& j) {
    const Box& b = j.rect;
    const bool hit = j.params.flag("hit", false);
    Raster& r = j.raster;
    Shape lower = ellipse(b.sub(0.0, 0.42, 1.0, 1.0)), upper = ellipse(b.sub(0.18, 0.12, 0.82, 0.56));
    outlined(r, unite(lower, upper), vertical(hex("#ffffff"), hex("#d8ecf8"), b.y0, b.y1), hex("#7a9ab8"),
             1.6);
    Shape hat = unite(rectShape(b.sub(0.3, 0.0, 0.7, 0.18)), roundRect(b.sub(0.2, 0.15, 0.8, 0.2), 1));
    r.fill(hat, hex("#3a3a4a"));
    // The eyes are crosses after a hit and dots otherwise. Their size is in pixels while their
    // positions follow the frame.
    for (double t : {0.4, 0.6}) {
        if (hit)
            r.fill(unite(segment({b.px(t) - 2, b.py(0.28)}, {b.px(t) + 2, b.py(0.32)}, 1.2),
                         segment({b.px(t) + 2, b.py(0.28)}, {b.px(t) - 2, b.py(0.32)}, 1.2)),
                   hex("#2a2a3a"));
        else
            r.fill(circle(b.px(t), b.py(0.3), 1.8), hex("#2a2a3a"));
    }
    r.fill(polygon({{b.cx(), b.py(0.36)}, {b.px(0.72), b.py(0.4)}, {b.cx(), b.py(0.42)}}), hex("#ff8a2a"));
    // The scarf lies between 50% and 56% of the height and is painted after the merged balls,
    // across the region where the upper one, ending at 56%, overlaps the lower one.
    r.fill(rectShape(b.sub(0.22, 0.5, 0.78, 0.56)), hex("#e84a4a"));
}

void iceWall(PaintJob& j) {
    const Box& b = j.rect;
    const bool topLeft = j.params.text("corner", "topleft") == "topleft";
    // Each corner is an L made of two bars that overlap in the corner itself. Any value other than
    // "topleft" gives the L along the bottom and right.
    Shape s = topLeft ? unite(roundRect(b.sub(0, 0, 1, 0.4), 6), roundRect(b.sub(0, 0, 0.42, 1), 6))
                      : unite(roundRect(b.sub(0, 0.6, 1, 1), 6), roundRect(b.sub(0.58, 0, 1, 1), 6));
    outlined(j.raster, s, vertical(hex("#f0fbff"), hex("#9fdcf5"), b.y0, b.y1), hex("#3a8ab0"), 2);
    // The glint is clipped to the wall. It lies near the top left, so it shows on the top left
    // wall and falls entirely outside the other one.
    j.raster.fill(intersect(segment({b.px(0.15), b.py(0.2)}, {b.px(0.3), b.py(0.1)}, 2), s), hex("#ffffff"));
}

// The slide puzzle's hint arrow: pointing up, down or (for "side") to the right, filling its box.
void hintArrow(PaintJob& j) {
    const Box& b = j.rect;
    const std::string way = j.params.text("direction", "up");
    std::vector<Vec> up{{0.5, 0}, {1, 0.5}, {0.68, 0.5}, {0.68, 1}, {0.32, 1}, {0.32, 0.5}, {0, 0.5}};
    std::vector<Vec> pts;
    // The arrow is defined once, pointing up in a unit square, and mapped to the wanted direction.
    // "down" mirrors y. "side" turns (x, y) into (1 - y, x), so the tip (0.5, 0) becomes (1, 0.5),
    // the middle of the right side. Any other word leaves it pointing up.
    for (const Vec& p : up) {
        if (way == "down")
            pts.push_back({b.px(p.x), b.py(1 - p.y)});
        else if (way == "side")
            pts.push_back({b.px(1 - p.y), b.py(p.x)});
        else
            pts.push_back({b.px(p.x), b.py(p.y)});
    }
    outlined(j.raster, polygon(pts), vertical(hex("#fff36a"), hex("#ffb21e"), b.y0, b.y1), hex("#a04a00"), 2);
}

void bomb(PaintJob& j) {
    const Box& b = j.rect;
    const int spark = static_cast<int>(j.params.number("spark", 1));
    Raster& r = j.raster;
    // The ball leaves the top 26% for neck, fuse and spark. The neck reaches to 32% and is painted
    // after the ball, so it looks set into it.
    Box ball = b.sub(0, 0.26, 1, 1);
    outlined(r, ellipse(ball),
             radial(hex("#6a6a7a"), hex("#1e1e2a"), ball.px(0.35), ball.py(0.3), ball.width() * 0.7,
                    ball.height() * 0.7),
             hex("#000000"), 1.4);
    r.fill(roundRect(b.sub(0.38, 0.2, 0.62, 0.32), 1.5), hex("#4a4a5a"));
    r.fill(polyline({{b.cx(), b.py(0.22)}, {b.px(0.56), b.py(0.12)}, {b.px(0.66), b.py(0.08)}}, 2),
           hex("#c8a060"));
    // The two spark pictures differ in size and in angle, 0.3 radians per step, which makes the
    // spark flicker when they alternate. The ember added next is clipped and keeps the top of the
    // frame occupied.
    r.fill(star(b.px(0.7), b.py(0.08), b.height() * (spark == 1 ? 0.08 : 0.1), b.height() * 0.03, 6,
                spark * 0.3),
           hex("#ffd040"));
    r.fill(intersect(circle(b.px(0.7), b.y0 + 2, 2.5), rectShape(b)), hex("#ff8a2a"));
}

void glassBubble(PaintJob& j) {
    const Box& b = j.rect;
    const std::string state = j.params.text("state", "whole");
    Raster& r = j.raster;
    const Colour c = hex("#bfe8ff");
    if (state == "whole") {
        Shape s = ellipse(b);
        r.fill(s, radial(c.withAlpha(0.2), c.withAlpha(0.6), b.cx(), b.cy(), b.width() / 2, b.height() / 2));
        r.fill(ring(grow(s, -1), 2.4), hex("#ffffff").withAlpha(0.9));
        r.fill(rotated(ellipse(b.sub(0.2, 0.16, 0.44, 0.32)), b.px(0.32), b.py(0.24), -0.6), hex("#ffffff"));
        return;
    }
    // Shards flying out; the broken state's shards reach further.
    const int n = state == "broken" ? 10 : 8;
    Shape s;
    for (int k = 0; k < n; ++k) {
        double a = k * 2 * kPi / n + 0.2;
        double d = state == "broken" ? 0.42 : 0.32;
        double cx = b.cx() + std::cos(a) * b.width() * d, cy = b.cy() + std::sin(a) * b.height() * d;
        Shape p = polygon({{cx, cy - 6}, {cx + 5, cy + 4}, {cx - 5, cy + 4}});
        // The first shard becomes the shape itself, so that nothing is merged with an empty Shape.
        s = k ? unite(s, p) : p;
    }
    // Four pointed shards touch the middles of the sides, so each state spans the frame however
    // far the others fly.
    s = unite(s, unite(unite(polygon({{b.x0, b.cy()}, {b.x0 + 8, b.cy() - 4}, {b.x0 + 8, b.cy() + 4}}),
                             polygon({{b.x1, b.cy()}, {b.x1 - 8, b.cy() - 4}, {b.x1 - 8, b.cy() + 4}})),
                       unite(polygon({{b.cx(), b.y0}, {b.cx() - 4, b.y0 + 8}, {b.cx() + 4, b.y0 + 8}}),
                             polygon({{b.cx(), b.y1}, {b.cx() - 4, b.y1 - 8}, {b.cx() + 4, b.y1 - 8}}))));
    r.fill(s, c.withAlpha(0.8));
    r.fill(ring(s, 1), hex("#ffffff"));
    if (state == "cracking")
        r.fill(ring(ellipse(b.inset(b.width() * 0.22, b.height() * 0.22)), 2), hex("#ffffff").withAlpha(0.8));
}

void chimney(PaintJob& j) {
    const Box& b = j.rect;
    const std::string part = j.params.text("part", "closed");
    Raster& r = j.raster;
    const Colour brick = hex("#b8553a");
    // Draws the wall and then a joint every 12 pixels, none in the last 4, where it would run into
    // the bottom edge. The joints are clipped to a slightly smaller shape so that they stop short
    // of the dark outline. area gives the rows and shading and should be the box that s was made
    // from.
    auto bricks = [&](const Shape& s, const Box& area) {
        outlined(r, s, vertical(lighter(brick, 0.15), darker(brick, 0.85), area.y0, area.y1), hex("#5a2010"),
                 2);
        for (double y = area.y0 + 12; y < area.y1 - 4; y += 12)
            r.fill(intersect(rectShape(Box{area.x0, y, area.x1, y + 1.5}), grow(s, -2)),
                   hex("#7a3020").withAlpha(0.7));
    };
    // "front" is the bare wall with a dark band over its top 30%, filling the frame, and needs no
    // lid or stack, hence the early return.
    if (part == "front") {
        Shape s = roundRect(b.sub(0, 0, 1, 1), 3);
        bricks(s, b);
        r.fill(roundRect(b.sub(0, 0, 1, 0.3), 3), hex("#8a3a28"));
        return;
    }
    // The stack starts lower than the frame to make room for the lid: 14 pixels when closed, 8% of
    // the height when open. The closed lid is 16 high and so overlaps the collar by 2, leaving no
    // gap.
    Box stack{b.x0 + b.width() * 0.04, b.y0 + (part == "open" ? b.height() * 0.08 : 14),
              b.x1 - b.width() * 0.04, b.y1};
    Shape s = unite(roundRect(stack, 3), roundRect(Box{b.x0, stack.y0, b.x1, stack.y0 + 16}, 3));
    bricks(s, stack);
    if (part == "closed") {
        Shape lid = roundRect(Box{b.x0 + 6, b.y0, b.x1 - 6, b.y0 + 16}, 4);
        outlined(r, lid, solid(hex("#8a98a8")), hex("#3c4652"), 2);
    } else {
        // The open lid stands upright at the left, tilted by 0.2 radians and clipped to the frame.
        // The dark opening is painted before it so that the lid stands in front, and the thin bar
        // after it keeps the top edge filled.
        Shape lid = rotated(roundRect(Box{b.x0 + 6, b.y0, b.x0 + 20, b.y0 + b.height() * 0.3}, 3), b.x0 + 13,
                            b.y0 + 10, -0.2);
        r.fill(roundRect(Box{stack.x0 + 6, stack.y0 + 3, stack.x1 - 6, stack.y0 + 13}, 2), hex("#1e1e2a"));
        outlined(r, intersect(lid, rectShape(b)), solid(hex("#8a98a8")), hex("#3c4652"), 2);
        r.fill(rectShape(Box{b.x0 + 8, b.y0, b.x0 + 20, b.y0 + 2}), hex("#8a98a8"));
    }
}

void petHead(PaintJob& j) {
    const Box& b = j.rect;
    const Colour c = colourParam(j, "colour", "#8ad0f4");
    drawPet(j.raster, b, c, "wow");
    // The glints are placed near the corners of the head's box and painted on top of the pet.
    if (j.params.flag("shine", false))
        for (auto [x, y] : {std::pair{0.15, 0.15}, std::pair{0.85, 0.25}, std::pair{0.8, 0.8}})
            j.raster.fill(star(b.px(x), b.py(y), 5, 1.6, 4, 0), hex("#ffffff"));
}

void touchMark(PaintJob& j) {
    const Box& b = j.rect;
    const int stage = static_cast<int>(j.params.number("stage", 1));
    Shape s = ellipse(b);
    // The ring fades by 0.2 per stage, from 1.0 in stage 1 to 0.6 in stage 3, and the filled
    // middle is dropped from stage 3 on. Together that looks like a touch dying away.
    j.raster.fill(ring(grow(s, -1.5), 3), hex("#ffffff").withAlpha(1.0 - 0.2 * (stage - 1)));
    if (stage < 3) j.raster.fill(ellipse(b.inset(b.width() * 0.3)), hex("#ffffff").withAlpha(0.7));
}

// --- tutorial pictures: a panel with the scene and a hand or arrows that show what to do ---

void tutorialScene(PaintJob& j) {
    const Box& b = j.rect;
    const std::string scene = j.params.text("scene", "feed");
    Raster& r = j.raster;
    const double w = b.width(), h = b.height();
    Shape panel = roundRect(b, 14);
    // The flag affects the panel's gradient alone: sky blue for these scenes and a warm indoor
    // tone for the others. Ground is added by the scene itself where it wants some.
    const bool outdoor = scene == "jump" || scene == "hop" || scene == "basket" || scene == "balloon" ||
                         scene == "bowling" || scene == "whack";
    r.fill(panel, vertical(outdoor ? hex("#9fd8ff") : hex("#fff2dc"),
                           outdoor ? hex("#e4f6ff") : hex("#ffe0b8"), b.y0, b.y1));
    // The ground is clipped to the panel, because a plain rectangle would square off the two
    // rounded corners at the bottom. Scenes that paint their own bands clip them the same way.
    auto floorBand = [&](Colour c) {
        r.fill(intersect(rectShape(Box{b.x0, b.py(0.78), b.x1, b.y1}), panel), c);
    };
    auto petAt = [&](double x0, double y0, double x1, double y1, const char* c, const char* mood) {
        drawPet(r, b.sub(x0, y0, x1, y1), hex(c), mood);
    };
    // x and y say where the hand points. The box is moved left by 0.3 of its size because drawHand
    // has its finger at 28% to 50% of the width, so the fingertip comes out at about x, with its
    // top near y. The size is in pixels, taken from the panel's width by the callers.
    auto handAt = [&](double x, double y, double size) {
        drawHand(r, Box{b.px(x) - size * 0.3, b.py(y), b.px(x) + size * 0.7, b.py(y) + size * 1.2}, 0.3);
    };
    // The arrow gets a white border by painting a widened copy first, which keeps it readable on
    // any of the backgrounds. Its thickness is 3% of the height but at least 3 pixels.
    auto arrow = [&](double x0, double y0, double x1, double y1) {
        Shape a = arrowShape({b.px(x0), b.py(y0)}, {b.px(x1), b.py(y1)}, std::max(3.0, h * 0.03));
        r.fill(grow(a, 1.5), hex("#ffffff"));
        r.fill(a, hex("#ff6a3a"));
    };
    auto say = [&](const char* words, double x0, double y0, double x1, double y1) {
        Box t = b.sub(x0, y0, x1, y1);
        outlined(r, roundRect(t, t.height() * 0.4), solid(hex("#ffffff")), hex("#4a8ac8"), 2);
        text(r, words, t.inset(t.width() * 0.08, t.height() * 0.2), hex("#4a8ac8"), hex("#ffffff"));
    };
    auto food = [&](const char* item, double x0, double y0, double x1, double y1, const char* c) {
        drawFood(r, item, b.sub(x0, y0, x1, y1), hex(c), hex("#ffffff"), false);
    };
    // The scenes are painted from back to front, with the hand and the words late, so that these
    // lie over pet and food.
    if (scene == "feed") {
        floorBand(hex("#e0b070"));
        petAt(0.08, 0.35, 0.48, 0.85, "#ffb0d0", "open");
        food("apple", 0.66, 0.45, 0.84, 0.65, "#e84a4a");
        arrow(0.66, 0.55, 0.46, 0.6);
        handAt(0.78, 0.6, w * 0.12);
        say("DRAG FOOD!", 0.2, 0.06, 0.8, 0.24);
    } else if (scene == "wash") {
        r.fill(intersect(rectShape(Box{b.x0, b.py(0.78), b.x1, b.y1}), panel), hex("#b8ecfa"));
        petAt(0.3, 0.35, 0.7, 0.85, "#ffb0d0", "smile");
        for (int k = 0; k < 6; ++k)
            r.fill(ring(circle(b.px(0.3 + 0.08 * k), b.py(0.4 + 0.06 * (k % 3)), h * 0.04), 1.5),
                   hex("#8ac8f0"));
        r.fill(roundRect(b.sub(0.66, 0.36, 0.84, 0.5), 5), hex("#ffe680"));
        arrow(0.86, 0.56, 0.64, 0.6);
        say("RUB! RUB!", 0.25, 0.06, 0.75, 0.24);
    } else if (scene == "sleep") {
        // The night gradient replaces the panel's indoor colours, so it must come before anything
        // else in the scene.
        r.fill(panel, vertical(hex("#2e3a6e"), hex("#5a4a9a"), b.y0, b.y1));
        petAt(0.25, 0.4, 0.75, 0.9, "#ffb0d0", "sleep");
        text(r, "Z Z", b.sub(0.6, 0.2, 0.9, 0.36), hex("#ffffff"), hex("#2e3a6e"));
        // The crescent is a circle with a slightly smaller one cut out of it, shifted right and
        // up.
        r.fill(subtract(circle(b.px(0.2), b.py(0.2), h * 0.1), circle(b.px(0.24), b.py(0.17), h * 0.09)),
               hex("#fff0a0"));
        say("LIGHTS OFF", 0.2, 0.04, 0.8, 0.16);
    } else if (scene == "play") {
        floorBand(hex("#7ed957"));
        petAt(0.1, 0.4, 0.5, 0.88, "#ffb0d0", "open");
        sceneIcon(r, "ball", b.sub(0.6, 0.3, 0.78, 0.5), hex("#ff6a4a"));
        arrow(0.74, 0.6, 0.62, 0.48);
        handAt(0.8, 0.58, w * 0.12);
        say("PLAY!", 0.3, 0.06, 0.7, 0.22);
    } else if (scene == "shop") {
        for (int i = 0; i < 3; ++i)
            icon(r, "coin", b.sub(0.1 + 0.14 * i, 0.4, 0.24 + 0.14 * i, 0.56), hex("#ffd040"));
        arrow(0.52, 0.5, 0.64, 0.5);
        // The result can be ignored here because the name is a fixed one that drawArt knows; the
        // same holds for the other calls in this function.
        drawArt(r, "sweets", b.sub(0.66, 0.36, 0.92, 0.64));
        say("BUY ITEMS", 0.2, 0.08, 0.8, 0.26);
        petAt(0.38, 0.66, 0.62, 0.94, "#ffb0d0", "smile");
    } else if (scene == "dress") {
        petAt(0.25, 0.35, 0.65, 0.88, "#ffb0d0", "smile");
        drawArt(r, "hat", b.sub(0.7, 0.3, 0.92, 0.5));
        drawArt(r, "glasses", b.sub(0.7, 0.56, 0.92, 0.74));
        arrow(0.7, 0.4, 0.55, 0.38);
        say("DRESS UP!", 0.2, 0.06, 0.8, 0.24);
    } else if (scene == "decorate") {
        r.fill(intersect(rectShape(Box{b.x0, b.y0, b.x1, b.py(0.66)}), panel), hex("#fbe3ec"));
        floorBand(hex("#e0b070"));
        drawArt(r, "sofa", b.sub(0.08, 0.4, 0.42, 0.76));
        drawArt(r, "frame", b.sub(0.58, 0.2, 0.82, 0.44));
        petAt(0.5, 0.56, 0.74, 0.88, "#ffb0d0", "smile");
        say("DECORATE!", 0.2, 0.04, 0.8, 0.18);
    } else if (scene == "minigames") {
        drawArt(r, "mg_bee", b.sub(0.06, 0.3, 0.3, 0.56));
        drawArt(r, "mg_memory", b.sub(0.38, 0.3, 0.62, 0.56));
        drawArt(r, "mg_hop", b.sub(0.7, 0.3, 0.94, 0.56));
        for (int i = 0; i < 3; ++i)
            icon(r, "coin", b.sub(0.3 + 0.14 * i, 0.66, 0.42 + 0.14 * i, 0.8), hex("#ffd040"));
        say("PLAY AND WIN!", 0.15, 0.06, 0.85, 0.22);
    } else if (scene == "memory") {
        for (int i = 0; i < 6; ++i) {
            Box c =
                b.sub(0.06 + (i % 3) * 0.3, 0.1 + (i / 3) * 0.44, 0.3 + (i % 3) * 0.3, 0.48 + (i / 3) * 0.44);
            // Cards 0 and 4 lie open, in the first and the second row, and both show a banana, so
            // the picture explains that pairs are sought. The hand points at the last card, which
            // is still closed.
            bool open = i == 0 || i == 4;
            r.fill(roundRect(c, 6), open ? hex("#ffffff") : hex("#e84a5a"));
            r.fill(ring(roundRect(c, 6), 2), hex("#8a1c2a"));
            if (open) drawFood(r, "banana", c.inset(c.width() * 0.2), hex("#ffe04a"), hex("#ffffff"), false);
        }
        handAt(0.7, 0.6, w * 0.14);
    } else if (scene == "bowling") {
        r.fill(intersect(rectShape(Box{b.x0, b.py(0.5), b.x1, b.y1}), panel), hex("#dff6ff"));
        for (int i = 0; i < 4; ++i)
            r.fill(unite(ellipse(b.sub(0.62 + 0.08 * i, 0.3 + 0.04 * (i % 2), 0.68 + 0.08 * i,
                                       0.6 + 0.04 * (i % 2))),
                         circle(b.px(0.65 + 0.08 * i), b.py(0.27 + 0.04 * (i % 2)), h * 0.04)),
                   hex("#ffffff"));
        petAt(0.08, 0.56, 0.3, 0.9, "#ffd040", "smile");
        arrow(0.3, 0.72, 0.58, 0.5);
        say("FLICK!", 0.3, 0.06, 0.6, 0.22);
    } else if (scene == "sort") {
        r.fill(roundRect(b.sub(0.3, 0.55, 0.7, 0.68), 3), hex("#6a6a7a"));
        r.fill(roundRect(b.sub(0.02, 0.55, 0.26, 0.92), 3), hex("#d8a04a"));
        r.fill(roundRect(b.sub(0.74, 0.55, 0.98, 0.92), 3), hex("#d8a04a"));
        // The loose bread in the middle matches the crate on the left, while the arrows show that
        // a swipe can go either way.
        food("bread", 0.06, 0.62, 0.22, 0.8, "#e0a050");
        food("broccoli", 0.78, 0.6, 0.94, 0.82, "#4aa83a");
        food("bread", 0.42, 0.3, 0.58, 0.52, "#e0a050");
        arrow(0.4, 0.42, 0.22, 0.5);
        arrow(0.6, 0.42, 0.78, 0.5);
        say("SWIPE!", 0.36, 0.06, 0.64, 0.22);
    } else if (scene == "jump" || scene == "hop") {
        floorBand(hex("#7ed957"));
        // The three steps rise to the right by 0.2 of the height each, at 0.62, 0.42 and 0.22. The
        // pet stands on the first one, as its box ends at 0.62. "jump" and "hop" differ in the
        // colour of the steps alone.
        for (int i = 0; i < 3; ++i)
            r.fill(roundRect(b.sub(0.1 + 0.3 * i, 0.62 - 0.2 * i, 0.32 + 0.3 * i, 0.68 - 0.2 * i), 3),
                   scene == "jump" ? hex("#e0a050") : hex("#7ed957"));
        petAt(0.14, 0.36, 0.3, 0.62, "#ffb0d0", "open");
        arrow(0.32, 0.4, 0.5, 0.2);
        say("TILT!", 0.6, 0.7, 0.9, 0.88);
    } else if (scene == "match") {
        // A board of pets with one group of three of a colour, ringed, and the tap that clears it.
        const char* cs[] = {"#ff8a5a", "#8ad0f4", "#7ed957", "#ffd040"};
        // The numbers are indices into cs. Index 1 occurs three times, at (1, 1), (1, 2) and (2,
        // 2), and no other colour has two cells side by side. The ringed cells below are listed by
        // hand, so changing the board means changing them as well.
        const int board[3][4] = {{0, 2, 3, 0}, {3, 1, 1, 2}, {2, 0, 1, 3}};
        auto cell = [&](int row, int column) {
            return b.sub(0.04 + column * 0.17, 0.08 + row * 0.28, 0.19 + column * 0.17, 0.32 + row * 0.28);
        };
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 4; ++column)
                drawPet(r, cell(row, column), hex(cs[board[row][column]]), "smile");
        for (auto [row, column] : {std::pair{1, 1}, std::pair{1, 2}, std::pair{2, 2}})
            r.fill(ring(ellipse(cell(row, column).inset(-2)), 2.5), hex("#ffffff"));
        // The hand points into the cell in row 1, column 2, which spans 0.38 to 0.53 across and
        // 0.36 to 0.60 down, so the tap lands on the ringed group.
        handAt(0.47, 0.5, w * 0.1);
        say("TAP!", 0.74, 0.1, 0.97, 0.28);
    } else if (scene == "bubble") {
        for (int i = 0; i < 10; ++i) {
            Box c = b.sub(0.06 + (i % 5) * 0.18, 0.08 + (i / 5) * 0.3, 0.22 + (i % 5) * 0.18,
                          0.34 + (i / 5) * 0.3);
            drawPet(r, c.inset(c.width() * 0.15), hex(i % 3 ? "#ff9ad0" : "#8ad0f4"), "smile");
            r.fill(ring(ellipse(c), 2), hex("#ffffff"));
        }
        handAt(0.56, 0.6, w * 0.12);
        say("TAP!", 0.1, 0.72, 0.34, 0.9);
    } else if (scene == "whack") {
        floorBand(hex("#7ed957"));
        for (int i = 0; i < 3; ++i)
            r.fill(roundRect(b.sub(0.08 + 0.3 * i, 0.5, 0.3 + 0.3 * i, 0.86), 3), hex("#b8553a"));
        // The pet is painted after the stacks and its lower end reaches 4% of the height below the
        // top of the middle one, so it appears to rise out of it.
        petAt(0.4, 0.26, 0.58, 0.54, "#8ad0f4", "wow");
        handAt(0.54, 0.34, w * 0.12);
        say("TAP!", 0.06, 0.06, 0.3, 0.22);
    } else if (scene == "balloon") {
        r.fill(ellipse(b.sub(0.3, 0.12, 0.7, 0.72)), hex("#ff8ac8").withAlpha(0.85));
        petAt(0.42, 0.66, 0.58, 0.92, "#ffb0d0", "open");
        for (auto [x, y] : {std::pair{0.12, 0.2}, std::pair{0.82, 0.3}}) {
            r.fill(ellipse(b.sub(x, y, x + 0.08, y + 0.1)), hex("#ffd040"));
            r.fill(rectShape(b.sub(x + 0.03, y, x + 0.045, y + 0.1)), hex("#2a2a3a"));
        }
        handAt(0.5, 0.36, w * 0.1);
        say("HOLD!", 0.04, 0.74, 0.3, 0.9);
    } else if (scene == "ice") {
        for (int i = 0; i < 12; ++i)
            r.fill(roundRect(b.sub(0.1 + (i % 4) * 0.2, 0.12 + (i / 4) * 0.26, 0.28 + (i % 4) * 0.2,
                                   0.35 + (i / 4) * 0.26),
                             3),
                   hex("#dff6ff"));
        // The pet and the star are set into the first and last tile of the middle row, and the
        // arrow runs between them along that row. Their coordinates follow from the grid above, so
        // they have to move with it.
        petAt(0.12, 0.4, 0.26, 0.6, "#c8a070", "smile");
        r.fill(starIn(b.sub(0.72, 0.42, 0.86, 0.6), 0.45, 5), hex("#ffd040"));
        arrow(0.3, 0.5, 0.68, 0.5);
        say("SWIPE!", 0.36, 0.78, 0.64, 0.94);
    } else if (scene == "odd") {
        // The third pet, from 0.52 to 0.70 across, has the different colour, and the hand below is
        // placed over it.
        for (int i = 0; i < 4; ++i)
            drawPet(r, b.sub(0.06 + i * 0.23, 0.3, 0.24 + i * 0.23, 0.66),
                    hex(i == 2 ? "#ff8a5a" : "#8ad0f4"), "smile");
        handAt(0.56, 0.56, w * 0.1);
        say("FIND THE ODD ONE!", 0.1, 0.06, 0.9, 0.22);
    } else if (scene == "basket") {
        r.fill(rectShape(b.sub(0.62, 0.06, 0.86, 0.3)), hex("#ffffff"));
        r.fill(ring(ellipse(b.sub(0.66, 0.28, 0.82, 0.36)), 2.5), hex("#e84a3a"));
        petAt(0.14, 0.56, 0.34, 0.9, "#8ad0f4", "smile");
        arrow(0.3, 0.6, 0.6, 0.3);
        handAt(0.26, 0.7, w * 0.1);
    } else {
        // The panel is already painted when an unknown scene gets here; the exception ends the job
        // instead of leaving a bare panel as its result.
        throw std::invalid_argument("no tutorial scene \"" + scene + "\"");
    }
    // The border comes last so that it covers the ends of the ground bands and anything else that
    // reaches the panel's edge.
    r.fill(ring(grow(panel, -1.5), 3), hex("#c08a3e"));
}

}  // namespace

// The painters are local to this source, so these entries are the way by which a job reaches them
// by name. A new painter needs an entry here, and renaming a key breaks the jobs that ask for it.
// Of those registered, iconArt, barPiece, platform and tutorialScene throw for an unknown variant,
// while others fall back to one of their drawings.
void registerScreenPainters(Registry& r) {
    r["plate2"] = plate2;
    r["speech"] = speech;
    r["bigButton"] = bigButton;
    r["giftBox"] = giftBox;
    r["rays"] = rays;
    r["smoke"] = smoke;
    r["callout"] = callout;
    r["miniBody"] = miniBody;
    r["miniEyes"] = miniEyes;
    r["iconArt"] = iconArt;
    r["hudPlate"] = hudPlate;
    r["barPiece"] = barPiece;
    r["badgeArt"] = badgeArt;
    r["figure"] = figure;
    r["tag"] = tag;
    r["rule"] = rule;
    r["tape"] = tape;
    r["word"] = word;
    r["trampoline"] = trampoline;
    r["rope"] = rope;
    r["crumb"] = crumb;
    r["soapBubble"] = soapBubble;
    r["coinPack"] = coinPack;
    r["sponge"] = sponge;
    r["card"] = card;
    r["cloudArt"] = cloudArt;
    r["holderRing"] = holderRing;
    r["crate"] = crate;
    r["burst"] = burst;
    r["clockArt"] = clockArt;
    r["mark"] = mark;
    r["bee"] = bee;
    r["gumBubble"] = gumBubble;
    r["maskArt"] = maskArt;
    r["hand"] = hand;
    r["hoop"] = hoop;
    r["backboard"] = backboard;
    r["zoneMark"] = zoneMark;
    r["platform"] = platform;
    r["iceStar"] = iceStar;
    r["snowman"] = snowman;
    r["iceWall"] = iceWall;
    r["hintArrow"] = hintArrow;
    r["bomb"] = bomb;
    r["glassBubble"] = glassBubble;
    r["chimney"] = chimney;
    r["petHead"] = petHead;
    r["touchMark"] = touchMark;
    r["tutorialScene"] = tutorialScene;
}

}  // namespace art::kit::scene
