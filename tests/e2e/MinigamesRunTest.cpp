// The minigame frame end to end on the headless surface at scale 2 (tests/e2e/minigames.txt): the
// game room's minigame list (opened as the room opens it) paged by drags, and the test minigame
// played by taps and keys through pause, resume, both restart paths, a round to the game-over
// screen, EXIT with a rested and a tired pet (minigames-tired.txt), and PLAY! into a minigame that
// is not built. The
// printed documents show the minigame's category and the wallet.

#include <gtest/gtest.h>

#include "Game/Context.hpp"
#include "Navigation/SceneFiles.hpp"
#include "Screens/support/MinigameFixture.hpp"
#include "e2e/support/InProcessScript.hpp"
#include "e2e/support/ZuuRun.hpp"
#include "platform/Log.hpp"
#include "platform/display/Bitmap.hpp"
#include "vxlibrary/VXHighScoresManager.hpp"

namespace {

using platform::TableRef;
using platform::Value;

class MinigamesRun : public test::MinigameFixture {
  protected:
    void beforeStartup() override { test::attachHeadlessSurface(rt(), 2); }
};

TEST_F(MinigamesRun, ListPreGamePauseRestartsExitsAndGameOver) {
    test::tap::registerTapMinigame(rt().modules(), ::Game::Context::of(rt()),
                                   Navigation::sceneFile("minigameOddOneOutScreen"),
                                   Screens::Restart::InPlace);
    openList();
    const double coins = credit("kCreditCoins");
    const auto shots = dataDir() / "shots";
    std::filesystem::create_directories(shots);
    platform::log::Capture log;
    ASSERT_EQ(test::runE2eScript(rt(), "minigames.txt", shots), "");
    // Playing tires the pet by a few points a round; the script cannot wait for that many rounds.
    vxlibrary::VXCredits::current()->setCredits("kCreditEnergy", 1);
    ASSERT_EQ(test::runE2eScript(rt(), "minigames-tired.txt", shots), "");

    // Every screenshot was taken at scale 2 and shows a screen, not a blank.
    for (const char* name : {"list-page1", "list-dragged", "pregame", "pause", "pregame-restart", "gameover",
                             "list-again", "exit-rested", "exit-tired"}) {
        auto b = platform::display::Bitmap::readFile(shots / (std::string(name) + ".png"));
        ASSERT_TRUE(b) << name;
        EXPECT_EQ(b->width(), 640);
        EXPECT_GT(test::colours(*b), 20u) << name;
    }

    // The picks: BUBBLE POP, ODD ZUU OUT twice; the drag that began on ZUU HOP fired nothing.
    auto picks = events("MinigameSelection");
    ASSERT_EQ(picks.size(), 3u);
    const char* expected[] = {"BUBBLE POP", "ODD ZUU OUT", "ODD ZUU OUT"};
    for (std::size_t i = 0; i < picks.size(); ++i) EXPECT_EQ((*picks[i])["name"], Value(expected[i]));
    EXPECT_EQ(events("SplitMinigameGameOver-BUBBLE POP").size(), 1u);
    EXPECT_EQ(events("GameOverBack").size(), 1u);
    ASSERT_TRUE(room());
    EXPECT_FALSE(room()->enteredWithCallback) << "the tired pet came back without the list";
    EXPECT_EQ(overlay(), "");

    auto docs = test::printedDocuments(log.text());
    ASSERT_EQ(docs.size(), 2u) << log.text();
    TableRef scores = (*docs[0])["kHighScoresSettingsKey"].tableOr();
    ASSERT_TRUE(scores);
    TableRef tap = (*scores)["kHighScoreCategoryMinigameTap"].tableOr();
    ASSERT_TRUE(tap) << "the category is stored";
    TableRef best = (*tap)["highScores"].tableOr();
    ASSERT_TRUE(best);
    // The round that reached the game-over screen and the one left by the pre-game restart (30
    // each), and the two left by EXIT (10 each); the in-place restart stored nothing.
    ASSERT_EQ(best->length(), 4u);
    EXPECT_EQ(best->at(1), Value(30));
    EXPECT_EQ(best->at(2), Value(30));
    EXPECT_EQ(best->at(3), Value(10));
    EXPECT_EQ(best->at(4), Value(10));
    const double paid = (*docs[1])["kCreditCoins"].numberOr(-1) - coins;
    EXPECT_GT(paid, 0);
    EXPECT_EQ(paid, credit("kCreditCoins") - coins);
}

}  // namespace
