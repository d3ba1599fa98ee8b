#pragma once

// A picture copied at its size onto 32-bit 0xAARRGGBB pixels with the software renderer's own sums,
// bit for bit, four pixels at a time: the renderer blends most of these copies a pixel at a time.
// Its sums depend on the copy:
// - faded (alpha below 255) or added: alpha a = picture alpha x fade / 255, each colour c x a / 255,
//   then c + d (255 - a) / 255 and alpha a + d (255 - a) / 255 (normal) or min(255, c + d) with the
//   alpha kept (added), every division truncated;
// - normal and not faded, a texture in the target's channel order: a transparent pixel keeps d, an
//   opaque one replaces it, else (c a >> 8) + (d (255 - a) >> 8) per colour and
//   (255 a >> 8) + (d (255 - a) >> 8) for alpha;
// - normal and not faded, a texture in another channel order: the same two cases, else
//   (c a + d (256 - a)) >> 8 per colour and a + (d (255 - a) >> 8) for alpha.

#include <cstddef>
#include <cstdint>

#include "platform/display/SpriteRaster.hpp"

namespace platform::display {

struct BlendedPicture {
    const std::uint8_t* rgba = nullptr;  // RGBA bytes, not premultiplied
    std::ptrdiff_t pitch = 0;            // bytes from a row to the next
    int w = 0, h = 0;
    bool targetOrder = false;  // the renderer's texture holds it in the target's channel order
};

// The picture with its top left at (x, y), clipped to the target's clip rectangle; `add` adds it
// instead of blending it normally, `alpha` fades it.
void blendPicture(const SpriteRaster::Target& target, const BlendedPicture& picture, int x, int y,
                  std::uint8_t alpha, bool add);

// The picture copied unblended with its top left at (x, y), clipped to the target's clip rectangle.
void copyPicture(const SpriteRaster::Target& target, const BlendedPicture& picture, int x, int y);

// The picture scaled to w x h as the renderer's scaled copy samples it (the nearest texel, stepped
// in 16.16 from half a step in) with each colour times the tint's / 255: RGBA bytes, w * 4 a row.
void scalePicture(const BlendedPicture& picture, int w, int h, Bitmap::Rgba tint, std::uint8_t* out);

// The picture scaled to w x h and tinted as above, blended at (x, y) with the renderer's sums for a
// scaled copy (the faded or added ones, whatever the alpha). The renderer cuts a scaled copy that
// its clip rectangle cuts by other steps: unless the rectangle lies wholly inside the clip, nothing
// is drawn and it returns false.
bool blendScaledPicture(const SpriteRaster::Target& target, const BlendedPicture& picture, int w, int h,
                        int x, int y, Bitmap::Rgba tint, std::uint8_t alpha, bool add);

}  // namespace platform::display
