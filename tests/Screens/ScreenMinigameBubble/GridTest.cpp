// The bubble grid on its own (no scene): geometry and neighbour order, aiming and firing, the flight
// with its bounces, the resting cell, the shot cadence, clusters with clock bubbles, removal and drop
// order, chains, fever and misses, the too-low burst, the row feed and the window move.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include <numbers>

#include "Screens/support/BubbleGridFixture.hpp"

namespace {

namespace bubble = Screens::ScreenMinigameBubble;
using bubble::BlockRef;
using bubble::kBlockType1;
using bubble::kBlockType2;
using bubble::kBlockType3;
using bubble::kBlockType4;
using bubble::kBlockType5;
using bubble::kSpecialBlockType1;

// Drives one bubble grid by hand and reads the outcome from its cells and from what the fixture
// collects in removed, combos and messages. The shot tests start from blankWindow, place bubbles
// with put, and bring a shot in by land for a chosen cell, by fly for a real flight, or by touch
// for aiming and release. Row numbers grow upwards while y grows downwards, so in a blank window
// row 19 is the top row, from which the other bubbles hang. Bubbles placed with put do not pop by
// themselves; a landing shot is what starts a cluster check.
class GridTest : public test::GridFixture {};

// Bubbles stand 32 apart and rows 25 apart, and odd rows are shifted right by half a bubble. Cell
// (9, 3) is therefore at x = 8 * 32 + 16 = 272 and y = 475 - 2 * 25 = 425, while (9, 2) in an even
// row is at x = 256.
TEST_F(GridTest, CellCentresPointsAndTheFixedNeighbourOrder) {
    struct Centre {
        int c, r;
        double x, y;
    };
    for (const Centre& k :
         {Centre{1, 1, 16, 475}, Centre{9, 2, 256, 450}, Centre{1, 2, 0, 450}, Centre{9, 3, 272, 425}}) {
        const auto p = grid->positionForCoordinates(k.c, k.r);
        EXPECT_DOUBLE_EQ(p.x, k.x) << k.c << "," << k.r;
        EXPECT_DOUBLE_EQ(p.y, k.y) << k.c << "," << k.r;
    }
    struct Under {
        double x, y;
        int c, r;
    };
    // The last one lies halfway between rows 1 and 2: halves go up.
    for (const Under& k :
         {Under{272, 475, 9, 1}, Under{0, 450, 1, 2}, Under{16, 462.5, 2, 2}, Under{31, 475, 1, 1}}) {
        // The column depends on the row, because the row decides the half-bubble shift. For (16,
        // 462.5) the row is 1 + 12.5 / 25 = 1.5, which becomes 2, and in that unshifted row the
        // column is 1 + 16 / 32 = 1.5, which also becomes 2.
        EXPECT_EQ(grid->coordinatesForPosition(k.x, k.y), (bubble::CellCoordinates{k.c, k.r}))
            << k.x << "," << k.y;
    }
    using V = std::vector<bubble::CellCoordinates>;
    // A bubble in an odd row touches columns c and c + 1 of the rows on either side; in an even
    // row it touches c and c - 1, with c listed first. The order is part of the contract, since
    // the flood that collects a cluster reports its bubbles in a fixed order too.
    EXPECT_EQ(grid->neighbours(5, 3), (V{{5, 2}, {6, 2}, {4, 3}, {6, 3}, {5, 4}, {6, 4}}));
    EXPECT_EQ(grid->neighbours(5, 4), (V{{5, 3}, {4, 3}, {4, 4}, {6, 4}, {5, 5}, {4, 5}}));
    // Nine columns of 32 make the width of 288, and 19 rows of 25 make the height of 475.
    EXPECT_EQ(grid->gridWidth, 288);
    EXPECT_EQ(grid->gridHeight, 475);
    EXPECT_EQ(grid->area()->contentBounds().height(), 450);
}

// The feed starts at row 20, just above the 19 rows of the starting window, so those rows stay
// empty. The window then rises by 9 rows to 10 ... 28, and the layer is moved by 9 * 25 = 225 to
// match.
TEST_F(GridTest, TheFirstFillFeedsAboveTheRowsJumpsTheWindowAndHoldsNoClock) {
    grid->update();
    EXPECT_TRUE(grid->movedFirstTime);
    for (int r = 1; r <= grid->rows; ++r)
        for (int c = 1; c <= grid->columns; ++c) EXPECT_TRUE(grid->cellAt(c, r)->isEmpty()) << c << "," << r;
    // Every pattern's last row holds bubbles: row 20 is the lowest and stands 8 rows under the ceiling.
    EXPECT_EQ(grid->lowestRowWithBlocks, 20);
    EXPECT_EQ(grid->firstRow, 10);
    EXPECT_EQ(grid->lastRow, 28);
    EXPECT_GE(grid->lastInsertedRow - 19, 10);
    EXPECT_DOUBLE_EQ(grid->blocksGroup()->y(), 9 * 25);
    EXPECT_DOUBLE_EQ(grid->offset, 9 * 25);
    EXPECT_EQ(count(kSpecialBlockType1), 0) << "nobody answers the time question yet";
    EXPECT_TRUE(removed.empty());
    // The rows 20 ... lastInsertedRow are written in every column; none above.
    for (int c = 1; c <= grid->columns; ++c) {
        // A row that was written has cells even where they hold no bubble, while a row beyond the
        // feed has no cell at all. Testing the cell itself rather than isEmpty finds the true end
        // of the feed.
        EXPECT_TRUE(grid->cellAt(c, grid->lastInsertedRow));
        EXPECT_FALSE(grid->cellAt(c, grid->lastInsertedRow + 1));
    }
}

TEST_F(GridTest, TheClockChanceFollowsTheTimeLeft) {
    struct Band {
        double t, percent;
    };
    // Lower bounds belong to their band: 65 still gives 0, 20 still gives 5 and 10 still gives 7.
    // The infinite time stands for having no limit and gives no clocks either.
    for (const Band& b : {Band{INFINITY, 0}, Band{65, 0}, Band{64.9, 5}, Band{20, 5}, Band{19.99, 7},
                          Band{10, 7}, Band{9.99, 3}, Band{0, 3}})
        EXPECT_EQ(bubble::kPercentageOfSpecialBlockType1(b.t), b.percent) << b.t;

    double answer = 30;
    // The handler reads answer by reference, so assigning 65 to the variable further down changes
    // the chance for the second fill without registering again.
    vxlibrary::VXNotification::shared()->registerHandler(
        bubble::kGetTimeRemaining, platform::Value(owner),
        platform::makeFunction([&answer](const platform::Values&) { return platform::Value(answer); }));
    grid->update();
    const int at30 = count(kSpecialBlockType1);
    // With 30 seconds left the chance is 5 percent, so the fill should hold a few clocks. The wide
    // bounds allow for the random draw.
    EXPECT_GT(at30, 0);
    EXPECT_LT(at30, 30);
    answer = 65;
    grid->clear();
    grid->update();
    EXPECT_EQ(count(kSpecialBlockType1), 0);
}

TEST_F(GridTest, AnEmptiedWindowMovesUpAndTheFeedWritesOnlyAboveTheHighestRow) {
    grid->update();
    rt().advance(100);
    for (int round = 0; round < 3; ++round) {
        const int oldLast = grid->lastInsertedRow, oldFirst = grid->firstRow, oldTop = grid->lastRow;
        // What stands above the window before the update stays in place.
        std::vector<BlockRef> above;
        // The bubbles are remembered by identity, column by column within each row. The comparison
        // after the update walks the cells in the same order, so a cell that was refilled with an
        // equal colour would still be noticed.
        for (int r = oldTop + 1; r <= oldLast; ++r)
            for (int c = 1; c <= grid->columns; ++c) above.push_back(grid->cellAt(c, r)->block);
        bool nextRowHolds = false;
        for (int c = 1; c <= grid->columns; ++c)
            if (!grid->cellAt(c, oldTop + 1)->isEmpty()) nextRowHolds = true;
        // Writing blank cells directly goes around removeBlocks, so these bubbles cause no report
        // and removed must still be empty at the end of the round.
        for (int r = oldFirst; r <= oldTop; ++r)
            for (int c = 1; c <= grid->columns; ++c) grid->writeCell(c, r, bubble::Cell{});
        const double y = grid->blocksGroup()->y();
        grid->update();
        // If the row just above the window holds bubbles it becomes the lowest one and must end 8
        // rows under the new top, which takes a shift of 9. If that row is empty the window moves
        // by 8. On the first fill, row 20 above a top of 19 gave a new top of 28 by the same rule.
        const int shift = nextRowHolds ? 9 : 8;
        EXPECT_EQ(grid->firstRow, oldFirst + shift);
        EXPECT_EQ(grid->lastRow, oldTop + shift);
        EXPECT_FALSE(grid->canShoot) << "the glide holds the shot";
        std::size_t i = 0;
        for (int r = oldTop + 1; r <= oldLast; ++r)
            for (int c = 1; c <= grid->columns; ++c) EXPECT_EQ(grid->cellAt(c, r)->block, above[i++]);
        EXPECT_GE(grid->lastInsertedRow - grid->lowestRowWithBlocks, 10);
        // The first fill jumped, but later moves are animated, so the layer reaches its new height
        // only after the glide has had time to finish.
        rt().advance(600);
        EXPECT_DOUBLE_EQ(grid->blocksGroup()->y(), y + shift * 25) << "the layer glides down";
        EXPECT_TRUE(removed.empty()) << "cells emptied by hand are swept unscored";
    }
}

// The colours are listed without repeats, going through the columns from left to right and down
// each column from the top. Column 1 gives type 5 from row 12 before type 3 from row 10, column 2
// adds type 2, the clock in column 3 is skipped, and the type 5 in column 4 is already listed.
TEST_F(GridTest, TheColoursPresentAndTheFallbackForAWindowWithoutColour) {
    blankWindow();
    grid->insertNextBlocks();
    ASSERT_TRUE(grid->currentBlock);
    EXPECT_TRUE(bubble::isColourBlock(grid->currentBlock->type())) << "one of the eight with none present";
    put(1, 10, kBlockType3);
    put(1, 12, kBlockType5);
    put(2, 5, kBlockType2);
    put(3, 6, kSpecialBlockType1);
    put(4, 8, kBlockType5);
    EXPECT_EQ(grid->presentBlockTypes(), (std::vector<std::string>{kBlockType5, kBlockType3, kBlockType2}));
}

// Touch points are in content coordinates, so the bubble's centre is converted first and the
// targets are given relative to it. The dead band is measured from the bottom edge of the grid's
// area instead: 30 units above it is inside, 100 is outside.
TEST_F(GridTest, AimingHasADeadBandAClampAndKeepsTheAimAtTheCentre) {
    blankWindow();
    put(5, 19, kBlockType2);
    grid->insertNextBlocks();
    auto current = grid->currentBlock;
    const auto centre = current->localToContent({0, 0});
    const double bottom = grid->area()->contentBounds().yMax;
    ASSERT_TRUE(grid->canShoot);

    touch("moved", centre.x, bottom - 30);
    EXPECT_FALSE(shooter->isVisible()) << "the lowest 60 units hide the trace";
    touch("moved", centre.x, bottom - 100);
    EXPECT_TRUE(shooter->isVisible());
    touch("ended", centre.x + 40, bottom - 30);
    EXPECT_FALSE(grid->movingBlock) << "a release in the dead band fires nothing";

    struct Aim {
        double dx, dy, angle;
    };
    // The angle is measured from straight up and clamped to 60 degrees either way. An offset of
    // (300, -100) would give about 71.6 and is cut to 60, and a finger below the centre aims as if
    // mirrored above it, so (100, 100) gives 45 like (100, -100).
    for (const Aim& a : {Aim{100, 0, 60}, Aim{-100, 0, -60}, Aim{300, -100, 60}, Aim{-300, -100, -60},
                         Aim{100, -100, 45}, Aim{100, 100, 45}, Aim{0, -50, 0}}) {
        touch("moved", centre.x + a.dx, centre.y + a.dy);
        EXPECT_NEAR(shooter->cannon()->rotation(), a.angle, 1e-9) << a.dx << "," << a.dy;
    }
    touch("moved", centre.x - 100, centre.y - 100);
    touch("moved", centre.x, centre.y);
    EXPECT_NEAR(shooter->cannon()->rotation(), -45, 1e-9) << "no direction at the centre: the aim stays";

    // The cannon still points to -45 from the moves before, yet the shot goes straight up: the
    // release point sets the direction, not the last drawn aim.
    touch("ended", centre.x, centre.y - 200);
    ASSERT_EQ(grid->movingBlock, current);
    EXPECT_DOUBLE_EQ(current->xSpeed, 0);
    EXPECT_DOUBLE_EQ(current->ySpeed, -20);
    // The bubble changes its parent when fired, from the shooter's side to the moving layer. Its
    // content position is compared before and after, because a missing conversion would make it
    // jump on the first frame.
    EXPECT_EQ(current->parent(), grid->blocksGroup());
    const auto after = current->localToContent({0, 0});
    EXPECT_NEAR(after.x, centre.x, 1e-9);
    EXPECT_NEAR(after.y, centre.y, 1e-9);
    EXPECT_TRUE(played("kSFXBubblepopLaunch"));
    EXPECT_FALSE(shooter->traceGroup()->isVisible());
    EXPECT_FALSE(grid->canShoot);
    EXPECT_FALSE(grid->nextBlock->isVisible());
}

TEST_F(GridTest, ReleasesWithin400MsFireOnceAndANewShotNeedsTheDelayAndASettledShot) {
    blankWindow();
    // Two colours in turn: no shot makes a cluster of three with the top row alone.
    for (int c = 1; c <= 9; ++c) put(c, 19, c % 2 ? kBlockType2 : kBlockType3);
    // The current and next bubbles are chosen from the colours in the window, so the top row has
    // to be in place before this call.
    grid->insertNextBlocks();
    const auto centre = grid->currentBlock->localToContent({0, 0});
    // A 60-degree shot climbs at 10 units a frame: still flying when the reload is over.
    touch("ended", centre.x + 300, centre.y - 100);
    auto first = grid->movingBlock;
    ASSERT_TRUE(first);
    rt().advance(100);
    touch("ended", centre.x, centre.y - 200);
    EXPECT_EQ(grid->movingBlock, first) << "the second release fires nothing";
    // This brings the time since the shot to 420 ms, past the 400 ms reload. The next bubble has
    // moved up by now, but shooting also waits for the first shot to settle.
    rt().advance(320);
    ASSERT_EQ(grid->movingBlock, first) << "still in flight";
    EXPECT_NE(grid->currentBlock, first) << "the next bubble is current 400 ms after the shot";
    EXPECT_FALSE(grid->canShoot);
    for (int i = 0; i < 60 && grid->movingBlock; ++i) rt().advance(1000.0 / 60);
    EXPECT_FALSE(grid->movingBlock);
    EXPECT_TRUE(grid->canShoot) << "settled and reloaded";
    EXPECT_TRUE(played("kSFXBubblepopHitWall"));

    // The other order: settled first, ready only once the reload is over.
    const auto again = grid->currentBlock->localToContent({0, 0});
    touch("ended", again.x, again.y - 200);
    auto second = grid->movingBlock;
    ASSERT_TRUE(second);
    double settledAt = -1;
    const double start = rt().clock().nowMs();
    while (rt().clock().nowMs() - start < 390) {
        rt().advance(1000.0 / 60);
        if (!grid->movingBlock && settledAt < 0) settledAt = rt().clock().nowMs() - start;
        // The time is checked again after the step, because the step itself can carry the clock to
        // the end of the reload. With frames of 16.67 ms the 24th ends at about 400 ms, where
        // canShoot may already be true.
        if (rt().clock().nowMs() - start < 390) {
            EXPECT_FALSE(grid->canShoot);
        }
    }
    EXPECT_GT(settledAt, 0);
    rt().advance(50);
    EXPECT_TRUE(grid->canShoot);
    // The next bubble is never on the screen.
    EXPECT_LT(grid->nextBlock->contentBounds().xMax, vxlibrary::global("screenLeft").numberOr(0));
}

TEST_F(GridTest, TheShotBouncesOffBothWallsKeepsItsSpeedAndComesToRestUnderTheTopRow) {
    blankWindow();
    for (int c = 1; c <= 9; ++c) put(c, 19, kBlockType2);
    // The speed of 20 is split for a 60-degree shot into about 17.3 sideways and 10 upwards per
    // frame. The climb from y = 442 to row 18 at y = 50 takes about 39 frames, enough to cross the
    // field of 272 units more than once.
    const double s = 20 * std::sin(60 * std::numbers::pi / 180),
                 cy = -20 * std::cos(60 * std::numbers::pi / 180);
    auto b = fly(128, 442, s, cy);
    std::set<int> signs;
    int walls = 0;
    while (grid->movingBlock) {
        // Calling enterFrame directly moves the flight by one frame without the clock, so the
        // speed and the position can be checked after each step.
        grid->enterFrame();
        signs.insert(b->xSpeed > 0 ? 1 : -1);
        if (played("kSFXBubblepopHitWall")) ++walls;
        if (grid->movingBlock) {
            EXPECT_GT(b->x(), 0);
            EXPECT_LT(b->x(), 272);
        }
        EXPECT_NEAR(std::hypot(b->xSpeed, b->ySpeed), 20, 1e-9);
    }
    EXPECT_EQ(signs.size(), 2u);
    EXPECT_GE(walls, 2);
    ASSERT_TRUE(b->row);
    EXPECT_EQ(*b->row, 18) << "it rests in the row under the top row";
    const auto p = grid->positionForCoordinates(*b->col, *b->row);
    EXPECT_DOUBLE_EQ(b->x(), p.x);
    EXPECT_DOUBLE_EQ(b->y(), p.y);
    EXPECT_EQ(grid->cellAt(*b->col, 18)->block, b);

    // Straight up under column 5: the cell under the top row's fifth bubble.
    auto up = fly(128, 442, 0, -20);
    stepUntilSettled();
    EXPECT_EQ(up->col, 5);
    EXPECT_EQ(up->row, 18);
    EXPECT_FALSE(played("kSFXBubblepopHitWall")) << "a straight shot meets no wall";
}

TEST_F(GridTest, AShotThroughAGapBouncesOffTheCeilingAndIsLostLow) {
    blankWindow();
    for (int c = 1; c <= 9; ++c)
        if (c != 5) put(c, 19, kBlockType2);
    grid->chainCount = 2;
    // Column 5 of the odd row 19 is centred at 4 * 32 + 16 = 144, so this shot starts exactly
    // under the gap and passes through it to the ceiling.
    auto b = fly(128 + 16, 442, 0, -20);
    const int frames = stepUntilSettled();
    EXPECT_LT(frames, 200);
    EXPECT_TRUE(played("kSFXBubblepopHitWall")) << "the ceiling bounce";
    EXPECT_TRUE(b->removing);
    EXPECT_FALSE(b->row) << "never attached";
    EXPECT_TRUE(removed.empty()) << "never reported";
    EXPECT_EQ(combos, (std::vector<double>{0})) << "a miss after pops ends the chain";
    EXPECT_EQ(grid->feverCounter->lives(), 0);
    rt().advance(400);
    EXPECT_FALSE(b->parent()) << "gone after its animation";
}

TEST_F(GridTest, ThreePopAndClockBubblesJoinAnyCluster) {
    struct Case {
        const char* name;
        std::vector<std::tuple<int, int, std::string>> bubbles;
        int shotColumn, shotRow;
        std::size_t popped;  // 0: the shot stays
        int clocks;
    };
    // The shot lands in row 18, an even row, so cell (5, 18) touches both (5, 19) and (4, 19). In
    // the last case the flood runs from (1, 18) along row 19 through the clock in column 2 and
    // stops at the other colour in column 5, which gives 1 + 4 = 5 bubbles.
    const std::vector<Case> cases = {
        {"two of its colour", {{5, 19, kBlockType1}, {4, 19, kBlockType1}}, 5, 18, 3, 0},
        {"one of its colour stays", {{5, 19, kBlockType1}, {4, 19, kBlockType2}}, 5, 18, 0, 0},
        {"one and a clock", {{5, 19, kBlockType1}, {4, 19, kSpecialBlockType1}}, 5, 18, 3, 1},
        {"two clocks", {{5, 19, kSpecialBlockType1}, {4, 19, kSpecialBlockType1}}, 5, 18, 3, 2},
        {"a clock joins two groups",
         {{1, 19, kBlockType1},
          {2, 19, kSpecialBlockType1},
          {3, 19, kBlockType1},
          {4, 19, kBlockType1},
          {5, 19, kBlockType2}},
         1,
         18,
         5,
         1},
    };
    for (const Case& k : cases) {
        blankWindow();
        removed.clear();
        for (const auto& [c, r, t] : k.bubbles) put(c, r, t);
        auto shot = land(k.shotColumn, k.shotRow, kBlockType1);
        if (k.popped == 0) {
            EXPECT_TRUE(removed.empty()) << k.name;
            EXPECT_EQ(grid->cellAt(k.shotColumn, k.shotRow)->block, shot) << k.name;
            continue;
        }
        ASSERT_FALSE(removed.empty()) << k.name;
        // Only the first list is the cluster. Bubbles that lose their hold are reported in a list
        // of their own after it.
        const auto& list = removed.front();
        EXPECT_EQ(list.size(), k.popped) << k.name;
        EXPECT_EQ(list.front(), shot) << k.name << ": the shot bubble first";
        int clocks = 0;
        for (const auto& b : list) clocks += b->type() == kSpecialBlockType1;
        EXPECT_EQ(clocks, k.clocks) << k.name;
        EXPECT_TRUE(grid->cellAt(k.shotColumn, k.shotRow)->isEmpty()) << k.name;
    }
}

TEST_F(GridTest, AClusterIsReportedInFloodOrderThenTheChainThenTheDropColumnByColumn) {
    blankWindow();
    std::vector<std::string> order;
    // Both listeners write into the same list, which makes the order between the two kinds of
    // notification visible; the fixture's separate records cannot show it.
    listen(bubble::kGridRemovedBlocksNotification,
           [&order](const platform::Values&) { order.push_back("removed"); });
    listen(bubble::kComboChangedNotification,
           [&order](const platform::Values&) { order.push_back("combo"); });
    auto anchor = put(1, 19, kBlockType2);
    auto left = put(1, 18, kBlockType1);
    auto right = put(3, 18, kBlockType1);
    auto t3 = put(1, 17, kBlockType3);
    auto t4 = put(2, 17, kBlockType4);
    auto t5 = put(2, 16, kBlockType5);
    auto shot = land(2, 18, kBlockType1);
    ASSERT_EQ(removed.size(), 2u);
    EXPECT_EQ(removed[0], (std::vector<BlockRef>{shot, left, right}));
    // With the cluster gone, nothing links these three to the top row. Column 1 comes first with
    // t3, then column 2 from the top down, with t4 in row 17 before t5 in row 16. The drop is a
    // second report but does not count as a second pop in the chain.
    EXPECT_EQ(removed[1], (std::vector<BlockRef>{t3, t4, t5}));
    EXPECT_EQ(order, (std::vector<std::string>{"removed", "combo", "removed"}));
    EXPECT_EQ(grid->cellAt(1, 19)->block, anchor) << "what hangs from the top row stays";
    EXPECT_EQ(grid->chainCount, 1);
    for (const auto& b : {shot, t3, t5}) EXPECT_TRUE(b->removing && b->shouldRemove);
    rt().advance(400);
    EXPECT_FALSE(t5->parent());
    int bursts = 0;
    for (const auto& child : grid->children()) bursts += child->typeName() == "MiniCharacterExplosion";
    EXPECT_EQ(bursts, 6) << "a sparkle burst where each bubble was";
}

TEST_F(GridTest, ChainsCountPopsInARowFeverNeedsTenWithNeverTwoMisses) {
    blankWindow();
    auto pop = [this] {
        put(5, 19, kBlockType1);
        put(4, 19, kBlockType1);
        land(5, 18, kBlockType1);
    };
    // Each miss lands on the same cell, (9, 19), so repeated misses replace one another instead of
    // growing into a cluster of three.
    auto miss = [this] { land(9, 19, kBlockType2); };
    pop();
    pop();
    EXPECT_EQ(grid->chainCount, 2);
    miss();
    EXPECT_EQ(grid->chainCount, 0);
    EXPECT_EQ(grid->feverCounter->lives(), 2) << "the first miss keeps the fever counter";
    miss();
    EXPECT_EQ(grid->feverCounter->lives(), 0) << "a second miss in a row resets it";
    EXPECT_EQ(combos, (std::vector<double>{1, 2, 0, 0}));

    // Five pops, one miss and four pops make nine on the fever counter, although the chain itself
    // started again after the miss. The tenth pop then starts the fever.
    for (int i = 0; i < 5; ++i) pop();
    miss();
    for (int i = 0; i < 4; ++i) pop();
    EXPECT_FALSE(grid->inFever);
    int fevers = 0;
    listen(bubble::kFeverChangedNotification, [&fevers](const platform::Values&) { ++fevers; });
    const int messagesBefore = messages;
    pop();
    EXPECT_TRUE(grid->inFever);
    EXPECT_EQ(fevers, 1);
    EXPECT_EQ(messages, messagesBefore + 1) << "the fever message";
    miss();
    miss();
    EXPECT_EQ(grid->feverCounter->lives(), 10) << "misses in fever keep the counter";
    grid->pause();
    // The pause is longer than the 10100 ms that end the fever after the resume, so a timer that
    // kept running would have ended it here.
    rt().advance(10500);
    EXPECT_TRUE(grid->inFever) << "the fever timer pauses with the grid";
    grid->resume();
    rt().advance(10100);
    EXPECT_FALSE(grid->inFever);
    EXPECT_EQ(fevers, 2);
    EXPECT_EQ(grid->feverCounter->lives(), 0);
}

TEST_F(GridTest, ANonPopTwelveRowsDownBurstsUnscoredAsAMiss) {
    blankWindow();
    // A column hanging from the top row down to row 8.
    for (int r = 8; r <= 19; ++r) put(5, r, kBlockType2);
    grid->chainCount = 3;
    auto low = land(5, 7, kBlockType1);
    EXPECT_TRUE(low->removing);
    EXPECT_TRUE(grid->cellAt(5, 7)->isEmpty());
    EXPECT_TRUE(removed.empty());
    EXPECT_EQ(combos, (std::vector<double>{0}));
    auto stays = land(6, 8, kBlockType1);
    EXPECT_FALSE(stays->removing) << "row 8 is within the twelve top rows";
    EXPECT_EQ(grid->cellAt(6, 8)->block, stays);
    rt().advance(400);
    EXPECT_FALSE(low->parent());
}

TEST_F(GridTest, LargeRemovalsPostAMessageAndAnEmptyListNothing) {
    blankWindow();
    // The limit lies between 10 and 11 bubbles. The larger sizes check that a big removal still
    // posts a single message, and the empty list must not even send a removal report.
    for (std::size_t n : {10u, 11u, 16u, 21u, 0u}) {
        messages = 0;
        removed.clear();
        std::vector<BlockRef> list;
        for (std::size_t i = 0; i < n; ++i)
            list.push_back(put(1 + static_cast<int>(i % 9), 1 + static_cast<int>(i / 9), kBlockType1));
        grid->removeBlocks(list);
        EXPECT_EQ(messages, n > 10 ? 1 : 0) << n;
        EXPECT_EQ(removed.size(), n > 0 ? 1u : 0u) << n;
    }
}

TEST_F(GridTest, ABubbleFiredBeforeAPauseLandsPopsAndIsReportedDuringIt) {
    blankWindow();
    put(5, 19, kBlockType1);
    put(4, 19, kBlockType1);
    // The shot rises at x = 128, the centre of cell (5, 18), which touches both placed bubbles. It
    // is still in the air when the pause comes, and the flight, the landing and the report all
    // have to go on without a resume.
    fly(128, 442, 0, -20);
    grid->pause();
    rt().advance(1000);
    EXPECT_FALSE(grid->movingBlock);
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0].size(), 3u);
}

}  // namespace
