// "BOWLING" played end to end by the zuu program headless at scale 2 (tests/e2e/bowling.txt): the
// game room's minigame list paged to BOWLING, the pre-game screen, the ice field, a throw dragged
// over the line into the pins, the next throw, a throw released by a tap and its puffs, pause and
// resume, a restart in place and the time running out to the game-over screen. The printed documents
// show the high-score category and the wallet's coins.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "e2e/support/ZuuRun.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/support/TestRuntime.hpp"
#include "support/FirstRun.hpp"

namespace {

namespace fs = std::filesystem;

TEST(BowlingRun, FromTheGameRoomThroughThrowsPauseAndRestartToTheGameOver) {
    const auto dir = test::freshFolder("bowling-run");
    fs::create_directories(dir / "shots");
    fs::create_directories(dir / "data");
    test::seedFirstRunSeen(dir / "data");
    fs::copy_file(fs::path(ZUU_SOURCE_DIR) / "tests/e2e/bowling.txt", dir / "script.txt");
    auto run = test::runScriptAtScale2(dir, "--seed 6 --clock 1767225600");
    ASSERT_EQ(run.status, 0) << run.output;

    for (const char* name : {"list", "pregame", "field", "hits", "next-throw", "puffs", "paused", "restarted",
                             "gameover", "gameover-screen"}) {
        auto b = platform::display::Bitmap::readFile(dir / "shots" / (std::string(name) + ".png"));
        ASSERT_TRUE(b) << name;
        EXPECT_EQ(b->width(), 640);
    }
    const auto trees = test::printedTrees(run.output);
    ASSERT_EQ(trees.size(), 1u);
    EXPECT_NE(trees[0].find("ducksGame"), std::string::npos) << "the minigame's scene, not the list";
    EXPECT_NE(trees[0].find("pointsLabel"), std::string::npos) << "the throw's contacts scored";

    const auto docs = test::printedDocuments(run.output);
    ASSERT_EQ(docs.size(), 3u);  // the wallet before, the settings and the wallet after
    auto scores = (*docs[1])["kHighScoresSettingsKey"].tableOr();
    ASSERT_TRUE(scores);
    auto category = (*scores)["kHighScoreCategoryMinigameDucks"].tableOr();
    ASSERT_TRUE(category) << "the game's score is in its category";
    auto best = (*category)["highScores"].tableOr();
    ASSERT_TRUE(best && best->length() == 1) << "the restart stored nothing, the game's end once";
    const double score = best->at(1).asNumber();
    EXPECT_GE(score, 100) << "the second game's throw scored";
    EXPECT_EQ((*docs[2])["kCreditCoins"].numberOr(-1),
              (*docs[0])["kCreditCoins"].numberOr(-1) + std::floor(score / 400 + 0.5));
}

}  // namespace
