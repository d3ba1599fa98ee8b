// Basketzuu end to end on the headless surface at scale 2 (tests/e2e/basketball.txt): from the
// minigame list through the pre-game screen into a seeded round of pets flung by drags, a dunk
// through the hoops, a miss off a rim, a clock taken, the second wave, a pause by the back key and
// one by a suspend (one overlay), and the time played out to the game-over screen; the printed
// documents show the high score and the coins.

#include <gtest/gtest.h>

#include <cmath>

#include "Screens/ScreenMinigameBasketball/GameConstants.hpp"
#include "Screens/support/MinigameFixture.hpp"
#include "e2e/support/InProcessScript.hpp"
#include "e2e/support/ZuuRun.hpp"
#include "platform/Log.hpp"
#include "platform/display/Bitmap.hpp"

namespace {

using platform::TableRef;
using platform::Value;

class BasketballRun : public test::MinigameFixture {
  protected:
    void beforeStartup() override { test::attachHeadlessSurface(rt(), 2); }
};

TEST_F(BasketballRun, ARoundFromTheListToTheGameOverScreen) {
    openList();
    const double coins = credit("kCreditCoins");
    rt().random().seed(46);
    const auto shots = dataDir() / "shots";
    std::filesystem::create_directories(shots);
    platform::log::Capture log;
    ASSERT_EQ(test::runE2eScript(rt(), "basketball.txt", shots), "");
    if (const char* keep = std::getenv("ZUU_KEEP_SHOTS"))
        std::filesystem::copy(
            shots, keep,
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);

    for (const char* name : {"basket-pregame", "basket-start", "basket-rim", "basket-held", "basket-behind",
                             "basket-points", "basket-moving", "basket-clock", "basket-after-clock",
                             "basket-paused", "basket-time-up", "basket-gameover"}) {
        auto b = platform::display::Bitmap::readFile(shots / (std::string(name) + ".png"));
        ASSERT_TRUE(b) << name;
        EXPECT_EQ(b->width(), 640);
        EXPECT_GT(test::colours(*b), 20u) << name;
    }
    EXPECT_EQ(current(), Application::sceneFile("gameOverScreen"));
    EXPECT_EQ(overlay(), "");
    // The back key and the suspend during play each opened the pause screen; the suspend while it
    // showed did not.
    int toPause = 0;
    for (const auto& e : events("Navigation"))
        if ((*e)["to"] == Value("Pause")) ++toPause;
    EXPECT_EQ(toPause, 2);

    auto docs = test::printedDocuments(log.text());
    ASSERT_EQ(docs.size(), 2u) << log.text();
    TableRef scores = (*docs[0])["kHighScoresSettingsKey"].tableOr();
    ASSERT_TRUE(scores);
    TableRef basket =
        (*scores)[Screens::ScreenMinigameBasketball::GameConstants::kHighscoreCategory].tableOr();
    ASSERT_TRUE(basket) << "the category is stored";
    TableRef list = (*basket)["highScores"].tableOr();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->length(), 1u) << "one round stored";
    const double best = list->at(1).numberOr(0);
    // The rim miss scored nothing, the straight throw 600, the pets around the clock more.
    EXPECT_GE(best, 600);
    EXPECT_EQ(std::fmod(best, 100), 0);
    const double paid = std::floor(std::sqrt(best) / 1.6);
    EXPECT_GE((*docs[1])["kCreditCoins"].numberOr(0), coins + paid);
}

}  // namespace
