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
            const __m128i step = _mm_set1_epi32(static_cast<int>(du) * 4),
                          vstep = _mm_set1_epi32(static_cast<int>(dv) * 4);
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
// The additive table case eight at a time, where the processor has AVX2 (looked up once): the
// same sums as span<Add, false>, its texels fetched by one gather.
__attribute__((target("avx2"))) void addSpanWide(std::uint32_t* row, int n, int room, std::uint32_t u,
                                                 std::uint32_t v, std::int32_t du, std::int32_t dv,
                                                 const std::uint32_t* texels, int width) {
    int i = 0;
    const int groups = (room >= ((n + 7) & ~7) ? n + 7 : n) / 8;
    if (groups > 0) {
        const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
        __m256i us = _mm256_add_epi32(_mm256_set1_epi32(static_cast<int>(u)),
                                      _mm256_mullo_epi32(lanes, _mm256_set1_epi32(du)));
        __m256i vs = _mm256_add_epi32(_mm256_set1_epi32(static_cast<int>(v)),
                                      _mm256_mullo_epi32(lanes, _mm256_set1_epi32(dv)));
        const __m256i ustep = _mm256_set1_epi32(du * 8), vstep = _mm256_set1_epi32(dv * 8);
        const __m256i scale = _mm256_set1_epi32(width << 16 | 1);
        const __m256i high = _mm256_set1_epi32(static_cast<int>(0xFFFF0000u));
        for (int g = 0; g < groups; ++g, i += 8) {
            const __m256i pairs = _mm256_or_si256(_mm256_and_si256(vs, high), _mm256_srli_epi32(us, 16));
            const __m256i inside = _mm256_cmpgt_epi32(_mm256_set1_epi32(n - i), lanes);
            const __m256i index = _mm256_and_si256(_mm256_madd_epi16(pairs, scale), inside);
            const __m256i s = _mm256_i32gather_epi32(reinterpret_cast<const int*>(texels), index, 4);
            auto* at = reinterpret_cast<__m256i*>(row + i);
            _mm256_storeu_si256(at, _mm256_adds_epu8(_mm256_loadu_si256(at), s));
            us = _mm256_add_epi32(us, ustep);
            vs = _mm256_add_epi32(vs, vstep);
        }
        if (i >= n) return;
        u += static_cast<std::uint32_t>(du) * static_cast<std::uint32_t>(i);
        v += static_cast<std::uint32_t>(dv) * static_cast<std::uint32_t>(i);
    }
    for (; i < n; ++i, u += static_cast<std::uint32_t>(du), v += static_cast<std::uint32_t>(dv))
        row[i] = addSaturated(row[i], texels[(v >> 16) * static_cast<std::uint32_t>(width) + (u >> 16)]);
}

bool hasWideVectors() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}
#endif

std::size_t hashOf(const void* bitmap, int x, int y, int w, int h, std::uint32_t colour, int kind) {
    std::uint64_t k = reinterpret_cast<std::uintptr_t>(bitmap);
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

// floor(x) for x above -65536 and well inside the int range.
inline int floorAbove(double x) {
    return static_cast<int>(x + 65536.0) - 65536;
}

}  // namespace

// Rows [from, to) of a sprite.
template <BlendMode Mode, bool PerPixelAlpha, bool Wide>
void SpriteRaster::rows(const Target& target, const Prepared& p, const std::uint32_t* frame, int from,
                        int to) {
    const int width = p.x1 - p.x0;
    // Steps in 16.16; within a row they drift from the exact ones by far less than the border.
    const auto du = static_cast<std::int32_t>((p.duX + 0x8000) >> 16);
    const auto dv = static_cast<std::int32_t>((p.dvX + 0x8000) >> 16);
    for (int y = from; y < to; ++y) {
        const int r = y - p.y0;
        const std::int64_t uRow = p.u + r * p.duY, vRow = p.v + r * p.dvY;
        if ((p.uStill && static_cast<std::uint64_t>(uRow - p.uLow) >= p.uSpan) ||
            (p.vStill && static_cast<std::uint64_t>(vRow - p.vLow) >= p.vSpan))
            continue;
        // The row's pixels that sample inside the frame, a hair wider: one that samples just
        // outside reads the transparent border and changes nothing.
        constexpr double kHair = 1e-6;
        const double lo =
            std::clamp(std::max(p.uLimits.lo + r * p.uLimits.perRow, p.vLimits.lo + r * p.vLimits.perRow),
                       0.0, static_cast<double>(width));
        const double hi =
            std::clamp(std::min(p.uLimits.hi + r * p.uLimits.perRow, p.vLimits.hi + r * p.vLimits.perRow),
                       -1.0, static_cast<double>(width));
        const int ka = -floorAbove(kHair - lo);
        const int kb = std::min(width, floorAbove(hi + kHair) + 1);
        if (ka >= kb) continue;
        auto* row =
            reinterpret_cast<std::uint32_t*>(target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch);
        // Shifted by a texel onto the bordered table, so that every sample is at 0 or above.
        const auto u = static_cast<std::uint32_t>((uRow + ka * p.duX + kOneTexel) >> 16);
        const auto v = static_cast<std::uint32_t>((vRow + ka * p.dvX + kOneTexel) >> 16);
#if defined(ZUU_SPRITE_AVX2)
        if constexpr (Wide) {
            addSpanWide(row + p.x0 + ka, kb - ka, target.x1 - p.x0 - ka, u, v, du, dv, frame, p.width);
            continue;
        }
#endif
        span<Mode, PerPixelAlpha>(row + p.x0 + ka, kb - ka, target.x1 - p.x0 - ka, u, v, du, dv, frame,
                                  p.width, p.alpha);
    }
}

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

std::optional<SpriteRaster::Table> SpriteRaster::find(const Key& key) const {
    if (slots_.empty()) return std::nullopt;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = slotOf(key); slots_[i].generation == generation_; i = (i + 1) & mask)
        if (slots_[i].key == key) return slots_[i].table;
    return std::nullopt;
}

std::size_t SpriteRaster::slotOf(const Key& key) const {
    return hashOf(key.bitmap, key.x, key.y, key.w, key.h, key.colour, key.kind) & (slots_.size() - 1);
}

SpriteRaster::Table SpriteRaster::texels(const Key& key) {
    if (slots_.empty()) slots_.resize(64);
    std::size_t mask = slots_.size() - 1;
    std::size_t i = slotOf(key);
    for (; slots_[i].generation == generation_; i = (i + 1) & mask)
        if (slots_[i].key == key) return slots_[i].table;

    // The frame with a transparent border of one texel all round.
    const int rowLength = key.w + 2;
    const std::size_t n = static_cast<std::size_t>(rowLength) * static_cast<std::size_t>(key.h + 2);
    if (pool_.size() < used_ + n) pool_.resize(std::max(used_ + n, pool_.size() * 2));
    std::uint32_t* out = pool_.data() + used_;
    std::fill(out, out + n, 0u);
    Table table;
    table.offset = static_cast<std::uint32_t>(used_);
    table.u0 = key.w;
    table.v0 = key.h;
    const Bitmap& b = *key.bitmap;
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

    slots_[i] = Slot{key, table, generation_};
    used_ += n;
    if (++count_ * 2 > slots_.size()) {
        // Grown to keep probes short; the live entries move over.
        std::vector<Slot> old(slots_.size() * 2);
        old.swap(slots_);
        mask = slots_.size() - 1;
        for (const Slot& s : old) {
            if (s.generation != generation_) continue;
            std::size_t j = slotOf(s.key);
            while (slots_[j].generation == generation_) j = (j + 1) & mask;
            slots_[j] = s;
        }
    }
    return table;
}

void SpriteRaster::draw(const Target& target, std::span<const RasterSprite> sprites) {
    if (!target.pixels || target.x1 <= target.x0 || target.y1 <= target.y0) return;
    // The texels of the last draw are forgotten: colours and frames change from frame to frame.
    if (++generation_ == 0) {
        for (Slot& s : slots_) s.generation = 0;
        generation_ = 1;
    }
    used_ = 0;
    count_ = 0;
    // A pool grown past this by one draw of huge frames is not kept for the next.
    constexpr std::size_t kKeptTexels = 4u << 20;
    if (pool_.size() > kKeptTexels) pool_ = {};

    prepared_.clear();
    for (const RasterSprite& s : sprites) prepare(target, s);
    if (prepared_.empty()) return;

    // Drawn in bands of rows, each sprite's rows in a band in the order given: a band of the
    // target stays in the cache while the sprites over it are drawn, where the whole target would
    // not (particles lie scattered over it). Every pixel still sees the sprites in their order.
    constexpr int kBandRows = 32;
    const int bands = (target.y1 - target.y0 + kBandRows - 1) / kBandRows;
    bandStarts_.assign(static_cast<std::size_t>(bands) + 1, 0);
    for (const Prepared& p : prepared_)
        for (int b = (p.y0 - target.y0) / kBandRows; b <= (p.y1 - 1 - target.y0) / kBandRows; ++b)
            ++bandStarts_[static_cast<std::size_t>(b) + 1];
    for (int b = 0; b < bands; ++b) bandStarts_[b + 1] += bandStarts_[b];
    bandFill_.assign(bandStarts_.begin(), bandStarts_.end() - 1);
    inBand_.resize(bandStarts_.back());
    for (std::uint32_t i = 0; i < prepared_.size(); ++i) {
        const Prepared& p = prepared_[i];
        for (int b = (p.y0 - target.y0) / kBandRows; b <= (p.y1 - 1 - target.y0) / kBandRows; ++b)
            inBand_[bandFill_[b]++] = i;
    }
    for (int b = 0; b < bands; ++b) {
        const int top = target.y0 + b * kBandRows, bottom = std::min(target.y1, top + kBandRows);
        for (std::uint32_t k = bandStarts_[b]; k < bandStarts_[b + 1]; ++k) {
            const Prepared& p = prepared_[inBand_[k]];
            drawRows(target, p, std::max(top, p.y0), std::min(bottom, p.y1));
        }
    }
}

void SpriteRaster::prepare(const Target& target, const RasterSprite& s) {
    if (!s.bitmap || s.srcW <= 0 || s.srcH <= 0 || s.srcW > kLargestFrame || s.srcH > kLargestFrame) return;
    const double ax = s.x[1] - s.x[0], ay = s.y[1] - s.y[0];
    const double bx = s.x[3] - s.x[0], by = s.y[3] - s.y[0];
    const double det = ax * by - ay * bx;
    if (!std::isfinite(det) || std::abs(det) < 1e-6) return;
    float fx0 = s.x[0], fx1 = fx0, fy0 = s.y[0], fy1 = fy0;
    for (int k = 1; k < 4; ++k) {
        fx0 = std::min(fx0, s.x[k]);
        fx1 = std::max(fx1, s.x[k]);
        fy0 = std::min(fy0, s.y[k]);
        fy1 = std::max(fy1, s.y[k]);
    }
    if (!(fx1 > target.x0 && fx0 < target.x1 && fy1 > target.y0 && fy0 < target.y1)) return;
    Prepared p;
    p.x0 = floorInt(std::max<double>(fx0, target.x0));
    p.x1 = -floorInt(-std::min<double>(fx1, target.x1));
    p.y0 = floorInt(std::max<double>(fy0, target.y0));
    p.y1 = -floorInt(-std::min<double>(fy1, target.y1));
    if (p.x0 >= p.x1 || p.y0 >= p.y1) return;
    const int uw = s.srcW, vh = s.srcH;

    // (s, t) in 0..1 across the quad's two edges at a pixel centre, scaled to texels.
    const double su = by / det * uw, sv = -bx / det * uw, tu = -ay / det * vh, tv = ax / det * vh;
    // A pixel step across more texels than this is a sliver thinner than any pixel.
    if (std::abs(su) > kLargestStep || std::abs(sv) > kLargestStep || std::abs(tu) > kLargestStep ||
        std::abs(tv) > kLargestStep)
        return;
    const double dx = p.x0 + 0.5 - s.x[0], dy = p.y0 + 0.5 - s.y[0];
    p.duX = std::llround(su * kFixed);
    p.duY = std::llround(sv * kFixed);
    p.dvX = std::llround(tu * kFixed);
    p.dvY = std::llround(tv * kFixed);
    p.u = static_cast<std::int64_t>(std::floor((dx * su + dy * sv) * kFixed));
    p.v = static_cast<std::int64_t>(std::floor((dx * tu + dy * tv) * kFixed));
    // Small frames (particles) are multiplied by colour and alpha once per texel for each colour
    // and alpha the batch has; larger ones once by colour, their alpha per pixel, as alphas vary
    // from one particle to the next (fading) and making a table costs more than the pixels a
    // particle covers.
    constexpr std::int64_t kSmallFrame = 1024;
    const std::uint32_t rgb =
        static_cast<std::uint32_t>(s.r) << 16 | static_cast<std::uint32_t>(s.g) << 8 | s.b;
    const Key full{s.bitmap,
                   s.srcX,
                   s.srcY,
                   uw,
                   vh,
                   static_cast<std::uint32_t>(s.a) << 24 | rgb,
                   s.blend == BlendMode::Add ? kPremultipliedNoAlpha : kPremultiplied};
    const std::optional<Table> made = find(full);
    const bool perPixelAlpha = !made && static_cast<std::int64_t>(uw) * vh > kSmallFrame;
    const Table table = made            ? *made
                        : perPixelAlpha ? texels(Key{s.bitmap, s.srcX, s.srcY, uw, vh, rgb, kColourOnly})
                                        : texels(full);
    if (table.u0 >= table.u1 || table.v0 >= table.v1) return;  // nothing that shows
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
    prepared_.push_back(p);
}

void SpriteRaster::drawRows(const Target& target, const Prepared& p, int from, int to) const {
    reinterpret_cast<RowsFn>(p.fill)(target, p, pool_.data() + p.texels, from, to);
}

}  // namespace platform::display
