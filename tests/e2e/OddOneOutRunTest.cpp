// Odd Zuu Out end to end on the headless surface at scale 2, driven by script commands run through the
// headless driver in the test's own runtime (fixed seed): the list's ODD ZUU OUT, the pre-game
// screen, PLAY!, fifteen odd figures each found in the display tree (the text dump-tree prints)
// until the board of dressed figures is 4 x 4, a wrong figure, a pause by the back key and a suspend
// (one overlay), RESTART, three more points, the red time and the clock played out to the game-over
// screen; print-doc shows the high score and the coins. Screenshots in the test's folder "shots".

#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <sstream>

#include "Navigation/SceneFiles.hpp"
#include "Screens/ScreenMinigameOddOneOut/Game.hpp"
#include "Screens/ScreenMinigameOddOneOut/Hud.hpp"
#include "Screens/ScreenMinigameOddOneOut/ScreenMinigameOddOneOut.hpp"
#include "e2e/support/InProcessScript.hpp"
#include "e2e/support/MinigameRun.hpp"
#include "e2e/support/ZuuRun.hpp"
#include "platform/HeadlessScript.hpp"
#include "platform/Log.hpp"
#include "platform/display/Bitmap.hpp"

namespace {

using platform::TableRef;
using platform::Value;

struct Point {
    double x, y;
};

// The content point of the board's figure of that name in a printed tree: the board's place plus
// the figure's (the game group and the scene lie at the origin).
std::optional<Point> figureIn(const std::string& tree, const std::string& name) {
    static const std::regex board(R"(^\s*group name="board" x=(\S+) y=(\S+))");
    const std::regex figure("^\\s*OddOneOutElement name=\"" + name + "\" x=(\\S+) y=(\\S+)");
    std::istringstream lines(tree);
    std::optional<Point> at;
    std::smatch m;
    for (std::string line; std::getline(lines, line);) {
        if (std::regex_search(line, m, board)) {
            at = Point{std::stod(m[1]), std::stod(m[2])};
        } else if (at && std::regex_search(line, m, figure)) {
            return Point{at->x + std::stod(m[1]), at->y + std::stod(m[2])};
        }
    }
    return std::nullopt;
}

class OddOneOutRun : public test::MinigameRun {
  protected:
    void run(const std::string& script) {
        ASSERT_EQ(test::runScript(rt(), script, shots()), "");
        script_ += script;
    }
    std::shared_ptr<Screens::ScreenMinigameOddOneOut::ScreenMinigameOddOneOut> oddScene() {
        return scene<Screens::ScreenMinigameOddOneOut::ScreenMinigameOddOneOut>();
    }
    // The figure found in the tree, tapped; a screenshot `shot` ms later when one is named.
    void tapFigure(const std::string& name, const std::string& shot = "", int after = 150) {
        auto at = figureIn(rt().stage().dumpTree(), name);
        ASSERT_TRUE(at) << name;
        std::ostringstream s;
        s << "dump-tree\ntap " << at->x << " " << at->y << "\n";
        if (!shot.empty())
            s << "wait " << after << "\nscreenshot " << shot << "\nwait " << 700 - after << "\n";
        else
            s << "wait 700\n";
        run(s.str());
    }

    std::string script_;
};

TEST_F(OddOneOutRun, ListPreGameBoardsPauseRestartAndGameOver) {
    makeShots();
    const double coins = credit("kCreditCoins");
    openList();
    run(tapListEntry("ODD ZUU OUT") +
        "wait 1500\nscreenshot pregame\ntap 160 300\nwait 1200\nscreenshot first-board\n");
    auto scene = oddScene();
    ASSERT_TRUE(scene);
    auto game = scene->oddGame();
    EXPECT_EQ(game->boardElements().size(), 4u);

    for (int i = 0; i < 15; ++i) tapFigure("oddElement", i == 0 ? "tick" : "");
    EXPECT_EQ(game->currentScore(), 15);
    EXPECT_EQ(game->boardElements().size(), 16u);
    EXPECT_EQ(game->wavesManager().currentIndex(), 6u) << "dressed figures, 4 x 4";
    run("screenshot largest-board\n");

    tapFigure("element", "cross", 250);
    EXPECT_EQ(game->currentScore(), 15);

    platform::log::Capture log;
    run("key back\nwait 100\nsuspend\nwait 600\nscreenshot pause\nresume\nwait 300\n");
    EXPECT_EQ(overlay(), Navigation::sceneFile("pauseScreen"));
    run("tap 160 255\nwait 800\n");  // RESTART
    EXPECT_EQ(overlay(), "");
    EXPECT_EQ(game->currentScore(), 0);
    for (int i = 0; i < 3; ++i) tapFigure("oddElement");

    // The last ten seconds turn the time red at each new whole second.
    auto hud = scene->oddHud();
    for (int i = 0; i < 700 && hud->clock().label()->text() != "0:09"; ++i) run("wait 100\n");
    run("screenshot red-time\n");
    run("wait 11000\n");
    closeLevelUps();
    run("wait 500\nscreenshot gameover\nprint-doc VXSettingsFile.json\nprint-doc VXCreditsFile.json\n");
    EXPECT_EQ(current(), Navigation::sceneFile("gameOverScreen"));

    double best = 0, wallet = 0;
    ASSERT_NO_FATAL_FAILURE(readStoredRound(log.text(), "kHighScoreCategoryMinigameOddOneOut", best, wallet))
        << "the restarted round was never paid";
    EXPECT_EQ(best, 3);
    EXPECT_EQ(wallet, coins + 3);

    expectScreenshots(
        {"pregame", "first-board", "tick", "largest-board", "cross", "pause", "red-time", "gameover"});
}

}  // namespace
