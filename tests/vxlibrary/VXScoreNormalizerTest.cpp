/*
 * Checks how scores and play counts are brought to fixed steps: scores go up to the next step,
 * play counts down to the last one passed. normalize() also depends on the global configVXScore,
 * whose scale stretches the steps, so the scale test publishes that table before it calls.
 */
#include "vxlibrary/VXScoreNormalizer.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "platform/LibraryError.hpp"
#include "platform/support/TestRuntime.hpp"
#include "vxlibrary/Globals.hpp"

using platform::Table;
using platform::Value;
using vxlibrary::VXScoreNormalizer;

class VXScoreNormalizerTest : public test::RuntimeFixture {};

TEST_F(VXScoreNormalizerTest, ScoreLadderAtItsEdges) {
    EXPECT_EQ(VXScoreNormalizer::playCountLadder().size(), 27u);
    const std::vector<std::pair<double, double>> cases = {
        {0, 1},     {1, 1},     {20, 20},   {20.5, 25}, {21, 25},    {50, 50},     {51, 60},
        {100, 100}, {101, 120}, {200, 200}, {201, 300}, {999, 1000}, {1000, 1000}, {5000, 1000}};
    for (auto [score, want] : cases) EXPECT_EQ(VXScoreNormalizer::normalize(score), want) << score;
}

TEST_F(VXScoreNormalizerTest, ScaleStretchesTheLadderAndBadScalesAreRefused) {
    vxlibrary::publish("configVXScore", Table::record({{"scale", 10}}));
    // 205 / 10 is 20.5, which goes up to 25 and back to 250. With no scale, 205 goes straight to
    // 300.
    EXPECT_EQ(VXScoreNormalizer::normalize(205), 250);
    EXPECT_EQ(VXScoreNormalizer::normalize(10), 10);
    EXPECT_EQ(VXScoreNormalizer::normalize(20000), 10000);
    vxlibrary::publish("configVXScore", Table::make());
    EXPECT_EQ(VXScoreNormalizer::normalize(205), 300);
    // NaN is in the list because it fails comparisons, so a check for scale <= 0 alone would let
    // it by.
    for (Value bad : {Value(0), Value(-2), Value("ten"), Value(std::numeric_limits<double>::quiet_NaN())}) {
        vxlibrary::publish("configVXScore", Table::record({{"scale", bad}}));
        EXPECT_THROW(VXScoreNormalizer::normalize(205), platform::LibraryError) << bad.toString();
    }
}

// Fractions are cut, so 19.9 is the number 19 and not yet "20+".
TEST_F(VXScoreNormalizerTest, PlayCountsAreNumbersBelowTwentyAndTextsFromThere) {
    const std::vector<std::pair<double, Value>> cases = {
        {0, Value(0)},        {0.5, Value(0)},     {7, Value(7)},      {19.9, Value(19)},
        {20, Value("20+")},   {24, Value("20+")},  {26, Value("25+")}, {99, Value("50+")},
        {100, Value("100+")}, {150, Value("100+")}};
    for (const auto& [count, want] : cases)
        EXPECT_EQ(VXScoreNormalizer::normalizePlayCount(count), want) << count;
}
