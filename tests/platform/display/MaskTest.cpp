// A masked layer's pixels are scaled by the mask's coverage at each pixel centre: the shortcut for
// masks that are not turned gives exactly what working each point out on its own gives.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/display/Mask.hpp"

using namespace platform::display;

namespace {

std::vector<std::uint8_t> expected(std::vector<std::uint8_t> pixels, int w, int h, double ox, double oy,
                                   const Bitmap& mask, const Matrix& toMask) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * w + x) * 4];
            if (p[3] == 0) continue;
            const Point m = toMask.apply({ox + x + 0.5, oy + y + 0.5});
            const double c = maskCoverage(mask, m.x, m.y);
            for (int k = 0; k < 4; ++k) p[k] = static_cast<std::uint8_t>(std::lround(p[k] * c));
        }
    return pixels;
}

}  // namespace

TEST(Mask, EveryPlacementScalesEachPixelByTheCoverageAtItsCentre) {
    // A soft mask: white in the middle fading to black, half transparent on one side.
    Bitmap mask(13, 9);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 13; ++x) {
            const auto v =
                static_cast<std::uint8_t>(std::max(0, 255 - 40 * std::abs(x - 6) - 30 * std::abs(y - 4)));
            mask.setPixel(x, y, {v, v, v, static_cast<std::uint8_t>(x < 4 ? 128 : 255)});
        }
    constexpr int w = 40, h = 30;
    std::vector<std::uint8_t> layer(w * h * 4);
    for (std::size_t i = 0; i < layer.size(); i += 4) {
        const auto a = static_cast<std::uint8_t>((i * 7) % 256);
        layer[i] = layer[i + 1] = static_cast<std::uint8_t>(a / 2);
        layer[i + 2] = static_cast<std::uint8_t>(a / 3);
        layer[i + 3] = a;
    }
    struct Case {
        const char* name;
        Matrix toMask;
    };
    const Case cases[] = {
        {"half scale, moved by a fraction", Matrix{0.5, 0, 0, 0.5, -3.25, -2.75}},
        {"larger than the layer", Matrix{0.1, 0, 0, 0.1, 2, 3}},
        {"mirrored", Matrix{-0.5, 0, 0, 0.5, 16, -1}},
        {"turned a quarter", Matrix{0, 0.5, -0.5, 0, 20, -4}},
        {"turned a little", Matrix{0.45, 0.2, -0.2, 0.45, 2, -5}},
    };
    for (const auto& c : cases) {
        auto ours = layer;
        applyMaskCoverage(ours.data(), w, h, 11, 7, mask, c.toMask);
        EXPECT_EQ(ours, expected(layer, w, h, 11, 7, mask, c.toMask)) << c.name;
        EXPECT_NE(ours, layer) << c.name << ": the mask changes something";
    }
}
