// Bubble Pop end to end on the headless surface at scale 2, in-process: from the minigame list through
// the pre-game screen into a seeded round. Each shot is written as script lines from what the grid
// holds just before it (the aim that rests the bubble in the largest cluster of its colour, found by
// following the flight as the grid does): pops, drops, a clock bubble, a chain, a pause and resume,
// RESTART through the pre-game screen, a second round to its red last seconds and the game-over
// screen; the printed documents show the category and the coins. The script as played is written
// beside the screenshots (bubble-run.txt).

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <numbers>
#include <set>
#include <sstream>

#include "Game/Context.hpp"
#include "Navigation/SceneFiles.hpp"
#include "Screens/ScreenMinigameBubble/BubbleConstants.hpp"
#include "Screens/ScreenMinigameBubble/BubbleMessages.hpp"
#include "Screens/ScreenMinigameBubble/Game.hpp"
#include "Screens/ScreenMinigameBubble/Grid.hpp"
#include "Screens/ScreenMinigameBubble/Hud.hpp"
#include "Screens/ScreenMinigameBubble/ScreenMinigameBubble.hpp"
#include "Screens/ScreenPause/ScreenPause.hpp"
#include "Screens/support/MinigameFixture.hpp"
#include "e2e/support/InProcessScript.hpp"
#include "e2e/support/ZuuRun.hpp"
#include "platform/Log.hpp"
#include "platform/display/Bitmap.hpp"
#include "vxlibrary/VXChronometer.hpp"

namespace {

namespace bubble = Screens::ScreenMinigameBubble;
using platform::TableRef;
using platform::Value;

struct Landing {
    bool lost = true;
    int column = 0, row = 0, frames = 0;
    int cluster = 0, clocks = 0;
};

class BubbleRun : public test::MinigameFixture {
  protected:
    void beforeStartup() override { test::attachHeadlessSurface(rt(), 2); }
    void SetUp() override {
        MinigameFixture::SetUp();
        bubble::registerScene(rt().modules(), ::Game::Context::of(rt()));
        shots_ = dataDir() / "shots";
        std::filesystem::create_directories(shots_);
    }

    void run(const std::string& lines) {
        played_ << lines;
        ASSERT_EQ(test::runScript(rt(), lines, shots_), "") << lines;
    }
    std::shared_ptr<bubble::ScreenMinigameBubble> scene() {
        return std::dynamic_pointer_cast<bubble::ScreenMinigameBubble>(rt().scenes().currentScene());
    }
    std::shared_ptr<bubble::Grid> grid() {
        auto s = scene();
        return s && s->bubbleGame() ? s->bubbleGame()->grid() : nullptr;
    }

    // The flight of a shot at angle degrees, followed as the grid steps it, and the cluster it rests in.
    Landing predict(const bubble::Grid& g, double angle) {
        Landing out;
        const auto content = g.localToContent({g.currentBlock->x(), g.currentBlock->y()});
        auto start = g.blocksGroup()->contentToLocal(content);
        if (!start) return out;
        const double rad = angle * std::numbers::pi / 180;
        double x = start->x, y = start->y, vx = 20 * std::sin(rad), vy = -20 * std::cos(rad);
        const double wall = g.gridWidth - g.blockWidth / 2;
        for (int f = 1; f < 300; ++f) {
            double nx = x + vx, ny = y + vy;
            if (nx <= 0 || nx >= wall) {
                vx = -vx;
                nx = x + vx;
            }
            const auto c = g.coordinatesForPosition(nx, ny);
            if (c.row == g.lastRow + 1) {
                vy = -vy;
                ny = y + vy;
            }
            if (c.row <= g.firstRow + 2 && vy > 0) return out;
            const auto* cell = c.row <= g.lastRow ? g.cellAt(c.column, c.row) : nullptr;
            if (cell && !cell->isEmpty()) {
                out.frames = f;
                return rest(g, x, y, vx, vy, out);
            }
            x = nx;
            y = ny;
        }
        return out;
    }
    Landing rest(const bubble::Grid& g, double x, double y, double vx, double vy, Landing out) {
        const double wall = g.gridWidth - g.blockWidth / 2;
        auto exists = [&g](bubble::CellCoordinates c) { return g.cellAt(c.column, c.row) != nullptr; };
        auto empty = [&g](bubble::CellCoordinates c) {
            auto* cell = g.cellAt(c.column, c.row);
            return cell && cell->isEmpty();
        };
        double px = x + vx / 20, py = y + vy / 20;
        auto c = g.coordinatesForPosition(px, py);
        const int bound = static_cast<int>((g.lastRow - g.firstRow + 2) * g.blockHeight) + 1;
        for (int s = 0; exists(c) && empty(c) && s < bound; ++s) {
            px += vx / 20;
            if (px <= 0 || px >= wall) {
                vx = -vx;
                px = x + vx / 20;
            }
            if (c.row == g.lastRow + 1) {
                vy = -vy;
                py = y + vy / 20;
            }
            py += vy / 20;
            c = g.coordinatesForPosition(px, py);
        }
        px -= vx / 20;
        py -= vy / 20;
        for (int s = 0; exists(c) && !empty(c) && s < bound; ++s) {
            px -= vx / 20;
            py -= vy / 20;
            c = g.coordinatesForPosition(px, py);
        }
        c = g.coordinatesForPosition(px, py);
        out.lost = false;
        out.column = c.column;
        out.row = c.row;
        // The same-kind flood from the resting cell, the shot counted.
        const std::string type = g.currentBlock->type();
        std::vector<bubble::CellCoordinates> seen{c};
        for (std::size_t i = 0; i < seen.size(); ++i)
            for (const auto& n : g.neighbours(seen[i].column, seen[i].row)) {
                auto b = g.blockAtCell(n.column, n.row);
                if (!b || (n.column == c.column && n.row == c.row)) continue;
                if (b->type() != type && !bubble::isSpecialBlock(b->type())) continue;
                if (std::find(seen.begin(), seen.end(), n) != seen.end()) continue;
                seen.push_back(n);
                out.clocks += b->type() == bubble::kSpecialBlockType1;
            }
        out.cluster = static_cast<int>(seen.size());
        return out;
    }

    // One shot at the best aim: the largest cluster, clocks first; at least 600 ms and the flight.
    Landing shoot(const char* shotAfterLanding = nullptr) {
        auto g = grid();
        Landing best;
        double aim = 0;
        int bestScore = -1;
        for (double a = -60; a <= 60; a += 0.5) {
            Landing l = predict(*g, a);
            if (l.lost || g->cellAt(l.column, l.row) == nullptr) continue;
            const int score = (l.cluster >= 3 ? 1000 : 0) + l.clocks * 200 + l.cluster * 10 -
                              static_cast<int>(std::fabs(a) / 10);
            if (score > bestScore) {
                bestScore = score;
                best = l;
                aim = a;
            }
        }
        const auto centre = g->currentBlock->localToContent({0, 0});
        const double rad = aim * std::numbers::pi / 180;
        std::ostringstream line;
        line.precision(10);
        const double tx = centre.x + 200 * std::sin(rad), ty = centre.y - 200 * std::cos(rad);
        line << "touch 1 began " << tx << " " << ty << "\ntouch 1 ended " << tx << " " << ty << "\n";
        const int flight = static_cast<int>(std::ceil(best.frames * 1000.0 / 60)) + 40;
        if (shotAfterLanding) {
            // Mid-fall, then the bursts where the bubbles were.
            line << "wait " << flight + 120 << "\nscreenshot " << shotAfterLanding
                 << "-falling\nwait 250\nscreenshot " << shotAfterLanding << "\nwait 300\n";
        } else {
            line << "wait " << std::max(600, flight + 40) << "\n";
        }
        run(line.str());
        return best;
    }

    std::filesystem::path shots_;
    std::ostringstream played_;
};

TEST_F(BubbleRun, TwoRoundsFromTheListToTheGameOverScreen) {
    openList();
    const double coins = credit("kCreditCoins");
    rt().random().seed(3);
    platform::log::Capture log;
    std::vector<std::vector<std::string>> removed;
    int clocksTaken = 0;
    auto owner = platform::Table::make();
    vxlibrary::VXNotification::shared()->registerHandler(
        bubble::kGridRemovedBlocksNotification, Value(owner),
        platform::makeFunction([&](const platform::Values& a) {
            std::vector<std::string> types;
            for (const auto& b : bubble::removedBlocks(a).value_or(std::vector<bubble::BlockRef>{}))
                if (b) {
                    types.push_back(b->type());
                    clocksTaken += b->type() == bubble::kSpecialBlockType1;
                }
            removed.push_back(types);
        }));

    // Paged to the end of the list; BUBBLE POP is its last entry.
    run("wait 500\ndrag 160 440 160 40 150\nwait 3000\ndrag 160 440 160 40 150\nwait 3000\n"
        "drag 160 440 160 40 150\nwait 3000\n");
    run(tapListEntry("BUBBLE POP") +
        "wait 1500\nscreenshot bubble-pregame\ntap 160 300\nwait 450\nscreenshot bubble-start\nwait 1000\n");
    ASSERT_TRUE(grid());
    EXPECT_EQ(grid()->firstRow, 10) << "rows offset: the first fill jumped the window";

    // The trace straight up and reflected at both sides; a release in the dead band fires nothing.
    const auto centre = grid()->currentBlock->localToContent({0, 0});
    // Within the touch area, which ends at the field's sides.
    auto at = [&centre](double angle, double d = 150) {
        const double r = angle * std::numbers::pi / 180;
        std::ostringstream s;
        s << centre.x + d * std::sin(r) << " " << centre.y - d * std::cos(r);
        return s.str();
    };
    run("touch 1 began " + at(0) + "\nwait 50\nscreenshot bubble-trace-straight\ntouch 1 moved " + at(-60) +
        "\nwait 50\nscreenshot bubble-trace-left\ntouch 1 moved " + at(60) +
        "\nwait 50\nscreenshot bubble-trace-right\ntouch 1 moved " + at(0, 4) + "\ntouch 1 ended " +
        at(0, 4) + "\nwait 100\n");
    EXPECT_FALSE(grid()->movingBlock) << "a release by the bubble fires nothing";

    // Shots until a pop with a drop, a chain label and a clock bubble have been seen.
    bool burstShot = false, chainShot = false;
    const auto hud = scene()->bubbleHud();
    for (int i = 0; i < 60 && (!burstShot || !chainShot || clocksTaken == 0); ++i) {
        const std::size_t before = removed.size();
        const bool wantBurst = !burstShot;
        shoot(wantBurst ? "bubble-burst" : nullptr);
        if (wantBurst && removed.size() >= before + 2) burstShot = true;
        if (!chainShot && hud->chainsGroup()->alpha() == 1) {
            run("screenshot bubble-chain\n");
            chainShot = true;
        }
        if (scene()->bubbleGame()->chronometer()->time() < 15) break;
    }
    EXPECT_TRUE(burstShot) << "a pop that made bubbles drop";
    EXPECT_TRUE(chainShot) << "two pops in a row";
    EXPECT_GT(clocksTaken, 0) << "a clock bubble taken";
    const double score = scene()->bubbleGame()->scoreCurrent();
    EXPECT_GT(score, 0);

    // The pause button and RESUME, then the pause button and RESTART: the pre-game screen.
    run(test::tapLine(*hud->pauseButton()) + "wait 600\nscreenshot bubble-paused\n");
    auto pause = overlayScene<Screens::ScreenPause::ScreenPause>();
    ASSERT_TRUE(pause);
    run(test::tapLine(*pause->button(0)) + "wait 800\n");
    EXPECT_EQ(overlay(), "");
    shoot();
    run(test::tapLine(*hud->pauseButton()) + "wait 600\n");
    pause = overlayScene<Screens::ScreenPause::ScreenPause>();
    ASSERT_TRUE(pause);
    run(test::tapLine(*pause->button(1)) +
        "wait 1500\nscreenshot bubble-pregame-restart\ntap 160 300\nwait 1200\n");
    ASSERT_TRUE(scene());

    // The second round: shots, then the red last seconds and the end.
    for (int i = 0; i < 8; ++i) shoot();
    auto g = scene()->bubbleGame();
    const double left = g->chronometer()->time();
    run("wait " + std::to_string(static_cast<int>((left - 8.2) * 1000)) + "\n");
    bool red = false;
    for (int i = 0; i < 12 && !red; ++i) {
        if (scene()->bubbleHud()->timeText()->fillColor() == Screens::MinigameClockLabel::kRed) {
            run("screenshot bubble-red-time\n");
            red = true;
        } else {
            run("wait 50\n");
        }
    }
    EXPECT_TRUE(red);
    run("wait 9000\nwait 1000\ntap 160 404\nwait 800\nscreenshot bubble-gameover\n"
        "print-doc VXSettingsFile.json\nprint-doc VXCreditsFile.json\n");
    std::ofstream(shots_ / "bubble-run.txt") << played_.str();
    if (const char* keep = std::getenv("ZUU_KEEP_SHOTS"))
        std::filesystem::copy(
            shots_, keep,
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);

    for (const char* name :
         {"bubble-pregame", "bubble-start", "bubble-trace-straight", "bubble-trace-left",
          "bubble-trace-right", "bubble-burst-falling", "bubble-burst", "bubble-chain", "bubble-paused",
          "bubble-pregame-restart", "bubble-red-time", "bubble-gameover"}) {
        auto b = platform::display::Bitmap::readFile(shots_ / (std::string(name) + ".png"));
        ASSERT_TRUE(b) << name;
        EXPECT_EQ(b->width(), 640);
        EXPECT_GT(test::colours(*b), 20u) << name;
    }
    EXPECT_EQ(current(), Navigation::sceneFile("gameOverScreen"));
    auto docs = test::printedDocuments(log.text());
    ASSERT_EQ(docs.size(), 2u) << log.text();
    TableRef scores = (*docs[0])["kHighScoresSettingsKey"].tableOr();
    ASSERT_TRUE(scores);
    TableRef category = (*scores)["kHighScoreCategoryMinigameBubble"].tableOr();
    ASSERT_TRUE(category) << "the category is stored";
    TableRef list = (*category)["highScores"].tableOr();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->length(), 2u) << "both rounds stored, the restarted one too";
    EXPECT_GE((*docs[1])["kCreditCoins"].numberOr(0), coins + Screens::roundHalfUp(score * 0.008));
}

}  // namespace
