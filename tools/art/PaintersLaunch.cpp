// The launch images: a sky over a meadow, the pet in the middle and the game's name above it.
// Drawn in fractions of the image, so every size and orientation keeps its proportions.

#include <algorithm>

#include "art/PaintKit.hpp"

namespace art::kit {

using namespace shape;

namespace {

// The pet as the launch pictures show it, filling `pet`: a round body, two eyes and a mouth.
void paintPet(Raster& raster, const Box& pet) {
    const double side = pet.width();
    outlined(raster, superellipse(pet, 2.4),
             radial(hex("#ffb0d2"), hex("#e56aa0"), pet.px(0.42), pet.py(0.36), side * 0.66, side * 0.7),
             hex("#9b3a66"), std::max(1.0, side * 0.025));
    sheen(raster, superellipse(pet, 2.4), 0.4);
    for (double ex : {0.36, 0.64}) {
        raster.fill(ellipse(pet.sub(ex - 0.08, 0.3, ex + 0.08, 0.5)), solid(hex("#ffffff")));
        raster.fill(ellipse(pet.sub(ex - 0.04, 0.36, ex + 0.04, 0.48)), solid(hex("#2a1b2a")));
    }
    raster.fill(segment({pet.px(0.4), pet.py(0.66)}, {pet.px(0.6), pet.py(0.66)}, side * 0.04),
                solid(hex("#7a2450")));
}

void launchImage(PaintJob& job) {
    const Box& b = job.rect;
    job.raster.fill(roundRect(b.inset(-1), 0),
                    vertical(colourParam(job, "skyTop", "#7cc6f2"), colourParam(job, "skyBottom", "#d8f0ff"),
                             b.y0, b.py(0.7)));
    const Box meadow{b.x0 - 1, b.py(0.68), b.x1 + 1, b.y1 + 1};
    job.raster.fill(ellipse(Box{b.px(-0.4), meadow.y0, b.px(1.4), b.py(1.3)}),
                    vertical(hex("#8fd36a"), hex("#4f9a3a"), meadow.y0, b.y1));
    // The pet sitting on the meadow, over its shadow.
    const double side = std::min(b.width(), b.height()) * 0.42;
    const Box pet{b.cx() - side / 2, b.py(0.72) - side, b.cx() + side / 2, b.py(0.72)};
    job.raster.fill(ellipse(Box{pet.x0, pet.y1 - side * 0.08, pet.x1, pet.y1 + side * 0.08}),
                    solid(hex("#00000040")));
    paintPet(job.raster, pet);
    // The name, in the upper part of the sky.
    const Box title{b.px(0.12), b.py(0.1), b.px(0.88),
                    b.py(0.1) + std::min(b.height() * 0.14, b.width() * 0.22)};
    text(job.raster, job.params.text("title", "ZUU"), title, hex("#ffffff"), hex("#2f5f8a"));
}

// The desktop icon: the launch image's pet on a rounded square of sky, readable down to 32 pixels.
void appIcon(PaintJob& job) {
    const Box& b = job.rect;
    const double side = std::min(b.width(), b.height());
    const Box tile{b.cx() - side / 2, b.cy() - side / 2, b.cx() + side / 2, b.cy() + side / 2};
    job.raster.fill(roundRect(tile, side * 0.2), vertical(hex("#7cc6f2"), hex("#d8f0ff"), tile.y0, tile.y1));
    job.raster.fill(ellipse(Box{tile.px(-0.3), tile.py(0.72), tile.px(1.3), tile.py(1.4)}),
                    vertical(hex("#8fd36a"), hex("#4f9a3a"), tile.py(0.72), tile.y1));
    paintPet(job.raster, tile.sub(0.14, 0.12, 0.86, 0.84));
}

}  // namespace

void registerLaunchPainters(Registry& r) {
    r["launchImage"] = launchImage;
    r["appIcon"] = appIcon;
}

}  // namespace art::kit
