// Zuubblegum end to end on the headless surface at scale 2 (tests/e2e/balloon.txt): from the
// minigame list through the pre-game screen into a seeded round: balloons of chosen sizes, level 1
// cleared, a balloon lost to a bee, a touch refused by a wall, pauses by the button and the back
// key, a suspend while a balloon inflates, the last balloon and the game-over screen; the printed
// documents show the high score and the coins.

#include <gtest/gtest.h>

#include "Navigation/SceneFiles.hpp"
#include "Screens/ScreenMinigameBalloon/Game.hpp"
#include "Screens/ScreenMinigameBalloon/GameConstants.hpp"
#include "e2e/support/MinigameRun.hpp"

namespace {

class BalloonRun : public test::MinigameRun {};

TEST_F(BalloonRun, ARoundFromTheListToTheGameOverScreen) {
    openList();
    const double coins = credit("kCreditCoins");
    ASSERT_EQ(playRound("balloon.txt", 44), "");
    expectScreenshots({"balloon-pregame", "balloon-hint", "balloon-level1-pile", "balloon-levelup",
                       "balloon-pets-dropping", "balloon-popped", "balloon-piled-bee", "balloon-paused",
                       "balloon-after-suspend", "balloon-gameover-label", "balloon-gameover"});
    EXPECT_EQ(current(), Navigation::sceneFile("gameOverScreen"));
    EXPECT_EQ(overlay(), "");
    // The pause button, the back key and the suspend each opened the pause screen.
    EXPECT_EQ(navigations("screenName", "ScreenPause"), 3);

    double best = 0, wallet = 0;
    ASSERT_NO_FATAL_FAILURE(
        readStoredRound(Screens::ScreenMinigameBalloon::kHighScoreCategory, best, wallet));
    // Level 1 is worth 100 and was cleared; level 2 added some points.
    EXPECT_GT(best, 100);
    EXPECT_LT(best, 200);
    // The wallet holds the round's coins (and what a level-up gave).
    EXPECT_GE(wallet, coins + Screens::ScreenMinigameBalloon::rewardsFor(best).coins);
}

}  // namespace
