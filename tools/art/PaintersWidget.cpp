// The control library's picker wheel: its backdrop, the shading and selection band laid over the
// columns, the line between two columns and the mask that fades the rows out at the top and bottom.

#include <algorithm>

#include "art/PaintKit.hpp"

namespace art::kit {

namespace {

Shape whole(const PaintJob& job) {
    return shape::roundRect(job.rect.inset(-1), 0);
}

// A vertical run of colours from the rectangle's top to its bottom (stretched sideways by the game).
void pickerBackground(PaintJob& job) {
    const Box& b = job.rect;
    const Colour top = colourParam(job, "top", "#5b6270"), bottom = colourParam(job, "bottom", "#262a31");
    job.raster.fill(whole(job), vertical(top, bottom, b.y0, b.y1));
    // Faint ribs, so the backdrop reads as a housing around the wheels.
    const Colour rib = colourParam(job, "rib", "#ffffff10");
    for (double y = b.y0 + 6; y < b.y1 - 4; y += 12)
        job.raster.fill(shape::roundRect(Box{b.x0 - 1, y, b.x1 + 1, y + 1}, 0), rib);
}

void pickerOverlay(PaintJob& job) {
    const Box& b = job.rect;
    const double side = job.params.number("side", 12);
    const double bandTop = job.params.number("bandTop", 90), bandHeight = job.params.number("bandHeight", 46);
    const double shade = job.params.number("shade", 80);
    const Colour dark = colourParam(job, "shadow", "#000000b0");
    // The wheel turns away from the eye at the top and the bottom.
    job.raster.fill(shape::roundRect(Box{b.x0 + side, b.y0, b.x1 - side, b.y0 + shade}, 0),
                    vertical(dark, dark.withAlpha(0), b.y0, b.y0 + shade));
    job.raster.fill(shape::roundRect(Box{b.x0 + side, b.y1 - shade, b.x1 - side, b.y1}, 0),
                    vertical(dark.withAlpha(0), dark, b.y1 - shade, b.y1));
    // The selection band: tinted glass with a bright upper and a dark lower edge.
    const Box band{b.x0 + side - 2, b.y0 + bandTop, b.x1 - side + 2, b.y0 + bandTop + bandHeight};
    const Colour glass = colourParam(job, "band", "#8aa8d8");
    job.raster.fill(shape::roundRect(band, 3),
                    vertical(glass.withAlpha(0.45), glass.scaled(0.7).withAlpha(0.30), band.y0, band.y1));
    job.raster.fill(shape::roundRect(Box{band.x0, band.y0, band.x1, band.y0 + band.height() / 2}, 3),
                    hex("#ffffff30"));
    job.raster.fill(shape::roundRect(Box{band.x0, band.y0, band.x1, band.y0 + 1.5}, 0.5), hex("#ffffffc0"));
    job.raster.fill(shape::roundRect(Box{band.x0, band.y1 - 1.5, band.x1, band.y1}, 0.5), hex("#1d2a40d0"));
    // The housing's rails at both sides, shaded like a rounded bar.
    const Colour rail = colourParam(job, "rail", "#3d434d");
    for (bool left : {true, false}) {
        const Box r = left ? Box{b.x0 - 1, b.y0 - 1, b.x0 + side, b.y1 + 1}
                           : Box{b.x1 - side, b.y0 - 1, b.x1 + 1, b.y1 + 1};
        job.raster.fill(shape::roundRect(r, 0),
                        horizontal(left ? rail.scaled(0.6) : rail.scaled(1.5),
                                   left ? rail.scaled(1.5) : rail.scaled(0.6), r.x0, r.x1));
    }
    // A thin frame all round.
    job.raster.fill(shape::ring(shape::roundRect(b.inset(0.75), 2), 1.5), hex("#15181d"));
}

// Dark, light, mid, dark from left to right: a groove between two columns.
void pickerSeparator(PaintJob& job) {
    const Box& b = job.rect;
    const double w = b.width() / 4;
    const char* colours[] = {"#2b2f36", "#ffffff", "#9aa0aa", "#2b2f36"};
    for (int i = 0; i < 4; ++i)
        job.raster.fill(shape::roundRect(Box{b.x0 + w * i, b.y0 - 1, b.x0 + w * (i + 1), b.y1 + 1}, 0),
                        hex(colours[i]));
}

// White where rows show, fading to black over `fade` units at the top and the bottom.
void pickerMask(PaintJob& job) {
    const Box& b = job.rect;
    const double fade = std::clamp(job.params.number("fade", 40), 1.0, b.height() / 2);
    const double border = job.params.number("border", 2);
    const Colour black = hex("#000000"), white = hex("#ffffff");
    job.raster.fill(whole(job), black);
    const Box inner = b.inset(border);
    job.raster.fill(shape::roundRect(Box{inner.x0, inner.y0, inner.x1, inner.y0 + fade}, 0),
                    vertical(black, white, inner.y0, inner.y0 + fade));
    job.raster.fill(shape::roundRect(Box{inner.x0, inner.y0 + fade, inner.x1, inner.y1 - fade}, 0), white);
    job.raster.fill(shape::roundRect(Box{inner.x0, inner.y1 - fade, inner.x1, inner.y1}, 0),
                    vertical(white, black, inner.y1 - fade, inner.y1));
}

}  // namespace

void registerWidgetPainters(Registry& r) {
    r["pickerBackground"] = pickerBackground;
    r["pickerOverlay"] = pickerOverlay;
    r["pickerSeparator"] = pickerSeparator;
    r["pickerMask"] = pickerMask;
}

}  // namespace art::kit
