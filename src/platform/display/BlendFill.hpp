#pragma once

// One colour blended over a rectangle of 32-bit 0xAARRGGBB pixels with the software renderer's own
// sums, so the result is the renderer's to the bit: the colour premultiplied by its alpha
// (c * a / 255), then every channel c' + d * (255 - a) / 255 and alpha a + d * (255 - a) / 255,
// each division truncated. The renderer does this a pixel at a time; here four at a time.

#include <cstdint>

#include "platform/display/SpriteRaster.hpp"

namespace platform::display {

// The rectangle [x, x + w) x [y, y + h), clipped to the target's clip rectangle.
void blendFill(const SpriteRaster::Target& target, int x, int y, int w, int h, Bitmap::Rgba colour);

}  // namespace platform::display
