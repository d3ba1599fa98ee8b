// The software batch of turned pictures: every pixel as the plain sums give it (the pixel centre
// mapped back into the frame, nearest texel, colour and alpha multiplied in, blended by the mode),
// for small frames and large ones, every mode, mirrored quads, clipped targets and overlaps.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/display/SpriteRaster.hpp"
#include "platform/support/RasterPictures.hpp"

using namespace platform::display;

namespace {

using test::background;
using test::div255;
using test::turned;

std::unique_ptr<Bitmap> picture(int w, int h) {
    return test::picture(w, h, 4);
}

// The same sprites drawn by the plain sums, one pixel at a time. A pixel whose centre maps within a
// hair of a texel's edge may take either texel (the raster steps in fixed point): it is marked in
// `unsure` and not compared.
void reference(std::vector<std::uint32_t>& px, std::vector<bool>& unsure, int w,
               const SpriteRaster::Target& t, const std::vector<RasterSprite>& sprites) {
    unsure.assign(px.size(), false);
    for (const RasterSprite& s : sprites) {
        const double ax = s.x[1] - s.x[0], ay = s.y[1] - s.y[0], bx = s.x[3] - s.x[0], by = s.y[3] - s.y[0];
        const double det = ax * by - ay * bx;
        for (int y = t.y0; y < t.y1; ++y)
            for (int x = t.x0; x < t.x1; ++x) {
                const double dx = x + 0.5 - s.x[0], dy = y + 0.5 - s.y[0];
                const double su = (dx * by - dy * bx) / det, tv = (dy * ax - dx * ay) / det;
                auto nearEdge = [](double texels) { return std::abs(texels - std::round(texels)) < 1e-3; };
                const bool near = su > -1e-3 && su < 1 + 1e-3 && tv > -1e-3 && tv < 1 + 1e-3;
                if (near && (nearEdge(su * s.srcW) || nearEdge(tv * s.srcH)))
                    unsure[static_cast<std::size_t>(y) * w + x] = true;
                if (su < 0 || su >= 1 || tv < 0 || tv >= 1) continue;
                const Bitmap::Rgba p = s.bitmap->pixel(s.srcX + static_cast<int>(std::floor(su * s.srcW)),
                                                       s.srcY + static_cast<int>(std::floor(tv * s.srcH)));
                const unsigned a = div255(p.a * s.a);
                const unsigned sr = div255(div255(p.r * s.r) * a), sg = div255(div255(p.g * s.g) * a),
                               sb = div255(div255(p.b * s.b) * a);
                std::uint32_t& d = px[static_cast<std::size_t>(y) * w + x];
                unsigned dr = d >> 16 & 255, dg = d >> 8 & 255, db = d & 255, da = d >> 24;
                if (s.blend == BlendMode::Add) {
                    dr = std::min(255u, dr + sr);
                    dg = std::min(255u, dg + sg);
                    db = std::min(255u, db + sb);
                } else if (s.blend == BlendMode::Multiply) {
                    dr = div255(sr * dr + dr * (255 - a));
                    dg = div255(sg * dg + dg * (255 - a));
                    db = div255(sb * db + db * (255 - a));
                } else {
                    dr = sr + div255(dr * (255 - a));
                    dg = sg + div255(dg * (255 - a));
                    db = sb + div255(db * (255 - a));
                    da = a + div255(da * (255 - a));
                }
                d = da << 24 | dr << 16 | dg << 8 | db;
            }
    }
}

std::string firstDifference(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b,
                            const std::vector<bool>& unsure, int w) {
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && !unsure[i]) {
            char text[96];
            std::snprintf(text, sizeof text, "(%d, %d): %08x, expected %08x", static_cast<int>(i % w),
                          static_cast<int>(i / w), a[i], b[i]);
            return text;
        }
    return {};
}

}  // namespace

TEST(SpriteRaster, EveryPixelIsThePlainSumOfTheSpritesOverIt) {
    const auto small = picture(8, 6);    // a table per colour and alpha
    const auto large = picture(48, 40);  // drawn small: its alpha per pixel
    struct Case {
        const char* name;
        const Bitmap* bitmap;
        double degrees, scale;
        BlendMode blend;
        std::uint8_t r, g, b, a;
    };
    const Case cases[] = {
        {"small, normal, turned", small.get(), 33, 2.5, BlendMode::Normal, 255, 255, 255, 255},
        {"small, add, tinted and faded", small.get(), 71, 3, BlendMode::Add, 250, 120, 30, 170},
        // Turned by quarters: along a row one coordinate stands still.
        {"small, add, a quarter turn", small.get(), 90, 2.5, BlendMode::Add, 255, 255, 255, 230},
        {"small, add, mirrored, a half turn", small.get(), 180, -3.5, BlendMode::Add, 200, 255, 90, 255},
        {"small, multiply, mirrored", small.get(), 200, -2.2, BlendMode::Multiply, 255, 200, 255, 220},
        {"small, normal, magnified a lot", small.get(), 12, 7.3, BlendMode::Normal, 90, 255, 160, 128},
        {"large drawn small, add", large.get(), 140, 0.45, BlendMode::Add, 255, 230, 120, 200},
        {"large drawn small, normal, mirrored", large.get(), 305, -0.6, BlendMode::Normal, 200, 220, 255, 90},
    };
    for (const Case& c : cases) {
        constexpr int w = 150, h = 100;
        auto ours = background(w, h), expected = ours;
        // Two overlapping sprites across a band boundary, and one cut by the right and bottom edges.
        std::vector<RasterSprite> sprites = {turned(*c.bitmap, 40.3, 30.7, c.degrees, c.scale),
                                             turned(*c.bitmap, 52.6, 38.2, c.degrees + 17, c.scale),
                                             turned(*c.bitmap, 146.2, 97.9, -c.degrees, c.scale)};
        for (RasterSprite& s : sprites) {
            s.blend = c.blend;
            s.r = c.r;
            s.g = c.g;
            s.b = c.b;
            s.a = c.a;
        }
        const SpriteRaster::Target target{reinterpret_cast<std::uint8_t*>(ours.data()), w * 4, 0, 0, w, h};
        SpriteRaster raster;
        raster.draw(target, sprites);
        std::vector<bool> unsure;
        reference(expected, unsure, w, target, sprites);
        EXPECT_EQ(firstDifference(ours, expected, unsure, w), "") << c.name;
        EXPECT_LT(std::count(unsure.begin(), unsure.end(), true), 40) << c.name;

        // Inside a clip only the clip changes, and it changes as before.
        auto clipped = background(w, h), clippedExpected = clipped;
        const SpriteRaster::Target part{
            reinterpret_cast<std::uint8_t*>(clipped.data()), w * 4, 35, 20, 61, 45};
        raster.draw(part, sprites);
        reference(clippedExpected, unsure, w, part, sprites);
        EXPECT_EQ(firstDifference(clipped, clippedExpected, unsure, w), "") << c.name << ", clipped";
    }
}

TEST(SpriteRaster, ManySpritesOfManyAlphasKeepTheirOrder) {
    // More distinct colours than the table's first size, over one another: the last drawn shows
    // where it is opaque, and each blends over what came before.
    const auto b = picture(6, 6);
    constexpr int w = 120, h = 120;
    auto ours = background(w, h), expected = ours;
    std::vector<RasterSprite> sprites;
    for (int i = 0; i < 300; ++i) {
        RasterSprite s = turned(*b, 20 + (i * 37) % 80, 20 + (i * 53) % 80, i * 11.0, 1.5 + (i % 5) * 0.4);
        s.blend = i % 3 == 0 ? BlendMode::Add : BlendMode::Normal;
        s.a = static_cast<std::uint8_t>(255 - i % 200);
        s.g = static_cast<std::uint8_t>(i % 256);
        sprites.push_back(s);
    }
    const SpriteRaster::Target target{reinterpret_cast<std::uint8_t*>(ours.data()), w * 4, 0, 0, w, h};
    SpriteRaster raster;
    raster.draw(target, sprites);
    std::vector<bool> unsure;
    reference(expected, unsure, w, target, sprites);
    EXPECT_EQ(firstDifference(ours, expected, unsure, w), "");
}

TEST(SpriteRaster, LongAdditiveRunsNeverCrossTheSpritesBetweenThem) {
    // Two runs of bright additive sprites (long enough to be drawn out of order, overlapping till
    // they saturate) with normal sprites before, between and after them: each normal sprite covers
    // exactly what the additive ones before it summed to, and is covered by the ones after it.
    const auto b = picture(6, 6);
    constexpr int w = 90, h = 140;
    std::vector<RasterSprite> sprites;
    auto add = [&](int count, int seed, BlendMode mode) {
        for (int i = 0; i < count; ++i) {
            const int k = seed + i;
            RasterSprite s = turned(*b, 10 + (k * 37) % 70, 8 + (k * 53) % 124, k * 13.0, 2 + (k % 4) * 0.5);
            s.blend = mode;
            s.a = static_cast<std::uint8_t>(255 - (k * 7) % 120);
            s.r = static_cast<std::uint8_t>(120 + (k * 29) % 136);
            sprites.push_back(s);
        }
    };
    add(3, 0, BlendMode::Normal);
    add(150, 10, BlendMode::Add);
    add(5, 400, BlendMode::Normal);
    add(120, 700, BlendMode::Add);
    add(4, 900, BlendMode::Multiply);
    for (const SpriteRaster::Target& part : {SpriteRaster::Target{nullptr, w * 4, 0, 0, w, h},
                                             SpriteRaster::Target{nullptr, w * 4, 7, 21, 80, 117}}) {
        auto ours = background(w, h), expected = ours;
        SpriteRaster::Target target = part;
        target.pixels = reinterpret_cast<std::uint8_t*>(ours.data());
        SpriteRaster raster;
        raster.draw(target, sprites);
        std::vector<bool> unsure;
        reference(expected, unsure, w, target, sprites);
        EXPECT_EQ(firstDifference(ours, expected, unsure, w), "") << "clip top " << part.y0;
    }
}

TEST(SpriteRaster, TablesKeptFromDrawToDrawFollowEachBitmapAndColour) {
    // One raster for many draws, as the renderer keeps it: a bitmap freed and another made at the
    // same address shows its own texels, and while the kept tables are sorted out (many colours
    // come and go) the colours that every draw uses and the ones that come back show as at first.
    constexpr int w = 90, h = 70;
    SpriteRaster raster;
    auto drawAndCompare = [&](const Bitmap& b, int seed) {
        std::vector<RasterSprite> sprites;
        for (int i = 0; i < 40; ++i) {
            const int k = seed + i;
            RasterSprite s = turned(b, 8 + (k * 37) % 74, 8 + (k * 53) % 54, k * 19.0, 1.5 + (k % 3) * 0.5);
            s.blend = i % 2 ? BlendMode::Add : BlendMode::Normal;
            // Even sprites: colours of this draw only; odd ones: the same few in every draw.
            s.a = static_cast<std::uint8_t>(i % 2 ? 200 + i % 5 : 255 - (seed * 7 + i) % 200);
            s.g = static_cast<std::uint8_t>(i % 2 ? 90 : (seed * 3 + i) % 256);
            sprites.push_back(s);
        }
        auto ours = background(w, h), expected = ours;
        const SpriteRaster::Target target{reinterpret_cast<std::uint8_t*>(ours.data()), w * 4, 0, 0, w, h};
        raster.draw(target, sprites);
        std::vector<bool> unsure;
        reference(expected, unsure, w, target, sprites);
        return firstDifference(ours, expected, unsure, w);
    };
    std::optional<Bitmap> bitmap;
    bitmap.emplace(6, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) bitmap->setPixel(x, y, {static_cast<std::uint8_t>(x * 50), 200, 90, 255});
    EXPECT_EQ(drawAndCompare(*bitmap, 0), "");
    bitmap.reset();
    bitmap.emplace(6, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) bitmap->setPixel(x, y, {255, 30, static_cast<std::uint8_t>(y * 40), 200});
    EXPECT_EQ(drawAndCompare(*bitmap, 0), "") << "a new bitmap in the old one's place";
    for (int seed = 1; seed < 150; ++seed) ASSERT_EQ(drawAndCompare(*bitmap, seed), "") << "draw " << seed;
    EXPECT_EQ(drawAndCompare(*bitmap, 0), "") << "the first colours again";
}

TEST(SpriteRaster, ABigBatchDrawnByStripesSideBySideGivesTheSamePixelsAsOneAfterTheOther) {
    // Enough sprites to be drawn by stripes of the target on the workers: every mode, small and
    // large frames crossing the stripes' edges, a clipped target; the same pixels, bit for bit,
    // as the same sprites drawn in batches too short for stripes.
    const auto small = picture(6, 6), large = picture(40, 36);
    constexpr int w = 150, h = 300;
    std::vector<RasterSprite> sprites;
    for (int i = 0; i < 900; ++i) {
        const bool big = i % 50 == 0;
        RasterSprite s = turned(big ? *large : *small, 5 + (i * 37) % 140, 5 + (i * 53) % 290, i * 7.0,
                                big ? 2.5 : 1.5 + i % 4);
        s.blend = i % 7 == 0 ? BlendMode::Normal : i % 11 == 0 ? BlendMode::Multiply : BlendMode::Add;
        s.a = static_cast<std::uint8_t>(255 - (i * 13) % 180);
        s.b = static_cast<std::uint8_t>(90 + (i * 31) % 166);
        sprites.push_back(s);
    }
    for (const SpriteRaster::Target& part : {SpriteRaster::Target{nullptr, w * 4, 0, 0, w, h},
                                             SpriteRaster::Target{nullptr, w * 4, 9, 70, 141, 263}}) {
        auto byStripes = background(w, h), inTurn = byStripes, expected = byStripes;
        SpriteRaster::Target target = part;
        target.pixels = reinterpret_cast<std::uint8_t*>(byStripes.data());
        SpriteRaster().draw(target, sprites);
        target.pixels = reinterpret_cast<std::uint8_t*>(inTurn.data());
        SpriteRaster raster;
        for (std::size_t from = 0; from < sprites.size(); from += 300)
            raster.draw(target, std::span(sprites).subspan(from, 300));
        EXPECT_TRUE(byStripes == inTurn) << "clip top " << part.y0;
        std::vector<bool> unsure;
        target.pixels = reinterpret_cast<std::uint8_t*>(expected.data());
        reference(expected, unsure, w, target, sprites);
        EXPECT_EQ(firstDifference(byStripes, expected, unsure, w), "") << "clip top " << part.y0;
    }
}
