#pragma once

// Helpers shared by the painter files of this folder (not part of the art library's interface).

#include <map>
#include <string>

#include "art/Painters.hpp"
#include "art/Raster.hpp"

namespace art::kit {

inline Colour hex(const std::string& text) {
    return parseColour(text);
}
inline Colour colourParam(const PaintJob& job, const std::string& key, const std::string& fallback) {
    return parseColour(job.params.text(key, fallback));
}

// Fills the shape and draws a rim of the given width just inside its edge, so the picture's bounds
// are the shape's own.
void outlined(Raster& r, const Shape& s, const Fill& fill, Colour rim, double rimWidth);
// A soft white sheen over the upper part of a shape.
void sheen(Raster& r, const Shape& s, double strength);
// A small picture for buttons, badges and overlays, fitted into the box.
void icon(Raster& r, const std::string& name, const Box& b, Colour c);
// A one-line or "|"-separated multi-line label in the box, with a darker outline for contrast.
void text(Raster& r, const std::string& words, const Box& b, Colour fill, Colour outline);

using Registry = std::map<std::string, Painter>;
void registerAvatarPainters(Registry& registry);
void registerInterfacePainters(Registry& registry);
void registerWearablePainters(Registry& registry);
void registerGarmentPainters(Registry& registry);
void registerWidgetPainters(Registry& registry);
void registerGalleryPainters(Registry& registry);
void registerControlsPainters(Registry& registry);
void registerLaunchPainters(Registry& registry);
void registerAdvertPainters(Registry& registry);

}  // namespace art::kit
