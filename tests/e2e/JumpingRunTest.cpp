// "JUMPING" played end to end by the zuu program headless at scale 2 (tests/e2e/jumping.txt): the
// game room's minigame list paged to JUMPING, the pre-game screen, the warm-up bounces under the
// start overlay, the tilt both ways, START, the climb with a wrap past the edge, pause and resume,
// the fall to the game-over screen. The printed documents show the high-score category and the
// wallet's coins.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "e2e/support/ZuuRun.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/support/TestRuntime.hpp"
#include "support/FirstRun.hpp"

namespace {

namespace fs = std::filesystem;

TEST(JumpingRun, FromTheGameRoomThroughTheClimbToTheGameOver) {
    const auto dir = test::freshFolder("jumping-run");
    fs::create_directories(dir / "shots");
    fs::create_directories(dir / "data");
    test::seedFirstRunSeen(dir / "data");
    fs::copy_file(fs::path(ZUU_SOURCE_DIR) / "tests/e2e/jumping.txt", dir / "script.txt");
    auto run = test::runScriptAtScale2(dir, "--seed 5 --clock 1767225600");
    ASSERT_EQ(run.status, 0) << run.output;

    for (const char* name : {"list", "pregame", "warmup", "climb", "pause", "gameover"}) {
        auto b = platform::display::Bitmap::readFile(dir / "shots" / (std::string(name) + ".png"));
        ASSERT_TRUE(b) << name;
        EXPECT_EQ(b->width(), 640);
    }
    // The scene and the screens on the way, in the trees dumped.
    const auto trees = test::printedTrees(run.output);
    ASSERT_GE(trees.size(), 3u);
    EXPECT_NE(trees[0].find("gameStartOverlay"), std::string::npos) << "the warm-up under the start overlay";
    EXPECT_NE(trees[1].find("cameraGroup"), std::string::npos);
    EXPECT_EQ(trees[1].find("startButton"), std::string::npos) << "the start button went with START";

    const auto docs = test::printedDocuments(run.output);
    ASSERT_EQ(docs.size(), 3u);  // the wallet before, the settings and the wallet after
    auto scores = (*docs[1])["kHighScoresSettingsKey"].tableOr();
    ASSERT_TRUE(scores);
    auto category = (*scores)["kHighScoreCategoryMinigameJump"].tableOr();
    ASSERT_TRUE(category) << "the round's score is in its category";
    auto best = (*category)["highScores"].tableOr();
    ASSERT_TRUE(best && best->length() == 1);
    const double score = best->at(1).asNumber();
    EXPECT_GT(score, 200) << "the pet climbed";
    EXPECT_EQ((*docs[2])["kCreditCoins"].numberOr(-1),
              (*docs[0])["kCreditCoins"].numberOr(-1) + std::floor(score * 0.002));
}

}  // namespace
