// The review galleries' own pictures: a map several screens large for the map-scroll pages, and
// the tracks and arrow of its scroll bars.

#include <cmath>
#include <vector>

#include "art/PaintKit.hpp"

namespace art::kit {

namespace {

// Meadows in parcels, a river, paths, a village of houses and woods; every feature is placed by the
// frame's seeded numbers, so the picture is the same on every build.
void galleryMap(PaintJob& job) {
    const Box& b = job.rect;
    Raster& r = job.raster;
    r.fill(shape::roundRect(b.inset(-1), 0), vertical(hex("#9ccc78"), hex("#7fb35e"), b.y0, b.y1));
    // Fields: a grid of parcels in alternating greens and wheat, so a move of the map reads at once.
    const double cell = job.params.number("cell", 120);
    const char* fields[] = {"#a9d67f", "#8fc06a", "#d9cc7a", "#b7dc8c"};
    for (double y = b.y0; y < b.y1; y += cell)
        for (double x = b.x0; x < b.x1; x += cell) {
            const int kind = static_cast<int>(job.rng.uniform(0, 4));
            r.fill(shape::roundRect(
                       Box{x + 4, y + 4, std::min(x + cell, b.x1) - 4, std::min(y + cell, b.y1) - 4}, 8),
                   hex(fields[kind]));
        }
    // The river winds from the top edge to the bottom edge.
    std::vector<Vec> river;
    for (double t = 0; t <= 1.0001; t += 0.05)
        river.push_back({b.px(0.35 + 0.22 * std::sin(t * 6.3)), b.py(t)});
    r.fill(shape::polyline(river, 34), hex("#5aa7d9"));
    r.fill(shape::polyline(river, 18), hex("#7cc0ea"));
    // Two sandy paths across it.
    for (double at : {0.3, 0.72}) {
        std::vector<Vec> path = {{b.x0, b.py(at)},
                                 {b.px(0.3), b.py(at - 0.05)},
                                 {b.px(0.6), b.py(at + 0.04)},
                                 {b.x1, b.py(at - 0.02)}};
        r.fill(shape::polyline(path, 16), hex("#d8b982"));
        r.fill(shape::polyline(path, 10), hex("#e8cf9c"));
    }
    // Houses: a wall and a roof, in a few colours.
    const char* roofs[] = {"#c8553d", "#8e5ac8", "#3d7ac8", "#c89a3d"};
    const int houses = static_cast<int>(job.params.number("houses", 24));
    for (int i = 0; i < houses; ++i) {
        const double x = job.rng.uniform(b.x0 + 20, b.x1 - 60), y = job.rng.uniform(b.y0 + 30, b.y1 - 50);
        const Box wall{x, y, x + 36, y + 26};
        outlined(r, shape::roundRect(wall, 2), solid(hex("#f4ead8")), hex("#6b5a48"), 1.5);
        r.fill(shape::polygon({{x - 4, y + 1}, {x + 18, y - 16}, {x + 40, y + 1}}), hex(roofs[i % 4]));
        r.fill(shape::roundRect(Box{x + 14, y + 12, x + 22, y + 26}, 1), hex("#6b5a48"));
    }
    // Woods: clusters of round trees with a darker rim.
    const int woods = static_cast<int>(job.params.number("woods", 10));
    for (int i = 0; i < woods; ++i) {
        const double cx = job.rng.uniform(b.x0 + 40, b.x1 - 40), cy = job.rng.uniform(b.y0 + 40, b.y1 - 40);
        for (int t = 0; t < 6; ++t) {
            const double tx = cx + job.rng.uniform(-34, 34), ty = cy + job.rng.uniform(-26, 26);
            const double rad = job.rng.uniform(9, 15);
            outlined(r, shape::circle(tx, ty, rad),
                     radial(hex("#4f9a45"), hex("#2f6d2c"), tx - 3, ty - 3, rad, rad), hex("#24521f"), 1.5);
        }
    }
    // A frame round the whole map, so its edges show when the window reaches them.
    r.fill(shape::ring(shape::roundRect(b.inset(3), 6), 6), hex("#5b4632"));
}

// A rounded groove for a scroll bar to run in, along the longer side.
void barTrack(PaintJob& job) {
    const Box& b = job.rect;
    const double radius = std::min(b.width(), b.height()) / 2;
    const Colour colour = colourParam(job, "colour", "#3c3a4a");
    outlined(job.raster, shape::roundRect(b, radius), solid(colour.withAlpha(0.55)), colour, 1);
}

// A round knob with a triangle pointing right (the map turns it for the other bar).
void barArrow(PaintJob& job) {
    const Box& b = job.rect;
    const Colour colour = colourParam(job, "colour", "#f0a43c");
    outlined(job.raster, shape::circle(b.cx(), b.cy(), b.width() / 2), solid(colour), colour.scaled(0.6),
             1.5);
    const double s = b.width() * 0.22;
    job.raster.fill(
        shape::polygon(
            {{b.cx() - s, b.cy() - s * 1.2}, {b.cx() + s * 1.3, b.cy()}, {b.cx() - s, b.cy() + s * 1.2}}),
        hex("#ffffff"));
}

}  // namespace

void registerGalleryPainters(Registry& r) {
    r["galleryMap"] = galleryMap;
    r["barTrack"] = barTrack;
    r["barArrow"] = barArrow;
}

}  // namespace art::kit
