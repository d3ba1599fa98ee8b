// The on-screen directional pad: four arrow keys, at rest and pressed, and the round plate at the
// pad's middle that they sit around.

#include <algorithm>
#include <string>

#include "art/PaintKit.hpp"

namespace art::kit {

using namespace shape;

namespace {

// A key: a rounded block with a darker base; pressed, the face sinks onto the base and the arrow
// lights up. `direction` is left, up, right or down.
void dPadArrow(PaintJob& j) {
    const Box& r = j.rect;
    const bool pressed = j.params.flag("pressed", false);
    const std::string direction = j.params.text("direction", "up");
    Colour face = colourParam(j, "colour", "#5b6b8c");
    if (pressed) face = face.mix(hex("#ffb030"), 0.55);
    const Colour rim = face.scaled(0.5);
    const double depth = std::max(2.0, std::min(r.width(), r.height()) * 0.08);
    const Box outer = r.inset(0.5);
    const Box top{outer.x0, outer.y0 + (pressed ? depth : 0), outer.x1, outer.y1 - (pressed ? 0 : depth)};
    const double radius = std::min(outer.width(), outer.height()) * 0.22;
    j.raster.fill(roundRect(Box{outer.x0, outer.y0 + depth, outer.x1, outer.y1}, radius), rim);
    Shape body = roundRect(top, radius);
    outlined(j.raster, body, vertical(face.mix(hex("#ffffff"), 0.25), face, top.y0, top.y1), rim, 1.5);
    if (!pressed) sheen(j.raster, grow(body, -1.5), 0.4);

    // The arrow, a triangle pointing the key's way.
    const Box a = top.inset(top.width() * 0.26, top.height() * 0.26);
    std::vector<Vec> tri;
    if (direction == "left")
        tri = {{a.x0, a.cy()}, {a.x1, a.y0}, {a.x1, a.y1}};
    else if (direction == "right")
        tri = {{a.x1, a.cy()}, {a.x0, a.y0}, {a.x0, a.y1}};
    else if (direction == "down")
        tri = {{a.cx(), a.y1}, {a.x0, a.y0}, {a.x1, a.y0}};
    else
        tri = {{a.cx(), a.y0}, {a.x0, a.y1}, {a.x1, a.y1}};
    j.raster.fill(polygon(tri), pressed ? hex("#fff6d8") : hex("#e8ecf4"));
}

// The plate under the middle of the pad: a dark disc with a ring.
void dPadCentre(PaintJob& j) {
    const Box b = j.rect.inset(0.5);
    const Colour plate = colourParam(j, "colour", "#2e3648");
    outlined(j.raster, ellipse(b),
             radial(plate.mix(hex("#ffffff"), 0.2), plate, b.cx(), b.cy(), b.width() / 2, b.height() / 2),
             plate.scaled(0.6), 2);
    j.raster.fill(ring(ellipse(b.inset(b.width() * 0.36)), 1.5), hex("#8a94aa"));
}

}  // namespace

void registerControlsPainters(Registry& r) {
    r["dPadArrow"] = dPadArrow;
    r["dPadCentre"] = dPadCentre;
}

}  // namespace art::kit
