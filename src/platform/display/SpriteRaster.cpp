#include "platform/display/SpriteRaster.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#endif

#include "platform/BackgroundWork.hpp"

namespace platform::display {

namespace {

// x / 255 rounded, for x up to 255 * 255 * 2.
inline unsigned div255(unsigned x) {
    return (x + 1 + (x >> 8)) >> 8;
}

// div255 of two 16-bit products at once, in bits 0-15 and 16-31 (each at most 255 * 255); the
// results land in bits 0-7 and 16-23.
inline std::uint32_t div255Pair(std::uint32_t x) {
    return ((x + ((x >> 8) & 0x00FF00FFu) + 0x00010001u) >> 8) & 0x00FF00FFu;
}

// Each byte of d plus the one of s, at most 255.
inline std::uint32_t addSaturated(std::uint32_t d, std::uint32_t s) {
#if defined(__SSE2__)
    return static_cast<std::uint32_t>(_mm_cvtsi128_si32(
        _mm_adds_epu8(_mm_cvtsi32_si128(static_cast<int>(d)), _mm_cvtsi32_si128(static_cast<int>(s)))));
#else
    const std::uint32_t low = (d & 0x7F7F7F7Fu) + (s & 0x7F7F7F7Fu);
    const std::uint32_t sum = low ^ ((d ^ s) & 0x80808080u);
    const std::uint32_t carry = ((d & s) | ((d | s) & ~sum)) & 0x80808080u;
    return sum | ((carry >> 7) * 0xFFu);
#endif
}

enum Kind : int { kPremultiplied = 0, kPremultipliedNoAlpha = 1, kColourOnly = 2 };

// A colour-only texel (straight alpha, colour multiplied in) times the sprite's alpha,
// premultiplied: the same sums as a table entry.
inline std::uint32_t withAlpha(std::uint32_t p, unsigned ca) {
    const unsigned a = div255((p >> 24) * ca);
    return a << 24 | div255Pair((p & 0x00FF00FFu) * a) | div255(((p >> 8) & 255u) * a) << 8;
}

// A transparent texel leaves the target as it is in every mode, which the tables' transparent
// border relies on.
template <BlendMode Mode>
inline std::uint32_t blend(std::uint32_t d, std::uint32_t s) {
    if constexpr (Mode == BlendMode::Add) {
        return addSaturated(d, s & 0x00FFFFFFu);  // the target's alpha stays
    } else if constexpr (Mode == BlendMode::Multiply) {
        const unsigned a = s >> 24, ia = 255 - a;
        unsigned out = d & 0xFF000000u;
        for (int shift = 0; shift < 24; shift += 8) {
            const unsigned dc = (d >> shift) & 255u, sc = (s >> shift) & 255u;
            out |= div255(sc * dc + dc * ia) << shift;
        }
        return out;
    } else {
        // Source over, premultiplied: s + d * (1 - a), alpha alike; never past 255 as s <= a.
        const unsigned ia = 255 - (s >> 24);
        return s + div255Pair((d & 0x00FF00FFu) * ia) + (div255Pair(((d >> 8) & 0x00FF00FFu) * ia) << 8);
    }
}

// n pixels from `row` on, of `room` that may be written (a pixel written past n keeps its value).
// Texel coordinates are 16.16 fixed point, one texel more than the frame's own (the tables have a
// transparent border of one texel), stepped per pixel; `width` is a table row's length.
template <BlendMode Mode, bool PerPixelAlpha>
void span(std::uint32_t* row, int n, int room, std::uint32_t u, std::uint32_t v, std::int32_t du,
          std::int32_t dv, const std::uint32_t* texels, int width, unsigned alpha) {
    int i = 0;
#if defined(__SSE2__)
    if constexpr (Mode == BlendMode::Add && !PerPixelAlpha) {
        // Four at a time: the four table indices from one multiply-add of (u, v) pairs by
        // (1, width), the four texels added to the four pixels with saturation. Past n the lanes
        // read the border's first texel, transparent, so a last group of four may run over the
        // end where there is room.
        const int groups = (room >= ((n + 3) & ~3) ? n + 3 : n) / 4;
        if (groups > 0) {
            const __m128i step = _mm_set1_epi32(static_cast<int>(static_cast<std::uint32_t>(du) * 4u)),
                          vstep = _mm_set1_epi32(static_cast<int>(static_cast<std::uint32_t>(dv) * 4u));
            __m128i us = _mm_setr_epi32(static_cast<int>(u), static_cast<int>(u + du),
                                        static_cast<int>(u + 2 * du), static_cast<int>(u + 3 * du));
            __m128i vs = _mm_setr_epi32(static_cast<int>(v), static_cast<int>(v + dv),
                                        static_cast<int>(v + 2 * dv), static_cast<int>(v + 3 * dv));
            const __m128i scale = _mm_set1_epi32(width << 16 | 1);
            const __m128i high = _mm_set1_epi32(static_cast<int>(0xFFFF0000u));
            const __m128i lanes = _mm_setr_epi32(0, 1, 2, 3);
            alignas(16) std::int32_t index[4];
            for (int g = 0; g < groups; ++g, i += 4) {
                const __m128i pairs = _mm_or_si128(_mm_and_si128(vs, high), _mm_srli_epi32(us, 16));
                const __m128i inside = _mm_cmplt_epi32(lanes, _mm_set1_epi32(n - i));
                _mm_store_si128(reinterpret_cast<__m128i*>(index),
                                _mm_and_si128(_mm_madd_epi16(pairs, scale), inside));
                const __m128i s =
                    _mm_setr_epi32(static_cast<int>(texels[index[0]]), static_cast<int>(texels[index[1]]),
                                   static_cast<int>(texels[index[2]]), static_cast<int>(texels[index[3]]));
                auto* at = reinterpret_cast<__m128i*>(row + i);
                _mm_storeu_si128(at, _mm_adds_epu8(_mm_loadu_si128(at), s));
                us = _mm_add_epi32(us, step);
                vs = _mm_add_epi32(vs, vstep);
            }
            if (i >= n) return;
            u += static_cast<std::uint32_t>(du) * static_cast<std::uint32_t>(i);
            v += static_cast<std::uint32_t>(dv) * static_cast<std::uint32_t>(i);
        }
    }
#endif
    for (; i < n; ++i, u += static_cast<std::uint32_t>(du), v += static_cast<std::uint32_t>(dv)) {
        std::uint32_t s = texels[(v >> 16) * static_cast<std::uint32_t>(width) + (u >> 16)];
        if constexpr (PerPixelAlpha) s = withAlpha(s, alpha);
        row[i] = blend<Mode>(row[i], s);
    }
}

#if defined(__GNUC__) && defined(__x86_64__)
#define ZUU_SPRITE_AVX2 1
bool hasWideVectors() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}
#endif

std::size_t hashOf(std::uint64_t bitmap, int x, int y, int w, int h, std::uint32_t colour, int kind) {
    std::uint64_t k = bitmap;
    for (std::uint64_t v : {static_cast<std::uint64_t>(x) << 32 | static_cast<std::uint32_t>(y),
                            static_cast<std::uint64_t>(w) << 32 | static_cast<std::uint32_t>(h),
                            static_cast<std::uint64_t>(colour) << 8 | static_cast<std::uint64_t>(kind)}) {
        k ^= v + 0x9E3779B97F4A7C15ull + (k << 6) + (k >> 2);
    }
    k ^= k >> 33;
    k *= 0xFF51AFD7ED558CCDull;
    k ^= k >> 33;
    return static_cast<std::size_t>(k);
}

constexpr double kFixed = 4294967296.0;        // 2^32: a sprite's texel coordinates are 32.32
constexpr std::int64_t kOneTexel = 1ll << 32;  // the border's width in those
constexpr int kLargestFrame = 16384;           // as SDL's textures; larger ones never get here
constexpr double kLargestStep = 16384;         // texels per pixel: 16.16 steps stay in range

// floor(x) for x well inside the int range.
inline int floorInt(double x) {
    const int i = static_cast<int>(x);
    return i - (x < i);
}

// std::llround and std::floor for |x| < 2^62, inline: x - trunc(x) is exact there.
inline std::int64_t roundInt64(double x) {
    const auto t = static_cast<std::int64_t>(x);
    const double f = x - static_cast<double>(t);
    return t + (f >= 0.5) - (f <= -0.5);
}
inline std::int64_t floorInt64(double x) {
    const auto t = static_cast<std::int64_t>(x);
    return t - (x < static_cast<double>(t));
}

// floor(x) for x above -65536 and well inside the int range.
inline int floorAbove(double x) {
    return static_cast<int>(x + 65536.0) - 65536;
}

}  // namespace

// The pixels [ka, kb) of row r of a sprite (counted from its box's left) that sample inside the
// frame, a hair wider: one that samples just outside reads the transparent border and changes
// nothing. False when the row has none.
inline bool SpriteRaster::rowSpan(const Prepared& p, int r, std::int64_t uRow, std::int64_t vRow, int& ka,
                                  int& kb) {
    if ((p.uStill && static_cast<std::uint64_t>(uRow - p.uLow) >= p.uSpan) ||
        (p.vStill && static_cast<std::uint64_t>(vRow - p.vLow) >= p.vSpan))
        return false;
    constexpr double kHair = 1e-6;
    const int width = p.x1 - p.x0;
    const double lo =
        std::clamp(std::max(p.uLimits.lo + r * p.uLimits.perRow, p.vLimits.lo + r * p.vLimits.perRow), 0.0,
                   static_cast<double>(width));
    const double hi =
        std::clamp(std::min(p.uLimits.hi + r * p.uLimits.perRow, p.vLimits.hi + r * p.vLimits.perRow), -1.0,
                   static_cast<double>(width));
    ka = -floorAbove(kHair - lo);
    kb = std::min(width, floorAbove(hi + kHair) + 1);
    return ka < kb;
}

// Rows [from, to) of a sprite.
template <BlendMode Mode, bool PerPixelAlpha, bool Wide>
void SpriteRaster::rows(const Target& target, const Prepared& p, const std::uint32_t* frame, int from,
                        int to) {
#if defined(ZUU_SPRITE_AVX2)
    if constexpr (Wide) {
        addRowsWide(target, p, frame, from, to);
        return;
    }
#endif
    // Steps in 16.16; within a row they drift from the exact ones by far less than the border.
    const auto du = static_cast<std::int32_t>((p.duX + 0x8000) >> 16);
    const auto dv = static_cast<std::int32_t>((p.dvX + 0x8000) >> 16);
    for (int y = from; y < to; ++y) {
        const int r = y - p.y0;
        const std::int64_t uRow = p.u + r * p.duY, vRow = p.v + r * p.dvY;
        int ka = 0, kb = 0;
        if (!rowSpan(p, r, uRow, vRow, ka, kb)) continue;
        auto* row =
            reinterpret_cast<std::uint32_t*>(target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch);
        // Shifted by a texel onto the bordered table, so that every sample is at 0 or above.
        const auto u = static_cast<std::uint32_t>((uRow + ka * p.duX + kOneTexel) >> 16);
        const auto v = static_cast<std::uint32_t>((vRow + ka * p.dvX + kOneTexel) >> 16);
        span<Mode, PerPixelAlpha>(row + p.x0 + ka, kb - ka, target.x1 - p.x0 - ka, u, v, du, dv, frame,
                                  p.width, p.alpha);
    }
}

#if defined(ZUU_SPRITE_AVX2)
namespace {

// The texels at four (eight) table indices, by plain loads: the processor's gather costs more.
__attribute__((target("avx2"))) inline __m128i fetch4(const std::uint32_t* frame, __m128i index) {
    const auto lo = static_cast<std::uint64_t>(_mm_cvtsi128_si64(index));
    const auto hi = static_cast<std::uint64_t>(_mm_extract_epi64(index, 1));
    return _mm_setr_epi32(
        static_cast<int>(frame[static_cast<std::uint32_t>(lo)]), static_cast<int>(frame[lo >> 32]),
        static_cast<int>(frame[static_cast<std::uint32_t>(hi)]), static_cast<int>(frame[hi >> 32]));
}
__attribute__((target("avx2"))) inline __m256i fetch8(const std::uint32_t* frame, __m256i index) {
    return _mm256_setr_m128i(fetch4(frame, _mm256_castsi256_si128(index)),
                             fetch4(frame, _mm256_extracti128_si256(index, 1)));
}

// 0, step, 2 step, 3 step.
__attribute__((target("avx2"))) inline __m256i lanes64(std::int64_t step) {
    return _mm256_setr_epi64x(0, step, 2 * step, 3 * step);
}
// The low (high) 32 bits of x in every 64-bit lane.
__attribute__((target("avx2"))) inline __m256i low32(std::int64_t x) {
    return _mm256_set1_epi64x(static_cast<std::int64_t>(static_cast<std::uint32_t>(x)));
}
__attribute__((target("avx2"))) inline __m256i high32(std::int64_t x) {
    return _mm256_set1_epi64x(
        static_cast<std::int64_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(x) >> 32)));
}
// Bits 16 to 47 of q + ka * dq + one texel in four 64-bit lanes (ka at most 2^31, dq given as its
// low and high halves): the sums modulo 2^64, as the scalar ones are.
__attribute__((target("avx2"))) inline __m128i firstSample(__m256i q, __m256i ka, __m256i low, __m256i high) {
    const __m256i times =
        _mm256_add_epi64(_mm256_mul_epu32(ka, low), _mm256_slli_epi64(_mm256_mul_epu32(ka, high), 32));
    const __m256i sum =
        _mm256_srli_epi64(_mm256_add_epi64(_mm256_add_epi64(q, times), _mm256_set1_epi64x(1ll << 32)), 16);
    return _mm256_castsi256_si128(
        _mm256_permutevar8x32_epi32(sum, _mm256_setr_epi32(0, 2, 4, 6, 0, 2, 4, 6)));
}

}  // namespace

// The additive table case eight pixels at a time, where the processor has AVX2 (looked up once):
// the same sums as span<Add, false>. The rows' spans and first samples are worked out first, four
// rows at a time, then their pixels, so that neither waits on the other.
__attribute__((target("avx2"))) void SpriteRaster::addRowsWide(const Target& target, const Prepared& p,
                                                               const std::uint32_t* frame, int from, int to) {
    // A chunk of rows, worked out before any of their pixels: where each span begins (ka, from
    // the box's left), its pixels (n, none when 0 or less) and its first sample (u, v: 16.16 on
    // the bordered table).
    constexpr int kRows = 32;
    alignas(32) int kas[kRows], ns[kRows];
    alignas(32) std::uint32_t us0[kRows], vs0[kRows];
    const int boxWidth = p.x1 - p.x0;
    const int room = target.x1 - p.x0;
    // The span sums of rowSpan, four rows at a time, in the same order: the same bits (max and
    // min pick as std::max and std::min do).
    const __m256d uLo = _mm256_set1_pd(p.uLimits.lo), uHi = _mm256_set1_pd(p.uLimits.hi),
                  uPerRow = _mm256_set1_pd(p.uLimits.perRow);
    const __m256d vLo = _mm256_set1_pd(p.vLimits.lo), vHi = _mm256_set1_pd(p.vLimits.hi),
                  vPerRow = _mm256_set1_pd(p.vLimits.perRow);
    const __m256d zero = _mm256_setzero_pd(), minusOne = _mm256_set1_pd(-1.0),
                  widthD = _mm256_set1_pd(static_cast<double>(boxWidth));
    const __m256d hair = _mm256_set1_pd(1e-6), lift = _mm256_set1_pd(65536.0);
    const __m128i liftI = _mm_set1_epi32(65536), widthI = _mm_set1_epi32(boxWidth), one = _mm_set1_epi32(1);
    // The first samples, (q + ka * dqX + one texel) >> 16 with q = p.u + r * dqY, in 64-bit lanes
    // (modulo 2^64, as the sums are; only bits 16 to 47 are kept). ka is never below 0.
    const __m256i uRows = lanes64(p.duY), vRows = lanes64(p.dvY);
    const __m256i uBlock = _mm256_set1_epi64x(4 * p.duY), vBlock = _mm256_set1_epi64x(4 * p.dvY);
    const __m256i duXLow = low32(p.duX), duXHigh = high32(p.duX), dvXLow = low32(p.dvX),
                  dvXHigh = high32(p.dvX);
    const auto du = static_cast<std::uint32_t>((p.duX + 0x8000) >> 16);
    const auto dv = static_cast<std::uint32_t>((p.dvX + 0x8000) >> 16);
    const bool still = p.uStill || p.vStill;
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    // Lane k's offset from the span's first sample: k steps (wrapping, as the sums are 32-bit).
    const __m256i uLanes = _mm256_mullo_epi32(lanes, _mm256_set1_epi32(static_cast<int>(du)));
    const __m256i vLanes = _mm256_mullo_epi32(lanes, _mm256_set1_epi32(static_cast<int>(dv)));
    const __m256i uStep = _mm256_set1_epi32(static_cast<int>(8 * du)),
                  vStep = _mm256_set1_epi32(static_cast<int>(8 * dv));
    const __m256i scale = _mm256_set1_epi32(p.width << 16 | 1);
    const __m256i high = _mm256_set1_epi32(static_cast<int>(0xFFFF0000u));
    const auto width = static_cast<std::uint32_t>(p.width);
    const std::ptrdiff_t pitch = target.pitch;

    for (int top = from; top < to; top += kRows) {
        const int count = std::min(to, top + kRows) - top;
        const std::int64_t r0 = top - p.y0;
        __m256i uq = _mm256_add_epi64(_mm256_set1_epi64x(p.u + r0 * p.duY), uRows);
        __m256i vq = _mm256_add_epi64(_mm256_set1_epi64x(p.v + r0 * p.dvY), vRows);
        for (int j = 0; j < count; j += 4) {
            const __m256d rs =
                _mm256_cvtepi32_pd(_mm_add_epi32(_mm_set1_epi32(top + j - p.y0), _mm_setr_epi32(0, 1, 2, 3)));
            const __m256d lo = _mm256_min_pd(
                widthD, _mm256_max_pd(zero, _mm256_max_pd(_mm256_add_pd(vLo, _mm256_mul_pd(rs, vPerRow)),
                                                          _mm256_add_pd(uLo, _mm256_mul_pd(rs, uPerRow)))));
            const __m256d hi = _mm256_min_pd(
                widthD,
                _mm256_max_pd(minusOne, _mm256_min_pd(_mm256_add_pd(vHi, _mm256_mul_pd(rs, vPerRow)),
                                                      _mm256_add_pd(uHi, _mm256_mul_pd(rs, uPerRow)))));
            // ka = -floorAbove(hair - lo), kb = min(width, floorAbove(hi + hair) + 1)
            const __m128i ka =
                _mm_sub_epi32(liftI, _mm256_cvttpd_epi32(_mm256_add_pd(_mm256_sub_pd(hair, lo), lift)));
            const __m128i kbLifted = _mm256_cvttpd_epi32(_mm256_add_pd(_mm256_add_pd(hi, hair), lift));
            const __m128i kb = _mm_min_epi32(widthI, _mm_add_epi32(_mm_sub_epi32(kbLifted, liftI), one));
            _mm_store_si128(reinterpret_cast<__m128i*>(kas + j), ka);
            _mm_store_si128(reinterpret_cast<__m128i*>(ns + j), _mm_sub_epi32(kb, ka));
            const __m256i ka64 = _mm256_cvtepi32_epi64(ka);
            _mm_store_si128(reinterpret_cast<__m128i*>(us0 + j), firstSample(uq, ka64, duXLow, duXHigh));
            _mm_store_si128(reinterpret_cast<__m128i*>(vs0 + j), firstSample(vq, ka64, dvXLow, dvXHigh));
            uq = _mm256_add_epi64(uq, uBlock);
            vq = _mm256_add_epi64(vq, vBlock);
        }
        if (still) {
            // A coordinate that stands still along the rows leaves out the rows where it is outside.
            for (int j = 0; j < count; ++j) {
                const std::int64_t r = top + j - p.y0;
                if ((p.uStill && static_cast<std::uint64_t>(p.u + r * p.duY - p.uLow) >= p.uSpan) ||
                    (p.vStill && static_cast<std::uint64_t>(p.v + r * p.dvY - p.vLow) >= p.vSpan))
                    ns[j] = 0;
            }
        }
        auto* line =
            reinterpret_cast<std::uint8_t*>(target.pixels + static_cast<std::ptrdiff_t>(top) * pitch) +
            static_cast<std::ptrdiff_t>(p.x0) * 4;
        for (int j = 0; j < count; ++j, line += pitch) {
            const int n = ns[j];
            if (n <= 0) continue;
            std::uint32_t* const row = reinterpret_cast<std::uint32_t*>(line) + kas[j];
            const int rowRoom = room - kas[j];
            __m256i us = _mm256_add_epi32(_mm256_set1_epi32(static_cast<int>(us0[j])), uLanes);
            __m256i vs = _mm256_add_epi32(_mm256_set1_epi32(static_cast<int>(vs0[j])), vLanes);
            int i = 0;
            for (; i + 8 <= n; i += 8) {
                const __m256i pairs = _mm256_or_si256(_mm256_and_si256(vs, high), _mm256_srli_epi32(us, 16));
                const __m256i s = fetch8(frame, _mm256_madd_epi16(pairs, scale));
                auto* at = reinterpret_cast<__m256i*>(row + i);
                _mm256_storeu_si256(at, _mm256_adds_epu8(_mm256_loadu_si256(at), s));
                us = _mm256_add_epi32(us, uStep);
                vs = _mm256_add_epi32(vs, vStep);
            }
            const int left = n - i;
            if (left == 0) continue;
            // The last few: past n the lanes read the border's first texel, transparent, so a
            // group of eight (or four) may run over the end where there is room.
            if (left > 4 && rowRoom - i >= 8) {
                const __m256i pairs = _mm256_or_si256(_mm256_and_si256(vs, high), _mm256_srli_epi32(us, 16));
                const __m256i inside = _mm256_cmpgt_epi32(_mm256_set1_epi32(left), lanes);
                const __m256i s = fetch8(frame, _mm256_and_si256(_mm256_madd_epi16(pairs, scale), inside));
                auto* at = reinterpret_cast<__m256i*>(row + i);
                _mm256_storeu_si256(at, _mm256_adds_epu8(_mm256_loadu_si256(at), s));
                continue;
            }
            if (left <= 4 && rowRoom - i >= 4) {
                const __m128i pairs =
                    _mm_or_si128(_mm_and_si128(_mm256_castsi256_si128(vs), _mm256_castsi256_si128(high)),
                                 _mm_srli_epi32(_mm256_castsi256_si128(us), 16));
                const __m128i inside = _mm_cmpgt_epi32(_mm_set1_epi32(left), _mm256_castsi256_si128(lanes));
                const __m128i s = fetch4(
                    frame, _mm_and_si128(_mm_madd_epi16(pairs, _mm256_castsi256_si128(scale)), inside));
                auto* at = reinterpret_cast<__m128i*>(row + i);
                _mm_storeu_si128(at, _mm_adds_epu8(_mm_loadu_si128(at), s));
                continue;
            }
            std::uint32_t u = us0[j] + du * static_cast<std::uint32_t>(i),
                          v = vs0[j] + dv * static_cast<std::uint32_t>(i);
            for (; i < n; ++i, u += du, v += dv)
                row[i] = addSaturated(row[i], frame[(v >> 16) * width + (u >> 16)]);
        }
    }
}
#endif

namespace {

SpriteRaster::RowsFn rowsFor(BlendMode mode, bool perPixelAlpha) {
    switch (mode) {
        case BlendMode::Add:
            if (perPixelAlpha) return SpriteRaster::rows<BlendMode::Add, true, false>;
#if defined(ZUU_SPRITE_AVX2)
            {
                static const bool wide = hasWideVectors();
                if (wide) return SpriteRaster::rows<BlendMode::Add, false, true>;
            }
#endif
            return SpriteRaster::rows<BlendMode::Add, false, false>;
        case BlendMode::Multiply:
            return perPixelAlpha ? SpriteRaster::rows<BlendMode::Multiply, true, false>
                                 : SpriteRaster::rows<BlendMode::Multiply, false, false>;
        default:
            return perPixelAlpha ? SpriteRaster::rows<BlendMode::Normal, true, false>
                                 : SpriteRaster::rows<BlendMode::Normal, false, false>;
    }
}

}  // namespace

std::optional<SpriteRaster::Table> SpriteRaster::find(const Key& key) {
    if (slots_.empty()) return std::nullopt;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = slotOf(key); slots_[i].lastDraw != 0; i = (i + 1) & mask)
        if (slots_[i].key == key) return touch(slots_[i]);
    return std::nullopt;
}

std::size_t SpriteRaster::slotOf(const Key& key) const {
    return hashOf(key.bitmap, key.x, key.y, key.w, key.h, key.colour, key.kind) & (slots_.size() - 1);
}

std::size_t SpriteRaster::texelCount(const Key& key) {
    return static_cast<std::size_t>(key.w + 2) * static_cast<std::size_t>(key.h + 2);
}

SpriteRaster::Table SpriteRaster::touch(Slot& slot) {
    slot.lastDraw = draw_;
    return slot.table;
}

void SpriteRaster::place(const Slot& slot) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t j = slotOf(slot.key);
    while (slots_[j].lastDraw != 0) j = (j + 1) & mask;
    slots_[j] = slot;
}

SpriteRaster::Table SpriteRaster::texels(const Key& key, const Bitmap& b) {
    if (slots_.empty()) slots_.resize(64);
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = slotOf(key);
    for (; slots_[i].lastDraw != 0; i = (i + 1) & mask)
        if (slots_[i].key == key) return touch(slots_[i]);

    // The frame with a transparent border of one texel all round.
    const int rowLength = key.w + 2;
    const std::size_t n = texelCount(key);
    if (pool_.size() < used_ + n) pool_.resize(std::max(used_ + n, pool_.size() * 2));
    std::uint32_t* out = pool_.data() + used_;
    std::fill(out, out + n, 0u);
    Table table;
    table.offset = static_cast<std::uint32_t>(used_);
    table.u0 = key.w;
    table.v0 = key.h;
    const unsigned cr = key.colour >> 16 & 255u, cg = key.colour >> 8 & 255u, cb = key.colour & 255u,
                   ca = key.colour >> 24;
    for (int v = 0; v < key.h; ++v) {
        const int y = key.y + v;
        if (y < 0 || y >= b.height()) continue;  // transparent outside the bitmap
        std::uint32_t* line = out + static_cast<std::size_t>(v + 1) * rowLength + 1;
        for (int u = 0; u < key.w; ++u) {
            const int x = key.x + u;
            if (x < 0 || x >= b.width()) continue;
            const std::uint8_t* p = b.pixels() + (static_cast<std::size_t>(y) * b.width() + x) * 4;
            const std::uint32_t coloured = static_cast<std::uint32_t>(p[3]) << 24 | div255(p[0] * cr) << 16 |
                                           div255(p[1] * cg) << 8 | div255(p[2] * cb);
            std::uint32_t t = coloured;
            if (key.kind != kColourOnly) {
                t = withAlpha(coloured, ca);
                if (key.kind == kPremultipliedNoAlpha) t &= 0x00FFFFFFu;
            }
            line[u] = t;
            // A texel that changes nothing: transparent (or, added, black).
            if (key.kind == kColourOnly ? (t >> 24) == 0 : t == 0) continue;
            table.u0 = std::min(table.u0, u);
            table.v0 = std::min(table.v0, v);
            table.u1 = std::max(table.u1, u + 1);
            table.v1 = std::max(table.v1, v + 1);
        }
    }

    slots_[i] = Slot{key, table, draw_};
    used_ += n;
    if (++count_ * 2 > slots_.size()) {
        // Grown to keep probes short; the entries move over.
        std::vector<Slot> old(slots_.size() * 2);
        old.swap(slots_);
        for (const Slot& s : old)
            if (s.lastDraw != 0) place(s);
    }
    return table;
}

void SpriteRaster::forgetTables() {
    std::fill(slots_.begin(), slots_.end(), Slot{});
    used_ = 0;
    count_ = 0;
}

void SpriteRaster::keepRecentTables(std::uint32_t since) {
    // What the recent draws used moves to the front of a new pool; the rest goes.
    std::vector<std::uint32_t> kept;
    kept.reserve(used_);
    std::vector<Slot> old(slots_.size());
    old.swap(slots_);
    count_ = 0;
    for (Slot s : old) {
        if (s.lastDraw == 0 || s.lastDraw < since) continue;
        const auto from = pool_.begin() + s.table.offset;
        s.table.offset = static_cast<std::uint32_t>(kept.size());
        kept.insert(kept.end(), from, from + static_cast<std::ptrdiff_t>(texelCount(s.key)));
        place(s);
        ++count_;
    }
    pool_.swap(kept);
    used_ = pool_.size();
}

void SpriteRaster::draw(const Target& target, std::span<const RasterSprite> sprites) {
    if (!target.pixels || target.x1 <= target.x0 || target.y1 <= target.y0) return;
    // Tables live from draw to draw (a bitmap's pixels never change once drawn: the renderer's
    // textures of it are made once too). Once the pool has doubled since it was last sorted out,
    // only the tables of the last few draws (batches) stay; a pool grown past kKeptTexels (huge
    // frames) is not kept at all.
    constexpr std::size_t kKeptTexels = 4u << 20;
    constexpr std::size_t kSlack = 1u << 16;
    constexpr std::uint32_t kRecentDraws = 4;
    if (++draw_ == 0 || used_ > kKeptTexels) {
        forgetTables();
        if (pool_.size() > kKeptTexels) pool_ = {};
        draw_ = std::max(draw_, 1u);
        sortedOut_ = 0;
    } else if (used_ > 2 * sortedOut_ + kSlack) {
        keepRecentTables(draw_ > kRecentDraws ? draw_ - kRecentDraws : 1);
        sortedOut_ = used_;
    }

    // Each sprite drawn whole as soon as it is prepared, in the order given but for additive runs
    // (see orderForTarget; cutting sprites at band edges to keep other modes' order cost more than
    // it saved). The next sprite is prepared while the one before is drawn, and the pixels it
    // covers are asked for then: the target is larger than the cache.
    orderForTarget(target, sprites);
    constexpr std::size_t kStripesFrom = 512;  // fewer cost less than waking the workers
    if (sprites.size() >= kStripesFrom) {
        drawInStripes(target, sprites);
        return;
    }
    Prepared ready[2];
    bool have = false;
    int at = 0;
    // Sprites drawn by bands ask for the target a band or two ahead of them instead, a few cache
    // lines each, from (aheadRow, aheadX) on; the rows [aheadFrom, aheadRow) have been asked for.
    int aheadFrom = target.y0, aheadRow = target.y0, aheadX = target.x0;
    for (std::size_t k = 0; k < order_.size(); ++k) {
        // Out of order the records come from all over the list: they are asked for ahead too.
        if (k + 4 < order_.size()) {
            const auto* ahead = reinterpret_cast<const char*>(&sprites[order_[k + 4]]);
            __builtin_prefetch(ahead);
            __builtin_prefetch(ahead + sizeof(RasterSprite) - 1);
        }
        const RasterSprite& s = sprites[order_[k]];
        Prepared& next = ready[at ^ 1];
        if (!prepare(target, s, next)) continue;
        if (const std::uint32_t band = bandAt_[k]; band != kNoBand) {
            const int first = target.y0 + static_cast<int>((band + 1) << kBandShift);
            const int last = std::min(target.y1, first + (2 << kBandShift));
            if (aheadRow < first) {
                aheadFrom = aheadRow = first;
                aheadX = target.x0;
            }
            constexpr int kLinesPerSprite = 16;
            for (int n = 0; n < kLinesPerSprite && aheadRow < last; ++n) {
                const std::uint8_t* row =
                    target.pixels + static_cast<std::ptrdiff_t>(aheadRow) * target.pitch;
                __builtin_prefetch(row + static_cast<std::ptrdiff_t>(aheadX) * 4, 1);
                aheadX += 16;  // pixels in a cache line
                if (aheadX >= target.x1) {
                    __builtin_prefetch(row + static_cast<std::ptrdiff_t>(target.x1 - 1) * 4, 1);
                    aheadX = target.x0;
                    ++aheadRow;
                }
            }
        }
        for (int y = next.y0; y < next.y1 && !(next.y0 >= aheadFrom && next.y1 <= aheadRow); ++y) {
            const std::uint8_t* row = target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch;
            __builtin_prefetch(row + static_cast<std::ptrdiff_t>(next.x0) * 4, 1);
            __builtin_prefetch(row + static_cast<std::ptrdiff_t>(next.x1 - 1) * 4, 1);
        }
        if (have) drawRows(target, ready[at], ready[at].y0, ready[at].y1);
        at ^= 1;
        have = true;
    }
    if (have) drawRows(target, ready[at], ready[at].y0, ready[at].y1);
}

void SpriteRaster::drawInStripes(const Target& target, std::span<const RasterSprite> sprites) {
    // Tables are found and made on this thread; the rest of the preparing and the stripes only
    // read them.
    const std::size_t n = order_.size();
    looked_.resize(n);
    // Particles of one frame, colour and alpha follow one another: the last look-up serves again.
    const RasterSprite* last = nullptr;
    for (std::size_t i = 0; i < n; ++i) {
        const RasterSprite& s = sprites[order_[i]];
        if (!drawable(s)) continue;
        if (last && s.bitmap == last->bitmap && s.srcX == last->srcX && s.srcY == last->srcY &&
            s.srcW == last->srcW && s.srcH == last->srcH && s.r == last->r && s.g == last->g &&
            s.b == last->b && s.a == last->a && s.blend == last->blend) {
            looked_[i] = looked_[i - 1];
        } else {
            looked_[i] = lookUp(s);
        }
        last = &s;
    }
    prepared_.resize(n);
    // Each prepared sprite's first and last stripe (its rows); none when it does not show. Kept
    // apart from the large records, which the sort below would otherwise read twice.
    constexpr int kStripeShift = 5;  // 32 rows a stripe
    constexpr std::uint32_t kShowsNot = ~0u;
    const int stripes = ((target.y1 - target.y0 - 1) >> kStripeShift) + 1;
    spans_.resize(n);
    constexpr std::size_t kChunk = 256;
    runInParallel(static_cast<int>((n + kChunk - 1) / kChunk), [&](int chunk) {
        const std::size_t end = std::min(n, (static_cast<std::size_t>(chunk) + 1) * kChunk);
        for (std::size_t i = static_cast<std::size_t>(chunk) * kChunk; i < end; ++i) {
            const RasterSprite& s = sprites[order_[i]];
            Prepared& p = prepared_[i];
            spans_[i] = prepare(target, s, p, &looked_[i])
                            ? static_cast<std::uint32_t>((p.y0 - target.y0) >> kStripeShift) << 16 |
                                  static_cast<std::uint32_t>((p.y1 - 1 - target.y0) >> kStripeShift)
                            : kShowsNot;
        }
    });
    // Each stripe's sprites in the order of the whole (a counting sort by stripe, stable).
    stripeStart_.assign(static_cast<std::size_t>(stripes) + 1, 0);
    for (std::size_t i = 0; i < n; ++i)
        if (const std::uint32_t span = spans_[i]; span != kShowsNot)
            for (std::uint32_t s = span >> 16; s <= (span & 0xFFFFu); ++s) ++stripeStart_[s + 1];
    for (int s = 0; s < stripes; ++s) stripeStart_[s + 1] += stripeStart_[s];
    stripeAt_.resize(stripeStart_.back());
    stripeCursor_.assign(stripeStart_.begin(), stripeStart_.end() - 1);
    for (std::size_t i = 0; i < n; ++i)
        if (const std::uint32_t span = spans_[i]; span != kShowsNot)
            for (std::uint32_t s = span >> 16; s <= (span & 0xFFFFu); ++s)
                stripeAt_[stripeCursor_[s]++] = static_cast<std::uint32_t>(i);
    // The stripes with the most sprites are handed out first: a worker that begins late then
    // takes a short one, and the caller does not wait long for it.
    stripeOrder_.resize(static_cast<std::size_t>(stripes));
    for (int k = 0; k < stripes; ++k) stripeOrder_[k] = static_cast<std::uint32_t>(k);
    std::stable_sort(stripeOrder_.begin(), stripeOrder_.end(), [&](std::uint32_t a, std::uint32_t b) {
        return stripeStart_[a + 1] - stripeStart_[a] > stripeStart_[b + 1] - stripeStart_[b];
    });
    // A pixel lies in one stripe, and gets there the same sums in the same order as in one pass.
    runInParallel(stripes, [&](int k) {
        const auto stripe = static_cast<int>(stripeOrder_[static_cast<std::size_t>(k)]);
        const int top = target.y0 + (stripe << kStripeShift);
        const int bottom = std::min(target.y1, top + (1 << kStripeShift));
        const std::uint32_t last = stripeStart_[stripe + 1];
        for (std::uint32_t e = stripeStart_[stripe]; e < last; ++e) {
            // The next sprite's pixels are asked for while this one is drawn.
            if (e + 1 < last) {
                const Prepared& next = prepared_[stripeAt_[e + 1]];
                for (int y = std::max(next.y0, top), end = std::min(next.y1, bottom); y < end; ++y) {
                    const std::uint8_t* row = target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch;
                    __builtin_prefetch(row + static_cast<std::ptrdiff_t>(next.x0) * 4, 1);
                    __builtin_prefetch(row + static_cast<std::ptrdiff_t>(next.x1 - 1) * 4, 1);
                }
            }
            const Prepared& p = prepared_[stripeAt_[e]];
            drawRows(target, p, std::max(p.y0, top), std::min(p.y1, bottom));
        }
    });
}

// Adding with saturation gives every byte min(255, sum of all): the order of a run of additive
// sprites changes no pixel. Such runs are drawn by bands of the target's rows, top down, so the
// rows a band's sprites cover stay in the cache (the target is larger than it); every other
// sprite keeps its place, and no sprite crosses one that is not additive.
void SpriteRaster::orderForTarget(const Target& target, std::span<const RasterSprite> sprites) {
    order_.resize(sprites.size());
    bandAt_.assign(sprites.size(), kNoBand);
    constexpr std::size_t kSortFrom = 64;  // shorter runs touch too little of the target to gain
    const int bands = ((target.y1 - target.y0 - 1) >> kBandShift) + 1;
    std::size_t i = 0;
    while (i < sprites.size()) {
        std::size_t end = i;
        while (end < sprites.size() && sprites[end].blend == BlendMode::Add) ++end;
        if (end - i < kSortFrom) {
            end = std::max(end, i + 1);
            for (; i < end; ++i) order_[i] = static_cast<std::uint32_t>(i);
            continue;
        }
        // A counting sort by the band of each sprite's top row (clamped into the target).
        bandOf_.resize(end - i);
        bandStart_.assign(static_cast<std::size_t>(bands) + 1, 0);
        for (std::size_t k = i; k < end; ++k) {
            const RasterSprite& s = sprites[k];
            const float top = std::min(std::min(s.y[0], s.y[1]), std::min(s.y[2], s.y[3]));
            // NaN and far-off corners land in the first or last band; prepare() decides about them.
            const float row = std::clamp(top - static_cast<float>(target.y0), 0.0f,
                                         static_cast<float>(target.y1 - target.y0 - 1));
            const auto band =
                static_cast<std::uint32_t>(static_cast<int>(row == row ? row : 0) >> kBandShift);
            bandOf_[k - i] = band;
            ++bandStart_[band + 1];
        }
        for (int b = 0; b < bands; ++b) bandStart_[b + 1] += bandStart_[b];
        for (std::size_t k = i; k < end; ++k) {
            const std::size_t to = i + bandStart_[bandOf_[k - i]]++;
            order_[to] = static_cast<std::uint32_t>(k);
            bandAt_[to] = bandOf_[k - i];
        }
        i = end;
    }
}

bool SpriteRaster::drawable(const RasterSprite& s) {
    return s.bitmap && s.srcW > 0 && s.srcH > 0 && s.srcW <= kLargestFrame && s.srcH <= kLargestFrame;
}

SpriteRaster::Looked SpriteRaster::lookUp(const RasterSprite& s) {
    // Small frames (particles) are multiplied by colour and alpha once per texel for each colour
    // and alpha the batch has; larger ones once by colour, their alpha per pixel, as alphas vary
    // from one particle to the next (fading) and making a table costs more than the pixels a
    // particle covers.
    constexpr std::int64_t kSmallFrame = 1024;
    const int uw = s.srcW, vh = s.srcH;
    const std::uint32_t rgb =
        static_cast<std::uint32_t>(s.r) << 16 | static_cast<std::uint32_t>(s.g) << 8 | s.b;
    const Key full{s.bitmap->id(),
                   s.srcX,
                   s.srcY,
                   uw,
                   vh,
                   static_cast<std::uint32_t>(s.a) << 24 | rgb,
                   s.blend == BlendMode::Add ? kPremultipliedNoAlpha : kPremultiplied};
    const bool small = static_cast<std::int64_t>(uw) * vh <= kSmallFrame;
    const std::optional<Table> made = small ? std::nullopt : find(full);
    const bool perPixelAlpha = !small && !made;
    const Table table = made ? *made
                        : perPixelAlpha
                            ? texels(Key{s.bitmap->id(), s.srcX, s.srcY, uw, vh, rgb, kColourOnly}, *s.bitmap)
                            : texels(full, *s.bitmap);
    return {table, perPixelAlpha};
}

bool SpriteRaster::prepare(const Target& target, const RasterSprite& s, Prepared& p, const Looked* looked) {
    if (!drawable(s)) return false;
    const double ax = s.x[1] - s.x[0], ay = s.y[1] - s.y[0];
    const double bx = s.x[3] - s.x[0], by = s.y[3] - s.y[0];
    const double det = ax * by - ay * bx;
    if (!std::isfinite(det) || std::abs(det) < 1e-6) return false;
    float fx0 = s.x[0], fx1 = fx0, fy0 = s.y[0], fy1 = fy0;
    for (int k = 1; k < 4; ++k) {
        fx0 = std::min(fx0, s.x[k]);
        fx1 = std::max(fx1, s.x[k]);
        fy0 = std::min(fy0, s.y[k]);
        fy1 = std::max(fy1, s.y[k]);
    }
    if (!(fx1 > target.x0 && fx0 < target.x1 && fy1 > target.y0 && fy0 < target.y1)) return false;
    // Every field is set below (clearing the whole record first costs more than the rest).
    p.x0 = floorInt(std::max<double>(fx0, target.x0));
    p.x1 = -floorInt(-std::min<double>(fx1, target.x1));
    p.y0 = floorInt(std::max<double>(fy0, target.y0));
    p.y1 = -floorInt(-std::min<double>(fy1, target.y1));
    if (p.x0 >= p.x1 || p.y0 >= p.y1) return false;
    const int uw = s.srcW, vh = s.srcH;

    // (s, t) in 0..1 across the quad's two edges at a pixel centre, scaled to texels.
    const double su = by / det * uw, sv = -bx / det * uw, tu = -ay / det * vh, tv = ax / det * vh;
    // A pixel step across more texels than this is a sliver thinner than any pixel.
    if (std::abs(su) > kLargestStep || std::abs(sv) > kLargestStep || std::abs(tu) > kLargestStep ||
        std::abs(tv) > kLargestStep)
        return false;
    const double dx = p.x0 + 0.5 - s.x[0], dy = p.y0 + 0.5 - s.y[0];
    p.duX = roundInt64(su * kFixed);
    p.duY = roundInt64(sv * kFixed);
    p.dvX = roundInt64(tu * kFixed);
    p.dvY = roundInt64(tv * kFixed);
    p.u = floorInt64((dx * su + dy * sv) * kFixed);
    p.v = floorInt64((dx * tu + dy * tv) * kFixed);
    const auto [table, perPixelAlpha] = looked ? *looked : lookUp(s);
    if (table.u0 >= table.u1 || table.v0 >= table.v1) return false;  // nothing that shows
    p.texels = table.offset;
    p.fill = reinterpret_cast<void (*)()>(rowsFor(s.blend, perPixelAlpha));
    p.width = uw + 2;
    p.alpha = s.a;

    // Where each row's pixels sample inside the table's box, as k (pixels from the pixel box's
    // left) with u0 <= u(k) < u1 and v0 <= v(k) < v1: between two lines in (row, k) for each.
    auto bounds = [&](std::int64_t q, std::int64_t dqX, std::int64_t dqY, int from, int to,
                      Prepared::Limits& out, bool& still) {
        if (dqX == 0) {
            // Along a row the coordinate stands still: the row is in or out as a whole.
            out = {-1e30, 1e30, 0};
            still = true;
            return;
        }
        still = false;
        const double inv = 1.0 / static_cast<double>(dqX);
        const double a = (from * kFixed - static_cast<double>(q)) * inv,
                     b = (to * kFixed - static_cast<double>(q)) * inv;
        out = {std::min(a, b), std::max(a, b), -static_cast<double>(dqY) * inv};
    };
    bounds(p.u, p.duX, p.duY, table.u0, table.u1, p.uLimits, p.uStill);
    bounds(p.v, p.dvX, p.dvY, table.v0, table.v1, p.vLimits, p.vStill);
    p.uLow = static_cast<std::uint64_t>(table.u0) << 32;
    p.uSpan = static_cast<std::uint64_t>(table.u1 - table.u0) << 32;
    p.vLow = static_cast<std::uint64_t>(table.v0) << 32;
    p.vSpan = static_cast<std::uint64_t>(table.v1 - table.v0) << 32;
    return true;
}

void SpriteRaster::drawRows(const Target& target, const Prepared& p, int from, int to) const {
    reinterpret_cast<RowsFn>(p.fill)(target, p, pool_.data() + p.texels, from, to);
}

}  // namespace platform::display
