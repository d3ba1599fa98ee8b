// Basketzuu end to end on the headless surface at scale 2 (tests/e2e/basketball.txt): from the
// minigame list through the pre-game screen into a seeded round of pets flung by drags, a dunk
// through the hoops, a miss off a rim, a clock taken, the second wave, a pause by the back key and
// one by a suspend (one overlay), and the time played out to the game-over screen; the printed
// documents show the high score and the coins.

#include <gtest/gtest.h>

#include <cmath>

#include "Navigation/SceneFiles.hpp"
#include "Screens/ScreenMinigameBasketball/GameConstants.hpp"
#include "e2e/support/MinigameRun.hpp"

namespace {

class BasketballRun : public test::MinigameRun {};

TEST_F(BasketballRun, ARoundFromTheListToTheGameOverScreen) {
    openList();
    const double coins = credit("kCreditCoins");
    ASSERT_EQ(playRound("basketball.txt", 46), "");
    expectScreenshots({"basket-pregame", "basket-start", "basket-rim", "basket-held", "basket-behind",
                       "basket-points", "basket-moving", "basket-clock", "basket-after-clock",
                       "basket-paused", "basket-time-up", "basket-gameover"});
    EXPECT_EQ(current(), Navigation::sceneFile("gameOverScreen"));
    EXPECT_EQ(overlay(), "");
    // The back key and the suspend during play each opened the pause screen; the suspend while it
    // showed did not.
    EXPECT_EQ(navigations("to", "Pause"), 2);

    double best = 0, wallet = 0;
    ASSERT_NO_FATAL_FAILURE(
        readStoredRound(Screens::ScreenMinigameBasketball::GameConstants::kHighscoreCategory, best, wallet));
    // The rim miss scored nothing, the straight throw 600, the pets around the clock more.
    EXPECT_GE(best, 600);
    EXPECT_EQ(std::fmod(best, 100), 0);
    const double paid = std::floor(std::sqrt(best) / 1.6);
    EXPECT_GE(wallet, coins + paid);
}

}  // namespace
