// Whack A Zuu end to end on the headless surface at scale 2 (tests/e2e/whack.txt): from the minigame
// list through the pre-game screen into a seeded round played by taps on the chimneys and two
// fingers at once, paused by the button, the back key and a suspend, through the last ten seconds
// to the game-over screen; the printed documents show the high score and the coins.

#include <gtest/gtest.h>

#include <cmath>

#include "Navigation/SceneFiles.hpp"
#include "Screens/ScreenMinigameWhack/GameConstants.hpp"
#include "e2e/support/MinigameRun.hpp"

namespace {

class WhackRun : public test::MinigameRun {};

TEST_F(WhackRun, ARoundFromTheListToTheGameOverScreen) {
    openList();
    const double coins = credit("kCreditCoins");
    ASSERT_EQ(playRound("whack.txt", 45), "");
    expectScreenshots({"whack-pregame", "whack-rising", "whack-up", "whack-hit", "whack-two-fingers",
                       "whack-paused", "whack-after-suspend", "whack-mid-round", "whack-red-time",
                       "whack-time-up", "whack-gameover"});
    EXPECT_EQ(current(), Navigation::sceneFile("gameOverScreen"));
    EXPECT_EQ(overlay(), "");
    // The pause button, the back key and the suspend each opened the pause screen.
    EXPECT_EQ(navigations("to", "Pause"), 3);

    double best = 0, wallet = 0;
    ASSERT_NO_FATAL_FAILURE(
        readStoredRound(Screens::ScreenMinigameWhack::GameConstants::kHighscoreCategory, best, wallet));
    EXPECT_GT(best, 1000);
    const double paid = std::floor(std::sqrt(best) / 2.2);
    // The wallet holds the round's coins (and what the level-up gave).
    EXPECT_GE(wallet, coins + paid);
}

}  // namespace
