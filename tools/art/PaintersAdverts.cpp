// The desktop's house adverts: a portrait card for one of the maker's games, with its name, a
// picture of the pet and a "play" badge. Drawn in fractions of the card.

#include <algorithm>
#include <cmath>

#include "art/PaintKit.hpp"
#include "art/SceneKit.hpp"

namespace art::kit {

using namespace shape;

namespace {

// Paints back to front: card, rays, pet, lettering, badge. Positions are taken from the card's own
// size, and the lettering's outline is derived from the bottom colour, so it follows when that
// parameter changes.
void houseAdvert(PaintJob& job) {
    const Box& b = job.rect;
    const double corner = std::min(b.width(), b.height()) * 0.06;
    const Colour top = colourParam(job, "top", "#6fc3ff");
    const Colour bottom = colourParam(job, "bottom", "#2a6bd1");
    outlined(job.raster, roundRect(b, corner), vertical(top, bottom, b.y0, b.y1), hex("#ffffff"),
             std::max(1.0, b.width() * 0.012));
    // Rays behind the pet.
    for (int i = 0; i < 12; ++i) {
        // Twelve spokes stand 30 degrees apart, each as long as the card is wide, so a level one
        // runs half a width past the side. The point where they cross lies behind the pet.
        const double a = i * 3.14159265 / 6;
        job.raster.fill(segment({b.cx(), b.py(0.5)},
                                {b.cx() + std::cos(a) * b.width(), b.py(0.5) + std::sin(a) * b.width()},
                                b.width() * 0.05),
                        solid(hex("#ffffff18")));
    }
    // The pet's square is half as wide as the card: at 300 x 500 it spans y 175 to 325, between
    // the tagline ending at 140 and the badge starting at 400.
    const double side = b.width() * 0.5;
    scene::drawPet(job.raster,
                   Box{b.cx() - side / 2, b.py(0.5) - side / 2, b.cx() + side / 2, b.py(0.5) + side / 2},
                   colourParam(job, "pet", "#ffb0d2"), job.params.text("mood", "smile"));
    text(job.raster, job.params.text("title", "ZUU"), b.sub(0.08, 0.05, 0.92, 0.2), hex("#ffffff"),
         scene::darker(bottom, 0.5));
    text(job.raster, job.params.text("tagline", "NEW GAME"), b.sub(0.12, 0.22, 0.88, 0.28), hex("#fff6a8"),
         scene::darker(bottom, 0.5));
    // A corner radius of half the height rounds the ends into half circles.
    const Box badge = b.sub(0.2, 0.8, 0.8, 0.92);
    outlined(job.raster, roundRect(badge, badge.height() / 2),
             vertical(hex("#7ee06a"), hex("#3f9e2e"), badge.y0, badge.y1), hex("#ffffff"),
             std::max(1.0, badge.height() * 0.06));
    text(job.raster, job.params.text("badge", "PLAY FREE"), badge.inset(badge.height() * 0.2), hex("#ffffff"),
         hex("#2d6b21"));
}

// A 320 x 50 house banner: the pet on the left, the game's name and tagline, a "play" badge.
void houseBanner(PaintJob& job) {
    const Box& b = job.rect;
    const Colour top = colourParam(job, "top", "#6fc3ff");
    const Colour bottom = colourParam(job, "bottom", "#2a6bd1");
    outlined(job.raster, roundRect(b, b.height() * 0.16), vertical(top, bottom, b.y0, b.y1), hex("#ffffff"),
             std::max(1.0, b.height() * 0.04));
    // The pet's box is sized from the height and ends one height from the left, while the
    // lettering starts at 22% of the width: 50 against 70.4 at 320 x 50. In a banner less than
    // about 4.6 times as wide as high the two would overlap.
    const double side = b.height() * 0.8;
    const double petX = b.x0 + b.height() * 0.6;
    scene::drawPet(job.raster, Box{petX - side / 2, b.cy() - side / 2, petX + side / 2, b.cy() + side / 2},
                   colourParam(job, "pet", "#ffb0d2"), job.params.text("mood", "smile"));
    text(job.raster, job.params.text("title", "ZUU"), b.sub(0.22, 0.1, 0.68, 0.58), hex("#ffffff"),
         scene::darker(bottom, 0.5));
    text(job.raster, job.params.text("tagline", "NEW GAME"), b.sub(0.22, 0.62, 0.68, 0.88), hex("#fff6a8"),
         scene::darker(bottom, 0.5));
    const Box badge = b.sub(0.71, 0.2, 0.97, 0.8);
    outlined(job.raster, roundRect(badge, badge.height() / 2),
             vertical(hex("#7ee06a"), hex("#3f9e2e"), badge.y0, badge.y1), hex("#ffffff"),
             std::max(1.0, badge.height() * 0.08));
    text(job.raster, job.params.text("badge", "PLAY FREE"), badge.inset(badge.height() * 0.22),
         hex("#ffffff"), hex("#2d6b21"));
}

}  // namespace

// The keys are the kinds a frame names to get these painters.
void registerAdvertPainters(Registry& r) {
    r["houseAdvert"] = houseAdvert;
    r["houseBanner"] = houseBanner;
}

}  // namespace art::kit
