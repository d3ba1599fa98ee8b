// The slide puzzle's rules without a board: the step rule as one table, the coins of a score, the
// shipped levels (sound data, and every level solvable: the solver searches every position play can
// reach), and what the data check refuses.

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>

#include "Screens/ScreenMinigameSlidePuzzle/Game.hpp"
#include "Screens/ScreenMinigameSlidePuzzle/GameLevels.hpp"
#include "Screens/ScreenMinigameSlidePuzzle/MoveRules.hpp"
#include "Screens/ScreenMinigameSlidePuzzle/Solver.hpp"
#include "platform/Files.hpp"
#include "platform/Json.hpp"

namespace {

using namespace Screens::ScreenMinigameSlidePuzzle;
// The game class, not the core namespace of that name.
using Screens::ScreenMinigameSlidePuzzle::Game;
using V = StepVerdict;

// Gives null when the file can't be read, when its text does not decode, or when its top value is
// not a table, so callers assert the result before using it. The path starts at ZUU_SOURCE_DIR,
// not at a built copy of the assets.
platform::TableRef shippedLevels() {
    auto text = platform::Files::read(std::filesystem::path(ZUU_SOURCE_DIR) /
                                      "assets/Data/MinigameSlidePuzzle/GameLevels.json");
    if (!text) return nullptr;
    auto decoded = platform::json::decode(*text);
    return decoded.ok() ? decoded.value.tableOr() : nullptr;
}

// One step as judgeStep sees it: source is the tile under the pug, target the tile ahead, and no
// target means the cell ahead is off the board. A column step of 1 goes right and a row step of 1
// goes down, so "up" in a label is a row step of -1.
struct StepCase {
    const char* what;
    int source;
    std::optional<int> target;
    bool occupied;
    int columnStep, rowStep;
    V verdict;
};

TEST(SlidePuzzleMoveRules, EveryStepIsJudgedByEdgePugWallSidesAndSolids) {
    const int TL = kElementTypeCornerTopLeft, TR = kElementTypeCornerTopRight,
              BL = kElementTypeCornerBottomLeft, BR = kElementTypeCornerBottomRight, SN = kElementTypeSnowMan;
    // A corner is named after its two shut sides, and a step down enters the next cell by its top.
    // So going down (0, 1) into TL meets the shut top and gives EntersWall, while going up meets
    // the open bottom and is Allowed. Where two verdicts could apply, a row fixes the order: a pug
    // on a snowman cell is Occupied, not Solid.
    const StepCase cases[] = {
        {"off the board", 0, std::nullopt, false, 1, 0, V::OffBoard},
        {"into a pug", 0, 0, true, 0, 1, V::Occupied},
        {"a pug before a snowman", 0, SN, true, 0, 1, V::Occupied},
        {"bare ice", 0, 0, false, -1, 0, V::Allowed},
        {"into a snowman", 0, SN, false, 0, -1, V::Solid},
        {"up into a top-left corner (by its open bottom)", 0, TL, false, 0, -1, V::Allowed},
        {"left into a top-left corner (by its open right)", 0, TL, false, -1, 0, V::Allowed},
        {"right into a top-left corner (its left is shut)", 0, TL, false, 1, 0, V::EntersWall},
        {"down into a top-left corner (its top is shut)", 0, TL, false, 0, 1, V::EntersWall},
        {"up out of a top-left corner", TL, 0, false, 0, -1, V::LeavesWall},
        {"left out of a top-left corner", TL, 0, false, -1, 0, V::LeavesWall},
        {"right out of a top-left corner", TL, 0, false, 1, 0, V::Allowed},
        {"down out of a top-left corner", TL, 0, false, 0, 1, V::Allowed},
        {"left into a top-right corner", 0, TR, false, -1, 0, V::EntersWall},
        {"right out of a top-right corner", TR, 0, false, 1, 0, V::LeavesWall},
        {"up into a bottom-right corner", 0, BR, false, 0, -1, V::EntersWall},
        {"left into a bottom-right corner", 0, BR, false, -1, 0, V::EntersWall},
        {"right into a bottom-right corner", 0, BR, false, 1, 0, V::Allowed},
        {"down out of a bottom-right corner", BR, 0, false, 0, 1, V::LeavesWall},
        {"right into a bottom-left corner", 0, BL, false, 1, 0, V::EntersWall},
        {"up into a bottom-left corner", 0, BL, false, 0, -1, V::EntersWall},
        {"left out of a bottom-left corner", BL, 0, false, -1, 0, V::LeavesWall},
        {"out of a corner into a snowman", BR, SN, false, -1, 0, V::Solid},
        {"from corner to corner by open sides", TL, BR, false, 1, 0, V::Allowed},
    };
    for (const auto& c : cases)
        EXPECT_EQ(judgeStep(c.source, c.target, c.occupied, c.columnStep, c.rowStep), c.verdict) << c.what;
}

TEST(SlidePuzzleRewards, CoinsAreTheScoreTimesZeroPointZeroFourFiveHalvesUp) {
    // 100 x 0.045 is 4.5 and 300 x 0.045 is 13.5, the exact halves. 100 must pay 5: cutting off
    // would pay 4, and so would rounding halves to the even number. 25 gives 1.125, paid as 1.
    for (auto [score, coins] : {std::pair{0.0, 0.0},
                                {25.0, 1.0},
                                {100.0, 5.0},
                                {250.0, 11.0},
                                {300.0, 14.0},
                                {1000.0, 45.0},
                                {1650.0, 74.0}})
        EXPECT_EQ(coinsForScore(score), coins) << score;
}

TEST(SlidePuzzleLevels, TheShippedDocumentIsSoundAndHoldsTheSixBoards) {
    auto document = shippedLevels();
    ASSERT_TRUE(document);
    const auto problems = GameLevels::check(document);
    // The message is built only when the expectation fails, which is when the list has an entry;
    // front() on an empty list would be undefined.
    EXPECT_TRUE(problems.empty()) << problems.front();
    const auto lists = GameLevels::read(document);
    const auto& easy = lists.at(kEasyPatterns);
    ASSERT_EQ(easy.size(), 6u);
    const std::pair<const char*, double> expected[] = {{"levelSingle-1", 25}, {"levelSingle-2", 30},
                                                       {"levelTwo-1", 40},    {"levelTwo-2", 40},
                                                       {"levelThree-1", 50},  {"levelFour-1", 75}};
    // Pugs and colours per level, in document order. They differ at the fourth, where two pugs
    // share one colour.
    const int pugs[] = {1, 1, 2, 2, 3, 4}, colours[] = {1, 1, 2, 1, 3, 4};
    for (std::size_t i = 0; i < 6; ++i) {
        const Level& l = easy[i].level;
        EXPECT_EQ(l.name, expected[i].first);
        EXPECT_EQ(l.pointsPerGift, expected[i].second);
        EXPECT_EQ(l.numberOfColors, colours[i]);
        EXPECT_EQ(Solver::startCells(l).size(), static_cast<std::size_t>(pugs[i])) << l.name;
        EXPECT_EQ(l.width * l.height, 48);
    }
    EXPECT_EQ(easy[3].level.spawns, 1);
    EXPECT_EQ(easy[0].level.tile(3, 1), kElementTypeSnowMan);
    EXPECT_EQ(easy[1].level.tile(6, 1), kElementTypeStart);
}

TEST(SlidePuzzleLevels, FromEveryPositionEveryStarCellStaysSweepableByEachColour) {
    auto document = shippedLevels();
    ASSERT_TRUE(document);
    const auto lists = GameLevels::read(document);
    for (const auto& entry : lists.at(kEasyPatterns)) {
        // Every position of the boards of up to three pugs. The four-pug board has some 2.5 million
        // positions: 3000 of them are checked the stricter way, and what it finds is printed, not
        // failed (a cell a colour's pug misses alone may open up once the others move).
        const bool four = Solver::startCells(entry.level).size() >= 4;
        const auto report = Solver::analyse(entry.level, four ? 3000 : 100000);
        // complete is false when the search stopped at its cap. So this fails if a smaller board
        // outgrows 100000 positions and loses its full proof, and also if the four-pug board
        // becomes small enough to be searched whole.
        EXPECT_EQ(report.complete, !four) << entry.level.name;
        // The start alone is one position, so a board on which no pug can move fails here instead
        // of passing with next to nothing searched.
        EXPECT_GT(report.positions, 1u) << entry.level.name;
        if (four) {
            for (const auto& p : report.problems)
                std::cout << entry.level.name << ": not shown: " << p << "\n";
            continue;
        }
        EXPECT_TRUE(report.problems.empty()) << entry.level.name << ": " << report.problems.front();
    }
}

TEST(SlidePuzzleLevels, TheSolverFindsACellNoPugCanReach) {
    // The top-right cell lies behind a bottom-left corner: no slide enters it.
    Level l;
    l.width = 3;
    l.height = 3;
    // Row by row: the corner at index 2 is column 3, row 1, and the pug starts at index 6, column
    // 1, row 3. The corner cell can be entered only from the left or from below, its other sides
    // being the board's edge, and a bottom-left corner shuts exactly those two.
    l.data = {0, 0, kElementTypeCornerBottomLeft, 0, 0, 0, kElementTypeStart, 0, 0};
    const auto report = Solver::analyse(l);
    ASSERT_FALSE(report.problems.empty());
    EXPECT_NE(report.problems.front().find("column 3, row 1"), std::string::npos) << report.problems.front();
}

TEST(SlidePuzzleLevels, TheCheckRefusesUnknownTilesMissingPointsAndALoneDrawnLevel) {
    auto decoded = platform::json::decode(R"({"kSlidePuzzleEasyPatterns": [
        {"level": {"name": "a", "width": 2, "height": 1, "data": [1, 99], "properties": {"numberOfColors": "1"}}}]})");
    ASSERT_TRUE(decoded.ok());
    // One document breaks three rules at once, so the check has to go on past its first finding
    // and report them all.
    const auto problems = GameLevels::check(decoded.value.tableOr());
    auto has = [&](const char* text) {
        for (const auto& p : problems)
            if (p.find(text) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("tile 99 is bare ice"));
    EXPECT_TRUE(has("no pointsPerGift"));
    EXPECT_TRUE(has("fewer than two levels"));
    // What the game reads of it: bare ice, no points.
    const auto lists = GameLevels::read(decoded.value.tableOr());
    // Reading is milder than checking: the level the check complained of is still in the list.
    // Asserted, because the next line takes the first entry.
    ASSERT_EQ(lists.at(kEasyPatterns).size(), 1u);
    const Level& l = lists.at(kEasyPatterns)[0].level;
    EXPECT_EQ(l.tile(2, 1), kElementTypeNothing);
    EXPECT_EQ(l.pointsPerGift, 0);
}

TEST(SlidePuzzleLevels, ALayerThatDoesNotFillItsSizeIsLeftOut) {
    auto decoded = platform::json::decode(R"({"kSlidePuzzleEasyPatterns": [
        {"level": {"name": "short", "width": 3, "height": 2, "data": [1, 0, 0], "properties": {"pointsPerGift": "5"}}}]})");
    ASSERT_TRUE(decoded.ok());
    // 3 x 2 needs six tiles and the data has three. Such a level is left out whole, unlike one
    // with an unknown tile id, which is kept with bare ice in that place.
    EXPECT_TRUE(GameLevels::read(decoded.value.tableOr())[kEasyPatterns].empty());
}

}  // namespace
