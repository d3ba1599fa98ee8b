/*
 * Blends one colour over the part of a rectangle that lies inside the target's clip. The colour's
 * share of each channel is worked out once, so each pixel only needs its old value scaled and that
 * share added. With SSE2 four pixels go through at a time and the scalar loop takes the rest of
 * the row; both round alike, so a pixel's result does not depend on which loop reached it.
 */
#include "platform/display/BlendFill.hpp"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform::display {

namespace {

// t / 255, truncated, for t in [0, 255 * 255].
constexpr std::uint32_t div255(std::uint32_t t) {
    // Exact without a division: 254 gives 255 >> 8 = 0 and 255 gives 256 >> 8 = 1. The largest
    // sum, 65025 + 1 + 254 = 65280, still fits 16 bits, which the SSE2 lanes rely on.
    return (t + 1 + (t >> 8)) >> 8;
}

std::uint32_t blendOne(std::uint32_t d, std::uint32_t inverse, const std::uint32_t (&add)[4]) {
    std::uint32_t out = 0;
    // The share is at most a and the scaled old value at most 255 - a, so no channel passes 255
    // and carries into the next byte.
    for (int shift = 0, k = 0; shift < 32; shift += 8, ++k)
        out |= (add[k] + div255(((d >> shift) & 255) * inverse)) << shift;
    return out;
}

}  // namespace

void blendFill(const SpriteRaster::Target& target, int x, int y, int w, int h, Bitmap::Rgba colour) {
    const int x0 = std::max(x, target.x0), x1 = std::min(x + w, target.x1);
    const int y0 = std::max(y, target.y0), y1 = std::min(y + h, target.y1);
    if (x0 >= x1 || y0 >= y1 || colour.a == 0) return;
    const std::uint32_t a = colour.a, inverse = 255 - a;
    // Blue, green, red, alpha: the words' bytes from the lowest.
    const std::uint32_t add[4] = {colour.b * a / 255, colour.g * a / 255, colour.r * a / 255, a};
    for (int row = y0; row < y1; ++row) {
        auto* line =
            reinterpret_cast<std::uint32_t*>(target.pixels + static_cast<std::ptrdiff_t>(row) * target.pitch);
        int i = x0;
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128();
        const __m128i inv = _mm_set1_epi16(static_cast<short>(inverse));
        const __m128i one = _mm_set1_epi16(1);
        const __m128i plus =
            _mm_setr_epi16(static_cast<short>(add[0]), static_cast<short>(add[1]), static_cast<short>(add[2]),
                           static_cast<short>(add[3]), static_cast<short>(add[0]), static_cast<short>(add[1]),
                           static_cast<short>(add[2]), static_cast<short>(add[3]));
        auto half = [&](__m128i d) {
            const __m128i t = _mm_mullo_epi16(d, inv);
            // The shifts have to be logical, since products above 32767 would count as negative in
            // signed lanes.
            const __m128i q = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, one), _mm_srli_epi16(t, 8)), 8);
            return _mm_add_epi16(q, plus);
        };
        for (; i + 4 <= x1; i += 4) {
            __m128i d;
            std::memcpy(&d, line + i, sizeof d);
            const __m128i lo = half(_mm_unpacklo_epi8(d, zero)), hi = half(_mm_unpackhi_epi8(d, zero));
            d = _mm_packus_epi16(lo, hi);
            std::memcpy(line + i, &d, sizeof d);
        }
#endif
        for (; i < x1; ++i) line[i] = blendOne(line[i], inverse, add);
    }
}

}  // namespace platform::display
