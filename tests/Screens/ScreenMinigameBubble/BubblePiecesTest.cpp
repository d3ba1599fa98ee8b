// The grid's pieces: a bubble's look, worth and collect animation, the shooter's trace and reload,
// and the form of every wave pattern.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <stdexcept>

#include "Screens/MiniCharacter/MiniCharacter.hpp"
#include "Screens/ScreenMinigameBubble/Waves.hpp"
#include "Screens/support/BubbleGridFixture.hpp"
#include "platform/display/Circle.hpp"

namespace {

namespace bubble = Screens::ScreenMinigameBubble;
namespace waves = Screens::ScreenMinigameBubble::Waves;

// Adds nothing to GridFixture but a suite name; the grid, shooter and layer used below come from
// there.
class BubblePiecesTest : public test::GridFixture {};

TEST_F(BubblePiecesTest, KindsDrawTheirLookAndCarryTheirWorth) {
    auto red = bubble::Block::create(bubble::kBlockType1);
    EXPECT_EQ(red->points(), 10);
    EXPECT_FALSE(red->time());
    EXPECT_EQ(red->sprite()->body()->fillColor(), platform::display::Color::rgba(255, 60, 40, 255));
    EXPECT_DOUBLE_EQ(red->sprite()->xScale(), 0.63);
    auto violet = bubble::Block::create(bubble::kBlockType8);
    EXPECT_EQ(violet->sprite()->body()->fillColor(), platform::display::Color::rgba(162, 100, 255, 255));

    auto clock = bubble::Block::create(bubble::kSpecialBlockType1);
    EXPECT_EQ(clock->points(), 0);
    EXPECT_EQ(clock->time(), 4);
    ASSERT_TRUE(clock->frontImage());
    EXPECT_TRUE(clock->frontImage()->isVisible());
    // A clock still has a body and eyes, merely hidden, so code that reaches them through sprite()
    // finds objects there.
    EXPECT_FALSE(clock->sprite()->body()->isVisible()) << "only the clock picture shows";
    EXPECT_FALSE(clock->sprite()->eyes()->isVisible());

    // No expected colour is written down for these kinds. Two fresh bubbles of one kind must share
    // a fill, so it is not random, and that fill must differ from the red tint.
    for (const char* special :
         {bubble::kSpecialBlockType2, bubble::kSpecialBlockType3, bubble::kSpecialBlockType4}) {
        auto b = bubble::Block::create(special);
        EXPECT_FALSE(b->color()) << special;
        EXPECT_EQ(b->sprite()->body()->fillColor(),
                  bubble::Block::create(special)->sprite()->body()->fillColor());
        EXPECT_NE(b->sprite()->body()->fillColor(), red->sprite()->body()->fillColor())
            << special << " untinted";
    }
    EXPECT_EQ(bubble::Block::create("kBlockType99")->type(), bubble::kBlockType1)
        << "an unknown kind is the first";
}

TEST_F(BubblePiecesTest, CollectPlaysOnceAFallForColoursAWaitForSpecials) {
    // A group of its own keeps the child order predictable: red goes in first, at the back, and
    // the bomb last, at the front.
    auto board = platform::display::Group::create();
    layer->insert(board);
    auto red = bubble::Block::create(bubble::kBlockType3);
    auto other = bubble::Block::create(bubble::kBlockType2);
    auto bomb = bubble::Block::create(bubble::kSpecialBlockType3);
    for (const auto& b : {red, other, bomb}) board->insert(b);
    int redDone = 0, bombDone = 0;
    red->collect([&redDone] { ++redDone; });
    // The step of 100 tells the callbacks apart: a final 1 means the first alone ran, 100 the
    // second alone, 101 both.
    red->collect([&redDone] { redDone += 100; });
    bomb->collect([&bombDone] { ++bombDone; });
    // No time has passed yet, so the reordering happens inside collect() itself. The bomb was
    // collected after red and did not move in front of it.
    EXPECT_EQ(board->children().back(), red) << "brought to the front as the fall starts";
    EXPECT_EQ(red->state(), platform::Value(bubble::kBlockStateCollected));
    EXPECT_EQ(red->sprite()->state(), platform::Value(Screens::MiniCharacter::kFinished));
    rt().advance(150);
    EXPECT_GT(red->sprite()->y(), 0);
    EXPECT_DOUBLE_EQ(bomb->sprite()->y(), 0) << "a special only waits";
    // 350 ms in all are enough for both the fall and the special's wait to end; the fall stops 60
    // below its start.
    rt().advance(200);
    EXPECT_EQ(redDone, 1) << "a second collect finds no transition";
    EXPECT_EQ(bombDone, 1);
    EXPECT_NEAR(red->sprite()->y(), 60, 1e-6);
    // The selection inputs of the grid change nothing.
    other->transitionWithInput(platform::Value(bubble::kBlockInputSelect));
    EXPECT_EQ(other->state(), platform::Value(bubble::kBlockStateDefault));
}

// Keeps the order of the trace group's children, so index 0 is the dot nearest the shooter. A
// child that is not a circle would come out as a null pointer.
std::vector<std::shared_ptr<platform::display::Circle>> dots(const bubble::Shooter& s) {
    std::vector<std::shared_ptr<platform::display::Circle>> out;
    for (const auto& c : s.traceGroup()->children())
        out.push_back(std::dynamic_pointer_cast<platform::display::Circle>(c));
    return out;
}

TEST_F(BubblePiecesTest, TheTraceClimbsStraightOrReflectsAtEitherSide) {
    shooter->rotateShooter(0, std::vector<double>{80, 170, 240});
    auto straight = dots(*shooter);
    ASSERT_EQ(straight.size(), 20u);
    EXPECT_EQ(shooter->children().front(), shooter->traceGroup()) << "behind the shooter's other children";
    EXPECT_DOUBLE_EQ(shooter->traceGroup()->x(), 2);
    EXPECT_DOUBLE_EQ(shooter->traceGroup()->y(), -10);
    // Dots are 17 apart from 50 above the group's origin, and each loses 5% of the first one's
    // radius and alpha. The last, i = 19, sits at y = -373 with radius 0.25 and alpha 0.05, so the
    // trace fades out without reaching zero.
    for (std::size_t i = 0; i < straight.size(); ++i) {
        EXPECT_NEAR(straight[i]->x(), 0, 1e-9);
        EXPECT_NEAR(straight[i]->y(), -50 - 17.0 * static_cast<double>(i), 1e-9);
        EXPECT_NEAR(straight[i]->radius(), 5 * (1 - 0.05 * static_cast<double>(i)), 1e-9);
        EXPECT_NEAR(straight[i]->alpha(), 1 - 0.05 * static_cast<double>(i), 1e-9);
        EXPECT_EQ(straight[i]->fillColor(), platform::display::Color::rgba(80, 170, 240, 255));
    }
    for (double angle : {60.0, -60.0}) {
        shooter->rotateShooter(angle, std::nullopt);
        EXPECT_DOUBLE_EQ(shooter->cannon()->rotation(), angle);
        auto d = dots(*shooter);
        double extreme = 0;
        bool turned = false;
        for (std::size_t i = 0; i < d.size(); ++i) {
            EXPECT_GE(d[i]->x(), -135);
            EXPECT_LE(d[i]->x(), 150);
            // Keeps the farthest x on the side aimed at, so the check after the loop proves the
            // trace got near that side before turning back.
            extreme = angle > 0 ? std::max(extreme, d[i]->x()) : std::min(extreme, d[i]->x());
            // A dot closer to the centre line than the one before it means the path was reflected.
            if (i > 0 && std::fabs(d[i]->x()) < std::fabs(d[i - 1]->x())) turned = true;
            if (i > 0) {
                // A reflection may reverse the sideways direction alone; y has to go on falling
                // from dot to dot.
                EXPECT_LT(d[i]->y(), d[i - 1]->y()) << "the dots keep climbing";
            }
        }
        EXPECT_TRUE(turned) << angle;
        EXPECT_GT(std::fabs(extreme), 120) << angle;
    }
}

TEST_F(BubblePiecesTest, ASecondReloadWithin200MsReplacesTheFirst) {
    int first = 0, second = 0;
    shooter->animationReload([&first] { ++first; });
    rt().advance(100);
    // The second call comes at 100 ms and restarts the wait. At 250 ms the first would already
    // have fired at 200, while the second is due at 300 and is seen at 310.
    shooter->animationReload([&second] { ++second; });
    rt().advance(150);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 0);
    rt().advance(60);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    // The dropped callback never ran, so first is still 0 and can be reused. The pause comes
    // before any time passes, which leaves the full 200 ms to run after play().
    shooter->animationReload([&first] { ++first; });
    shooter->pause();
    rt().advance(400);
    EXPECT_EQ(first, 0) << "paused with the grid";
    shooter->play();
    rt().advance(210);
    EXPECT_EQ(first, 1);
}

TEST_F(BubblePiecesTest, EveryPatternHasTheFormTheFeedNeeds) {
    const auto& library = waves::patterns();
    ASSERT_GE(library.size(), 8u);
    // Exact heights are pinned for the first five patterns; later ones have to meet just the
    // general rules below.
    const std::vector<std::size_t> heights = {13, 17, 15, 13, 13};
    for (std::size_t i = 0; i < library.size(); ++i) {
        const auto& p = library[i];
        ASSERT_FALSE(p.empty()) << i;
        if (i < heights.size()) {
            EXPECT_EQ(p.size(), heights[i]) << i;
        }
        // The last row of a pattern is its lowest on the grid: the first feed puts it on row 20.
        bool lastHolds = false;
        for (int v : p.back()) lastHolds |= v > 0;
        EXPECT_TRUE(lastHolds) << "pattern " << i + 1 << " ends with bubbles";
        for (const auto& row : p) {
            // 0 is a gap and 1 to 6 are colour slots. A row may have gaps but not consist of them.
            bool any = false;
            for (int v : row) {
                EXPECT_GE(v, 0);
                EXPECT_LE(v, 6) << "at most six colours a feed";
                any |= v > 0;
            }
            EXPECT_TRUE(any) << "pattern " << i + 1 << " has an empty row";
        }
    }
    for (const auto& c : waves::connectors())
        for (int v : c) EXPECT_GT(v, 0) << "a connector has no gap";
    // Three inputs are refused: a library with no patterns, a pattern with no rows, and a full
    // nine-value row whose 9 exceeds the limit of 6.
    EXPECT_THROW(waves::checkWaves({}), std::invalid_argument);
    EXPECT_THROW(waves::checkWaves({waves::Pattern{}}), std::invalid_argument);
    EXPECT_THROW(waves::checkWaves({waves::Pattern{{0, 0, 9, 0, 0, 0, 0, 0, 0}}}), std::invalid_argument);
    EXPECT_NO_THROW(waves::checkWaves(library));
}

TEST_F(BubblePiecesTest, APatternValueLandsInItsColumnAndIsOneColourPerFeed) {
    // A fresh grid's first feed: the first pattern's rows sit from row 20 up with no connector, and a
    // value is one colour throughout the feed.
    grid->update();
    // Which pattern the first feed used: the one whose rows match the cells from row 20 up.
    const int h = static_cast<int>(waves::patterns().size());
    bool found = false;
    // The test does not know which pattern was fed, so it tries them in turn until one fits cell
    // by cell.
    for (int i = 0; i < h && !found; ++i) {
        const auto& p = waves::patterns()[static_cast<std::size_t>(i)];
        const int height = static_cast<int>(p.size());
        bool match = true;
        // The map is new for each candidate, so colours noted during a failed match do not affect
        // the next.
        std::map<int, std::string> colourOf;
        for (int k = 1; k <= height && match; ++k)
            for (int c = 1; c <= 9 && match; ++c) {
                const int v = p[static_cast<std::size_t>(k - 1)][static_cast<std::size_t>(c - 1)];
                // Pattern rows run from the top down while grid rows count upwards. With a height
                // of 13, k = 1 reads row 32 and k = 13 reads row 20.
                const auto* cell = grid->cellAt(c, 19 + height - (k - 1));
                // A null cell means the grid has no such place, so this pattern cannot be the one.
                // The break leaves the column loop, and match being false then stops the row loop.
                if (!cell) {
                    match = false;
                    break;
                }
                if (v == 0) {
                    match = cell->isEmpty();
                    continue;
                }
                if (!cell->block) {
                    match = false;
                    break;
                }
                // emplace stores the kind at a value's first appearance and otherwise returns the
                // stored entry, which this cell must equal. Two different values sharing one
                // colour would not be rejected.
                auto [it, fresh] = colourOf.emplace(v, cell->block->type());
                if (!fresh && it->second != cell->block->type()) match = false;
            }
        found = match;
    }
    EXPECT_TRUE(found) << "the first feed is one pattern, its value one colour, its top row highest";
}

}  // namespace
