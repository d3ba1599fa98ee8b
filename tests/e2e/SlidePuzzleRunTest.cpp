// Zuu Slide end to end on the headless surface at scale 2, driven by script commands run through the
// headless driver in the test's own runtime (fixed seed): the list's ZUU SLIDE, the pre-game screen,
// PLAY!, drags that collect stars (each planned on the board as it stands, with the board's own slide
// rule), a bump into a snowman, two pugs sliding at once, a pause by the button and a suspend (one
// overlay), RESUME, a paid hint's arrow, RESTART, and the clock played out to the game-over screen;
// print-doc shows the high score and the coins. Screenshots in the test's folder "shots".

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <optional>
#include <sstream>

#include "Screens/ScreenMinigameSlidePuzzle/Game.hpp"
#include "Screens/ScreenMinigameSlidePuzzle/Hud.hpp"
#include "Screens/ScreenMinigameSlidePuzzle/ScreenMinigameSlidePuzzle.hpp"
#include "Screens/ScreenMinigameSlidePuzzle/Solver.hpp"
#include "e2e/support/InProcessScript.hpp"
#include "e2e/support/MinigameRun.hpp"
#include "e2e/support/ZuuRun.hpp"
#include "platform/Log.hpp"
#include "platform/display/Bitmap.hpp"
#include "vxlibrary/VXCredits.hpp"

namespace {

using platform::TableRef;
using platform::Value;
using namespace Screens::ScreenMinigameSlidePuzzle;
// The game class, not the core namespace of that name.
using Screens::ScreenMinigameSlidePuzzle::Game;

constexpr int kSteps[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};

struct Move {
    std::size_t pug;
    int direction;
};

class SlidePuzzleRun : public test::MinigameRun {
  protected:
    void run(const std::string& script) { ASSERT_EQ(test::runScript(rt(), script, shots()), "") << script; }
    std::shared_ptr<Game> game() {
        auto s = scene<ScreenMinigameSlidePuzzle>();
        return s ? s->slideGame() : nullptr;
    }
    std::vector<int> cells() {
        std::vector<int> out;
        const Level& l = game()->grid()->level();
        for (const auto& p : game()->grid()->pugs()) out.push_back((p->row - 1) * l.width + p->column - 1);
        return out;
    }
    // The drag a player makes to slide pug m in direction d: from the pug, 60 units along it.
    std::string drag(std::size_t m, int d, int ms = 100) {
        const auto p = game()->grid()->pugs()[m]->localToContent({0, 0});
        std::ostringstream s;
        s << "drag " << std::lround(p.x) << " " << std::lround(p.y) << " "
          << std::lround(p.x + 60 * kSteps[d][0]) << " " << std::lround(p.y + 60 * kSteps[d][1]) << " " << ms
          << "\n";
        return s.str();
    }
    // The fewest slides after which some pug passes over a star of its own colour.
    std::vector<Move> planCollection() {
        auto g = game();
        const Level& l = g->grid()->level();
        std::map<int, ColorRef> stars;
        g->grid()->loopMatrix([&](const BlockRef& b, int c, int r) {
            if (b->spawn()) stars[(r - 1) * l.width + c - 1] = b->spawn()->color();
        });
        const auto& pugs = g->grid()->pugs();
        std::map<std::vector<int>, std::vector<Move>> seen{{cells(), {}}};
        std::deque<std::vector<int>> queue{cells()};
        while (!queue.empty()) {
            auto at = queue.front();
            queue.pop_front();
            for (std::size_t m = 0; m < pugs.size(); ++m)
                for (int d = 0; d < 4; ++d) {
                    auto slide = Solver::slide(l, at, m, kSteps[d][0], kSteps[d][1]);
                    if (slide.passed.empty()) continue;
                    auto path = seen[at];
                    path.push_back({m, d});
                    for (int cell : slide.passed)
                        if (stars.contains(cell) && stars[cell] == pugs[m]->color()) return path;
                    auto next = at;
                    next[m] = slide.cell;
                    if (seen.emplace(next, path).second) queue.push_back(next);
                }
        }
        return {};
    }
    // A pug and a direction whose slide ends against a snowman.
    std::optional<Move> snowmanBump() {
        auto g = game();
        const Level& l = g->grid()->level();
        const auto at = cells();
        for (std::size_t m = 0; m < at.size(); ++m)
            for (int d = 0; d < 4; ++d) {
                auto slide = Solver::slide(l, at, m, kSteps[d][0], kSteps[d][1]);
                const int c = slide.cell % l.width + 1 + kSteps[d][0],
                          r = slide.cell / l.width + 1 + kSteps[d][1];
                if (c >= 1 && c <= l.width && r >= 1 && r <= l.height && l.tile(c, r) == kElementTypeSnowMan)
                    return Move{m, d};
            }
        return std::nullopt;
    }
};

TEST_F(SlidePuzzleRun, ListPreGameStarsSnowmanTwoPugsPauseHintRestartAndGameOver) {
    makeShots();
    const double coins = credit("kCreditCoins");
    openList();
    run("screenshot list\ntap 226 385\nwait 1500\nscreenshot pregame\ntap 160 300\nwait 1200\nscreenshot "
        "board\n");
    auto g = game();
    ASSERT_TRUE(g);
    // The seeded draw gives this run a board of several pugs.
    ASSERT_GE(g->grid()->pugs().size(), 2u) << g->currentLevel()->level.name;

    // Three stars collected by planned drags; a screenshot while the first one's points float.
    for (int star = 0; star < 3; ++star) {
        const double before = g->currentScore();
        auto plan = planCollection();
        ASSERT_FALSE(plan.empty()) << "star " << star;
        for (const auto& move : plan) {
            run(drag(move.pug, move.direction) + "wait 500\n");
            if (g->currentScore() > before) break;
        }
        EXPECT_EQ(g->currentScore(), before + g->pointsPerGift()) << "star " << star;
        if (star == 0) {
            ASSERT_GT(g->floatingLabels(), 0u);
            run("screenshot points\n");
        }
        run("wait 800\n");
    }

    // A slide that ends against a snowman: its touched picture for 200 ms.
    if (auto bump = snowmanBump()) {
        run(drag(bump->pug, bump->direction, 60) + "wait 50\n");
        for (int i = 0; i < 30 && !g->grid()->pugs()[bump->pug]->canMove(); ++i) run("frames 1\n");
        run("screenshot snowman\nwait 500\n");
    } else {
        ADD_FAILURE() << "no slide of this board ends at a snowman";
    }

    // Two pugs at once: the second drag while the first pug still slides (the longest slide first).
    std::optional<Move> first, second;
    std::size_t longest = 0;
    for (std::size_t m = 0; m < cells().size(); ++m)
        for (int d = 0; d < 4; ++d) {
            const auto n =
                Solver::slide(g->grid()->level(), cells(), m, kSteps[d][0], kSteps[d][1]).passed.size();
            if (n > longest) longest = n, first = Move{m, d};
        }
    ASSERT_TRUE(first);
    ASSERT_GE(longest, 2u);
    for (std::size_t m = 0; m < cells().size() && !second; ++m)
        for (int d = 0; d < 4 && !second; ++d)
            if (m != first->pug &&
                !Solver::slide(g->grid()->level(), cells(), m, kSteps[d][0], kSteps[d][1]).passed.empty())
                second = Move{m, d};
    ASSERT_TRUE(second);
    const int moved = g->movesCount();
    run(drag(first->pug, first->direction, 50) + drag(second->pug, second->direction, 50));
    int sliding = 0;
    for (const auto& p : g->grid()->pugs()) sliding += !p->canMove();
    EXPECT_EQ(sliding, 2);
    run("screenshot two-sliding\nwait 800\n");
    EXPECT_EQ(g->movesCount(), moved + 2);
    const auto at = cells();
    EXPECT_NE(at[0], at[1]);

    // The pause button, then a suspend that adds no second overlay; RESUME.
    run("tap 160 22\nwait 600\nsuspend\nwait 300\nresume\nwait 300\nscreenshot pause\n");
    EXPECT_EQ(overlay(), Application::sceneFile("pauseScreen"));
    const double paused = g->chronometer()->time();
    run("tap 160 180\nwait 800\n");
    EXPECT_EQ(overlay(), "");
    EXPECT_LT(paused - g->chronometer()->time(), 1.0) << "the clock goes on where it stopped";

    // RESTART replays the level from 0 points.
    run("tap 160 22\nwait 600\ntap 160 255\nwait 650\n");
    EXPECT_EQ(g->currentScore(), 0);
    EXPECT_EQ(scene<ScreenMinigameSlidePuzzle>()->slideHud()->clock().label()->text(), "1:00");
    run("wait 700\nscreenshot restarted\n");

    platform::log::Capture log;
    run("wait 62000\n");
    closeLevelUps();
    run("wait 500\nscreenshot gameover\nprint-doc VXSettingsFile.json\nprint-doc VXCreditsFile.json\n");
    EXPECT_EQ(current(), Application::sceneFile("gameOverScreen"));
    double best = 0, wallet = 0;
    ASSERT_NO_FATAL_FAILURE(
        readStoredRound(log.text(), "kHighScoreCategoryMinigameSlidePuzzle", best, wallet))
        << "the restarted game was never paid";
    EXPECT_EQ(best, 0);
    EXPECT_EQ(wallet, coins);

    expectScreenshots(
        {"list", "pregame", "board", "points", "snowman", "two-sliding", "pause", "restarted", "gameover"});
}

TEST_F(SlidePuzzleRun, APaidHintShowsItsArrowOverTheBoard) {
    makeShots();
    openList();
    run("tap 226 385\nwait 1500\ntap 160 300\nwait 1200\n");
    auto g = game();
    ASSERT_TRUE(g);
    // A level of this game given a solution: one credit pays for it, the board replays behind the
    // curtain and points the first move.
    Level hinted = g->currentLevel()->level;
    hinted.hints = {"Up", "Right"};
    LevelLists levels;
    levels[kEasyPatterns].push_back({hinted});
    auto own = Game::create(GameConfiguration{}, levels);
    own->setName("hintedGame");
    g->parent()->insert(own);
    g->setVisible(false);
    own->addEventListeners();
    own->init();
    run("wait 200\n");
    (void)vxlibrary::VXCredits::current()->addCredits("kCreditHints", 1);
    Screens::post(kHintNotification);
    run("wait 1200\nscreenshot hint\n");
    ASSERT_TRUE(own->grid()->arrow());
    EXPECT_EQ(own->grid()->arrow()->name(), "hintarrow_up");
    auto b = platform::display::Bitmap::readFile(shots() / "hint.png");
    ASSERT_TRUE(b);
    EXPECT_GT(test::colours(*b), 20u);
    own->teardown();
    own->removeEventListeners();
    own->removeSelf();
}

}  // namespace
