// Sorting end to end on the headless surface at scale 2, from the real game room: its minigame
// list paged to SORTING, the pre-game screen, PLAY!, then a round played by headless script
// commands (drags and taps) written step by step from what the screen shows: right and wrong swipes
// both ways, the upper boxes coming up, pause and RESUME, an in-place RESTART, the clock red in the
// last ten seconds, time running out and the game-over screen. print-doc shows the score in its
// category and the coins. The script as played is kept beside the screenshots (sorting-run.txt).

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "Navigation/SceneFiles.hpp"
#include "Screens/ScreenGameOver/ScreenGameOver.hpp"
#include "Screens/ScreenLevelUp/ScreenLevelUp.hpp"
#include "Screens/ScreenMinigameSort/ScreenMinigameSort.hpp"
#include "Screens/ScreenMinigameSort/SortGame.hpp"
#include "Screens/ScreenMinigameSort/SortHud.hpp"
#include "Screens/ScreenPause/ScreenPause.hpp"
#include "Screens/ScreenPreGame/ScreenPreGame.hpp"
#include "Screens/ScreenRoom1/ScreenMinigames.hpp"
#include "Startup.hpp"
#include "e2e/support/InProcessScript.hpp"
#include "e2e/support/ZuuRun.hpp"
#include "platform/HeadlessScript.hpp"
#include "platform/Log.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/scenes/SceneManager.hpp"
#include "platform/support/TestRuntime.hpp"
#include "support/FirstRun.hpp"
#include "vxlibrary/VXChronometer.hpp"
#include "vxlibrary/VXCredits.hpp"

namespace {

using platform::TableRef;
using platform::Value;
using Screens::ScreenMinigameSort::ScreenMinigameSort;
using Screens::ScreenMinigameSort::SortGame;

class SortingRun : public test::RuntimeFixture {
  protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        test::attachHeadlessSurface(rt(), 2);
        test::seedFirstRunSeen(dataDir());
        zuu::startup(rt());
        rt().advance(3500);
        shots_ = dataDir() / "shots";
        std::filesystem::create_directories(shots_);
    }

    // Runs script lines through the headless driver; false (with the problem) when it stopped.
    ::testing::AssertionResult run(const std::string& lines) {
        played_ << lines;
        if (auto problem = test::runScript(rt(), lines, shots_); !problem.empty())
            return ::testing::AssertionFailure() << problem << "\n" << lines;
        return ::testing::AssertionSuccess();
    }
    static std::string at(const platform::display::DisplayObjectRef& o) {
        const auto b = o->contentBounds();
        std::ostringstream s;
        s << std::lround((b.xMin + b.xMax) / 2) << " " << std::lround((b.yMin + b.yMax) / 2);
        return s.str();
    }
    std::string tap(const platform::display::DisplayObjectRef& o) { return test::tapLine(*o); }
    std::shared_ptr<ScreenMinigameSort> sortScene() {
        return std::dynamic_pointer_cast<ScreenMinigameSort>(rt().scenes().currentScene());
    }
    // A drag from the front food's spot, 40 units to one side in 60 ms.
    static std::string swipe(int side) {
        return "drag 160 330 " + std::to_string(160 + side * 40) + " 330 60\n";
    }
    static int correctSide(const SortGame& g) {
        const int kind = g.itemBuffer().front()->type;
        const bool right = (g.boxShown(SortGame::UpperRight) && g.boxKind(SortGame::UpperRight) == kind) ||
                           g.boxKind(SortGame::LowerRight) == kind;
        return right ? 1 : -1;
    }
    // Right swipes until the score reaches target.
    ::testing::AssertionResult scoreUpTo(double target) {
        for (int guard = 0; guard < 100; ++guard) {
            auto g = sortScene() ? sortScene()->sortGame() : nullptr;
            if (!g) return ::testing::AssertionFailure() << "not in the round";
            if (g->scoreCurrent() >= target) return ::testing::AssertionSuccess();
            if (auto r = run(swipe(correctSide(*g)) + "wait 150\n"); !r) return r;
        }
        return ::testing::AssertionFailure() << "no progress";
    }
    double credit(const char* name) { return vxlibrary::VXCredits::current()->getCredits(name); }

    std::filesystem::path shots_;
    std::ostringstream played_;
};

TEST_F(SortingRun, ARoundFromTheGameRoomToTheGameOverScreen) {
    platform::log::Capture log;
    ASSERT_EQ(rt().scenes().currentSceneName(), Navigation::sceneFile("screenRoom1"));
    auto room = rt().scenes().currentScene()->view()->findByName("minigamesButton");
    ASSERT_TRUE(room);
    ASSERT_TRUE(run(tap(room) + "wait 800\n"));
    auto list = std::dynamic_pointer_cast<Screens::ScreenRoom1::ScreenMinigames>(rt().scenes().overlay());
    ASSERT_TRUE(list);
    // Page down until SORTING stands in the list's window.
    std::shared_ptr<platform::widget::Button> sorting;
    for (int page = 0; page < 8 && !sorting; ++page) {
        for (const auto& b : list->buttons()) {
            const auto box = b->contentBounds();
            if (b->label()->text() == "SORTING" && box.yMin > 60 && box.yMax < 440) sorting = b;
        }
        if (!sorting) {
            ASSERT_TRUE(run("drag 160 380 160 180 300\nwait 1500\n"));
        }
    }
    ASSERT_TRUE(sorting);
    ASSERT_TRUE(run("screenshot sort-list\n" + tap(sorting) + "wait 1500\nscreenshot sort-pregame\n"));
    auto pre = std::dynamic_pointer_cast<Screens::ScreenPreGame::ScreenPreGame>(rt().scenes().currentScene());
    ASSERT_TRUE(pre);
    ASSERT_TRUE(run(tap(pre->playButton()) + "wait 700\nscreenshot sort-round-start\n"));
    auto scene = sortScene();
    ASSERT_TRUE(scene);
    auto g = scene->sortGame();
    auto h = scene->sortHud();
    ASSERT_TRUE(g->initiated());

    // A wrong swipe each way: the mark shows, the food stays, the score does not change. Right
    // swipes first bring a food of the other side to the front.
    for (int way : {1, -1}) {
        for (int guard = 0; guard < 20 && correctSide(*g) == way; ++guard)
            ASSERT_TRUE(run(swipe(way) + "wait 150\n"));
        const auto front = g->itemBuffer().front();
        const double score = g->scoreCurrent();
        ASSERT_TRUE(run(swipe(way) + (way > 0 ? "screenshot sort-wrong\n" : "")));
        EXPECT_TRUE(front->findByName("wrong")) << "the screenshot shows the mark";
        ASSERT_TRUE(run("wait 350\n"));
        EXPECT_EQ(g->itemBuffer().front(), front);
        EXPECT_EQ(g->scoreCurrent(), score);
    }

    // Right swipes both ways up to 6: the upper right box comes up.
    ASSERT_TRUE(scoreUpTo(6));
    EXPECT_TRUE(g->boxShown(SortGame::UpperRight));
    EXPECT_FALSE(g->boxShown(SortGame::UpperLeft));

    // Pause by the button, RESUME.
    ASSERT_TRUE(run(tap(h->pauseButton()) + "wait 600\nscreenshot sort-pause\n"));
    auto pause = std::dynamic_pointer_cast<Screens::ScreenPause::ScreenPause>(rt().scenes().overlay());
    ASSERT_TRUE(pause);
    const double frozen = g->chronometer()->time();
    ASSERT_TRUE(run("wait 1000\n" + tap(pause->button(0)) + "wait 700\n"));
    EXPECT_EQ(rt().scenes().overlayName(), "");
    EXPECT_NEAR(g->chronometer()->time(), frozen - 0.7, 0.25) << "the pause held the clock";

    // Up to 12 and a few more: four boxes with their foods, some of the upper kinds in the queue.
    ASSERT_TRUE(scoreUpTo(15));
    EXPECT_TRUE(g->boxShown(SortGame::UpperLeft));
    ASSERT_TRUE(run("screenshot sort-four-boxes\n"));

    // RESTART in place from the pause overlay (by the back key).
    ASSERT_TRUE(run("key back\nwait 600\n"));
    pause = std::dynamic_pointer_cast<Screens::ScreenPause::ScreenPause>(rt().scenes().overlay());
    ASSERT_TRUE(pause);
    ASSERT_TRUE(run(tap(pause->button(1)) + "wait 700\nscreenshot sort-restarted\n"));
    EXPECT_EQ(sortScene(), scene) << "the scene stays";
    EXPECT_EQ(g->scoreCurrent(), 0);
    EXPECT_FALSE(g->boxShown(SortGame::UpperRight));
    EXPECT_EQ(h->scoreText()->text(), "0");

    // Seven points, then the last ten seconds: a new whole second flashes the clock red.
    const double coins = credit("kCreditCoins");
    ASSERT_TRUE(scoreUpTo(7));
    const double left = g->chronometer()->time();
    ASSERT_GT(left, 10);
    ASSERT_TRUE(
        run("wait " + std::to_string(std::lround((left - 8.93) * 1000)) + "\nscreenshot sort-clock-red\n"));
    EXPECT_EQ(h->timeText()->fillColor(), Screens::MinigameClockLabel::kRed) << h->timeText()->text();

    // Time runs out; the game-over screen follows 500 ms later, and a level-up may open over it.
    ASSERT_TRUE(run("wait 10000\n"));
    EXPECT_TRUE(g->finished());
    for (int i = 0; i < 5; ++i) {
        if (std::dynamic_pointer_cast<Screens::ScreenLevelUp::ScreenLevelUp>(rt().scenes().overlay()))
            ASSERT_TRUE(run("tap 160 404\nwait 800\n"));
        else
            ASSERT_TRUE(run("wait 300\n"));
    }
    EXPECT_EQ(rt().scenes().currentSceneName(), Navigation::sceneFile("gameOverScreen"));
    ASSERT_TRUE(
        run("screenshot sort-gameover\nprint-doc VXSettingsFile.json\nprint-doc VXCreditsFile.json\n"));
    EXPECT_EQ(credit("kCreditCoins"), coins + 4) << "7 points pay 4 coins";

    std::ofstream(shots_ / "sorting-run.txt") << played_.str();
    for (const char* name : {"sort-list", "sort-pregame", "sort-round-start", "sort-wrong", "sort-pause",
                             "sort-four-boxes", "sort-restarted", "sort-clock-red", "sort-gameover"}) {
        auto b = platform::display::Bitmap::readFile(shots_ / (std::string(name) + ".png"));
        ASSERT_TRUE(b) << name;
        EXPECT_EQ(b->width(), 640);
        EXPECT_GT(test::colours(*b), 20u) << name;
    }
    auto docs = test::printedDocuments(log.text());
    ASSERT_EQ(docs.size(), 2u);
    TableRef scores = (*docs[0])["kHighScoresSettingsKey"].tableOr();
    ASSERT_TRUE(scores);
    TableRef sort = (*scores)["kHighScoreCategoryMinigameSort"].tableOr();
    ASSERT_TRUE(sort) << "the category is stored";
    TableRef best = (*sort)["highScores"].tableOr();
    ASSERT_TRUE(best);
    ASSERT_EQ(best->length(), 1u) << "the restarted round stored nothing";
    EXPECT_EQ(best->at(1), Value(7));
    EXPECT_EQ((*docs[1])["kCreditCoins"].numberOr(-1), credit("kCreditCoins"));
    if (const char* keep = std::getenv("ZUU_KEEP_SHOTS"))
        std::filesystem::copy(
            shots_, keep,
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

}  // namespace
