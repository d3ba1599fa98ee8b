#include "platform/display/SmoothSprite.hpp"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#endif

namespace platform::display {

namespace {

inline unsigned div255(unsigned x) {
    return (x + 1 + (x >> 8)) >> 8;
}

constexpr int kLargestFrame = 16384;  // as SDL's textures: 16.16 coordinates stay in range
constexpr int kDeepestLevel = 4;      // frames averaged over at most 16 x 16 texels

// The interval of pixels k (from 0) where q0 + k * dq lies in [0, length), as [lo, hi).
inline void inside(double q0, double dq, double length, double& lo, double& hi) {
    if (std::abs(dq) < 1e-12) {
        if (!(q0 >= 0 && q0 < length)) hi = lo - 1;
        return;
    }
    double a = -q0 / dq, b = (length - q0) / dq;
    if (a > b) std::swap(a, b);
    lo = std::max(lo, a);
    hi = std::min(hi, b);
}

// q + k * dq as the unsigned sum wraps.
inline std::int32_t wrapped(std::int32_t q, int k, std::int32_t dq) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(q) +
                                     static_cast<std::uint32_t>(k) * static_cast<std::uint32_t>(dq));
}

#if defined(__SSE2__)
// 0, d, 2 d, 3 d, wrapping.
inline __m128i lanesTimes(std::int32_t d) {
    return _mm_setr_epi32(0, wrapped(0, 1, d), wrapped(0, 2, d), wrapped(0, 3, d));
}

// div255 in every 16-bit lane, x at most 255 * 255.
inline __m128i div255x8(__m128i x) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}
#endif

#if defined(__SSE2__)
// Four pixels' sub-texel weights (0..255, the top byte of each 16.16 coordinate's fraction), each
// weight in both 16-bit halves of its pixel's 32-bit lane.
struct Weights {
    __m128i x, y;
};
inline Weights weightsOf(__m128i cu, __m128i cv) {
    const __m128i byte = _mm_set1_epi32(255);
    const __m128i fx = _mm_and_si128(_mm_srli_epi32(cu, 8), byte),
                  fy = _mm_and_si128(_mm_srli_epi32(cv, 8), byte);
    return {_mm_or_si128(fx, _mm_slli_epi32(fx, 16)), _mm_or_si128(fy, _mm_slli_epi32(fy, 16))};
}

// One pixel of spanPixels: the sample at (su, sv) blended onto *at.
template <bool Add>
inline void onePixel(std::uint32_t* at, std::int32_t su, std::int32_t sv, std::int32_t least,
                     std::int32_t maxU, std::int32_t maxV, const std::uint32_t* texels, int stride,
                     std::uint32_t factors) {
    const bool plain = factors == 0xFFFFFFFFu;
    const __m128i zero = _mm_setzero_si128();
    const __m128i round = _mm_set1_epi16(128);
    const __m128i factorLanes = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(factors)), zero);
    const __m128i noAlpha = _mm_setr_epi16(-1, -1, -1, 0, -1, -1, -1, 0);
    const std::int32_t cu = std::clamp((su + 128) & ~255, least, maxU),
                       cv = std::clamp((sv + 128) & ~255, least, maxV);
    const std::uint32_t* t = texels + static_cast<std::ptrdiff_t>(cv >> 16) * stride + (cu >> 16);
    const __m128i top = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(t));
    const __m128i bottom = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(t + stride));
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_unpacklo_epi64(top, bottom), zero)) == 0xFFFF) return;
    const int fx = (cu >> 8) & 255, fy = (cv >> 8) & 255;
    const __m128i r0 = _mm_unpacklo_epi8(top, zero), r1 = _mm_unpacklo_epi8(bottom, zero);
    __m128i col = _mm_add_epi16(_mm_mullo_epi16(r0, _mm_set1_epi16(static_cast<short>(256 - fy))),
                                _mm_mullo_epi16(r1, _mm_set1_epi16(static_cast<short>(fy))));
    col = _mm_srli_epi16(_mm_add_epi16(col, round), 8);
    const short wl = static_cast<short>(256 - fx), wr = static_cast<short>(fx);
    const __m128i h = _mm_mullo_epi16(col, _mm_setr_epi16(wl, wl, wl, wl, wr, wr, wr, wr));
    __m128i s = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(h, _mm_srli_si128(h, 8)), round), 8);
    if (!plain) s = div255x8(_mm_mullo_epi16(s, factorLanes));
    const __m128i d = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(*at)), zero);
    __m128i out;
    if constexpr (Add) {
        out = _mm_adds_epu8(_mm_packus_epi16(d, zero), _mm_packus_epi16(_mm_and_si128(s, noAlpha), zero));
    } else {
        const __m128i ia = _mm_sub_epi16(_mm_set1_epi16(255), _mm_shufflelo_epi16(s, 0xFF));
        out = _mm_packus_epi16(_mm_add_epi16(s, div255x8(_mm_mullo_epi16(d, ia))), zero);
    }
    *at = static_cast<std::uint32_t>(_mm_cvtsi128_si32(out));
}
#endif

// n pixels of a row from `row` on: each the bilinear sample at (su, sv) (16.16 on the bordered
// table, stepped by (dsu, dsv) a pixel and held to [least, max]) times the factors, blended. The
// steps wrap as unsigned sums do: one past the span may leave the int range.
template <bool Add>
inline void spanPixels(std::uint32_t* row, int n, std::int32_t su, std::int32_t sv, std::int32_t dsu,
                       std::int32_t dsv, std::int32_t least, std::int32_t maxU, std::int32_t maxV,
                       const std::uint32_t* texels, int stride, std::uint32_t factors) {
    // Each channel of a sample times its factor / 255: the colour and alpha of the sprite.
    const bool plain = factors == 0xFFFFFFFFu;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i round = _mm_set1_epi16(128);
    const __m128i factorLanes = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(factors)), zero);
    const __m128i noAlpha = _mm_setr_epi16(-1, -1, -1, 0, -1, -1, -1, 0);
    const __m128i factors2 = _mm_unpacklo_epi64(factorLanes, factorLanes);
    const __m128i full = _mm_set1_epi16(256), opaque = _mm_set1_epi16(255);
    int k = 0;
    // Four pixels at a time, by the same sums as one at a time below: their coordinates side by
    // side, each pair's texels blended in one register.
    const __m128i lowU = _mm_set1_epi32(least), highU = _mm_set1_epi32(maxU), highV = _mm_set1_epi32(maxV);
    const __m128i half = _mm_set1_epi32(128), grid = _mm_set1_epi32(~255);
    auto clampLanes = [](__m128i x, __m128i lo, __m128i hi) {
        const __m128i below = _mm_cmplt_epi32(x, lo);
        x = _mm_or_si128(_mm_and_si128(below, lo), _mm_andnot_si128(below, x));
        const __m128i above = _mm_cmpgt_epi32(x, hi);
        return _mm_or_si128(_mm_and_si128(above, hi), _mm_andnot_si128(above, x));
    };
    __m128i us = _mm_add_epi32(_mm_set1_epi32(su), lanesTimes(dsu));
    __m128i vs = _mm_add_epi32(_mm_set1_epi32(sv), lanesTimes(dsv));
    const __m128i uStep = _mm_slli_epi32(_mm_set1_epi32(dsu), 2),
                  vStep = _mm_slli_epi32(_mm_set1_epi32(dsv), 2);
    alignas(16) std::int32_t index[4];
    for (; k + 4 <= n; k += 4, us = _mm_add_epi32(us, uStep), vs = _mm_add_epi32(vs, vStep)) {
        const __m128i cu = clampLanes(_mm_and_si128(_mm_add_epi32(us, half), grid), lowU, highU);
        const __m128i cv = clampLanes(_mm_and_si128(_mm_add_epi32(vs, half), grid), lowU, highV);
        // Table index: (v >> 16) * stride + (u >> 16), with 16-bit halves: madd of (u, v) pairs.
        const __m128i pairs =
            _mm_or_si128(_mm_srli_epi32(cu, 16), _mm_slli_epi32(_mm_srli_epi32(cv, 16), 16));
        _mm_store_si128(reinterpret_cast<__m128i*>(index),
                        _mm_madd_epi16(pairs, _mm_set1_epi32(stride << 16 | 1)));
        const std::uint32_t* t0 = texels + index[0];
        const std::uint32_t* t1 = texels + index[1];
        const std::uint32_t* t2 = texels + index[2];
        const std::uint32_t* t3 = texels + index[3];
        const __m128i top01 = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(t0)),
                                                 _mm_loadl_epi64(reinterpret_cast<const __m128i*>(t1)));
        const __m128i bottom01 =
            _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(t0 + stride)),
                               _mm_loadl_epi64(reinterpret_cast<const __m128i*>(t1 + stride)));
        const __m128i top23 = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(t2)),
                                                 _mm_loadl_epi64(reinterpret_cast<const __m128i*>(t3)));
        const __m128i bottom23 =
            _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(t2 + stride)),
                               _mm_loadl_epi64(reinterpret_cast<const __m128i*>(t3 + stride)));
        const __m128i any = _mm_or_si128(_mm_or_si128(top01, bottom01), _mm_or_si128(top23, bottom23));
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(any, zero)) == 0xFFFF) continue;
        // Weights in 16-bit lanes: each 32-bit lane (f, f), then pixel 0's four and pixel 1's four.
        const auto [fx, fy] = weightsOf(cu, cv);
        const __m128i fx01 = _mm_unpacklo_epi32(fx, fx), fx23 = _mm_unpackhi_epi32(fx, fx);
        const __m128i fy01 = _mm_unpacklo_epi32(fy, fy), fy23 = _mm_unpackhi_epi32(fy, fy);
        __m128i out[2];
        for (int pair = 0; pair < 2; ++pair) {
            const __m128i top = pair ? top23 : top01, bottom = pair ? bottom23 : bottom01;
            const __m128i fyp = pair ? fy23 : fy01, fxp = pair ? fx23 : fx01;
            const __m128i fyA = _mm_unpacklo_epi64(fyp, fyp), fyB = _mm_unpackhi_epi64(fyp, fyp);
            __m128i colA =
                _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(top, zero), _mm_sub_epi16(full, fyA)),
                              _mm_mullo_epi16(_mm_unpacklo_epi8(bottom, zero), fyA));
            __m128i colB =
                _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(top, zero), _mm_sub_epi16(full, fyB)),
                              _mm_mullo_epi16(_mm_unpackhi_epi8(bottom, zero), fyB));
            colA = _mm_srli_epi16(_mm_add_epi16(colA, round), 8);
            colB = _mm_srli_epi16(_mm_add_epi16(colB, round), 8);
            const __m128i left = _mm_unpacklo_epi64(colA, colB), right = _mm_unpackhi_epi64(colA, colB);
            __m128i s2 =
                _mm_add_epi16(_mm_mullo_epi16(left, _mm_sub_epi16(full, fxp)), _mm_mullo_epi16(right, fxp));
            s2 = _mm_srli_epi16(_mm_add_epi16(s2, round), 8);
            if (!plain) s2 = div255x8(_mm_mullo_epi16(s2, factors2));
            const __m128i d = _mm_unpacklo_epi8(
                _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + k + 2 * pair)), zero);
            if constexpr (Add) {
                out[pair] = _mm_add_epi16(d, _mm_and_si128(s2, noAlpha));
            } else {
                const __m128i ia =
                    _mm_sub_epi16(opaque, _mm_shufflehi_epi16(_mm_shufflelo_epi16(s2, 0xFF), 0xFF));
                out[pair] = _mm_add_epi16(s2, div255x8(_mm_mullo_epi16(d, ia)));
            }
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + k), _mm_packus_epi16(out[0], out[1]));
    }
    su = wrapped(su, k, dsu);
    sv = wrapped(sv, k, dsv);
    for (; k < n; ++k, su = wrapped(su, 1, dsu), sv = wrapped(sv, 1, dsv))
        onePixel<Add>(row + k, su, sv, least, maxU, maxV, texels, stride, factors);
#else
    for (int k = 0; k < n; ++k, su = wrapped(su, 1, dsu), sv = wrapped(sv, 1, dsv)) {
        const std::int32_t cu = std::clamp((su + 128) & ~255, least, maxU),
                           cv = std::clamp((sv + 128) & ~255, least, maxV);
        const std::uint32_t* t = texels + static_cast<std::ptrdiff_t>(cv >> 16) * stride + (cu >> 16);
        const std::uint32_t t00 = t[0], t01 = t[1], t10 = t[stride], t11 = t[stride + 1];
        if ((t00 | t01 | t10 | t11) == 0) continue;
        const unsigned fx = (static_cast<unsigned>(cu) >> 8) & 255u,
                       fy = (static_cast<unsigned>(cv) >> 8) & 255u;
        unsigned c[4];
        for (int ch = 0; ch < 4; ++ch) {
            const int shift = ch * 8;
            const unsigned left =
                ((t00 >> shift & 255u) * (256 - fy) + (t10 >> shift & 255u) * fy + 128) >> 8;
            const unsigned right =
                ((t01 >> shift & 255u) * (256 - fy) + (t11 >> shift & 255u) * fy + 128) >> 8;
            c[ch] = (left * (256 - fx) + right * fx + 128) >> 8;
            if (!plain) c[ch] = div255(c[ch] * (factors >> (ch * 8) & 255u));
        }
        const std::uint32_t d = row[k];
        std::uint32_t out = 0;
        for (int ch = 0; ch < 4; ++ch) {
            const unsigned dc = d >> (ch * 8) & 255u;
            unsigned v;
            if constexpr (Add)
                v = ch == 3 ? dc : std::min(255u, dc + c[ch]);
            else
                v = c[ch] + div255(dc * (255 - c[3]));
            out |= v << (ch * 8);
        }
        row[k] = out;
    }
#endif
}

#if defined(__GNUC__) && defined(__x86_64__)
#define ZUU_SMOOTH_AVX2 1
bool hasWideVectors() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}

// div255 in every 16-bit lane, x at most 255 * 255.
__attribute__((target("avx2"))) inline __m256i div255x16(__m256i x) {
    return _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_add_epi16(x, _mm256_set1_epi16(1)), _mm256_srli_epi16(x, 8)), 8);
}

// spanPixels with the four pixels of a group blended side by side in one register (the same sums):
// pixels 0 and 2 in the low and high halves, 1 and 3 beside them.
template <bool Add, bool Plain>
__attribute__((target("avx2"))) void spanPixelsWide(std::uint32_t* row, int n, std::int32_t su,
                                                    std::int32_t sv, std::int32_t dsu, std::int32_t dsv,
                                                    std::int32_t least, std::int32_t maxU, std::int32_t maxV,
                                                    const std::uint32_t* texels, int stride,
                                                    std::uint32_t factors) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i round = _mm256_set1_epi16(128);
    const __m256i full = _mm256_set1_epi16(256), opaque = _mm256_set1_epi16(255);
    const __m256i noAlpha = _mm256_setr_epi16(-1, -1, -1, 0, -1, -1, -1, 0, -1, -1, -1, 0, -1, -1, -1, 0);
    const __m256i factorLanes = _mm256_cvtepu8_epi16(_mm_set1_epi32(static_cast<int>(factors)));
    const __m256i pickX = _mm256_setr_epi32(0, 0, 1, 1, 2, 2, 3, 3);
    const __m256i pickA = _mm256_setr_epi32(0, 0, 0, 0, 2, 2, 2, 2);
    const __m256i pickB = _mm256_setr_epi32(1, 1, 1, 1, 3, 3, 3, 3);
    const __m128i lowU = _mm_set1_epi32(least), highU = _mm_set1_epi32(maxU), highV = _mm_set1_epi32(maxV);
    const __m128i half = _mm_set1_epi32(128), grid = _mm_set1_epi32(~255);
    const __m128i scale = _mm_set1_epi32(stride << 16 | 1);
    __m128i us = _mm_add_epi32(_mm_set1_epi32(su), lanesTimes(dsu));
    __m128i vs = _mm_add_epi32(_mm_set1_epi32(sv), lanesTimes(dsv));
    const __m128i uStep = _mm_slli_epi32(_mm_set1_epi32(dsu), 2),
                  vStep = _mm_slli_epi32(_mm_set1_epi32(dsv), 2);
    int k = 0;
    for (; k + 4 <= n; k += 4, us = _mm_add_epi32(us, uStep), vs = _mm_add_epi32(vs, vStep)) {
        const __m128i cu =
            _mm_min_epi32(_mm_max_epi32(_mm_and_si128(_mm_add_epi32(us, half), grid), lowU), highU);
        const __m128i cv =
            _mm_min_epi32(_mm_max_epi32(_mm_and_si128(_mm_add_epi32(vs, half), grid), lowU), highV);
        const __m128i index = _mm_madd_epi16(
            _mm_or_si128(_mm_srli_epi32(cu, 16), _mm_slli_epi32(_mm_srli_epi32(cv, 16), 16)), scale);
        const std::uint32_t* t0 = texels + _mm_cvtsi128_si32(index);
        const std::uint32_t* t1 = texels + _mm_extract_epi32(index, 1);
        const std::uint32_t* t2 = texels + _mm_extract_epi32(index, 2);
        const std::uint32_t* t3 = texels + _mm_extract_epi32(index, 3);
        auto two = [](const std::uint32_t* a, const std::uint32_t* b) {
            return _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(a)),
                                      _mm_loadl_epi64(reinterpret_cast<const __m128i*>(b)));
        };
        const __m256i top = _mm256_setr_m128i(two(t0, t1), two(t2, t3));
        const __m256i bottom =
            _mm256_setr_m128i(two(t0 + stride, t1 + stride), two(t2 + stride, t3 + stride));
        const __m256i any = _mm256_or_si256(top, bottom);
        if (_mm256_testz_si256(any, any)) continue;
        const auto [fx, fy] = weightsOf(cu, cv);
        const __m256i fxs = _mm256_permutevar8x32_epi32(_mm256_broadcastsi128_si256(fx), pickX);
        const __m256i fys = _mm256_broadcastsi128_si256(fy);
        const __m256i fyA = _mm256_permutevar8x32_epi32(fys, pickA),
                      fyB = _mm256_permutevar8x32_epi32(fys, pickB);
        __m256i colA =
            _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(top, zero), _mm256_sub_epi16(full, fyA)),
                             _mm256_mullo_epi16(_mm256_unpacklo_epi8(bottom, zero), fyA));
        __m256i colB =
            _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(top, zero), _mm256_sub_epi16(full, fyB)),
                             _mm256_mullo_epi16(_mm256_unpackhi_epi8(bottom, zero), fyB));
        colA = _mm256_srli_epi16(_mm256_add_epi16(colA, round), 8);
        colB = _mm256_srli_epi16(_mm256_add_epi16(colB, round), 8);
        const __m256i left = _mm256_unpacklo_epi64(colA, colB), right = _mm256_unpackhi_epi64(colA, colB);
        __m256i s4 = _mm256_add_epi16(_mm256_mullo_epi16(left, _mm256_sub_epi16(full, fxs)),
                                      _mm256_mullo_epi16(right, fxs));
        s4 = _mm256_srli_epi16(_mm256_add_epi16(s4, round), 8);
        if constexpr (!Plain) s4 = div255x16(_mm256_mullo_epi16(s4, factorLanes));
        const __m256i d = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + k)));
        __m256i out;
        if constexpr (Add) {
            out = _mm256_add_epi16(d, _mm256_and_si256(s4, noAlpha));
        } else {
            const __m256i ia =
                _mm256_sub_epi16(opaque, _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s4, 0xFF), 0xFF));
            out = _mm256_add_epi16(s4, div255x16(_mm256_mullo_epi16(d, ia)));
        }
        const __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi16(out, out), 0x08);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + k), _mm256_castsi256_si128(packed));
    }
    su = wrapped(su, k, dsu);
    sv = wrapped(sv, k, dsv);
    for (; k < n; ++k, su = wrapped(su, 1, dsu), sv = wrapped(sv, 1, dsv))
        onePixel<Add>(row + k, su, sv, least, maxU, maxV, texels, stride, factors);
}
#endif

}  // namespace

SmoothSprite::SmoothSprite() {
    setWideVectors(true);
}

void SmoothSprite::setWideVectors(bool on) {
#if defined(ZUU_SMOOTH_AVX2)
    static const bool available = hasWideVectors();
    wide_ = on && available;
#else
    (void)on;
    wide_ = false;
#endif
}

bool SmoothSprite::takes(const RasterSprite& sprite) {
    return (sprite.blend == BlendMode::Normal || sprite.blend == BlendMode::Add) && sprite.bitmap &&
           sprite.srcW > 0 && sprite.srcH > 0 && sprite.srcW < kLargestFrame && sprite.srcH < kLargestFrame;
}

const SmoothSprite::Table& SmoothSprite::tableFor(const RasterSprite& s, int level) {
    const std::uint64_t id = s.bitmap->id();
    for (Table& t : tables_)
        if (t.bitmap == id && t.x == s.srcX && t.y == s.srcY && t.w == s.srcW && t.h == s.srcH &&
            t.level == level) {
            t.lastFrame = frame_;
            return t;
        }
    Table& t = tables_.emplace_back();
    t.bitmap = id;
    t.x = s.srcX;
    t.y = s.srcY;
    t.w = s.srcW;
    t.h = s.srcH;
    t.level = level;
    t.lastFrame = frame_;
    // Blocks of 2^level texels a side averaged into one (texels outside the bitmap transparent).
    const int block = 1 << level;
    t.tw = (s.srcW + block - 1) >> level;
    t.th = (s.srcH + block - 1) >> level;
    // One transparent texel before, two after: a sample on the far edge weighs only border texels.
    const int stride = t.tw + 3;
    t.texels.assign(static_cast<std::size_t>(stride) * static_cast<std::size_t>(t.th + 3), 0u);
    texels_ += t.texels.size();
    const Bitmap& b = *s.bitmap;
    const std::uint8_t* pixels = b.pixels();
    const unsigned count = static_cast<unsigned>(block * block);
    for (int tv = 0; tv < t.th; ++tv) {
        std::uint32_t* line = t.texels.data() + static_cast<std::size_t>(tv + 1) * stride + 1;
        for (int tu = 0; tu < t.tw; ++tu) {
            unsigned sum[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < block; ++dy) {
                const int v = (tv << level) + dy, y = s.srcY + v;
                if (v >= s.srcH || y < 0 || y >= b.height()) continue;
                for (int dx = 0; dx < block; ++dx) {
                    const int u = (tu << level) + dx, x = s.srcX + u;
                    if (u >= s.srcW || x < 0 || x >= b.width()) continue;
                    const std::uint8_t* p = pixels + (static_cast<std::size_t>(y) * b.width() + x) * 4;
                    const unsigned a = p[3];
                    sum[0] += div255(p[2] * a);
                    sum[1] += div255(p[1] * a);
                    sum[2] += div255(p[0] * a);
                    sum[3] += a;
                }
            }
            std::uint32_t texel = 0;
            for (int ch = 0; ch < 4; ++ch) texel |= ((sum[ch] + count / 2) / count) << (ch * 8);
            line[tu] = texel;
        }
    }
    return t;
}

void SmoothSprite::endFrame() {
    ++frame_;
    // Kept for two seconds unused, and not past 16 MB: a picture no longer drawn gives its table back.
    constexpr std::uint64_t kKeptFrames = 120;
    constexpr std::size_t kMostTexels = 4u << 20;
    if (frame_ % 30 != 0 && texels_ <= kMostTexels) return;
    const std::uint64_t since = texels_ > kMostTexels ? frame_ - 1 : frame_ - std::min(frame_, kKeptFrames);
    std::erase_if(tables_, [&](const Table& t) {
        if (t.lastFrame >= since) return false;
        texels_ -= t.texels.size();
        return true;
    });
}

void SmoothSprite::draw(const SpriteRaster::Target& target, const RasterSprite& sprite) {
    if (!takes(sprite) || sprite.a == 0) return;
    RasterSprite s = sprite;
    const double W = s.srcW, H = s.srcH;
    // Turned by a multiple of a quarter (mirrored, scaled): hard edges, as pieces laid edge to
    // edge need (a border's frame pieces), the edge texels held out to the edge of the pixels whose
    // centres they cover, and its box at whole pixels as a plain copy's (its corner and size each
    // cut down): at its own size such a picture is its texels moved. Otherwise the frame fades out
    // over half a texel into its transparent border, which smooths its turned edges.
    constexpr float kAligned = 1e-4f;
    const bool square = (std::abs(s.y[1] - s.y[0]) < kAligned && std::abs(s.x[3] - s.x[0]) < kAligned) ||
                        (std::abs(s.x[1] - s.x[0]) < kAligned && std::abs(s.y[3] - s.y[0]) < kAligned);
    if (square) {
        const float minX = std::min({s.x[0], s.x[1], s.x[2], s.x[3]}),
                    maxX = std::max({s.x[0], s.x[1], s.x[2], s.x[3]});
        const float minY = std::min({s.y[0], s.y[1], s.y[2], s.y[3]}),
                    maxY = std::max({s.y[0], s.y[1], s.y[2], s.y[3]});
        const float left = std::trunc(minX), top = std::trunc(minY);
        const float right = left + std::trunc(maxX - minX), bottom = top + std::trunc(maxY - minY);
        if (right <= left || bottom <= top) return;
        for (int k = 0; k < 4; ++k) {
            s.x[k] = s.x[k] - minX < maxX - s.x[k] ? left : right;
            s.y[k] = s.y[k] - minY < maxY - s.y[k] ? top : bottom;
        }
    }
    // Target pixels per texel along the frame's rows (ex) and columns (ey).
    const double exX = (s.x[1] - s.x[0]) / W, exY = (s.y[1] - s.y[0]) / W;
    const double eyX = (s.x[3] - s.x[0]) / H, eyY = (s.y[3] - s.y[0]) / H;
    const double det = exX * eyY - exY * eyX;
    if (!(std::abs(det) > 1e-9) || !std::isfinite(det)) return;
    // The box of pixels whose centre samples within half a texel of the frame.
    double bx0 = 1e300, by0 = 1e300, bx1 = -1e300, by1 = -1e300;
    for (double u : {-0.5, W + 0.5})
        for (double v : {-0.5, H + 0.5}) {
            const double px = s.x[0] + u * exX + v * eyX, py = s.y[0] + u * exY + v * eyY;
            bx0 = std::min(bx0, px);
            bx1 = std::max(bx1, px);
            by0 = std::min(by0, py);
            by1 = std::max(by1, py);
        }
    if (!(bx1 > target.x0 && by1 > target.y0 && bx0 < target.x1 && by0 < target.y1)) return;
    const int x0 = std::max(target.x0, static_cast<int>(std::floor(bx0)));
    const int x1 = std::min(target.x1, static_cast<int>(std::ceil(bx1)));
    const int y0 = std::max(target.y0, static_cast<int>(std::floor(by0)));
    const int y1 = std::min(target.y1, static_cast<int>(std::ceil(by1)));
    if (x0 >= x1 || y0 >= y1) return;

    // The inverse map: texel coordinates (u, v) of a target point.
    double duX = eyY / det, duY = -eyX / det, dvX = -exY / det, dvY = exX / det;
    // Drawn at under half its size, a picture is sampled from its frame averaged over blocks of 2,
    // 4, ... texels a side, so that neighbouring pixels' samples are at most two texels apart:
    // fewer texels to read, and no sparkle of texels skipped over.
    const double step = std::max(std::hypot(duX, dvX), std::hypot(duY, dvY));
    int level = 0;
    while (level < kDeepestLevel && step >= static_cast<double>(2 << level)) ++level;
    const Table& table = tableFor(s, level);
    const double shrink = 1.0 / (1 << level);
    duX *= shrink;
    duY *= shrink;
    dvX *= shrink;
    dvY *= shrink;
    // Colour and alpha in one factor a channel, in the target's order.
    const unsigned a = s.a;
    const std::uint32_t factors = a << 24 | div255(s.r * a) << 16 | div255(s.g * a) << 8 | div255(s.b * a);
    const int stride = table.tw + 3;
    // Samples shifted by half a texel and the border, so that floor() of one is the left (top)
    // texel it weighs.
    const double edge = square ? 0.5 : 0;
    const double lengthU = table.tw + 1 - 2 * edge, lengthV = table.th + 1 - 2 * edge;
    const std::int32_t least = square ? 1 << 16 : 0;
    constexpr double kFixed = 65536.0;
    const auto dsu = static_cast<std::int32_t>(std::lround(duX * kFixed));
    const auto dsv = static_cast<std::int32_t>(std::lround(dvX * kFixed));
    if (std::abs(duX) * (x1 - x0) > 1e5 || std::abs(dvX) * (x1 - x0) > 1e5) return;  // degenerate
    // Samples go to the nearest 1/256 of a texel (the weights' step) and stay inside the border.
    const std::int32_t maxU = static_cast<std::int32_t>((table.tw + (square ? 0 : 1)) * kFixed);
    const std::int32_t maxV = static_cast<std::int32_t>((table.th + (square ? 0 : 1)) * kFixed);
    const double ox = x0 + 0.5 - s.x[0];
#if defined(ZUU_SMOOTH_AVX2)
    const bool plain = factors == 0xFFFFFFFFu;
#endif
    for (int y = y0; y < y1; ++y) {
        const double oy = y + 0.5 - s.y[0];
        const double su0 = duX * ox + duY * oy + 0.5, sv0 = dvX * ox + dvY * oy + 0.5;
        double lo = 0, hi = x1 - x0;
        inside(su0 - edge, duX, lengthU, lo, hi);
        inside(sv0 - edge, dvX, lengthV, lo, hi);
        const int ka = std::max(0, static_cast<int>(std::ceil(lo - 1e-9)));
        const int kb = std::min(x1 - x0, static_cast<int>(std::ceil(hi - 1e-9)));
        if (ka >= kb) continue;
        auto* row =
            reinterpret_cast<std::uint32_t*>(target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch) +
            x0 + ka;
        const auto su = static_cast<std::int32_t>(std::lround((su0 + ka * duX) * kFixed));
        const auto sv = static_cast<std::int32_t>(std::lround((sv0 + ka * dvX) * kFixed));
#if defined(ZUU_SMOOTH_AVX2)
        if (wide_) {
            const bool add = s.blend == BlendMode::Add;
            const auto* texels = table.texels.data();
            const auto fill = add ? (plain ? spanPixelsWide<true, true> : spanPixelsWide<true, false>)
                                  : (plain ? spanPixelsWide<false, true> : spanPixelsWide<false, false>);
            fill(row, kb - ka, su, sv, dsu, dsv, least, maxU, maxV, texels, stride, factors);
            continue;
        }
#endif
        if (s.blend == BlendMode::Add)
            spanPixels<true>(row, kb - ka, su, sv, dsu, dsv, least, maxU, maxV, table.texels.data(), stride,
                             factors);
        else
            spanPixels<false>(row, kb - ka, su, sv, dsu, dsv, least, maxU, maxV, table.texels.data(), stride,
                              factors);
    }
}

}  // namespace platform::display
