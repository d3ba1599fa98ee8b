/*
 * Checks rounding onto a ladder of allowed values, upwards and downwards, with an optional scale
 * and either the default ladder or one passed in.
 */
#include "vxlibrary/VXNormalizer.hpp"

#include <gtest/gtest.h>

#include "platform/LibraryError.hpp"
#include "platform/support/TestRuntime.hpp"
#include "vxlibrary/Globals.hpp"

using vxlibrary::VXNormalizer;

class VXNormalizerTest : public test::RuntimeFixture {};

TEST_F(VXNormalizerTest, DefaultLadder) {
    // Indexes count from 0. The rungs are not evenly spaced: 20 at index 19 is followed by 25, so
    // 23 lies between two rungs.
    const auto& ladder = VXNormalizer::defaultLadder();
    ASSERT_EQ(ladder.size(), 44u);
    EXPECT_EQ(ladder[19], 20);
    EXPECT_EQ(ladder[20], 25);
    EXPECT_EQ(ladder[35], 200);
    EXPECT_EQ(ladder.back(), 1000);
}

TEST_F(VXNormalizerTest, RoundsUpAndDownOntoTheLadder) {
    const std::vector<double> minutes{2, 5, 10, 20};
    struct Case {
        bool ceil;
        double x, scale;
        const std::vector<double>* ladder;
        // The value is divided by the scale, rounded to a rung and multiplied back: 45 / 30 = 1.5
        // goes up to 2 and gives 60, while 75 / 30 = 2.5 goes down to 2 and also gives 60. Below
        // the lowest rung, ceil gives 1 and floor gives 0; above the top both stop at 1000.
        double expected;
    } cases[] = {
        {true, 23, 1, nullptr, 25},      {true, 0, 1, nullptr, 1},        {true, 5000, 1, nullptr, 1000},
        {true, 45, 30, nullptr, 60},     {true, 3.2, 1, &minutes, 5},     {true, 25, 1, nullptr, 25},
        {false, 23, 1, nullptr, 20},     {false, 0.5, 1, nullptr, 0},     {false, 25, 1, nullptr, 25},
        {false, 5000, 1, nullptr, 1000}, {false, 1000, 1, nullptr, 1000}, {false, 75, 30, nullptr, 60},
    };
    for (const auto& k : cases) {
        // A null ladder pointer in a case selects the default ladder.
        const auto& ladder = k.ladder ? *k.ladder : VXNormalizer::defaultLadder();
        double got = k.ceil ? VXNormalizer::normalizeCeil(k.x, k.scale, ladder)
                            : VXNormalizer::normalizeFloor(k.x, k.scale, ladder);
        EXPECT_EQ(got, k.expected) << (k.ceil ? "ceil " : "floor ") << k.x << " / " << k.scale;
    }
    // An empty ladder has no rung to answer with, so the call throws instead of returning a
    // number.
    EXPECT_THROW(VXNormalizer::normalizeCeil(1, 1, {}), platform::LibraryError);
    VXNormalizer::load();
    EXPECT_TRUE(vxlibrary::global("VXNormalizer").isObject());
}
