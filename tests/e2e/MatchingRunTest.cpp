// Matching end to end on the headless surface at scale 2, with the fixed seed: MATCHING from the
// game room's list, a pause in the countdown, groups and a pair tapped until the bonus bar pays its
// extra time (tests/e2e/matching.txt); then, on a board laid out with a single group, the tap that
// leaves no group and meets the shuffle, and the round played out to the game-over screen
// (matching-shuffle.txt); a second round left by EXIT mid-round (matching-exit.txt). The printed
// documents show the category and the coins.
//
// matching.txt was written by tools/scripts/WriteMatchingScript.cpp (make target
// zuu_write_matching_script), which plays the round as a player would (the first group of three or
// more, one pair) and records each step; run it again when the board's draws change.

#include <gtest/gtest.h>

#include <cmath>

#include "Screens/GridEventMessage.hpp"
#include "Screens/ScreenMinigameMatch3/Match3Names.hpp"
#include "Screens/ScreenMinigameMatch3/ScreenMinigameMatch3.hpp"
#include "Screens/support/MinigameFixture.hpp"
#include "e2e/support/InProcessScript.hpp"
#include "e2e/support/ZuuRun.hpp"
#include "platform/Log.hpp"
#include "platform/display/Bitmap.hpp"

namespace {

using platform::TableRef;
using platform::Value;
namespace M = Screens::ScreenMinigameMatch3;

class MatchingRun : public test::MinigameFixture {
  protected:
    void beforeStartup() override { test::attachHeadlessSurface(rt(), 2); }
    std::shared_ptr<M::ScreenMinigameMatch3> matching() { return scene<M::ScreenMinigameMatch3>(); }
    // Lays the visible board out with no two equal neighbours, not even diagonally, but one line of
    // three of type 1 on the top row, columns 3 to 5.
    void layOutSingleGroup() {
        auto g = matching()->gameRush()->grid();
        for (int c = 1; c <= 8; ++c)
            for (int r = 10; r <= 18; ++r) {
                if (auto f = g->cell(c, r)) g->removeBlock(f);
                M::BlockParams p;
                p.width = p.height = 40;
                p.level = 0;
                p.type = (r == 10 && c >= 3 && c <= 5) ? M::kBlockType1
                                                       : "kBlockType" + std::to_string(1 + (c + 2 * r) % 4);
                (void)g->addBlock(c, r, p, false, false);
            }
    }
};

TEST_F(MatchingRun, ARoundWithAPauseGroupsAPairAShuffleAndTheBonusThenExitMidRound) {
    openList();
    const double coins = credit("kCreditCoins");
    const auto shots = dataDir() / "shots";
    std::filesystem::create_directories(shots);
    platform::log::Capture log;
    auto misses = std::make_shared<int>(0);
    auto shuffles = std::make_shared<int>(0);
    auto owner = platform::Table::make();
    auto centre = vxlibrary::VXNotification::shared();
    centre->registerHandler(M::kSpellCastMissNotification, Value(owner),
                            platform::makeFunction([misses](const platform::Values&) { ++*misses; }));
    centre->registerHandler("kGridEvent", Value(owner),
                            platform::makeFunction([shuffles](const platform::Values& a) {
                                if (auto e = Screens::gridEvent(a); e && e->name == "shuffle") ++*shuffles;
                            }));

    ASSERT_EQ(test::runE2eScript(rt(), "matching.txt", shots), "");
    auto s = matching();
    ASSERT_TRUE(s);
    auto game = s->gameRush();
    EXPECT_FALSE(game->finished());
    EXPECT_EQ(*misses, 1);
    EXPECT_GT(game->scoreCurrent(), 3000);
    EXPECT_GT(game->chronometer()->time(), 5);

    layOutSingleGroup();
    ASSERT_EQ(test::runE2eScript(rt(), "matching-shuffle.txt", shots), "");
    EXPECT_EQ(*shuffles, 1);
    EXPECT_TRUE(game->finished());
    ASSERT_EQ(test::runE2eScript(rt(), "matching-exit.txt", shots), "");
    EXPECT_TRUE(room());

    for (const char* name : {"pregame", "countdown", "pause", "group-exploding", "bar-part-filled",
                             "extra-time", "shuffle", "gameover", "exit-round", "exit"}) {
        auto b = platform::display::Bitmap::readFile(shots / (std::string(name) + ".png"));
        ASSERT_TRUE(b) << name;
        EXPECT_EQ(b->width(), 640);
        EXPECT_GT(test::colours(*b), 20u) << name;
    }

    auto docs = test::printedDocuments(log.text());
    ASSERT_EQ(docs.size(), 4u) << log.text();
    for (std::size_t i : {0u, 2u}) {
        TableRef scores = (*docs[i])["kHighScoresSettingsKey"].tableOr();
        ASSERT_TRUE(scores);
        TableRef category = (*scores)["kHighScoreCategoryMinigameMatch3"].tableOr();
        ASSERT_TRUE(category);
        EXPECT_EQ((*category)["highScores"].tableOr()->length(), i == 0 ? 1u : 2u);
    }
    const double first = (*docs[1])["kCreditCoins"].numberOr(-1) - coins;
    EXPECT_GE(first, std::floor(game->scoreCurrent() / 1000));
    EXPECT_GE((*docs[3])["kCreditCoins"].numberOr(-1), (*docs[1])["kCreditCoins"].numberOr(-1));
}

}  // namespace
