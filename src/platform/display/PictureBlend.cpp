/*
 * Copies, blends and scales RGBA pictures into a target of 0xAARRGGBB words. blendPicture clips
 * the picture, picks one of four sums and hands the rows to blendRows; blendScaledPicture makes
 * one scaled and tinted row at a time and blends that. Both end in blendRow, which takes eight
 * pixels at a time where the processor can, then four, then one. The three widths compute the same
 * sums to the last bit, so a change to blendOne must also go into blendTwo and blendFour, or
 * pixels would differ by their place in the row.
 */
#include "platform/display/PictureBlend.hpp"

#include <algorithm>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
// Compiles the eight-pixel path in, through the per-function target attribute of these compilers.
// Whether it runs is decided by hasWideVectors.
#define ZUU_PICTURE_AVX2 1
#endif

namespace platform::display {

namespace {

// t / 255, truncated, for t in [0, 255 * 255].
constexpr std::uint32_t div255(std::uint32_t t) {
    // Exact without a division: 254 gives 255 >> 8 = 0, 255 gives 256 >> 8 = 1, and 65025 gives
    // 65280 >> 8 = 255. The largest sum, 65280, also fits the 16-bit lanes of the vector forms.
    return (t + 1 + (t >> 8)) >> 8;
}

// RGBA bytes read as a little-endian word to the target's 0xAARRGGBB.
constexpr std::uint32_t toTargetOrder(std::uint32_t p) {
    // Red and blue change places while green and alpha stay: 0x80112233 becomes 0x80332211.
    return (p & 0xff00ff00u) | (p >> 16 & 0xffu) | (p & 0xffu) << 16;
}

// Faded and Added scale the picture's alpha by a fade first. SameOrder and OtherOrder ignore the
// fade and differ from each other only in rounding; blendPicture picks between them by the
// picture's targetOrder.
enum class Sums { Faded, Added, SameOrder, OtherOrder };

// s is already in target order, with colours not yet multiplied by its alpha. The target's colour
// is added without such a multiplication, as premultiplied colour is.
template <Sums S>
std::uint32_t blendOne(std::uint32_t s, std::uint32_t d, std::uint32_t fade) {
    const std::uint32_t da = d >> 24;
    if constexpr (S == Sums::Faded || S == Sums::Added) {
        // With source alpha 255 and fade 128, a is 128; a channel of 200 over 100 then gives 100 +
        // 49 = 149. An a of 0 leaves d unchanged, so these sums need no shortcut for it.
        const std::uint32_t a = div255((s >> 24) * fade), inverse = 255 - a;
        std::uint32_t out = 0;
        for (int shift = 0; shift < 24; shift += 8) {
            const std::uint32_t c = div255((s >> shift & 255) * a), dc = d >> shift & 255;
            // Without the min, a bright sum would carry into the next channel. The blended sum
            // needs none, as its two parts are at most a and 255 - a.
            out |= (S == Sums::Added ? std::min(255u, c + dc) : c + div255(dc * inverse)) << shift;
        }
        // Adding light leaves the target's own alpha as it was.
        return out | (S == Sums::Added ? da : a + div255(da * inverse)) << 24;
    } else {
        const std::uint32_t a = s >> 24;
        // Both shortcuts change the result, not just the speed: shifting by 8 divides by 256, so
        // 255 * 255 >> 8 is 254 and an opaque or untouched pixel would lose a step.
        if (a == 0) return d;
        if (a == 255) return s;
        std::uint32_t out = 0;
        for (int shift = 0; shift < 24; shift += 8) {
            const std::uint32_t c = s >> shift & 255, dc = d >> shift & 255;
            // SameOrder truncates the two products apart, OtherOrder their sum. For 200 over 100
            // at alpha 128 the first gives 100 + 49 = 149, the second 38400 >> 8 = 150.
            out |=
                (S == Sums::SameOrder ? (c * a >> 8) + (dc * (255 - a) >> 8) : (c * a + dc * (256 - a)) >> 8)
                << shift;
        }
        return out | ((S == Sums::SameOrder ? (255 * a >> 8) : a) + (da * (255 - a) >> 8)) << 24;
    }
}

#if defined(__SSE2__)
// Takes a where the mask's bits are set and b elsewhere.
inline __m128i select(__m128i mask, __m128i a, __m128i b) {
    return _mm_or_si128(_mm_and_si128(mask, a), _mm_andnot_si128(mask, b));
}

// div255 in every 16-bit lane, x at most 255 * 255.
inline __m128i div255x8(__m128i x) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}

// Each pixel's alpha in its four lanes.
inline __m128i alphaLanes(__m128i x) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(x, 0xFF), 0xFF);
}

// Two pixels (16-bit lanes, target order) blended by the sums of S.
template <Sums S>
inline __m128i blendTwo(__m128i s, __m128i d, __m128i fade) {
    // Marks lanes 3 and 7, the alphas of the two pixels, which follow other sums than the colours.
    const __m128i alphaLane = _mm_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1);
    const __m128i byte = _mm_set1_epi16(255);
    if constexpr (S == Sums::Faded || S == Sums::Added) {
        const __m128i a = div255x8(_mm_mullo_epi16(alphaLanes(s), fade));
        // The alpha lane takes a itself; multiplying it like a colour would apply the alpha twice.
        const __m128i c = select(alphaLane, a, div255x8(_mm_mullo_epi16(s, a)));
        // A lane may reach 510 here. The caller's packus step cuts it to 255, which matches the
        // min in blendOne.
        if constexpr (S == Sums::Added) return select(alphaLane, d, _mm_add_epi16(c, d));
        return _mm_add_epi16(c, div255x8(_mm_mullo_epi16(d, _mm_sub_epi16(byte, a))));
    } else {
        const __m128i a = alphaLanes(s);
        const __m128i kept = _mm_srli_epi16(_mm_mullo_epi16(d, _mm_sub_epi16(byte, a)), 8);
        if constexpr (S == Sums::SameOrder) {
            // An alpha of 255 put in for the source's makes the shared product 255 * a >> 8, as
            // blendOne has it.
            const __m128i c = select(alphaLane, byte, s);
            return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(c, a), 8), kept);
        }
        // The sum is at most 255 * 256 = 65280, so it does not overflow an unsigned 16-bit lane.
        const __m128i mixed = _mm_srli_epi16(
            _mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, _mm_sub_epi16(_mm_set1_epi16(256), a))),
            8);
        return select(alphaLane, _mm_add_epi16(a, kept), mixed);
    }
}
#endif

#if defined(ZUU_PICTURE_AVX2)
// Asked at run time because the program may start on a processor without AVX2, where the wide
// functions would stop it with an illegal instruction.
bool hasWideVectors() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}

__attribute__((target("avx2"))) inline __m256i select8(__m256i mask, __m256i a, __m256i b) {
    return _mm256_or_si256(_mm256_and_si256(mask, a), _mm256_andnot_si256(mask, b));
}

__attribute__((target("avx2"))) inline __m256i div255x16(__m256i x) {
    return _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_add_epi16(x, _mm256_set1_epi16(1)), _mm256_srli_epi16(x, 8)), 8);
}

// blendTwo for four pixels: the same sums in twice as many lanes.
template <Sums S>
__attribute__((target("avx2"))) inline __m256i blendFour(__m256i s, __m256i d, __m256i fade) {
    const __m256i alphaLane = _mm256_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0, -1);
    const __m256i byte = _mm256_set1_epi16(255);
    // These shuffles work within each 128-bit half, so the four pixels each get their own alpha.
    const __m256i sa = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s, 0xFF), 0xFF);
    if constexpr (S == Sums::Faded || S == Sums::Added) {
        const __m256i a = div255x16(_mm256_mullo_epi16(sa, fade));
        const __m256i c = select8(alphaLane, a, div255x16(_mm256_mullo_epi16(s, a)));
        if constexpr (S == Sums::Added) return select8(alphaLane, d, _mm256_add_epi16(c, d));
        return _mm256_add_epi16(c, div255x16(_mm256_mullo_epi16(d, _mm256_sub_epi16(byte, a))));
    } else {
        const __m256i kept = _mm256_srli_epi16(_mm256_mullo_epi16(d, _mm256_sub_epi16(byte, sa)), 8);
        if constexpr (S == Sums::SameOrder) {
            const __m256i c = select8(alphaLane, byte, s);
            return _mm256_add_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(c, sa), 8), kept);
        }
        const __m256i mixed = _mm256_srli_epi16(
            _mm256_add_epi16(_mm256_mullo_epi16(s, sa),
                             _mm256_mullo_epi16(d, _mm256_sub_epi16(_mm256_set1_epi16(256), sa))),
            8);
        return select8(alphaLane, _mm256_add_epi16(sa, kept), mixed);
    }
}

// The first pixels of a row eight at a time; returns how many it did.
template <Sums S>
__attribute__((target("avx2"))) int blendRowWide(std::uint32_t* to, const std::uint8_t* from, int n,
                                                 std::uint32_t fade) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i greenAlpha = _mm256_set1_epi32(static_cast<int>(0xff00ff00u)),
                  low = _mm256_set1_epi32(0xff);
    const __m256i red = _mm256_set1_epi32(0xff0000), opaque = _mm256_set1_epi32(255);
    const __m256i fadeLanes = _mm256_set1_epi16(static_cast<short>(fade));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m256i s =
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + static_cast<std::ptrdiff_t>(i) * 4));
        // toTargetOrder for eight pixels: green and alpha stay, while red and blue are shifted
        // past each other.
        s = _mm256_or_si256(_mm256_and_si256(s, greenAlpha),
                            _mm256_or_si256(_mm256_and_si256(_mm256_srli_epi32(s, 16), low),
                                            _mm256_and_si256(_mm256_slli_epi32(s, 16), red)));
        const __m256i alpha = _mm256_srli_epi32(s, 24);
        const __m256i transparent = _mm256_cmpeq_epi32(alpha, zero);
        // A mask of -1 means all 32 bytes matched. Eight transparent pixels change nothing under
        // any of the sums, so the target is not even read.
        if (_mm256_movemask_epi8(transparent) == -1) continue;
        __m256i whole = zero;
        if constexpr (S == Sums::SameOrder || S == Sums::OtherOrder) {
            whole = _mm256_cmpeq_epi32(alpha, opaque);
            // Eight opaque pixels replace the target outright. Faded and Added must not do this,
            // since the fade may still lower their alpha.
            if (_mm256_movemask_epi8(whole) == -1) {
                _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + i), s);
                continue;
            }
        }
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(to + i));
        // unpack and pack both work within 128-bit halves, so the pixels come back in their first
        // order although lo and hi do not hold neighbouring fours.
        const __m256i lo =
            blendFour<S>(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero), fadeLanes);
        const __m256i hi =
            blendFour<S>(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero), fadeLanes);
        __m256i out = _mm256_packus_epi16(lo, hi);
        if constexpr (S == Sums::SameOrder || S == Sums::OtherOrder)
            out = select8(whole, s, select8(transparent, d, out));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + i), out);
    }
    return i;
}
#endif

// With AVX2, a row of 23 pixels is done as 16, then 4, then 3. Each stage goes on from the i that
// the last one left.
template <Sums S>
void blendRow(std::uint32_t* to, const std::uint8_t* from, int n, std::uint32_t fade) {
    int i = 0;
#if defined(ZUU_PICTURE_AVX2)
    // Asked once for each kind of sum and then kept, so that a row costs one test of a flag.
    static const bool wide = hasWideVectors();
    if (wide) i = blendRowWide<S>(to, from, n, fade);
#endif
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i greenAlpha = _mm_set1_epi32(static_cast<int>(0xff00ff00u)), low = _mm_set1_epi32(0xff);
    const __m128i red = _mm_set1_epi32(0xff0000), opaque = _mm_set1_epi32(255);
    const __m128i fadeLanes = _mm_set1_epi16(static_cast<short>(fade));
    for (; i + 4 <= n; i += 4) {
        __m128i s, d;
        // Copied with memcpy because neither the picture's nor the target's address need be a
        // multiple of 16.
        std::memcpy(&s, from + static_cast<std::ptrdiff_t>(i) * 4, sizeof s);
        s = _mm_or_si128(_mm_and_si128(s, greenAlpha),
                         _mm_or_si128(_mm_and_si128(_mm_srli_epi32(s, 16), low),
                                      _mm_and_si128(_mm_slli_epi32(s, 16), red)));
        // The masks stay zero for Faded and Added, whose sums already handle transparent pixels
        // and have no shortcut for opaque ones.
        __m128i alpha = _mm_srli_epi32(s, 24), transparent = zero, whole = zero;
        if constexpr (S == Sums::SameOrder || S == Sums::OtherOrder) {
            transparent = _mm_cmpeq_epi32(alpha, zero);
            whole = _mm_cmpeq_epi32(alpha, opaque);
            const int none = _mm_movemask_epi8(transparent), all = _mm_movemask_epi8(whole);
            if (none == 0xFFFF) continue;
            if (all == 0xFFFF) {
                std::memcpy(to + i, &s, sizeof s);
                continue;
            }
        } else if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xFFFF) {
            continue;  // nothing added, and a transparent pixel blended keeps what is under it
        }
        std::memcpy(&d, to + i, sizeof d);
        const __m128i lo = blendTwo<S>(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), fadeLanes);
        const __m128i hi = blendTwo<S>(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), fadeLanes);
        __m128i out = _mm_packus_epi16(lo, hi);
        if constexpr (S == Sums::SameOrder || S == Sums::OtherOrder)
            out = select(whole, s, select(transparent, d, out));
        std::memcpy(to + i, &out, sizeof out);
    }
#endif
    // Does the last pixels of a row, or the whole row in a build without vectors.
    for (; i < n; ++i) {
        std::uint32_t s;
        std::memcpy(&s, from + static_cast<std::ptrdiff_t>(i) * 4, 4);
        to[i] = blendOne<S>(toTargetOrder(s), to[i], fade);
    }
}

// The cache lines of n pixels from p, asked for ahead of their use.
inline void prefetchRun(const void* p, int n) {
#if defined(__GNUC__)
    const auto* bytes = static_cast<const char*>(p);
    for (std::ptrdiff_t i = 0; i < static_cast<std::ptrdiff_t>(n) * 4; i += 64) __builtin_prefetch(bytes + i);
    // Steps of 64 bytes can miss the line the run ends in: 80 bytes that begin 60 bytes into a
    // line touch three lines, but the steps reach two.
    __builtin_prefetch(bytes + static_cast<std::ptrdiff_t>(n) * 4 - 1);
#else
    (void)p;
    (void)n;
#endif
}

// A picture's rows are short runs a whole target row apart, which the hardware does not fetch
// ahead: a row's copy waits on its target pixels unless they are asked for this many rows before.
constexpr int kAhead = 2;

// The run of n target pixels and the picture's run that go kAhead rows below these.
inline void prefetchAhead(const std::uint32_t* to, std::ptrdiff_t targetPitch, const std::uint8_t* from,
                          std::ptrdiff_t pitch, int n) {
    // to is cast to bytes first because the pitch counts bytes, not pixels.
    prefetchRun(reinterpret_cast<const std::uint8_t*>(to) + kAhead * targetPitch, n);
    prefetchRun(from + kAhead * pitch, n);
}

// x and y are where the picture's corner lies, and x0 to y1 the clipped part to draw, with the
// ends left out. The clipped part must not be empty.
template <Sums S>
void blendRows(const SpriteRaster::Target& target, const BlendedPicture& picture, int x, int y, int x0,
               int x1, int y0, int y1, std::uint32_t fade) {
    for (int row = y0; row < y1; ++row) {
        auto* to =
            reinterpret_cast<std::uint32_t*>(target.pixels + static_cast<std::ptrdiff_t>(row) * target.pitch);
        // Skips what was clipped away: a picture at x -5 in a target that starts at 0 is read from
        // its pixel 5.
        const std::uint8_t* from = picture.rgba + static_cast<std::ptrdiff_t>(row - y) * picture.pitch +
                                   static_cast<std::ptrdiff_t>(x0 - x) * 4;
        // Tested so that the rows asked for lie inside the part being drawn.
        if (row + kAhead < y1) prefetchAhead(to + x0, target.pitch, from, picture.pitch, x1 - x0);
        blendRow<S>(to + x0, from, x1 - x0, fade);
    }
}

// Row `row` of the picture scaled to w pixels and tinted, as RGBA bytes.
void scaledRow(const BlendedPicture& picture, int w, int h, int row, Bitmap::Rgba tint, std::uint8_t* out) {
    // Steps in 16.16 fixed point, widened to 64 bits so that the shift cannot overflow. The
    // division rounds down, which keeps the last position inside the picture.
    const auto incX = static_cast<std::uint32_t>((static_cast<std::uint64_t>(picture.w) << 16) /
                                                 static_cast<std::uint64_t>(w));
    const auto incY = static_cast<std::uint32_t>((static_cast<std::uint64_t>(picture.h) << 16) /
                                                 static_cast<std::uint64_t>(h));
    const std::uint32_t posY = incY / 2 + static_cast<std::uint32_t>(row) * incY;
    const std::uint8_t* from = picture.rgba + static_cast<std::ptrdiff_t>(posY >> 16) * picture.pitch;
    const bool plain = tint.r == 255 && tint.g == 255 && tint.b == 255;
    // Starting half a step in samples near the middle of each output pixel: 4 pixels scaled to 2
    // step by 2.0 from 1.0 and read columns 1 and 3; scaled to 8, each column is read twice.
    std::uint32_t posX = incX / 2;
    for (int i = 0; i < w; ++i, posX += incX) {
        const std::uint8_t* p = from + static_cast<std::ptrdiff_t>(posX >> 16) * 4;
        std::uint8_t* q = out + static_cast<std::ptrdiff_t>(i) * 4;
        if (plain) {
            std::memcpy(q, p, 4);
            continue;
        }
        // The tint multiplies colours only. The picture's alpha is kept and the tint's own alpha
        // is not read.
        q[0] = static_cast<std::uint8_t>(div255(p[0] * tint.r));
        q[1] = static_cast<std::uint8_t>(div255(p[1] * tint.g));
        q[2] = static_cast<std::uint8_t>(div255(p[2] * tint.b));
        q[3] = p[3];
    }
}

}  // namespace

// Overwrites the target, alpha included, so a transparent pixel replaces what was there. Parts
// outside the target's limits are clipped.
void copyPicture(const SpriteRaster::Target& target, const BlendedPicture& picture, int x, int y) {
    const int x0 = std::max(x, target.x0), x1 = std::min(x + picture.w, target.x1);
    const int y0 = std::max(y, target.y0), y1 = std::min(y + picture.h, target.y1);
    if (x0 >= x1 || y0 >= y1) return;
    for (int row = y0; row < y1; ++row) {
        auto* to =
            reinterpret_cast<std::uint32_t*>(target.pixels + static_cast<std::ptrdiff_t>(row) * target.pitch);
        const std::uint8_t* from = picture.rgba + static_cast<std::ptrdiff_t>(row - y) * picture.pitch +
                                   static_cast<std::ptrdiff_t>(x0 - x) * 4;
        if (row + kAhead < y1) prefetchAhead(to + x0, target.pitch, from, picture.pitch, x1 - x0);
        for (int i = x0; i < x1; ++i) {
            std::uint32_t p;
            std::memcpy(&p, from + static_cast<std::ptrdiff_t>(i - x0) * 4, 4);
            to[i] = toTargetOrder(p);
        }
    }
}

// out must hold w * h * 4 bytes, without gaps between rows. The bytes stay in RGBA order, so the
// result can serve as a BlendedPicture's pixels.
void scalePicture(const BlendedPicture& picture, int w, int h, Bitmap::Rgba tint, std::uint8_t* out) {
    if (w <= 0 || h <= 0 || picture.w <= 0 || picture.h <= 0) return;
    for (int row = 0; row < h; ++row)
        scaledRow(picture, w, h, row, tint, out + static_cast<std::ptrdiff_t>(row) * w * 4);
}

// False means that nothing was drawn because the scaled picture does not lie wholly inside the
// target, and the caller must draw it another way. True also covers the cases with nothing to
// draw.
bool blendScaledPicture(const SpriteRaster::Target& target, const BlendedPicture& picture, int w, int h,
                        int x, int y, Bitmap::Rgba tint, std::uint8_t alpha, bool add) {
    if (w <= 0 || h <= 0 || picture.w <= 0 || picture.h <= 0) return true;
    if (x < target.x0 || y < target.y0 || x + w > target.x1 || y + h > target.y1) return false;
    if (alpha == 0) return true;
    // One buffer for each thread, reused between calls so that a row does not allocate once the
    // buffer has grown wide enough.
    thread_local std::vector<std::uint8_t> line;
    line.resize(static_cast<std::size_t>(w) * 4);
    for (int row = 0; row < h; ++row) {
        scaledRow(picture, w, h, row, tint, line.data());
        auto* to = reinterpret_cast<std::uint32_t*>(target.pixels +
                                                    static_cast<std::ptrdiff_t>(y + row) * target.pitch) +
                   x;
        // Only the target is fetched ahead, as the blend reads its source from line.
        if (row + kAhead < h)
            prefetchRun(reinterpret_cast<const std::uint8_t*>(to) + kAhead * target.pitch, w);
        // Full alpha still goes through Faded here, so its rounding may differ by a step from what
        // blendPicture gives for the same pixels.
        if (add)
            blendRow<Sums::Added>(to, line.data(), w, alpha);
        else
            blendRow<Sums::Faded>(to, line.data(), w, alpha);
    }
    return true;
}

// add is tested first and so wins at any alpha. The sums that ignore the fade are reached only at
// alpha 255, where there is nothing to fade.
void blendPicture(const SpriteRaster::Target& target, const BlendedPicture& picture, int x, int y,
                  std::uint8_t alpha, bool add) {
    const int x0 = std::max(x, target.x0), x1 = std::min(x + picture.w, target.x1);
    const int y0 = std::max(y, target.y0), y1 = std::min(y + picture.h, target.y1);
    if (x0 >= x1 || y0 >= y1 || alpha == 0) return;
    if (add)
        blendRows<Sums::Added>(target, picture, x, y, x0, x1, y0, y1, alpha);
    else if (alpha != 255)
        blendRows<Sums::Faded>(target, picture, x, y, x0, x1, y0, y1, alpha);
    else if (picture.targetOrder)
        blendRows<Sums::SameOrder>(target, picture, x, y, x0, x1, y0, y1, alpha);
    else
        blendRows<Sums::OtherOrder>(target, picture, x, y, x0, x1, y0, y1, alpha);
}

}  // namespace platform::display
