// The matching board on a written layout: the group search (order, no diagonals), accept and miss,
// the order of the grid events, refill and falls, the shuffle and its one "shuffle" event, taps
// while the board moves, stop and pause.

#include "Screens/GridEventMessage.hpp"
#include "Screens/ScreenMinigameMatch3/BlockGrid.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "Screens/ScreenMinigameMatch3/Match3Support.hpp"
#include "platform/Log.hpp"

namespace {

using platform::Value;
using test::match3::noGroupLayout;
namespace M = Screens::ScreenMinigameMatch3;

// Builds the board from rows of type digits, taps cells by column and visible row, and compares
// the events it posts and the figures it holds at chosen times. The base fixture records the names
// of the events, while this class adds a handler that turns each "joined" event into a list of
// cells. A tap reports its group at once; the collection, the fall and the refill follow only as
// the clock is advanced. A test that builds a second board stops the first one before doing so.
class BlockGridTest : public test::match3::BoardFixture {
  protected:
    // The cells of the last "joined" group, in its order.
    std::vector<std::pair<int, int>> joined() const { return *joined_; }
    // The base class sets up first, then the handler is registered in the shared notification
    // centre. That centre can outlive a test, so the handler holds only a weak pointer to the list
    // and returns quietly once the list is gone.
    void SetUp() override {
        BoardFixture::SetUp();
        owner_ = platform::Table::make();
        std::weak_ptr<std::vector<std::pair<int, int>>> weak = joined_;
        vxlibrary::VXNotification::shared()->registerHandler(
            M::kGridEvent, Value(owner_), platform::makeFunction([weak](const platform::Values& a) {
                auto out = weak.lock();
                const auto e = Screens::gridEvent(a);
                if (!out || !e || e->name != "joined") return;
                out->clear();
                // Rows 1 to 9 are the hidden ones above the board, so 9 is taken off to get the
                // visible row: row 18 becomes 9, the bottom line.
                for (const auto& f : (*e->data.tableOr())["joinedBlocks"].tableOr()->listPart())
                    if (auto b = f.asObjectOf<M::Block>()) out->emplace_back(b->col, b->row - 9);
            }));
    }
    // A layout without groups, with the given cells (column, visible row) of type 5.
    static std::vector<std::string> withFives(std::vector<std::pair<int, int>> cells) {
        auto layout = noGroupLayout();
        for (auto [c, r] : cells)
            layout[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)] = '5';
        return layout;
    }

  private:
    platform::TableRef owner_;
    // Created with the object and so before SetUp, which takes its weak pointer from it.
    std::shared_ptr<std::vector<std::pair<int, int>>> joined_ =
        std::make_shared<std::vector<std::pair<int, int>>>();
};

TEST_F(BlockGridTest, GroupSearchVisitsLeftRightAboveBelowFromTheTappedFigureAndSkipsDiagonals) {
    // The expected group is a list and not a set, because the order of the visit is part of the
    // check. In the first case the figure at (5, 6) touches (4, 5) only at a corner and must be
    // left out.
    struct Case {
        std::vector<std::pair<int, int>> fives;
        std::pair<int, int> tap;
        std::vector<std::pair<int, int>> group;
    } cases[] = {
        // An L with a figure touching it only at a corner.
        {{{3, 4}, {4, 4}, {4, 5}, {5, 6}}, {3, 4}, {{3, 4}, {4, 4}, {4, 5}}},
        // A plus: the tapped centre, then left, right, above, below.
        {{{4, 5}, {3, 5}, {5, 5}, {4, 4}, {4, 6}}, {4, 5}, {{4, 5}, {3, 5}, {5, 5}, {4, 4}, {4, 6}}},
        // A snake walked first in, first out.
        {{{1, 9}, {2, 9}, {2, 8}, {3, 8}, {3, 7}}, {3, 7}, {{3, 7}, {3, 8}, {2, 8}, {2, 9}, {1, 9}}},
    };
    for (const auto& c : cases) {
        // There is no board yet in the first round. Later the old one is stopped, so that its
        // running animations do not post into the next case.
        if (grid) grid->stop();
        build(withFives(c.fives));
        tapCell(c.tap.first, c.tap.second);
        EXPECT_EQ(joined(), c.group);
    }
}

TEST_F(BlockGridTest, AnAcceptedGroupReportsJoinedTouchThenRemovedUpdateAndEnded) {
    build(withFives({{2, 9}, {3, 9}, {4, 9}}));
    // Building a board may post events of its own, so the record is emptied to begin with the tap.
    clearPhases();
    tapCell(3, 9);
    EXPECT_EQ(phases(), (std::vector<std::string>{"joined", "touch"}));
    EXPECT_EQ(grid->state(), Value(M::kGridStateJoiningPath));
    EXPECT_FALSE(grid->path());
    // The cells empty at once; the figures leave the display when their animation ends.
    EXPECT_EQ(typeAt(3, 9), "");
    // The collection takes 300 ms. At 250 ms nothing new may have been posted, and at 310 ms
    // "removed" must be there.
    rt().advance(250);
    EXPECT_EQ(phases().size(), 2u);
    rt().advance(60);
    EXPECT_EQ(phases(), (std::vector<std::string>{"joined", "touch", "removed"}));
    EXPECT_EQ(grid->state(), Value(M::kGridStateUpdating));
    rt().advance(600);
    const auto p = phases();
    ASSERT_EQ(p.size(), 5u);
    EXPECT_EQ(p[3], "update");
    // The new figures are drawn at random, so the refilled board may happen to hold no group. It
    // then goes on to a shuffle, and only after "ended" is the state known to be the default one.
    EXPECT_TRUE(p[4] == "ended" || p[4] == "shuffle") << p[4];
    if (p[4] == "ended") {
        EXPECT_EQ(grid->state(), Value(M::kGridStateDefault));
    }
    // The board is full again and nothing is left in the hidden rows.
    for (int c = 1; c <= 8; ++c)
        for (int r = 1; r <= 18; ++r) EXPECT_EQ(static_cast<bool>(grid->cell(c, r)), r > 9) << c << "," << r;
}

TEST_F(BlockGridTest, ALoneFigureOrAPairWobblesAndPostsOneMissAndNoGridEvent) {
    // One figure and two figures are both below the three that make a group, so they must take the
    // same path.
    for (auto fives :
         {std::vector<std::pair<int, int>>{{4, 4}}, std::vector<std::pair<int, int>>{{4, 4}, {5, 4}}}) {
        if (grid) grid->stop();
        build(withFives(fives));
        clearPhases();
        auto figure = grid->cell(4, 4 + 9);
        tapCell(4, 4);
        EXPECT_EQ(phases(), std::vector<std::string>{"miss"});
        EXPECT_EQ(grid->state(), Value(M::kGridStateDefault));
        // The very same figure must still be in its cell, not a new one of the same type.
        EXPECT_EQ(grid->cell(4, 4 + 9), figure);
        rt().advance(60);
        // The wobble is seen under way at 60 ms, and a second later the rotation must be back at
        // exactly 0, with no tilt left over.
        EXPECT_GT(figure->sprite()->rotation(), 0.5);
        rt().advance(1000);
        EXPECT_EQ(figure->sprite()->rotation(), 0);
    }
}

TEST_F(BlockGridTest, AWholeColumnIsRefilledFromTheHiddenRowsAndFallsNineRowsIn400Ms) {
    auto layout = noGroupLayout();
    for (auto& line : layout) line[0] = '5';
    build(layout);
    tapCell(1, 5);
    rt().advance(300);
    // Nine new figures stood in hidden rows 1 to 9 and are on their way down.
    std::vector<std::shared_ptr<M::Block>> fresh;
    // The cells already name the new figures while these are still drawn above their places: the
    // grid is updated first and the fall only moves the display objects.
    for (int r = 10; r <= 18; ++r) fresh.push_back(grid->cell(1, r));
    for (const auto& f : fresh) ASSERT_TRUE(f);
    // 5 ms of delay and half of the 400 ms fall. The top figure goes from y 0 to 360 and so is
    // near 180, the bottom one from 320 to 680 and so is near 500.
    rt().advance(205);  // half way
    EXPECT_NEAR(fresh.front()->y(), 180, 15);
    EXPECT_NEAR(fresh.back()->y(), 500, 15);
    rt().advance(220);
    for (int r = 10; r <= 18; ++r) EXPECT_DOUBLE_EQ(grid->cell(1, r)->y(), (r - 1) * 40.0);
    // Every figure of the column fell nine rows: the same time for each.
    const auto [time, delay] = grid->calculateGridAnimationTime(fresh.front(), 1, fresh.front()->row - 9);
    EXPECT_DOUBLE_EQ(time, 400);
    EXPECT_DOUBLE_EQ(delay, 5);
}

TEST_F(BlockGridTest, ANewFigureCopiesTheBasicFigureBelowWithItsChanceDoubledOnTheFirstFill) {
    build(withFives({}));
    struct Case {
        double chance;
        bool doubled;
    } cases[] = {{100, false}, {50, true}};
    // 100 undoubled and 50 doubled both come to a certainty of 100 percent, so the copy can be
    // checked without depending on luck.
    for (const auto& c : cases) {
        auto p = params({}, 8, 9);
        p.chanceToBlockEqualToBelow = c.chance;
        // The only type that can be drawn. A type 3 in the result can therefore have come only
        // from the figure below.
        p.blockConfigurations = {{M::kBlockType1, 0}};
        auto board = M::BlockGrid::create(::Game::Context::of(rt()), p);
        board->setCell(2, 10, test::match3::makeBlock(M::kBlockType3));
        board->cell(2, 10)->col = 2;
        board->cell(2, 10)->row = 10;
        // Row 9 lies directly above the figure in row 10. Twenty repeats would expose a chance
        // that stayed at 50.
        for (int i = 0; i < 20; ++i) EXPECT_EQ(board->sortBlockParams(2, 9, c.doubled).type, M::kBlockType3);
        // Nothing below: the drawn type.
        EXPECT_EQ(board->sortBlockParams(3, 9, c.doubled).type, M::kBlockType1);
        board->clear();
    }
}

TEST_F(BlockGridTest, ABoardWithoutAGroupIsShuffledWithOneShuffleEventAndAnUpdateAfterEachShuffle) {
    build(noGroupLayout());
    rt().advance(5000);
    const auto p = phases();
    ASSERT_GE(p.size(), 4u);
    EXPECT_EQ(p[0], "update");
    EXPECT_EQ(p[1], "shuffle");
    // However many shuffles the board needs, the event is posted once, and each further one shows
    // only as another "update".
    EXPECT_EQ(std::count(p.begin(), p.end(), "shuffle"), 1);
    EXPECT_EQ(p.back(), "ended");
    // Starts after "update" and "shuffle" and leaves out the last entry, which is "ended".
    for (std::size_t i = 2; i + 1 < p.size(); ++i) EXPECT_EQ(p[i], "update");
    // Twenty distinct figures changed places: the board still holds 72, each in its own cell.
    std::set<M::Block*> seen;
    // A set of pointers counts a figure found in two cells only once, so a faulty swap would leave
    // fewer than 8 * 9 = 72. The stored column and row are checked too, since both must follow the
    // figure.
    for (int c = 1; c <= 8; ++c)
        for (int r = 10; r <= 18; ++r) {
            auto f = grid->cell(c, r);
            ASSERT_TRUE(f);
            EXPECT_EQ(f->col, c);
            EXPECT_EQ(f->row, r);
            seen.insert(f.get());
        }
    EXPECT_EQ(seen.size(), 72u);
}

TEST_F(BlockGridTest, AShuffleWithTooFewFiguresWarnsAndLeavesTheBoardTakingTaps) {
    // Has to exist before the board is built, as the search for a group and the failed shuffle
    // begin from there.
    platform::log::Capture log;
    // A board of 4 by 4 holds 16 figures, fewer than the 20 a shuffle moves.
    build(noGroupLayout(4, 4), 4, 4);
    rt().advance(100);
    EXPECT_EQ(phases(), std::vector<std::string>{"update"});
    EXPECT_NE(
        log.text().find(
            "WARNING : BlockGrid : shuffleBoard - needs 20 figures of a basic type on the board, found 16"),
        std::string::npos)
        << log.text();
    EXPECT_EQ(grid->state(), Value(M::kGridStateDefault));
}

TEST_F(BlockGridTest, TapsWhileTheBoardCollectsOrFallsDoNothing) {
    auto layout = withFives({{6, 2}, {7, 2}, {8, 2}});
    // A full column of nine gives the longest fall, and the three fives in row 2 remain as a group
    // that a tap could otherwise collect.
    for (auto& line : layout) line[0] = '6';
    build(layout);
    tapCell(1, 9);
    clearPhases();
    // The collection takes 300 ms, the nine-row fall after it 405 ms.
    for (int t : {100, 250, 150, 150}) {
        // The taps come at 0, 100, 350 and 500 ms: two during the collection and two during the
        // fall. On a resting board the first cell would post "joined" and the second "miss", so
        // both answers are covered.
        tapCell(7, 2);
        tapCell(4, 4);
        rt().advance(t);
    }
    for (const auto& p : phases()) EXPECT_NE(p, "joined");
    for (const auto& p : phases()) EXPECT_NE(p, "miss");
}

TEST_F(BlockGridTest, AStoppedBoardPostsNothingMoreAndKeepsNoFigure) {
    for (int stopAt : {100, 400}) {  // during the collection, during the fall
        if (grid) grid->stop();
        build(withFives({{1, 9}, {2, 9}, {3, 9}}));
        tapCell(2, 9);
        rt().advance(stopAt);
        // Events up to the stop are legitimate and are dropped, so only what comes after it
        // counts.
        clearPhases();
        grid->stop();
        grid->clear();
        rt().advance(2000);
        EXPECT_EQ(phases(), std::vector<std::string>{}) << stopAt;
        for (const auto& child : grid->children())
            EXPECT_FALSE(std::dynamic_pointer_cast<M::Block>(child)) << stopAt;
    }
}

TEST_F(BlockGridTest, PausingFreezesAFallAndResumingFinishesIt) {
    build(withFives({{1, 9}, {2, 9}, {3, 9}}));
    tapCell(2, 9);
    // 20 ms past the end of the collection, when the figure meant for the bottom row is on its way
    // but has not landed.
    rt().advance(320);
    auto falling = grid->cell(2, 18);
    ASSERT_TRUE(falling);
    grid->pause();
    const double y = falling->y();
    rt().advance(2000);
    // Compared exactly, since a paused fall must not move at all, even over a time far longer than
    // the fall itself.
    EXPECT_EQ(falling->y(), y);
    clearPhases();
    grid->resume();
    rt().advance(600);
    // Row 18 rests at (18 - 1) * 40 = 680. The first event after resuming must be the "update"
    // that the pause had held up.
    EXPECT_DOUBLE_EQ(falling->y(), 17 * 40.0);
    ASSERT_FALSE(phases().empty());
    EXPECT_EQ(phases().front(), "update");
}

TEST_F(BlockGridTest, ATouchOnTheBoardGroupIsTakenOnlyAsItBegins) {
    build(withFives({{1, 9}, {2, 9}, {3, 9}}));
    clearPhases();
    // The middle of a cell: x 60 lies in column 2, from 40 to 80, and y 700 in row 18, from 680 to
    // 720, which is the centre of the three fives.
    const auto p = grid->localToContent({1.5 * 40, 17.5 * 40});
    rt().input().touch(1, platform::input::Phase::Began, p.x, p.y);
    rt().input().touch(1, platform::input::Phase::Ended, p.x, p.y);
    EXPECT_EQ(phases(), (std::vector<std::string>{"joined", "touch"}));
    grid->removeEventListeners();
    // Gives the board time to come to rest. Otherwise the silence of the next touch could be due
    // to a busy board and not to the removed listeners.
    rt().advance(1500);
    clearPhases();
    rt().input().touch(1, platform::input::Phase::Began, p.x, p.y);
    rt().input().touch(1, platform::input::Phase::Ended, p.x, p.y);
    EXPECT_EQ(phases(), std::vector<std::string>{});
}

}  // namespace
