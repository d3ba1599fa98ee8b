// Whack A Zuu end to end on the headless surface at scale 2 (tests/e2e/whack.txt): from the minigame
// list through the pre-game screen into a seeded round played by taps on the chimneys and two
// fingers at once, paused by the button, the back key and a suspend, through the last ten seconds
// to the game-over screen; the printed documents show the high score and the coins.

#include <gtest/gtest.h>

#include <cmath>

#include "Screens/ScreenMinigameWhack/GameConstants.hpp"
#include "Screens/support/MinigameFixture.hpp"
#include "e2e/support/InProcessScript.hpp"
#include "e2e/support/ZuuRun.hpp"
#include "platform/Log.hpp"
#include "platform/display/Bitmap.hpp"

namespace {

using platform::TableRef;
using platform::Value;

class WhackRun : public test::MinigameFixture {
  protected:
    void beforeStartup() override { test::attachHeadlessSurface(rt(), 2); }
};

TEST_F(WhackRun, ARoundFromTheListToTheGameOverScreen) {
    openList();
    const double coins = credit("kCreditCoins");
    rt().random().seed(45);
    const auto shots = dataDir() / "shots";
    std::filesystem::create_directories(shots);
    platform::log::Capture log;
    ASSERT_EQ(test::runE2eScript(rt(), "whack.txt", shots), "");
    if (const char* keep = std::getenv("ZUU_KEEP_SHOTS"))
        std::filesystem::copy(
            shots, keep,
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);

    for (const char* name :
         {"whack-pregame", "whack-rising", "whack-up", "whack-hit", "whack-two-fingers", "whack-paused",
          "whack-after-suspend", "whack-mid-round", "whack-red-time", "whack-time-up", "whack-gameover"}) {
        auto b = platform::display::Bitmap::readFile(shots / (std::string(name) + ".png"));
        ASSERT_TRUE(b) << name;
        EXPECT_EQ(b->width(), 640);
        EXPECT_GT(test::colours(*b), 20u) << name;
    }
    EXPECT_EQ(current(), Application::sceneFile("gameOverScreen"));
    EXPECT_EQ(overlay(), "");
    // The pause button, the back key and the suspend each opened the pause screen.
    auto pauses = events("Navigation");
    int toPause = 0;
    for (const auto& e : pauses)
        if ((*e)["to"] == Value("Pause")) ++toPause;
    EXPECT_EQ(toPause, 3);

    auto docs = test::printedDocuments(log.text());
    ASSERT_EQ(docs.size(), 2u) << log.text();
    TableRef scores = (*docs[0])["kHighScoresSettingsKey"].tableOr();
    ASSERT_TRUE(scores);
    TableRef whack = (*scores)[Screens::ScreenMinigameWhack::GameConstants::kHighscoreCategory].tableOr();
    ASSERT_TRUE(whack) << "the category is stored";
    TableRef list = (*whack)["highScores"].tableOr();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->length(), 1u) << "one round stored";
    const double best = list->at(1).numberOr(0);
    EXPECT_GT(best, 1000);
    const double paid = std::floor(std::sqrt(best) / 2.2);
    // The wallet holds the round's coins (and what the level-up gave).
    EXPECT_GE((*docs[1])["kCreditCoins"].numberOr(0), coins + paid);
}

}  // namespace
