// Zuubblegum end to end on the headless surface at scale 2 (tests/e2e/balloon.txt): from the
// minigame list through the pre-game screen into a seeded round: balloons of chosen sizes, level 1
// cleared, a balloon lost to a bee, a touch refused by a wall, pauses by the button and the back
// key, a suspend while a balloon inflates, the last balloon and the game-over screen; the printed
// documents show the high score and the coins.

#include <gtest/gtest.h>

#include <cmath>

#include "Screens/ScreenMinigameBalloon/Game.hpp"
#include "Screens/ScreenMinigameBalloon/GameConstants.hpp"
#include "Screens/support/MinigameFixture.hpp"
#include "e2e/support/InProcessScript.hpp"
#include "e2e/support/ZuuRun.hpp"
#include "platform/Files.hpp"
#include "platform/Log.hpp"
#include "platform/display/Bitmap.hpp"

namespace {

using platform::TableRef;
using platform::Value;

class BalloonRun : public test::MinigameFixture {
  protected:
    void beforeStartup() override { test::attachHeadlessSurface(rt(), 2); }
};

TEST_F(BalloonRun, ARoundFromTheListToTheGameOverScreen) {
    openList();
    const double coins = credit("kCreditCoins");
    rt().random().seed(44);
    const auto shots = dataDir() / "shots";
    std::filesystem::create_directories(shots);
    platform::log::Capture log;
    const std::string error = test::runE2eScript(rt(), "balloon.txt", shots);
    if (const char* keep = std::getenv("ZUU_KEEP_SHOTS")) {
        std::filesystem::copy(
            shots, keep,
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        (void)platform::Files::writeAtomic(std::filesystem::path(keep) / "log.txt", log.text());
    }
    ASSERT_EQ(error, "");

    for (const char* name : {"balloon-pregame", "balloon-hint", "balloon-level1-pile", "balloon-levelup",
                             "balloon-pets-dropping", "balloon-popped", "balloon-piled-bee", "balloon-paused",
                             "balloon-after-suspend", "balloon-gameover-label", "balloon-gameover"}) {
        auto b = platform::display::Bitmap::readFile(shots / (std::string(name) + ".png"));
        ASSERT_TRUE(b) << name;
        EXPECT_EQ(b->width(), 640);
        EXPECT_GT(test::colours(*b), 20u) << name;
    }
    EXPECT_EQ(current(), Application::sceneFile("gameOverScreen"));
    EXPECT_EQ(overlay(), "");
    // The pause button, the back key and the suspend each opened the pause screen.
    int toPause = 0;
    for (const auto& e : events("Navigation"))
        if ((*e)["screenName"] == Value("ScreenPause")) ++toPause;
    EXPECT_EQ(toPause, 3);

    auto docs = test::printedDocuments(log.text());
    ASSERT_EQ(docs.size(), 2u) << log.text();
    TableRef scores = (*docs[0])["kHighScoresSettingsKey"].tableOr();
    ASSERT_TRUE(scores);
    TableRef balloon = (*scores)[Screens::ScreenMinigameBalloon::kHighScoreCategory].tableOr();
    ASSERT_TRUE(balloon) << "the category is stored";
    TableRef list = (*balloon)["highScores"].tableOr();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->length(), 1u) << "one round stored";
    // Level 1 is worth 100 and was cleared; level 2 added some points.
    const double best = list->at(1).numberOr(0);
    EXPECT_GT(best, 100);
    EXPECT_LT(best, 200);
    // The wallet holds the round's coins (and what a level-up gave).
    EXPECT_GE((*docs[1])["kCreditCoins"].numberOr(0),
              coins + Screens::ScreenMinigameBalloon::rewardsFor(best).coins);
}

}  // namespace
