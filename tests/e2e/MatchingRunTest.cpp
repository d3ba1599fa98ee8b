// Matching end to end on the headless surface at scale 2, with the fixed seed: MATCHING from the
// game room's list, a pause in the countdown, groups and a pair tapped until the bonus bar pays its
// extra time (tests/e2e/matching.txt); then, on a board laid out with a single group, the tap that
// leaves no group and meets the shuffle, and the round played out to the game-over screen
// (matching-shuffle.txt); a second round left by EXIT mid-round (matching-exit.txt). The printed
// documents show the category and the coins.
//
// matching.txt was written by the DISABLED_ test below, which plays the round as a player would
// (the first group of three or more, one pair) and records each step; rerun it when the board's
// draws change.

#include <gtest/gtest.h>

#include <fstream>

#include "Screens/ScreenMinigameMatch3/ScreenMinigameMatch3.hpp"
#include "Screens/support/MinigameFixture.hpp"
#include "e2e/support/InProcessScript.hpp"
#include "e2e/support/Match3Play.hpp"
#include "e2e/support/ZuuRun.hpp"
#include "platform/Format.hpp"
#include "platform/HeadlessScript.hpp"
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

const char* kPrefix = R"(# MATCHING from the game room's list (page 6, left), then PLAY!
wait 500
drag 160 440 160 40 150
wait 3000
drag 160 440 160 40 150
wait 3000
drag 160 440 160 40 150
wait 3000
tap 94 245
wait 1500
screenshot pregame
tap 160 300
wait 900
# The countdown over the board; a pause freezes it and costs the round no time.
screenshot countdown
key back
wait 600
screenshot pause
wait 3000
tap 160 180
wait 3400
)";

TEST_F(MatchingRun, DISABLED_WriteMatchingScript) {
    openList();
    const auto shots = dataDir() / "shots";
    std::string script = kPrefix;
    platform::HeadlessDriver driver(rt(), shots);
    auto run = [&](const std::string& lines) {
        script += lines;
        ASSERT_EQ(driver.run(platform::parseScript(lines)), platform::HeadlessDriver::Outcome::Finished)
            << driver.error();
    };
    ASSERT_EQ(driver.run(platform::parseScript(kPrefix)), platform::HeadlessDriver::Outcome::Finished);
    ASSERT_TRUE(matching());
    auto game = matching()->gameRush();
    auto grid = game->grid();
    bool pair = false, exploding = false, part = false;
    run("# Groups of three or more, the first found column by column, and one pair.\n");
    for (int step = 0; step < 120 && !game->finished(); ++step) {
        if (grid->state() != Value(M::kGridStateDefault)) {
            run("wait 100\n");
            continue;
        }
        std::optional<std::pair<int, int>> at;
        if (!pair && step > 3) {
            at = test::match3::findGroup(*grid, 2, true);
            if (at) pair = true;
        }
        // The group for the screenshot stands away from the edges, so its points label shows whole.
        if (!at && !exploding && step > 1) at = test::match3::findGroup(*grid, 3, false, 3);
        if (!at) at = test::match3::findGroup(*grid, 3);
        if (!at) break;
        const auto p = test::match3::cellCentre(*grid, at->first, at->second);
        const double bar = game->spellCastBlocks();
        std::string lines = platform::format("tap %d %d\n", {Value(std::round(p.x)), Value(std::round(p.y))});
        const bool big = test::match3::groupAt(*grid, at->first, at->second).size() >= 3;
        // Shown once the group's figures have gone and their bursts show, its points label rising.
        if (big && !exploding && step > 1 && at->first >= 3 && at->first <= 6) {
            lines += "wait 250\nscreenshot group-exploding\nwait 500\n";
            exploding = true;
        } else {
            lines += "wait 750\n";
        }
        run(lines);
        if (!part && bar < 100 && game->spellCastBlocks() >= 60) {
            run("screenshot bar-part-filled\n");
            part = true;
        }
        if (game->spellCastBlocks() == 0 && bar > 100) {
            run("# The bar is full: ten seconds more.\nwait 100\nscreenshot extra-time\nwait 1500\n");
            break;
        }
    }
    ASSERT_FALSE(game->finished());
    std::ofstream(std::filesystem::path(ZUU_SOURCE_DIR) / "tests/e2e/matching.txt") << script;
}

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
                                if (a.size() > 3 && a[3] == Value("shuffle")) ++*shuffles;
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
