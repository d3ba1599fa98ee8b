#pragma once

// Targets, frames and turned quads that the software rasters' tests draw with.

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/SpriteRaster.hpp"

namespace test {

inline unsigned div255(unsigned x) {
    return (x + 1 + (x >> 8)) >> 8;
}

// A target of w x h opaque pixels in a pattern, as 0xAARRGGBB words.
inline std::vector<std::uint32_t> background(int w, int h) {
    std::vector<std::uint32_t> px(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px[static_cast<std::size_t>(y) * w + x] =
                0xFF000000u | static_cast<std::uint32_t>(x * 3 % 256) << 16 |
                static_cast<std::uint32_t>(y * 5 % 256) << 8 | static_cast<std::uint32_t>((x + y) % 256);
    return px;
}

// A frame of w x h texels with every kind of texel: transparent (one diagonal in `transparentEvery`),
// half transparent, opaque.
inline std::unique_ptr<platform::display::Bitmap> picture(int w, int h, int transparentEvery) {
    auto b = std::make_unique<platform::display::Bitmap>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint8_t a = (x + y) % transparentEvery == 0 ? 0 : (x * 7 + y * 3) % 3 == 0 ? 128 : 255;
            b->setPixel(
                x, y,
                {static_cast<std::uint8_t>(40 + x * 20 % 200), static_cast<std::uint8_t>(200 - y * 15 % 180),
                 static_cast<std::uint8_t>((x * y * 9) % 256), a});
        }
    return b;
}

// A quad of the frame turned by `degrees` and scaled by `scale` (negative: mirrored) about (cx, cy).
inline platform::display::RasterSprite turned(const platform::display::Bitmap& b, double cx, double cy,
                                              double degrees, double scale) {
    platform::display::RasterSprite s;
    const double r = degrees * 3.14159265358979323846 / 180, c = std::cos(r), sn = std::sin(r);
    const double hw = b.width() * std::abs(scale) / 2, hh = b.height() * std::abs(scale) / 2;
    const double mirror = scale < 0 ? -1 : 1;
    const double corners[4][2] = {
        {-hw * mirror, -hh}, {hw * mirror, -hh}, {hw * mirror, hh}, {-hw * mirror, hh}};
    for (int k = 0; k < 4; ++k) {
        s.x[k] = static_cast<float>(cx + corners[k][0] * c - corners[k][1] * sn);
        s.y[k] = static_cast<float>(cy + corners[k][0] * sn + corners[k][1] * c);
    }
    s.srcW = b.width();
    s.srcH = b.height();
    s.bitmap = &b;
    return s;
}

}  // namespace test
