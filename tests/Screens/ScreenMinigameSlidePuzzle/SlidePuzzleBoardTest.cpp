// The slide-puzzle board over the whole game: the colour cycle, star placement, sweeping, snowmen,
// wall corners, the pugs' states, facing and sounds, two pugs sliding at once, cancelled swipes,
// hints, and every shipped level played by swipes on the real board against the solver's slides.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "Screens/GridEventMessage.hpp"
#include "Screens/ScreenMinigameSlidePuzzle/SlidePuzzleSupport.hpp"
#include "Screens/ScreenMinigameSlidePuzzle/Solver.hpp"
#include "platform/Files.hpp"
#include "platform/Json.hpp"
#include "platform/input/Input.hpp"
#include "vxlibrary/VXAudio.hpp"
#include "vxlibrary/VXNotification.hpp"

namespace {

using namespace test::slide;
using platform::Value;
using platform::Values;

// Adds a log of board notifications to BoardFixture: SetUp registers a handler that appends to
// events_, count() tallies the log, and TearDown deregisters before the base class is torn down.
// The tests read a swipe's outcome from two sides, the pug's cell and state on the board and the
// events reported on the way.
class SlideBoard : public BoardFixture {
  protected:
    void SetUp() override {
        BoardFixture::SetUp();
        // Every board event, in order: (name, data).
        auto events = events_;
        // The lambda holds its own reference to the log rather than the fixture's this, so the
        // vector stays alive as long as the handler does. Notifications that gridEvent does not
        // recognise are passed over.
        handler_ = platform::makeFunction([events](const Values& args) {
            if (auto e = Screens::gridEvent(args)) events->push_back({e->name, e->data});
        });
        vxlibrary::VXNotification::shared()->registerHandler(kGridEvent, Value(), handler_);
    }
    void TearDown() override {
        vxlibrary::VXNotification::shared()->deregister(kGridEvent);
        BoardFixture::TearDown();
    }
    // Tallies the whole log since SetUp, over each board a test has made, because nothing resets
    // it. A test interested in a single swipe has to compare with a count taken before it.
    int count(const std::string& name) const {
        int n = 0;
        for (const auto& [e, d] : *events_) n += e == name;
        return n;
    }
    // Whether a sound of the list started since the last call (it is stopped, so the next one counts).
    bool played(const Value& list) {
        auto audio = vxlibrary::VXAudio::current();
        // The answer depends on the channels the list occupies at this moment, so a test has to
        // ask soon after the action that should have made the sound.
        if (audio->channelsOf(list).empty()) return false;
        (void)audio->stopSound(list);
        return true;
    }
    // Column comes first and both count from 1. The cell must exist, because the result of
    // getBlock is dereferenced unchecked; a cell without a star gives an empty reference.
    ElementRef starAt(const BlockGridRef& b, int c, int r) { return b->getBlock(c, r)->spawn(); }

    std::shared_ptr<std::vector<std::pair<std::string, Value>>> events_ =
        std::make_shared<std::vector<std::pair<std::string, Value>>>();
    platform::FunctionRef handler_;
};

TEST_F(SlideBoard, PugsTakeTheColourCycleAndItGoesOnAfterAClear) {
    // The number after the rows sets how many colours the board uses, and the one after that how
    // many stars it keeps laid out (minSpawns). Zero stars leaves the board empty of them, so
    // nothing random disturbs a test.
    auto b = board(level({"1 0 0 0", "0 0 0 0", "0 0 0 1"}, 2, 0));
    ASSERT_EQ(b->pugs().size(), 2u);
    ASSERT_EQ(b->colorList().size(), 2u);
    EXPECT_EQ(b->pugs()[0]->color(), b->colorList()[1]) << "the first pug takes the second entry";
    EXPECT_EQ(b->pugs()[1]->color(), b->colorList()[0]);
    // The handles were compared above; here the contents are, since two different palette entries
    // holding the same colour would leave the pugs indistinguishable.
    EXPECT_NE(*b->colorList()[0], *b->colorList()[1]);
    // Stars and pugs share the palette's very entries.
    for (const auto& c : b->colorList()) {
        bool inPalette = false;
        for (const auto& p : kGameColors()) inPalette |= p == c;
        EXPECT_TRUE(inPalette);
    }
    b->clear();
    b->init();
    // Two pugs drawn from two colours bring the cycle round once, so after the refill the first
    // pug is again due the second entry. The list is read anew, because init may have chosen other
    // colours.
    EXPECT_EQ(b->pugs()[0]->color(), b->colorList()[1]);

    auto one = board(level({"1 0 1", "0 0 0"}, 1, 0));
    // A cycle of one entry comes back to it for each pug, so both must share the same colour.
    EXPECT_EQ(one->pugs()[0]->color(), one->pugs()[1]->color());
}

TEST_F(SlideBoard, StarsAreDrawnUniformlyAmongCellsOffThePugsLinesAndNeverOnASnowman) {
    // Pug at (1, 1): the free cells off its row and column are (2, 2), (3, 2), (2, 3); (3, 3) is a
    // snowman.
    auto b = board(level({"1 0 0", "0 0 0", "0 0 5"}, 1, 0));
    std::map<std::pair<int, int>, int> drawn;
    // drawSpawnBlock picks a cell without laying a star on it, so all 600 draws choose from the
    // same three cells.
    for (int i = 0; i < 600; ++i) {
        auto cell = b->drawSpawnBlock();
        ASSERT_TRUE(cell);
        ++drawn[{cell->col, cell->row}];
    }
    // Three distinct keys prove that no cell outside the expected ones was drawn. This has to come
    // before the loop below, where operator[] would add a missing cell with a count of 0.
    ASSERT_EQ(drawn.size(), 3u);
    for (auto cell : {std::pair{2, 2}, {3, 2}, {2, 3}}) {
        // An even draw gives each cell about 600 / 3 = 200. The standard deviation is about 11.5,
        // so limits 50 away from the mean leave chance more than four deviations of room.
        EXPECT_GT(drawn[cell], 150) << cell.first << "," << cell.second;
        EXPECT_LT(drawn[cell], 250) << cell.first << "," << cell.second;
    }
}

TEST_F(SlideBoard, WithNoCellToLayOnTheStarWaitsForTheNextRest) {
    // A pug in each row of a two-row board: no cell qualifies, and placement gives up quietly.
    auto b = board(level({"1 0 0", "0 0 1"}, 1, 1));
    // The pugs stand at (1, 1) and (3, 2), so both rows are taken and each of the six cells lies
    // on some pug's row. One star is wanted and none can be laid.
    EXPECT_EQ(b->currentSpawns(), 0);
    EXPECT_TRUE(b->spawnGroup()->children().empty());
    // The upper pug slides down beside the other: row 1 is free, and the star comes with the rest.
    swipe(b, b->pugs()[0], vxlibrary::kGestureSwipeDown);
    settle(b);
    // With the pugs at (1, 2) and (3, 2), row 2 is out, and so are columns 1 and 3. That leaves
    // (2, 1) as the one cell for the star, which is why checking its row is enough further down.
    EXPECT_EQ(at(b->pugs()[0]), (std::pair{1, 2}));
    EXPECT_EQ(b->currentSpawns(), 1);
    ASSERT_EQ(b->spawnGroup()->numChildren(), 1u);
    bool onRowOne = false;
    b->loopMatrix([&](const BlockRef& cell, int, int row) { onRowOne |= cell->spawn() && row == 1; });
    EXPECT_TRUE(onRowOne);
}

TEST_F(SlideBoard, APugSweepsItsOwnColourWithoutStoppingAndPassesOverOthers) {
    auto b = board(level({"1 0 0 0 0", "0 0 0 0 0", "0 0 0 0 1"}, 2, 0));
    auto first = b->pugs()[0], second = b->pugs()[1];
    // A star of the first pug's colour at (3, 1), one of the other colour at (4, 1).
    ASSERT_TRUE(b->getBlock(3, 1)->addSpawn(b->spawnGroup(), first->color()));
    ASSERT_TRUE(b->getBlock(4, 1)->addSpawn(b->spawnGroup(), second->color()));
    // Both references are taken before the slide, because a collected star can no longer be
    // reached through its cell afterwards.
    auto own = starAt(b, 3, 1), other = starAt(b, 4, 1);
    swipe(b, first, vxlibrary::kGestureSwipeRight);
    settle(b);
    EXPECT_EQ(at(first), (std::pair{5, 1})) << "it slides on to the edge";
    ASSERT_EQ(count("Gift"), 1);
    // The move is reported when the slide starts and the gift on the way, so the gift is the last
    // entry in the log. Its data is the star itself, compared here by identity.
    EXPECT_EQ(events_->back().second.asObjectOf<Element>(), own);
    EXPECT_TRUE(own->caught);
    EXPECT_FALSE(own->parent()) << "the collected star has left the board";
    EXPECT_EQ(starAt(b, 4, 1), other);
    EXPECT_FALSE(other->caught);
    // minSpawns is 0 here: the collected star is not replaced.
    EXPECT_EQ(b->spawnGroup()->numChildren(), 1u);
}

TEST_F(SlideBoard, ACollectedStarIsReplacedAtOnceOffEveryPugsLine) {
    auto b = board(level({"1 0 0 0", "0 0 0 0", "0 0 0 0", "0 0 0 0"}, 1, 1));
    ASSERT_EQ(b->currentSpawns(), 1);
    auto pug = b->pugs()[0];
    // Put the star where the pug's slide passes.
    b->loopMatrix([&](const BlockRef& cell, int, int) { cell->removeSpawn(); });
    // The star laid at random by init has just been removed, so this is the sole one on the board.
    // Once the single Gift is counted, the star still present after the slide must be the
    // replacement.
    ASSERT_TRUE(b->getBlock(3, 1)->addSpawn(b->spawnGroup(), pug->color()));
    swipe(b, pug, vxlibrary::kGestureSwipeRight);
    settle(b);
    EXPECT_EQ(count("Gift"), 1);
    EXPECT_EQ(b->currentSpawns(), 1);
    // Laid while the pug stood on (3, 1): neither on row 1 nor in column 3.
    b->loopMatrix([&](const BlockRef& cell, int c, int r) {
        if (cell->spawn()) {
            // Column 4, where the slide ends, is deliberately absent from these checks: the new
            // cell is chosen while the pug is still at column 3, so a star in column 4 below row 1
            // is a valid result.
            EXPECT_NE(r, 1);
            EXPECT_NE(c, 3);
        }
    });
}

TEST_F(SlideBoard, ABumpedSnowmanShowsItWasHitFor200MsAndAPauseHoldsIt) {
    auto b = board(level({"1 5 0", "0 0 0"}, 1, 0));
    auto pug = b->pugs()[0];
    auto snowman = b->getBlock(2, 1)->element();
    ASSERT_TRUE(snowman && snowman->sprite());
    const auto& keys = soundKeys();
    (void)played(keys.kSFXMovePug);
    swipe(b, pug, vxlibrary::kGestureSwipeRight);
    // A bump against a neighbour counts as a move even though the pug does not leave its cell.
    EXPECT_EQ(count("PugMoved"), 1);
    EXPECT_TRUE(played(keys.kSFXMovePug));
    EXPECT_TRUE(played(keys.kSFXPugCollide));
    EXPECT_EQ(pug->state(), Value(kPugStateBumpRight));
    EXPECT_EQ(at(pug), (std::pair{1, 1}));
    EXPECT_EQ(snowman->state(), Value(kElementStateTouched));
    EXPECT_EQ(snowman->sprite()->sequence(), "kElementTouchSequence");
    // The touched state runs for 100 ms, is held through 500 ms of pause, then gets another 150
    // ms. That makes 250 ms of running time, past the 200 needed, whereas a timer ignoring the
    // pause would have expired long before the check.
    rt().advance(100);
    b->pause();
    rt().advance(500);
    EXPECT_EQ(snowman->state(), Value(kElementStateTouched));
    b->resume();
    rt().advance(150);
    EXPECT_EQ(snowman->state(), Value(kElementStateInitial));
    EXPECT_EQ(snowman->sprite()->sequence(), "kElementIdleSequence");
}

TEST_F(SlideBoard, ATopLeftCornerStopsAPugComingFromBelowAndRefusesOneFromTheLeft) {
    auto b = board(level({"0 2 0", "0 0 0", "1 1 0"}, 1, 0));
    // Pugs are listed in the order the level text is read, row by row and left to right, so (1, 3)
    // comes before (2, 3).
    auto left = b->pugs()[0], below = b->pugs()[1];
    swipe(b, below, vxlibrary::kGestureSwipeUp);
    settle(b);
    EXPECT_EQ(at(below), (std::pair{2, 1})) << "inside the corner: its top is shut";
    swipe(b, left, vxlibrary::kGestureSwipeUp);
    settle(b);
    EXPECT_EQ(at(left), (std::pair{1, 1}));
    // The pug at (1, 1) pushes straight against the corner cell at (2, 1). It stays where it is,
    // but still takes the bump state for the direction it tried.
    swipe(b, left, vxlibrary::kGestureSwipeRight);
    settle(b);
    EXPECT_EQ(at(left), (std::pair{1, 1})) << "the corner's left side is shut (and a pug stands in it)";
    EXPECT_EQ(left->state(), Value(kPugStateBumpRight));
}

TEST_F(SlideBoard, NoElementEverCoversAPugInTheCellAboveItWhateverComesFirstInTheOrder) {
    // Elements reach up over the cell above their own: a pug is drawn after the row below it and
    // before the rows further down. The second pug ends on a wall corner's row and then above it, the
    // first pug earlier in the drawing order.
    auto b = board(level({"1 0 0 0 0 0", "0 0 0 0 0 5", "1 0 0 0 0 0", "0 0 0 0 0 5", "0 0 0 0 0 0"}, 2, 0));
    auto first = b->pugs()[0], second = b->pugs()[1];
    // Compares positions in the board's child list, where a later child is drawn over an earlier
    // one. It is called at rest after each stage of the test, so that a reordering missed by one
    // slide shows up with its label.
    auto expectRowOrder = [&](const char* when) {
        const auto& drawn = b->children();
        auto place = [&](const platform::display::DisplayObjectRef& o) {
            return std::find(drawn.begin(), drawn.end(), o) - drawn.begin();
        };
        for (const auto& pug : b->pugs())
            for (int row = 1; row <= b->totalRows(); ++row)
                for (int column = 1; column <= b->totalColumns(); ++column) {
                    const auto cell = place(b->getBlock(column, row));
                    // On this five-row board a pug in row 3 must come after the cells of rows 1 to
                    // 4 and before those of row 5.
                    if (row <= pug->row + 1)
                        EXPECT_LT(cell, place(pug)) << when << ": cell " << column << "," << row;
                    else
                        EXPECT_GT(cell, place(pug)) << when << ": cell " << column << "," << row;
                }
        // Pugs in the last two rows share the end of the order: the lower one in front.
        if (first->row != second->row) {
            // For pugs in rows 4 and 5 the cell rule gives the same place, after all cells, so
            // their order relative to each other needs a check of its own.
            const auto& upper = first->row < second->row ? first : second;
            const auto& lower = first->row < second->row ? second : first;
            EXPECT_LT(place(upper), place(lower)) << when;
        }
    };
    expectRowOrder("filled");
    swipe(b, second, vxlibrary::kGestureSwipeRight);
    settle(b);
    ASSERT_EQ(at(second), (std::pair{6, 3})) << "stopped above the snowman of row 4";
    expectRowOrder("above a snowman");
    // Column 1 is clear because the second pug left (1, 3) in the previous slide, so the first pug
    // runs from row 1 to row 5 and later serves as the stop for the other.
    swipe(b, first, vxlibrary::kGestureSwipeDown);
    settle(b);
    ASSERT_EQ(at(first), (std::pair{1, 5}));
    expectRowOrder("both moved");
    swipe(b, second, vxlibrary::kGestureSwipeLeft);
    settle(b);
    swipe(b, second, vxlibrary::kGestureSwipeDown);
    settle(b);
    ASSERT_EQ(at(second), (std::pair{1, 4})) << "stopped on the first pug";
    expectRowOrder("two pugs at the bottom");
}

TEST_F(SlideBoard, PugsFaceRightOnlyWhileSlidingOrBumpedToTheRight) {
    auto b = board(level({"0 0 0", "0 1 0", "0 0 0"}, 1, 0));
    auto pug = b->pugs()[0];
    EXPECT_EQ(pug->state(), Value(kPugStateIdle));
    EXPECT_FALSE(played(soundKeys().kSFXMovePug)) << "no sound at creation";
    EXPECT_FALSE(played(soundKeys().kSFXPugCollide));
    const double scale = pug->currentScale;
    swipe(b, pug, vxlibrary::kGestureSwipeRight);
    EXPECT_EQ(pug->state(), Value(kPugStateSlideRight));
    EXPECT_FALSE(pug->canMove());
    // Facing is carried by the sign of xScale: negative while the pug looks right, positive
    // otherwise. The size stays at currentScale.
    EXPECT_DOUBLE_EQ(pug->xScale(), -scale);
    // A swipe meant for a sliding pug is dropped.
    const int moved = count("PugMoved");
    swipe(b, pug, vxlibrary::kGestureSwipeUp);
    EXPECT_EQ(count("PugMoved"), moved);
    settle(b);
    EXPECT_EQ(pug->state(), Value(kPugStateBumpRight));
    EXPECT_DOUBLE_EQ(pug->xScale(), -scale);
    // The pug already rests against the right edge, so this swipe goes from one right bump to
    // another. Facing that was toggled on each bump, instead of set, would turn it left here.
    swipe(b, pug, vxlibrary::kGestureSwipeRight);
    EXPECT_DOUBLE_EQ(pug->xScale(), -scale) << "bump right to bump right keeps the facing";
    settle(b);
    swipe(b, pug, vxlibrary::kGestureSwipeUp);
    EXPECT_DOUBLE_EQ(pug->xScale(), scale);
    settle(b);
    EXPECT_EQ(pug->state(), Value(kPugStateBumpUp));
    EXPECT_EQ(at(pug), (std::pair{3, 1}));
    // Inputs a state does not list change nothing.
    pug->input(kPugInputBumpDown);
    EXPECT_EQ(pug->state(), Value(kPugStateBumpUp));
}

TEST_F(SlideBoard, APauseFreezesAStepBetweenTwoCellsAndResumeFinishesIt) {
    auto b = board(level({"1 0 0 0"}, 1, 0));
    auto pug = b->pugs()[0];
    const double x0 = pug->x();
    swipe(b, pug, vxlibrary::kGestureSwipeRight);
    // Two frames are about 33 ms, short enough to stop inside the first step. The two bounds on
    // the frozen position confirm that the pug really is between cells.
    rt().advance(1000.0 / 60 * 2);
    b->pause();
    const double frozen = pug->x();
    EXPECT_GT(frozen, x0);
    EXPECT_LT(frozen, x0 + b->blockWidth());
    rt().advance(1000);
    EXPECT_DOUBLE_EQ(pug->x(), frozen);
    // While the picture hangs between two cells, column and row still name the cell being left.
    EXPECT_EQ(at(pug), (std::pair{1, 1}));
    b->resume();
    settle(b);
    EXPECT_EQ(at(pug), (std::pair{4, 1}));
}

TEST_F(SlideBoard, TwoPugsSlidingAtOnceNeverEndOnOneCell) {
    // Both slide toward the middle cell in the same frame: the first step reserves it.
    auto b = board(level({"1 0 1"}, 1, 0));
    auto left = b->pugs()[0], right = b->pugs()[1];
    swipe(b, left, vxlibrary::kGestureSwipeRight);
    swipe(b, right, vxlibrary::kGestureSwipeLeft);
    settle(b);
    // The swipe handled first wins the middle cell, and the other pug finds it taken and stays at
    // (3, 1). Its attempt is still reported, which makes two moves.
    EXPECT_EQ(at(left), (std::pair{2, 1}));
    EXPECT_EQ(at(right), (std::pair{3, 1}));
    EXPECT_EQ(count("PugMoved"), 2);

    // Two longer slides crossing into one column: they still end apart.
    auto c = board(level({"1 0 0 0", "0 0 0 0", "0 0 0 0", "0 0 0 1"}, 1, 0));
    swipe(c, c->pugs()[0], vxlibrary::kGestureSwipeDown);
    // One pug goes down column 1 and the other left along row 4, so both are heading for (1, 4).
    // The frame between the swipes gives the first a head start; the test asks that they end
    // apart, not which one arrives.
    rt().advance(1000.0 / 60);
    swipe(c, c->pugs()[1], vxlibrary::kGestureSwipeLeft);
    settle(c);
    EXPECT_NE(at(c->pugs()[0]), at(c->pugs()[1]));
}

TEST_F(SlideBoard, ASwipeTheSystemCancelsMovesNothingAndFreesTheFocus) {
    auto b = board(level({"1 0 0"}, 1, 0));
    auto pug = b->pugs()[0];
    swipe(b, pug, vxlibrary::kGestureSwipeRight, "cancelled");
    settle(b);
    EXPECT_EQ(count("PugMoved"), 0);
    EXPECT_EQ(pug->state(), Value(kPugStateIdle));

    // A real touch taken away by a suspend.
    const auto p = pug->localToContent({0, 0});
    auto& input = rt().input();
    input.touch(1, platform::input::Phase::Began, p.x, p.y);
    input.touch(1, platform::input::Phase::Moved, p.x + 12, p.y);
    EXPECT_TRUE(input.focus(1));
    // Stands in for the system taking the finger away: the touch gets no Ended phase, yet the
    // focus it held must be given up and the unfinished drag must not count as a swipe.
    input.cancelAllTouches();
    rt().advance(100);
    EXPECT_FALSE(input.focus(1));
    EXPECT_EQ(count("PugMoved"), 0);
    // A real drag afterwards moves it.
    input.touch(1, platform::input::Phase::Began, p.x, p.y);
    // The point measured earlier is still on the pug, since neither cancelled gesture moved it.
    input.touch(1, platform::input::Phase::Moved, p.x + 40, p.y);
    input.touch(1, platform::input::Phase::Ended, p.x + 40, p.y);
    settle(b);
    EXPECT_EQ(count("PugMoved"), 1);
    EXPECT_EQ(at(pug), (std::pair{3, 1}));
}

TEST_F(SlideBoard, AHintTakesOnlyItsDirectionAndShowsItsArrowBesideTheFirstPug) {
    auto b = board(level({"0 0 0", "0 1 0", "0 0 0"}, 1, 0, {"Right", "Up", "Left"}));
    auto pug = b->pugs()[0];
    // showHint counts from 1 into the level's list of directions, so 1 stands for Right here and 3
    // for Left.
    b->showHint = 1;
    b->showCurrentHint();
    ASSERT_TRUE(b->arrow());
    EXPECT_EQ(b->arrow()->name(), "hintarrow_side");
    EXPECT_NEAR(b->arrow()->x() - pug->x(), 60 * pug->currentScale, 1e-9);
    EXPECT_GT(b->arrow()->xScale(), 0);
    swipe(b, pug, vxlibrary::kGestureSwipeUp);
    EXPECT_EQ(count("PugMoved"), 0) << "not the hinted direction";
    EXPECT_TRUE(b->arrow());
    swipe(b, pug, vxlibrary::kGestureSwipeRight);
    EXPECT_EQ(count("PugMoved"), 1);
    EXPECT_FALSE(b->arrow()) << "the arrow goes with the next step";
    // Set by hand to skip Up, so that the arrow appearing at the next rest belongs to the third
    // entry.
    b->showHint = 3;
    settle(b);
    ASSERT_TRUE(b->arrow()) << "shown again once the pugs rest";
    EXPECT_EQ(b->arrow()->name(), "hintarrow_side");
    EXPECT_LT(b->arrow()->xScale(), 0) << "Left is the side arrow mirrored";
    EXPECT_NEAR(pug->x() - b->arrow()->x(), 60 * pug->currentScale, 1e-9);
}

TEST_F(SlideBoard, EveryShippedLevelPlaysOnTheRealBoardAsTheSolverSlides) {
    auto text = platform::Files::read(std::filesystem::path(ZUU_SOURCE_DIR) /
                                      "assets/Data/MinigameSlidePuzzle/GameLevels.json");
    ASSERT_TRUE(text);
    auto lists = GameLevels::read(platform::json::decode(*text).value.tableOr());
    auto& random = rt().random();
    const char* gestures[] = {vxlibrary::kGestureSwipeUp, vxlibrary::kGestureSwipeDown,
                              vxlibrary::kGestureSwipeLeft, vxlibrary::kGestureSwipeRight};
    // Column and row steps in the same order as gestures, so one index d picks a swipe and its
    // matching solver direction. Rows grow downwards, hence -1 for up.
    const int steps[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
    for (const auto& entry : lists.at(kEasyPatterns)) {
        const Level& l = entry.level;
        auto b = board(l);
        std::vector<int> cells;
        // The solver numbers cells from 0, row after row. On a board 4 wide, column 3 of row 2
        // becomes (2 - 1) * 4 + 3 - 1 = 6.
        for (const auto& p : b->pugs()) cells.push_back((p->row - 1) * l.width + p->column - 1);
        EXPECT_EQ(cells, Solver::startCells(l)) << l.name;
        for (int move = 0; move < 40; ++move) {
            const auto m =
                static_cast<std::size_t>(random.range(1, static_cast<std::int64_t>(cells.size())) - 1);
            const int d = static_cast<int>(random.range(0, 3));
            // Worked out before the swipe from where all pugs now stand, since the others act as
            // obstacles. A blocked direction is a valid draw too: both sides must then agree that
            // the pug stays put.
            const auto expected = Solver::slide(l, cells, m, steps[d][0], steps[d][1]);
            swipe(b, b->pugs()[m], gestures[d]);
            settle(b);
            const auto& p = b->pugs()[m];
            // The board's own result is carried into the next move, and the assertion ends the
            // test at the first disagreement, before a wrong position could colour later ones.
            cells[m] = (p->row - 1) * l.width + p->column - 1;
            ASSERT_EQ(cells[m], expected.cell) << l.name << " move " << move;
        }
        // The board is taken out of the event flow and emptied before the next level builds its
        // own, so that swipes on the new board meet no leftovers.
        b->removeEventListeners();
        b->clear();
    }
}

}  // namespace
