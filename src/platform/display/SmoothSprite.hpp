#pragma once

// Draws one turned (rotated, scaled, mirrored) picture straight onto 32-bit pixels with bilinear
// filtering, in one pass: the pixel centre mapped back into the frame, the four texels around it
// (premultiplied, a transparent texel all round the frame) weighted by where it falls, times the
// sprite's alpha, blended normally or added. The software renderer's own rotated copy makes a
// cropped surface, a rotated one and then blends it: three passes and two allocations a picture.
// The target holds premultiplied 0xAARRGGBB words.

#include <cstdint>
#include <vector>

#include "platform/display/SpriteRaster.hpp"

namespace platform::display {

class SmoothSprite {
  public:
    SmoothSprite();
    // The modes drawn here; the others are left to the caller.
    static bool takes(const RasterSprite& sprite);
    // Draws the sprite inside the target's clip rectangle.
    void draw(const SpriteRaster::Target& target, const RasterSprite& sprite);
    // Called once a frame: tables not used for a while are let go.
    void endFrame();
    std::size_t keptTexels() const { return texels_; }
    // Four pixels blended in one wide register where the processor has them (the same sums as
    // without, which tests compare); off, the narrow path every x86-64 has.
    void setWideVectors(bool on);
    bool wideVectors() const { return wide_; }

  private:
    // A frame premultiplied, averaged over blocks of 2^level texels a side (tw x th of them), with a
    // transparent border; shared by every colour.
    struct Table {
        std::uint64_t bitmap = 0;
        int x = 0, y = 0, w = 0, h = 0, level = 0;
        int tw = 0, th = 0;
        std::uint64_t lastFrame = 0;
        std::vector<std::uint32_t> texels;  // (tw + 3) x (th + 3)
    };
    const Table& tableFor(const RasterSprite& sprite, int level);

    std::vector<Table> tables_;
    std::size_t texels_ = 0;
    std::uint64_t frame_ = 1;
    bool wide_ = false;
};

}  // namespace platform::display
