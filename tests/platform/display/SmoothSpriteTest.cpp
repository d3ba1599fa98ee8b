// One turned picture drawn filtered onto 32-bit pixels: against the plain bilinear sums worked out
// in doubles (premultiplied texels, transparent outside the frame), and exact where every pixel
// centre falls on a texel centre; the wide-register path byte for byte as the narrow one.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/SmoothSprite.hpp"
#include "platform/support/RasterPictures.hpp"

using namespace platform::display;

namespace {

using test::background;
using test::div255;
using test::turned;

std::unique_ptr<Bitmap> picture(int w, int h) {
    return test::picture(w, h, 5);
}

// The premultiplied, coloured texel (x, y) of the frame as doubles (0 outside it).
void texel(const RasterSprite& s, int x, int y, double out[4]) {
    std::fill(out, out + 4, 0.0);
    if (x < 0 || y < 0 || x >= s.srcW || y >= s.srcH) return;
    const Bitmap::Rgba p = s.bitmap->pixel(s.srcX + x, s.srcY + y);
    const unsigned a = p.a;
    out[0] = div255(div255(p.b * s.b) * a);
    out[1] = div255(div255(p.g * s.g) * a);
    out[2] = div255(div255(p.r * s.r) * a);
    out[3] = a;
}

// The sprite drawn over px by the plain sums, in doubles, then rounded.
void reference(std::vector<std::uint32_t>& px, int w, const SpriteRaster::Target& t, const RasterSprite& s) {
    const double ax = (s.x[1] - s.x[0]) / s.srcW, ay = (s.y[1] - s.y[0]) / s.srcW;
    const double bx = (s.x[3] - s.x[0]) / s.srcH, by = (s.y[3] - s.y[0]) / s.srcH;
    const double det = ax * by - ay * bx;
    for (int y = t.y0; y < t.y1; ++y)
        for (int x = t.x0; x < t.x1; ++x) {
            const double dx = x + 0.5 - s.x[0], dy = y + 0.5 - s.y[0];
            const double u = (dx * by - dy * bx) / det - 0.5, v = (dy * ax - dx * ay) / det - 0.5;
            if (u <= -1 || v <= -1 || u >= s.srcW || v >= s.srcH) continue;
            const int i = static_cast<int>(std::floor(u)), j = static_cast<int>(std::floor(v));
            const double fx = u - i, fy = v - j;
            double c[4] = {0, 0, 0, 0}, t00[4], t01[4], t10[4], t11[4];
            texel(s, i, j, t00);
            texel(s, i + 1, j, t01);
            texel(s, i, j + 1, t10);
            texel(s, i + 1, j + 1, t11);
            for (int k = 0; k < 4; ++k)
                c[k] =
                    ((t00[k] * (1 - fx) + t01[k] * fx) * (1 - fy) + (t10[k] * (1 - fx) + t11[k] * fx) * fy) *
                    s.a / 255;
            std::uint32_t& d = px[static_cast<std::size_t>(y) * w + x];
            std::uint32_t out = 0;
            for (int k = 0; k < 4; ++k) {
                const double dc = d >> (k * 8) & 255;
                double r;
                if (s.blend == BlendMode::Add)
                    r = k == 3 ? dc : std::min(255.0, dc + c[k]);
                else
                    r = c[k] + dc * (255 - c[3]) / 255;
                out |= static_cast<std::uint32_t>(std::clamp(std::lround(r), 0l, 255l)) << (k * 8);
            }
            d = out;
        }
}

// The largest difference of a channel between the two, and where.
int largestDifference(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b, int w,
                      std::string& where) {
    int most = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        for (int k = 0; k < 32; k += 8) {
            const int d = std::abs(static_cast<int>(a[i] >> k & 255) - static_cast<int>(b[i] >> k & 255));
            if (d > most) {
                most = d;
                char text[96];
                std::snprintf(text, sizeof text, "(%d, %d): %08x, expected %08x", static_cast<int>(i % w),
                              static_cast<int>(i / w), a[i], b[i]);
                where = text;
            }
        }
    return most;
}

// A case of a turned, scaled, tinted and blended sprite.
struct Look {
    const char* name;
    double degrees, scale;
    BlendMode blend;
    std::uint8_t r, g, b, a;
    int clip = 0;  // pixels cut off every side of the target
};

RasterSprite looking(const Bitmap& frame, double cx, double cy, const Look& c) {
    RasterSprite s = turned(frame, cx, cy, c.degrees, c.scale);
    s.blend = c.blend;
    s.r = c.r;
    s.g = c.g;
    s.b = c.b;
    s.a = c.a;
    return s;
}

}  // namespace

TEST(SmoothSprite, EveryPixelIsTheBilinearSumWithinRounding) {
    const auto frame = picture(23, 17);
    const Look cases[] = {
        {"turned and enlarged", 33, 2.7, BlendMode::Normal, 255, 255, 255, 255, 0},
        {"turned and shrunk, faded", 250, 0.6, BlendMode::Normal, 255, 255, 255, 140, 0},
        {"mirrored, tinted", 12, -1.9, BlendMode::Normal, 230, 90, 200, 255, 0},
        {"added, tinted and faded", 71, 3, BlendMode::Add, 250, 120, 30, 170, 0},
        {"clipped by the target", 147, 4.5, BlendMode::Normal, 255, 255, 255, 255, 30},
    };
    constexpr int w = 160, h = 150;
    for (const Look& c : cases) {
        SCOPED_TRACE(c.name);
        const RasterSprite s = looking(*frame, 75.3, 68.8, c);
        std::vector<std::uint32_t> got = background(w, h), want = got;
        const SpriteRaster::Target target{
            reinterpret_cast<std::uint8_t*>(got.data()), w * 4, c.clip, c.clip, w - c.clip, h - c.clip};
        SmoothSprite raster;
        raster.draw(target, s);
        reference(want, w, target, s);
        std::string where;
        // Weights of 1/256 and three roundings on the way.
        EXPECT_LE(largestDifference(got, want, w, where), 3) << where;
        EXPECT_NE(got, background(w, h));
    }
}

TEST(SmoothSprite, PixelCentresOnTexelCentresGiveTheTexelsExactly) {
    // Unturned at whole pixels, and a quarter turn: no weight on any neighbour, so each pixel is
    // its texel blended as a plain copy blends it.
    const auto frame = picture(9, 7);
    constexpr int w = 40, h = 40;
    for (double degrees : {0.0, 90.0}) {
        SCOPED_TRACE(degrees);
        const RasterSprite s = turned(*frame, 20, 20, degrees, 1);  // 9 x 7 about a whole pixel: odd
        std::vector<std::uint32_t> got = background(w, h);
        const std::vector<std::uint32_t> ground = got;
        SmoothSprite raster;
        // Half a pixel off so the centres meet: move every corner by (0.5, 0.5).
        RasterSprite shifted = s;
        for (int k = 0; k < 4; ++k) {
            shifted.x[k] += 0.5f;
            shifted.y[k] += 0.5f;
        }
        raster.draw({reinterpret_cast<std::uint8_t*>(got.data()), w * 4, 0, 0, w, h}, shifted);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // The texel whose centre is this pixel's, if any.
                const double dx = x + 0.5 - shifted.x[0], dy = y + 0.5 - shifted.y[0];
                const double c = std::cos(degrees * 3.14159265358979323846 / 180),
                             sn = std::sin(degrees * 3.14159265358979323846 / 180);
                const double u = dx * c + dy * sn - 0.5, v = -dx * sn + dy * c - 0.5;
                const int i = static_cast<int>(std::lround(u)), j = static_cast<int>(std::lround(v));
                const std::uint32_t d = ground[static_cast<std::size_t>(y) * w + x];
                std::uint32_t want = d;
                if (i >= 0 && j >= 0 && i < 9 && j < 7) {
                    double t[4];
                    texel(s, i, j, t);
                    want = 0;
                    for (int k = 0; k < 4; ++k)
                        want |= (static_cast<unsigned>(t[k]) +
                                 div255((d >> (k * 8) & 255) * (255 - static_cast<unsigned>(t[3]))))
                                << (k * 8);
                }
                ASSERT_EQ(got[static_cast<std::size_t>(y) * w + x], want) << x << ", " << y;
            }
    }
}

TEST(SmoothSprite, QuarterTurnedPicturesHaveHardEdges) {
    // Pieces laid edge to edge (a border's mirrored corners) must not leave a seam: an opaque
    // picture mirrored, scaled and turned by quarters covers the pixels of its whole-pixel box
    // fully, and no other.
    Bitmap solid(10, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 10; ++x) solid.setPixel(x, y, {200, 30, 90, 255});
    constexpr int w = 50, h = 50;
    for (double degrees : {0.0, 90.0, 180.0, 270.0})
        for (double scale : {-1.0, 1.7, -2.3}) {
            SCOPED_TRACE(std::to_string(degrees) + " " + std::to_string(scale));
            const RasterSprite s = turned(solid, 24.3, 25.62, degrees, scale);
            std::vector<std::uint32_t> px(static_cast<std::size_t>(w) * h, 0u);
            SmoothSprite raster;
            raster.draw({reinterpret_cast<std::uint8_t*>(px.data()), w * 4, 0, 0, w, h}, s);
            // Its box at whole pixels, as a plain copy's: corner and size each cut down.
            const float minX = std::min({s.x[0], s.x[1], s.x[2], s.x[3]}),
                        maxX = std::max({s.x[0], s.x[1], s.x[2], s.x[3]});
            const float minY = std::min({s.y[0], s.y[1], s.y[2], s.y[3]}),
                        maxY = std::max({s.y[0], s.y[1], s.y[2], s.y[3]});
            const int x0 = static_cast<int>(minX), x1 = x0 + static_cast<int>(maxX - minX);
            const int y0 = static_cast<int>(minY), y1 = y0 + static_cast<int>(maxY - minY);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const bool covered = x >= x0 && x < x1 && y >= y0 && y < y1;
                    ASSERT_EQ(px[static_cast<std::size_t>(y) * w + x] >> 24, covered ? 255u : 0u)
                        << x << ", " << y;
                }
        }
}

TEST(SmoothSprite, APictureDrawnSmallIsAveragedNotSkippedOver) {
    // Opaque black and white columns drawn at a quarter of their size and a little turned: each
    // pixel covers about four columns, so it is mid grey; sampling the frame itself would land on
    // columns of one colour and give stripes.
    Bitmap stripes(96, 96);
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 96; ++x) {
            const std::uint8_t c = x % 2 ? 255 : 0;
            stripes.setPixel(x, y, {c, c, c, 255});
        }
    constexpr int w = 40, h = 40;
    std::vector<std::uint32_t> px(static_cast<std::size_t>(w) * h, 0xFF000000u);
    SmoothSprite raster;
    raster.draw({reinterpret_cast<std::uint8_t*>(px.data()), w * 4, 0, 0, w, h},
                turned(stripes, 20, 20, 7, 0.25));
    for (int y = 12; y < 28; ++y)
        for (int x = 12; x < 28; ++x) {
            const int green = static_cast<int>(px[static_cast<std::size_t>(y) * w + x] >> 8 & 255);
            ASSERT_NEAR(green, 128, 12) << x << ", " << y;
        }
}

TEST(SmoothSprite, TablesOfPicturesNoLongerDrawnAreLetGo) {
    const auto frame = picture(30, 30);
    std::vector<std::uint32_t> px = background(64, 64);
    SmoothSprite raster;
    raster.draw({reinterpret_cast<std::uint8_t*>(px.data()), 64 * 4, 0, 0, 64, 64},
                turned(*frame, 32, 32, 20, 1));
    EXPECT_EQ(raster.keptTexels(), 33u * 33u);
    for (int i = 0; i < 200; ++i) raster.endFrame();
    EXPECT_EQ(raster.keptTexels(), 0u);
}

TEST(SmoothSprite, WideRegistersGiveTheSameBytesAsNarrowOnes) {
    SmoothSprite wide, narrow;
    narrow.setWideVectors(false);
    if (!wide.wideVectors()) GTEST_SKIP() << "no wide registers here";
    const auto frame = picture(23, 17);
    const Look cases[] = {
        {"turned and enlarged", 33, 2.7, BlendMode::Normal, 255, 255, 255, 255},
        {"turned and shrunk, faded", 250, 0.6, BlendMode::Normal, 255, 255, 255, 140},
        {"averaged blocks", 17, 0.3, BlendMode::Normal, 255, 255, 255, 255},
        {"mirrored, tinted", 12, -1.9, BlendMode::Normal, 230, 90, 200, 255},
        {"added over bright pixels", 71, 3, BlendMode::Add, 250, 120, 30, 170},
        {"added plain", 200, 1.3, BlendMode::Add, 255, 255, 255, 255},
        {"quarter turn, hard edges", 90, 1.7, BlendMode::Normal, 255, 255, 255, 255},
    };
    constexpr int w = 97, h = 90;  // rows of every length modulo four
    for (const Look& c : cases) {
        SCOPED_TRACE(c.name);
        for (double cx : {40.0, 41.3, 42.6, 43.9}) {
            const RasterSprite s = looking(*frame, cx, 44.2, c);
            std::vector<std::uint32_t> a = background(w, h), b;
            for (std::uint32_t& p : a) p |= c.blend == BlendMode::Add ? 0x00C0C0C0u : 0u;
            b = a;
            const std::vector<std::uint32_t> before = a;
            wide.draw({reinterpret_cast<std::uint8_t*>(a.data()), w * 4, 3, 2, w - 3, h - 2}, s);
            narrow.draw({reinterpret_cast<std::uint8_t*>(b.data()), w * 4, 3, 2, w - 3, h - 2}, s);
            ASSERT_NE(a, before);
            std::string where;
            ASSERT_EQ(largestDifference(a, b, w, where), 0) << where;
        }
    }
}
