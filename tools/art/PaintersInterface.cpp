// Pictures of the interface: buttons, cells, badges, coins, icons, and the tile pieces from which
// borders and backgrounds are assembled. Tiled pieces repeat seamlessly along their edge.

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "art/PaintKit.hpp"

namespace art::kit {

using namespace shape;

namespace {

// Paints the interface pictures, one painter per kind, each reading the options it has from the
// job's params and filling the job's raster within its rect. Shapes are functions of a point that
// are negative inside, combined with unite, subtract, grow and ring before a fill; later fills
// cover earlier ones, so the paint order is part of a picture. Border pieces take a longer path:
// orientation and tileStyle turn params into a direction and a look, framePiece builds the band
// and bandPattern decorates it. An unknown style, part, side or corner throws
// std::invalid_argument, while an unknown button form falls back to a rounded one.
constexpr double kPi = 3.14159265358979323846;

// Scales the colour and then puts the alpha of c back, so a translucent colour keeps its opacity
// whatever scaled does to that channel.
Colour darker(Colour c, double k) {
    Colour d = c.scaled(k);
    d.a = c.a;
    return d;
}

// Mixes towards white: k = 0 leaves c as it is, k = 1 gives white. The light end of a gradient
// usually comes from here, the dark end from darker.
Colour lighter(Colour c, double k) {
    return c.mix(hex("#ffffff"), k);
}

// --- buttons and cells ---

Shape bodyShape(const std::string& form, const Box& b) {
    // An unknown form is not refused: it ends at the last return and gets the rounded corners of
    // 26% of the shorter side.
    if (form == "round") return ellipse(b);
    if (form == "pill") return roundRect(b, b.height() / 2);
    if (form == "square") return roundRect(b, std::min(b.width(), b.height()) * 0.12);
    return roundRect(b, std::min(b.width(), b.height()) * 0.26);
}

// A raised button: a darker base below the face; pressed, the face sinks onto the base.
void button(PaintJob& j) {
    const Box& r = j.rect;
    const bool pressed = j.params.flag("pressed", false);
    const std::string form = j.params.text("shape", "rounded");
    Colour face = colourParam(j, "colour", "#4aa3df");
    const double depth = std::max(2.0, r.height() * 0.07);
    Box outer = r.inset(1);
    // The face has the same height in both states and only moves. For a rect 100 high, depth is 7
    // and outer runs from 1 to 99: raised, the face covers 1 to 92, pressed 8 to 99. Content
    // placed relative to top therefore sinks along with it.
    Box top{outer.x0, outer.y0 + (pressed ? depth : 0), outer.x1, outer.y1 - (pressed ? 0 : depth)};
    // The face is darkened before the rim is derived from it, so a pressed button's rim gets
    // darker too, to about 0.41 of the given colour instead of 0.5.
    if (pressed) face = darker(face, 0.82);
    const Colour rim = darker(face, 0.5);
    const double rw = std::max(1.5, r.height() * 0.05);
    // The base must be painted before the face, which then hides all of it but the strip of height
    // depth at the bottom. A pressed button has no such strip and skips the base.
    if (!pressed) j.raster.fill(bodyShape(form, Box{outer.x0, outer.y0 + depth, outer.x1, outer.y1}), rim);
    Shape s = bodyShape(form, top);
    outlined(j.raster, s, vertical(lighter(face, 0.25), face, top.y0, top.y1), rim, rw);
    // The shape is shrunk by the rim's width first, which keeps the gloss on the face and off the
    // dark rim.
    sheen(j.raster, grow(s, -rw), pressed ? 0.2 : 0.45);

    Box content = top.inset(top.width() * 0.14, top.height() * 0.2);
    // A round face needs a smaller content box. With insets of 0.14 and 0.2 the box's corners
    // would reach 0.94 of the ellipse's radius, close under the rim; with 0.24 on both axes they
    // stay at 0.74.
    if (form == "round") content = top.inset(top.width() * 0.24, top.height() * 0.24);
    const std::string iconName = j.params.text("icon", "");
    const std::string words = j.params.text("label", "");
    const Colour ink = colourParam(j, "ink", "#ffffff");
    if (!iconName.empty() && !words.empty()) {
        // The icon takes a nearly square field at the left, 1.05 content heights wide, and the
        // words start 0.15 heights after it. The content must be wider than 1.2 times its height,
        // or no room is left for the words.
        double split = content.x0 + content.height() * 1.05;
        icon(j.raster, iconName, Box{content.x0, content.y0, split, content.y1}, ink);
        text(j.raster, words, Box{split + content.height() * 0.15, content.y0, content.x1, content.y1}, ink,
             rim);
    } else if (!iconName.empty()) {
        icon(j.raster, iconName, content, ink);
    } else if (!words.empty()) {
        text(j.raster, words, content, ink, rim);
    }
    // Painted last, so the small picture lies over the icon or label wherever they meet.
    if (!j.params.text("extra", "").empty()) {
        // A small second picture in the lower right corner (the coin of a buy button).
        double s = top.height() * 0.42;
        // Its square has a side of 42% of the face's height and keeps 5% of that side clear of the
        // right and bottom edge. It hangs on top, not on the rect, and so sinks with a pressed
        // face.
        icon(j.raster, j.params.text("extra", ""),
             Box{top.x1 - s * 1.05, top.y1 - s * 1.05, top.x1 - s * 0.05, top.y1 - s * 0.05}, hex("#ffd040"));
    }
}

// A catalogue cell: a card with a rim; pressed darker; selected with a bright ring.
void box(PaintJob& j) {
    const Box& r = j.rect;
    const bool pressed = j.params.flag("pressed", false);
    Colour fill = colourParam(j, "colour", "#fff4dc");
    Colour rim = colourParam(j, "rim", "#c9954a");
    // Both colours are replaced before anything is painted, so the gradient, the rim and the inner
    // line further down all follow the pressed state.
    if (pressed) fill = darker(fill, 0.86), rim = darker(rim, 0.85);
    Box b = r.inset(1);
    const double radius = std::min(b.width(), b.height()) * 0.16;
    Shape s = roundRect(b, radius);
    outlined(j.raster, s, vertical(lighter(fill, 0.4), fill, b.y0, b.y1), rim, 3);
    // A thin decorative line inside the rim. Its corner radius is cut to 0.7 of the card's because
    // the line runs 7 further in and would otherwise look rounder than the card.
    j.raster.fill(ring(roundRect(b.inset(7), radius * 0.7), 1.2), darker(fill, 0.9));
    if (j.params.flag("selected", false))
        j.raster.fill(ring(roundRect(b.inset(2.5), radius * 0.9), 4), hex("#5fd35f"));
    // A pressed cell gets no gloss, which together with the darker colours makes it look flat. The
    // 3 taken off is the rim's width.
    if (!pressed) sheen(j.raster, grow(s, -3), 0.35);
}

// Marks laid over a cell of the same size: most of the frame stays clear.
void overlay(PaintJob& j) {
    // The mark has to line up with a cell that was drawn by another job, so the rect must have the
    // size of that cell; nothing here can check it.
    const Box& r = j.rect;
    const std::string style = j.params.text("style", "locked");
    if (style == "locked") {
        Box b = r.inset(1);
        // The same inset of 1 and radius of 16% as in box, so the shade covers the card exactly
        // and does not darken the clear corners around it.
        j.raster.fill(roundRect(b, std::min(b.width(), b.height()) * 0.16), hex("#20203a").withAlpha(0.5));
        // These offsets are in pixels and do not grow with the cell. The lock is 36 wide and 42
        // high, its middle 4 left of the centre, which leaves room for the level at the upper
        // right.
        icon(j.raster, "lock", Box{r.cx() - 22, r.cy() - 20, r.cx() + 14, r.cy() + 22}, hex("#f2c84b"));
        // The unlock level is written 32 right of and 25 above the centre.
        Shape tag = circle(r.cx() + 32, r.cy() - 25, 13);
        outlined(j.raster, tag, solid(hex("#ffffff")), hex("#7a5cc8"), 2.5);
    } else if (style == "new") {
        // A sash across the top-left corner.
        const double a = r.height() * 0.16, b = r.height() * 0.44;
        // The sash is the strip between the diagonals that cut the edges a and b away from the
        // corner. For a height of 100 these are 16 and 44. Intersecting it with a rounded
        // rectangle keeps its ends within the cell's outline.
        Shape sash =
            intersect(polygon({{r.x0, r.y0 + a}, {r.x0 + a, r.y0}, {r.x0 + b, r.y0}, {r.x0, r.y0 + b}}),
                      roundRect(r.inset(1), 14));
        outlined(j.raster, sash, vertical(hex("#ff6b6b"), hex("#d63a3a"), r.y0, r.y0 + b), hex("#8a1c1c"), 2);
        // The middle of the sash is the point (c, c). With a = 16 and b = 44, c is 15, the sash's
        // centre line is 42.4 long and the strip 19.8 thick; 0.62 of each leaves a word box of
        // 26.3 by 12.3.
        const double c = (a + b) / 4, len = (a + b) / 2 * 1.414 * 0.62, thick = (b - a) / 1.414 * 0.62;
        Box words{r.x0 + c - len / 2, r.y0 + c - thick / 2, r.x0 + c + len / 2, r.y0 + c + thick / 2};
        // The word is laid out level around the middle of the sash and then turned by an eighth of
        // a turn about that same point, so it stays centred while it follows the diagonal.
        j.raster.fill(rotated(label("NEW", words, 0.2), r.x0 + c, r.y0 + c, -kPi / 4), hex("#ffffff"));
    } else if (style == "buy") {
        // The coin takes a field about as wide as the tag is high, and the word begins where that
        // field ends. The margins around both are in pixels: the word loses 7 above and below, so
        // the tag has to be clearly higher than 14.
        Box tag = r.sub(0.38, 0.6, 0.98, 0.98);
        outlined(j.raster, roundRect(tag, tag.height() / 2), solid(hex("#ffb23e")), hex("#9a5a10"), 2);
        icon(j.raster, "coin", Box{tag.x0 + 2, tag.y0 + 3, tag.x0 + tag.height() - 1, tag.y1 - 3},
             hex("#ffd040"));
        text(j.raster, "BUY", Box{tag.x0 + tag.height() - 1, tag.y0 + 7, tag.x1 - 5, tag.y1 - 7},
             hex("#ffffff"), hex("#9a5a10"));
    } else if (style == "lock" || style == "key") {
        // Drawn over a button of the same frame size: the symbol on its left part.
        Box b{r.x0 + r.width() * 0.04, r.y0 + r.height() * 0.12, r.x0 + r.width() * 0.04 + r.height() * 0.72,
              r.y1 - r.height() * 0.12};
        // Only the lock dims the button beneath. The shade goes first, or it would dim the symbol
        // as well.
        if (style == "lock")
            j.raster.fill(roundRect(r.inset(2), r.height() * 0.22), hex("#30303a").withAlpha(0.45));
        // The style's name doubles as the name of the icon, so renaming one of these two styles
        // also changes which icon is asked for.
        icon(j.raster, style, b, style == "lock" ? hex("#e8e8f0") : hex("#ffd040"));
    } else {
        throw std::invalid_argument("no overlay style \"" + style + "\"");
    }
}

// An empty pill-shaped field with a fainter one inside it. It takes no options; its colours are
// fixed.
void holder(PaintJob& j) {
    const Box b = j.rect.inset(1);
    outlined(j.raster, roundRect(b, b.height() / 2), vertical(hex("#fffaf0"), hex("#f0dcb4"), b.y0, b.y1),
             hex("#b07a36"), 2.5);
    // Taking 6 off each side lowers the height by 12, and half of what remains is again the radius
    // of a full pill: a field 40 high gets an inner one of 28 with radius 14. The field must be
    // higher than 12.
    j.raster.fill(roundRect(b.inset(6), (b.height() - 12) / 2), hex("#e4c898").withAlpha(0.5));
}

// The header bar's badges: a background, a fill that the game masks from the bottom up, and an
// outline with the need's symbol, drawn in that order over each other.
void badge(PaintJob& j) {
    // One job paints one part. The parts back, color, line and glow derive their outline from the
    // same shape s, so pictures made with equal rects match when stacked; changing the inset or
    // radius for one of them alone would break that.
    const Box& r = j.rect;
    const std::string part = j.params.text("part", "back");
    Box b = r.inset(2);
    Shape s = roundRect(b, b.height() * 0.32);
    const Colour c = colourParam(j, "colour", "#66cc44");
    if (part == "back") {
        j.raster.fill(s, vertical(hex("#3a3550").withAlpha(0.9), hex("#221e34").withAlpha(0.9), b.y0, b.y1));
    } else if (part == "color") {
        // The fill stops 3 short of the outline, the width of the white ring that the line part
        // draws there.
        j.raster.fill(grow(s, -3), vertical(lighter(c, 0.3), darker(c, 0.85), b.y0, b.y1));
        sheen(j.raster, grow(s, -3), 0.35);
    } else if (part == "line") {
        j.raster.fill(ring(grow(s, -1.5), 3), hex("#ffffff"));
        // A dark hairline at the outer edge of the white ring, which keeps the outline visible on
        // a light background.
        j.raster.fill(ring(grow(s, 0.25), 1.0), hex("#221e34"));
        const std::string sym = j.params.text("icon", "");
        if (!sym.empty())
            icon(j.raster, sym,
                 Box{b.x0 + 5, b.y0 + 6, b.x0 + 5 + b.height() * 0.5, b.y0 + 6 + b.height() * 0.5},
                 hex("#ffffff"));
    } else if (part == "max") {
        // The tag covers the lowest 38% of the rect and is measured from r, not from the inset
        // body, so it may overlap the outline at the bottom.
        Box tag = r.sub(0.12, 0.62, 0.88, 1);
        outlined(j.raster, roundRect(tag.inset(0.5), tag.height() / 2), solid(hex("#ff5a8a")), hex("#8a1c40"),
                 1.6);
        text(j.raster, "MAX", tag.inset(tag.width() * 0.18, tag.height() * 0.2), hex("#ffffff"),
             hex("#8a1c40"));
    } else if (part == "glow") {
        j.raster.fill(ring(grow(s, -2), 4), hex("#ffe36a").withAlpha(0.85));
        // Two small four-pointed glints near the top, mirrored about the middle at 20% and 80% of
        // the width.
        for (double t : {0.2, 0.8}) j.raster.fill(star(r.px(t), r.py(0.14), 5.5, 2.2, 4, 0), hex("#fff6c0"));
    } else {
        throw std::invalid_argument("no badge part \"" + part + "\"");
    }
}

// A coin turning about its vertical axis: "turn" is the visible width of its face, 1 facing.
void coin(PaintJob& j) {
    const Box& r = j.rect;
    const double turn = j.params.number("turn", 1);
    const double d = std::min(r.width(), r.height()) - 2;
    // The face never gets thinner than 14% of the diameter, so a coin seen edge-on is still a
    // visible sliver. With d = 100, a turn of 0.5 gives 50, while a turn of 0.05 gives 14 and not
    // 5.
    const double w = std::max(d * turn, d * 0.14);
    Box face{r.cx() - w / 2, r.cy() - d / 2, r.cx() + w / 2, r.cy() + d / 2};
    Shape s = ellipse(face);
    outlined(j.raster, s, horizontal(hex("#ffe27a"), hex("#e89a00"), face.x0, face.x1), hex("#9a6000"),
             std::max(1.2, w * 0.07));
    // The inner ring and the star are left out on a narrow face, where they would run together.
    // The limit also keeps the division by turn below away from zero.
    if (turn > 0.3) {
        Box inner = face.inset(face.width() * 0.18, face.height() * 0.18);
        j.raster.fill(ring(ellipse(inner), std::max(0.8, w * 0.04)), hex("#b87800").withAlpha(0.8));
        j.raster.fill(transformed(
                          star(0, 0, inner.height() * 0.36, inner.height() * 0.15, 5, 0),
                          [c = face.cx(), m = face.cy(), t = turn](double x, double y) {
                              // Maps a point of the picture back to the upright star around the
                              // origin. At turn 0.5 a point 10 right of the centre looks up the
                              // star at 20, so the star appears half as wide; its height is
                              // unchanged.
                              return Vec{(x - c) / t, y - m};
                          },
                          turn, inner),
                      hex("#fff2a8"));
    }
    sheen(j.raster, s, 0.45);
}

// The potion shine: sparkles that grow, peak and fade over five stages.
void sparkle(PaintJob& j) {
    const Box& r = j.rect;
    const int stage = static_cast<int>(j.params.number("stage", 1));
    const double grow3[] = {0.35, 0.7, 1.0, 0.85, 0.55};
    const double fade[] = {0.9, 1.0, 1.0, 0.75, 0.45};
    // The stage is clamped for both tables, so 0 behaves like 1 and 9 like 5. A fractional stage
    // has already been cut to a whole number by the cast.
    const double k = grow3[std::clamp(stage, 1, 5) - 1], a = fade[std::clamp(stage, 1, 5) - 1];
    const double h = r.height();
    struct Spark {
        double x, y, size;
    };
    const Spark sparks[] = {
        {0.5, 0.5, 0.46}, {0.2, 0.3, 0.22}, {0.8, 0.28, 0.2}, {0.26, 0.76, 0.16}, {0.76, 0.74, 0.18}};
    for (const auto& sp : sparks) {
        double s = sp.size * h * k;
        // Sparks too small to read as a star are skipped. With a height of 20 at stage 1, the
        // middle spark measures 3.2 and is drawn, while the one of size 0.16 would measure 1.1 and
        // is dropped.
        if (s < 1.5) continue;
        double x = r.px(sp.x), y = r.py(sp.y);
        // The halo's gradient reaches zero opacity exactly at the circle's radius, so no edge
        // shows around it.
        j.raster.fill(circle(x, y, s * 0.5), radial(hex("#fff6c8").withAlpha(0.5 * a),
                                                    hex("#fff6c8").withAlpha(0), x, y, s * 0.5, s * 0.5));
        // The last argument uses the stage as it was given, not the clamped one that sets size and
        // opacity.
        j.raster.fill(star(x, y, s, s * 0.22, 4, stage * 0.12), hex("#ffffff").withAlpha(a));
    }
}

// Paints one icon, optionally on a coloured disc. The margin option works on both axes as a
// fraction of that axis.
void picture(PaintJob& j) {
    const Box& r = j.rect;
    const std::string bg = j.params.text("background", "");
    Box area =
        r.inset(r.width() * j.params.number("margin", 0.04), r.height() * j.params.number("margin", 0.04));
    // With a disc the margin option has no effect: the area is replaced by a fixed inset of 22%,
    // which keeps the icon within the round outline.
    if (!bg.empty()) {
        Shape disc = ellipse(r.inset(1));
        outlined(j.raster, disc, vertical(lighter(hex(bg), 0.3), hex(bg), r.y0, r.y1), darker(hex(bg), 0.5),
                 2.5);
        area = r.inset(r.width() * 0.22, r.height() * 0.22);
    }
    icon(j.raster, j.params.text("icon", "star"), area, colourParam(j, "colour", "#ffd040"));
}

void bigStar(PaintJob& j) {
    const Box& r = j.rect;
    const double s = std::min(r.width(), r.height());
    // A five-pointed star standing upright reaches a full radius above its centre but only 0.81 of
    // it below. Centred at 0.54 of a square it spans about 0.04 to 0.94 and looks centred, which
    // it would not at 0.5.
    Shape st = star(r.cx(), r.py(0.54), s * 0.5, s * 0.24, 5, 0);
    outlined(j.raster, grow(st, -1),
             radial(hex("#fff3a0"), hex("#f5b400"), r.cx(), r.py(0.45), s * 0.5, s * 0.5), hex("#b36b00"), 5);
    // A pale smaller star with nearly the same ratio of inner to outer radius (0.48), so its edges
    // run parallel to the outer ones.
    j.raster.fill(star(r.cx(), r.py(0.54), s * 0.3, s * 0.145, 5, 0), hex("#ffffff").withAlpha(0.35));
}

void balloon(PaintJob& j) {
    const Box& r = j.rect;
    Box body = r.sub(0.01, 0.01, 0.99, 0.8);
    // The tail starts 6 above the lower edge of the body. Body and tail are united before the
    // outline is drawn, so no line separates them.
    Shape s = unite(roundRect(body, body.height() * 0.45),
                    polygon({{r.px(0.2), body.y1 - 6}, {r.px(0.4), body.y1 - 6}, {r.px(0.14), r.y1 - 1}}));
    outlined(j.raster, s, solid(hex("#ffffff")), hex("#3a3a4a"), 3);
}

void plate(PaintJob& j) {
    const Box& r = j.rect;
    Box b = r.inset(1);
    // The two ends of a ribbon, each with a notch of 6% of the width. They reach in to 16% while
    // the plate starts at 10%, so the plate painted afterwards hides their inner ends.
    Shape ribbonEnds = unite(polygon({{b.x0, b.py(0.3)},
                                      {b.px(0.16), b.py(0.3)},
                                      {b.px(0.16), b.py(0.92)},
                                      {b.x0, b.py(0.92)},
                                      {b.px(0.06), b.py(0.61)}}),
                             polygon({{b.x1, b.py(0.3)},
                                      {b.px(0.84), b.py(0.3)},
                                      {b.px(0.84), b.py(0.92)},
                                      {b.x1, b.py(0.92)},
                                      {b.px(0.94), b.py(0.61)}}));
    outlined(j.raster, ribbonEnds, solid(hex("#c0392b")), hex("#6e1a12"), 2);
    Shape plateShape = roundRect(b.sub(0.1, 0, 0.9, 0.86), b.height() * 0.3);
    outlined(j.raster, plateShape, vertical(hex("#ff7a5c"), hex("#e0452a"), b.y0, b.py(0.86)), hex("#7a2414"),
             3);
    sheen(j.raster, grow(plateShape, -3), 0.4);
}

// Stands in for a picture with a dashed frame around a box icon. It reads no options.
void placeholder(PaintJob& j) {
    const Box& r = j.rect;
    Box b = r.inset(2);
    Shape frame = ring(roundRect(b.inset(1.5), 10), 3);
    // Dashes: the frame shown only where a stripe pattern lets it through.
    Shape dashes = {[c = b.cx(), m = b.cy()](double x, double y) {
                        double a = std::atan2(y - m, x - c);
                        // Negative over 14 stretches of the full turn, which gives 14 dashes. The
                        // factor must be a whole number: the angle jumps from pi to -pi at the
                        // left side, and only then does the sine continue across the jump.
                        return std::sin(a * 14) * 3;
                    },
                    r};
    j.raster.fill(intersect(frame, dashes), hex("#9a8a7a"));
    icon(j.raster, "box", b.inset(b.width() * 0.22), hex("#c8b8a0"));
}

// --- tiles ---

// Tile pieces are drawn in a canonical orientation (an edge along the top, a corner at the top
// left) and turned into place, so every side and corner of a frame shares one drawing.
struct Orient {
    // Set by orientation and only read afterwards. A top edge and a top left corner are the
    // canonical cases and need none of the three flags.
    bool flipX = false, flipY = false, transpose = false;
    double w = 0, h = 0;
    // For a right side in a tile 40 wide and 100 high, the point (38, 10) is flipped to (2, 10)
    // and then swapped to (10, 2): 10 along the edge, 2 into the frame. The flips use the tile's
    // own width and height and so have to come before the swap. The tile's rect must begin at 0,
    // 0.
    Vec toCanonical(double x, double y) const {
        if (flipX) x = w - x;
        if (flipY) y = h - y;
        return transpose ? Vec{y, x} : Vec{x, y};
    }
    // The tile's size along its edge; depth is the size across it. On left and right sides the two
    // change places, just as the coordinates do.
    double length() const { return transpose ? h : w; }
    double depth() const { return transpose ? w : h; }
};

// Reads the corner option for a corner and the side option for anything else. A part name that
// framePiece does not know is therefore handled as a side here and refused there.
Orient orientation(const PaintJob& j) {
    Orient o;
    o.w = j.rect.width(), o.h = j.rect.height();
    const std::string part = j.params.text("part", "edge");
    const std::string where =
        j.params.text(part == "corner" ? "corner" : "side", part == "corner" ? "topleft" : "top");
    if (part == "corner") {
        if (where != "topleft" && where != "topright" && where != "bottomleft" && where != "bottomright")
            throw std::invalid_argument("no corner \"" + where + "\"");
        // The name has been checked against the four corners, so searching it for the two words is
        // unambiguous; bottomright sets both flips.
        o.flipX = where.find("right") != std::string::npos;
        o.flipY = where.find("bottom") != std::string::npos;
    } else {
        if (where == "bottom")
            o.flipY = true;
        else if (where == "left")
            o.transpose = true;
        else if (where == "right")
            o.transpose = true, o.flipX = true;
        else if (where != "top")
            throw std::invalid_argument("no side \"" + where + "\"");
    }
    return o;
}

// The look of one border style. Colours run from outer at the frame's outside to inner at its
// inside; rim draws lips and joints, light the highlights.
struct TileStyle {
    Colour outer, inner, rim, light;
    double band = 20;
    // Used for corner pieces that are not fillets: outerRadius rounds the outside of the corner,
    // innerRadius the opening. Left at 0, the corner is square.
    double outerRadius = 0, innerRadius = 0;
    std::string pattern;
    bool fillet = false;  // a rounded drop at a corner piece instead of a side band
};

TileStyle tileStyle(const PaintJob& j) {
    const std::string name = j.params.text("style", "plain");
    TileStyle s;
    // Fills the fields that a table row names and derives light from the inner colour, which must
    // be assigned first. Rows that need more than that, a fillet or radii, add it after a comma,
    // so both stay in the one statement of their branch.
    auto set = [&](const char* o, const char* i, const char* rim, double band, const char* pattern) {
        s.outer = hex(o), s.inner = hex(i), s.rim = hex(rim), s.band = band, s.pattern = pattern;
        s.light = lighter(s.inner, 0.45);
    };
    // The header's band is plain: its bars and counter stand on it, and dots between them read as
    // stray marks.
    if (name == "hud")
        set("#5b3db8", "#7f62e0", "#2e1e6e", 58, "none"), s.fillet = true;
    else if (name == "minigame")
        set("#2f8fcf", "#53b4ee", "#13507a", 50, "dots"), s.fillet = true;
    else if (name == "slide")
        set("#5b3db8", "#7f62e0", "#2e1e6e", 30, "none"), s.fillet = true;
    else if (name == "standard")
        set("#6a4bc4", "#8d70e6", "#2e1e6e", 54, "planks");
    else if (name == "kitchen")
        set("#c83c3c", "#f0f0f0", "#6e1a1a", 54, "checker");
    else if (name == "bathroom")
        set("#6cc6e8", "#b8ecfa", "#2a7a9a", 54, "tiles");
    else if (name == "gameroom")
        set("#3aa04a", "#6ccf62", "#1c5a24", 54, "stripes");
    else if (name == "laboratory")
        set("#8a98a8", "#c4ced8", "#3c4652", 54, "rivets");
    else if (name == "screen")
        set("#2f8fcf", "#53b4ee", "#13507a", 46, "dots"), s.outerRadius = 0, s.innerRadius = 24;
    else if (name == "box")
        set("#f4d9a6", "#fff4dc", "#b07a36", 22, "none"), s.outerRadius = 18, s.innerRadius = 8;
    else if (name == "grass")
        set("#2f8a2f", "#5cc04a", "#1a5a1a", 40, "bumps");
    else if (name == "ice")
        set("#dff6ff", "#9fdcf5", "#3a8ab0", 22, "shine"), s.outerRadius = 20, s.innerRadius = 6;
    else if (name == "plain")
        set("#a8703a", "#d8a060", "#5a3414", 20, "grain"), s.outerRadius = 6, s.innerRadius = 2;
    else if (name == "photo")
        set("#d4a020", "#ffe07a", "#7a5408", 26, "bevel"), s.outerRadius = 8, s.innerRadius = 2;
    else
        throw std::invalid_argument("no tile style \"" + name + "\"");
    // Comes after the table, so a band given in the job wins over the style's own width.
    s.band = j.params.number("band", s.band);
    return s;
}

// A pattern over the band in canonical coordinates (u along the edge, v into the frame), periodic
// in u with the tile's length so that copies join.
void bandPattern(Raster& r, const Shape& band, const TileStyle& st, double L, double T,
                 const std::function<Shape(const Shape&)>& place) {
    // Clips a mark to the band while both are still in canonical coordinates and only then turns
    // it into place. Clipping after the turn would compare shapes in two different orientations.
    auto at = [&](const Shape& s) { r.fill(place(intersect(s, band)), st.rim.withAlpha(0.35)); };
    if (st.pattern == "planks") {
        // At a quarter and three quarters of the length the marks are L / 2 apart, and across the
        // seam between two copies the distance is the same. The other pairs in this function keep
        // that rhythm.
        for (double u : {L / 4, 3 * L / 4}) at(segment({u, T * 0.15}, {u, T * 0.85}, 2));
        at(segment({-1, T * 0.5}, {L + 1, T * 0.5}, 1.4));
    } else if (st.pattern == "checker") {
        // Four columns are an even number, so the colour after the last column is that of the
        // first and the board continues in the next tile. An odd count would put two equal cells
        // side by side.
        const double q = L / 4;
        for (int i = 0; i < 4; ++i)
            for (int k = 0; k < 3; ++k)
                if ((i + k) % 2 == 0)
                    r.fill(place(intersect(roundRect(Box{i * q, T * 0.16 + k * q * 0.9, (i + 1) * q,
                                                         T * 0.16 + (k + 1) * q * 0.9},
                                                     0),
                                           band)),
                           st.outer);
    } else if (st.pattern == "tiles") {
        // There is a joint at 0 and another at L: each tile paints its half of the joint that lies
        // on the seam.
        for (double u : {0.0, L / 3, 2 * L / 3, L}) at(segment({u, -1}, {u, T + 1}, 1.6));
        at(segment({-1, T * 0.5}, {L + 1, T * 0.5}, 1.6));
    } else if (st.pattern == "stripes") {
        const double p = L / 4;
        // A stripe leans to the right by T, so some enter the tile from beyond its left end.
        // Starting at -2 covers them for bands up to roughly two thirds of L deep.
        for (int i = -2; i < 7; ++i) at(segment({i * p, T + 2}, {i * p + T, -2}, p * 0.35));
    } else if (st.pattern == "rivets") {
        for (double u : {L / 4, 3 * L / 4}) {
            r.fill(place(circle(u, T * 0.5, 4)), st.rim.withAlpha(0.6));
            // Shifted in canonical coordinates, so the highlight lies towards the outer edge on
            // each side of the frame.
            r.fill(place(circle(u - 1, T * 0.5 - 1, 2)), hex("#ffffff").withAlpha(0.6));
        }
    } else if (st.pattern == "dots") {
        for (double u : {L / 4, 3 * L / 4})
            r.fill(place(intersect(circle(u, T * 0.45, T * 0.08), band)), st.light.withAlpha(0.5));
    } else if (st.pattern == "bumps") {
        // Bushes along the inner edge, two a tile.
        for (double u : {L / 4, 3 * L / 4}) r.fill(place(circle(u, T, T * 0.36)), st.inner);
        for (double u : {L / 4, 3 * L / 4})
            r.fill(place(circle(u - T * 0.1, T - T * 0.1, T * 0.12)), st.light.withAlpha(0.7));
    } else if (st.pattern == "grain") {
        for (double v : {T * 0.3, T * 0.62}) at(segment({-1, v}, {L + 1, v}, 1.0));
    } else if (st.pattern == "bevel") {
        r.fill(place(intersect(segment({-1, T * 0.35}, {L + 1, T * 0.35}, 2.5), band)),
               hex("#fff6c8").withAlpha(0.7));
    } else if (st.pattern == "shine") {
        // The glints are L / 2 apart and lean right by half of T. For the second to end inside the
        // tile, T has to stay below 0.6 of L.
        for (double u : {L * 0.2, L * 0.7})
            r.fill(place(intersect(segment({u, T * 0.7}, {u + T * 0.5, T * 0.25}, 2.5), band)),
                   hex("#ffffff").withAlpha(0.8));
    }
}

// A border piece: an edge band along one side, or a corner joining two bands (or, for the header
// styles, a band whose end drops in a rounded fillet at the screen's side).
void framePiece(PaintJob& j) {
    const Orient o = orientation(j);
    const TileStyle st = tileStyle(j);
    const std::string part = j.params.text("part", "edge");
    // The band cannot be deeper than the tile. T is also the divisor of the shading below, so the
    // band must be above 0.
    const double L = o.length(), D = o.depth(), T = std::min(st.band, D);
    // Bands are drawn far past the tile, so that their cut ends, with the lip that would follow
    // them, fall outside the picture and leave no line at a seam.
    const double big = 4 * std::max(L, D);
    Shape band;
    if (part == "edge") {
        band = roundRect(Box{-big, 0, big, T}, 0);
    } else if (part == "corner" && st.fillet) {
        // The drop takes at most half the band's width and no more than the tile has left below
        // the band. With T = 58 in a tile 100 deep, f is 29; where the band fills the tile, it is
        // 0.
        const double f = std::min(D - T, T * 0.5);
        // Below the band hangs a square of side f, minus a circle around its lower right corner,
        // which leaves a hollow curve running into the screen's side. The square starts 1 inside
        // the band so that no gap opens between them.
        band = unite(roundRect(Box{0, 0, big, T}, 0),
                     subtract(roundRect(Box{0, T - 1, f, T + f}, 0), circle(f, T + f, f)));
    } else if (part == "corner") {
        band = subtract(roundRect(Box{0, 0, big, big}, st.outerRadius),
                        roundRect(Box{T, T, big, big}, st.innerRadius));
    } else {
        throw std::invalid_argument("no piece part \"" + part + "\"");
    }
    const Box rect = j.rect;
    // The transform asks where a tile point lies in the canonical drawing, hence toCanonical and
    // not its inverse. The factor is 1 because flips and swaps keep distances. Orientation and
    // rect are captured by value, as the shape holds on to the function.
    auto place = [o, rect](const Shape& s) {
        return transformed(
            s, [o](double x, double y) { return o.toCanonical(x, y); }, 1, rect);
    };
    // Shading runs from the outer edge (v = 0) inwards; for a corner, from the nearer outer edge.
    const bool corner = part == "corner" && !st.fillet;
    // A fill is given tile coordinates, unlike the shapes passed through place, so it has to
    // convert the point itself.
    Fill shade = [o, st, T, corner](double x, double y) {
        Vec c = o.toCanonical(x, y);
        double v = corner ? std::min(c.x, c.y) : c.y;
        return st.outer.mix(st.inner, std::clamp(v / T, 0.0, 1.0));
    };
    j.raster.fill(place(band), shade);
    bandPattern(j.raster, band, st, L, T, place);
    // The lip along the inner edge, and a light line just outside it.
    Shape lip = intersect(ring(grow(band, -1.5), 3), band);
    // The region bounded by the frame's outer sides alone, which differ by piece: a rounded
    // corner, for an edge only the top, for a fillet the top and the screen's side. Shrunk by 3,
    // it cuts off the lip that ring also draws along those sides.
    Shape outerEdges = roundRect(Box{0, 0, big, big}, st.outerRadius);
    if (part == "edge") outerEdges = roundRect(Box{-big, 0, big, big}, 0);
    if (part == "corner" && st.fillet) outerEdges = roundRect(Box{0, 0, big, big}, 0);
    // Keep the lip off the piece's outer sides (the screen's edge) and off the tile's seams.
    Shape inward = grow(outerEdges, -3);
    j.raster.fill(place(intersect(lip, inward)), st.rim);
    // This line runs 5 inside the band's border, beyond the 3 that inward removes, so it also
    // shows along the outer sides.
    j.raster.fill(place(intersect(intersect(ring(grow(band, -5), 1.6), band), inward)),
                  st.light.withAlpha(0.8));
}

// Ends and middle of the list box: together they cover the entry's whole height.
void listPiece(PaintJob& j) {
    const Box& r = j.rect;
    const std::string part = j.params.text("part", "middle");
    const Colour fill = hex("#fff6e2"), rim = hex("#c08a3e");
    const double radius = r.height() * 0.3;
    const double big = 4 * r.width();
    // The open ends run four tile widths past the tile, so the rounded corners and the rim there
    // are out of sight and the pieces join without a vertical line. left and right then pull one
    // end back to 1 inside the tile.
    Box shapeBox{-big, r.y0 + 1, r.x1 + big, r.y1 - 1};
    if (part == "left")
        shapeBox.x0 = r.x0 + 1;
    else if (part == "right")
        shapeBox.x1 = r.x1 - 1;
    else if (part != "middle")
        throw std::invalid_argument("no list piece \"" + part + "\"");
    Shape s = roundRect(shapeBox, radius);
    j.raster.fill(s, vertical(hex("#ffffff"), fill, r.y0, r.y1));
    j.raster.fill(ring(grow(s, -1.5), 3), rim);
    // Built from the same shapeBox, so this inner line is open wherever the piece is open.
    j.raster.fill(
        intersect(
            ring(roundRect(Box{shapeBox.x0 + 6, r.y0 + 7, shapeBox.x1 - 6, r.y1 - 7}, radius * 0.8), 1.4), s),
        darker(fill, 0.88));
}

void ground(PaintJob& j) {
    const Box& r = j.rect;
    const std::string style = j.params.text("style", "grass");
    const bool snow = style == "snow";
    if (style != "grass" && !snow) throw std::invalid_argument("no ground style \"" + style + "\"");
    const double L = r.width();
    // Painted 1 past the tile on each side, so that smoothing at the border does not leave its
    // pixels half transparent.
    j.raster.fill(roundRect(r.inset(-1), 0), vertical(snow ? hex("#a8c8e8") : hex("#a8703a"),
                                                      snow ? hex("#7898c0") : hex("#7a4a22"), r.y0, r.y1));
    // Stones, repeated one tile to either side so that copies join.
    Rng rng(j.rng.next());
    for (int i = 0; i < 7; ++i) {
        // Stones keep their full size at the seam through the three shifts below: one at x = 2
        // with s = 5 covers -3 to 7, and its copy at L + 2 fills the last 3 units of the tile. The
        // order of the three draws decides the picture for a given seed.
        double x = rng.uniform(0, L), y = rng.uniform(r.py(0.45), r.py(0.95)), s = rng.uniform(3, 7);
        for (double shift : {-L, 0.0, L})
            j.raster.fill(ellipse(Box{x + shift - s, y - s * 0.7, x + shift + s, y + s * 0.7}),
                          (snow ? hex("#c8e0f4") : hex("#5e3a1a")).withAlpha(0.8));
    }
    // The top layer with a wavy lower edge of whole periods.
    const double top = r.py(snow ? 0.36 : 0.3);
    // Four whole waves fit in L, so the edge leaves the tile at the height where it enters. The
    // wave swings 4 to either side of top; the bounds end at top + 5 to leave room for a smooth
    // edge.
    Shape layer = {[=](double x, double y) { return y - (top + 4 * std::sin(2 * kPi * x / (L / 4))); },
                   Box{r.x0, r.y0, r.x1, top + 5}};
    j.raster.fill(layer, vertical(snow ? hex("#ffffff") : hex("#7ed957"),
                                  snow ? hex("#e4f2ff") : hex("#4aa83a"), r.y0, top));
    if (!snow) {
        for (int i = 0; i < 16; ++i) {
            // Half a step from either seam, which keeps the spacing of L / 16 across copies. A
            // blade leans 3 to the right, so L / 32 should be more than about 4 for the last one
            // to stay inside.
            double x = (i + 0.5) * L / 16;
            j.raster.fill(segment({x, top - 2}, {x + 3, top - 12}, 2.2), hex("#3a8a2a"));
        }
    } else {
        for (int i = 0; i < 8; ++i) j.raster.fill(circle((i + 0.5) * L / 8, top * 0.5, 2), hex("#d0e8ff"));
    }
}

void menuStrip(PaintJob& j) {
    const Box& r = j.rect;
    // Two rows stretched over the whole screen. Stretched without blending they become two halves,
    // so both rows hold the same colours: a sky lighter in the middle, without a seam across it.
    j.raster.fill(roundRect(Box{r.x0 - 1, r.y0 - 1, r.cx(), r.y1 + 1}, 0),
                  horizontal(hex("#7fc4f7"), hex("#a8dcfc"), r.x0, r.cx()));
    // Mirrors the left half: both gradients have the same colour at the centre and the same at the
    // outer sides.
    j.raster.fill(roundRect(Box{r.cx(), r.y0 - 1, r.x1 + 1, r.y1 + 1}, 0),
                  horizontal(hex("#a8dcfc"), hex("#7fc4f7"), r.cx(), r.x1));
}

void iceTile(PaintJob& j) {
    const Box& r = j.rect;
    const double L = r.width();
    // The colours depend only on the distance from the centre, so opposite borders match when the
    // tile is repeated. In a square tile the corners lie at 0.71 of L, still within the gradient's
    // 0.75.
    j.raster.fill(roundRect(r.inset(-1), 0),
                  radial(hex("#e8fbff"), hex("#b8e6f6"), r.cx(), r.cy(), L * 0.75, L * 0.75));
    // Diagonal glints that wrap around the tile in both directions.
    for (double k : {0.2, 0.55, 0.8}) {
        Shape glint = {[=](double x, double y) {
                           // Adding 4L keeps the value positive, as fmod would otherwise return
                           // negative remainders; the largest amount subtracted is 1.6L. The three
                           // glints lie where x + y is 0.9L, 0.6L and 0.1L, plus whole multiples
                           // of L. For the wrap to work downwards as well, the height must be a
                           // multiple of L.
                           double u = std::fmod(x + y - k * 2 * L + 4 * L, L);
                           // Measured along x + y, so the half width of 1.2 comes to about 0.85
                           // across the line.
                           return std::fabs(u - L / 2) - 1.2;
                       },
                       r};
        j.raster.fill(glint, hex("#ffffff").withAlpha(0.55));
    }
}

}  // namespace

// Enters each painter under the name that a job uses to ask for it. The names share one registry
// with the other painters, so they have to be unique across all of them.
void registerInterfacePainters(Registry& r) {
    r["button"] = button;
    r["box"] = box;
    r["overlay"] = overlay;
    r["holder"] = holder;
    r["badge"] = badge;
    r["coin"] = coin;
    r["sparkle"] = sparkle;
    r["picture"] = picture;
    r["bigStar"] = bigStar;
    r["balloon"] = balloon;
    r["plate"] = plate;
    r["placeholder"] = placeholder;
    r["framePiece"] = framePiece;
    r["listPiece"] = listPiece;
    r["ground"] = ground;
    r["menuStrip"] = menuStrip;
    r["iceTile"] = iceTile;
}

}  // namespace art::kit
