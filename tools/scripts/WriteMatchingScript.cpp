// Writes tests/e2e/matching.txt, the script of the matching end-to-end test: plays a round of
// matching in process on the headless surface with the tests' fixed seed, as a player would (the first
// group of three or more found column by column, one pair), and records each step as a script line.
// Run it (make target zuu_write_matching_script, then the binary) when the board's draws change; the
// test then checks what the new script does.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>

#include "Screens/ScreenMinigameMatch3/ScreenMinigameMatch3.hpp"
#include "Screens/support/MinigameFixture.hpp"
#include "e2e/support/InProcessScript.hpp"
#include "e2e/support/Match3Play.hpp"
#include "platform/Format.hpp"
#include "platform/HeadlessScript.hpp"

namespace {

using platform::Value;
namespace M = Screens::ScreenMinigameMatch3;

class MatchingRun : public test::MinigameFixture {
  protected:
    void beforeStartup() override { test::attachHeadlessSurface(rt(), 2); }
    std::shared_ptr<M::ScreenMinigameMatch3> matching() { return scene<M::ScreenMinigameMatch3>(); }
};

const char* kPrefix = R"(# MATCHING from the game room's list (last row, left), then PLAY!
wait 500
drag 160 440 160 40 150
wait 3000
drag 160 440 160 40 150
wait 3000
drag 160 440 160 40 150
wait 3000
tap 94 368
wait 1500
screenshot pregame
tap 160 300
wait 900
# The countdown over the board; a pause freezes it and costs the round no time.
screenshot countdown
key back
wait 600
screenshot pause
wait 3000
tap 160 180
wait 3400
)";

TEST_F(MatchingRun, WriteMatchingScript) {
    openList();
    const auto shots = dataDir() / "shots";
    std::string script = kPrefix;
    platform::HeadlessDriver driver(rt(), shots);
    auto run = [&](const std::string& lines) {
        script += lines;
        ASSERT_EQ(driver.run(platform::parseScript(lines)), platform::HeadlessDriver::Outcome::Finished)
            << driver.error();
    };
    ASSERT_EQ(driver.run(platform::parseScript(kPrefix)), platform::HeadlessDriver::Outcome::Finished);
    ASSERT_TRUE(matching());
    auto game = matching()->gameRush();
    auto grid = game->grid();
    bool pair = false, exploding = false, part = false;
    run("# Groups of three or more, the first found column by column, and one pair.\n");
    for (int step = 0; step < 120 && !game->finished(); ++step) {
        if (grid->state() != Value(M::kGridStateDefault)) {
            run("wait 100\n");
            continue;
        }
        std::optional<std::pair<int, int>> at;
        if (!pair && step > 3) {
            at = test::match3::findGroup(*grid, 2, true);
            if (at) pair = true;
        }
        // The group for the screenshot stands away from the edges, so its points label shows whole.
        if (!at && !exploding && step > 1) at = test::match3::findGroup(*grid, 3, false, 3);
        if (!at) at = test::match3::findGroup(*grid, 3);
        if (!at) break;
        const auto p = test::match3::cellCentre(*grid, at->first, at->second);
        const double bar = game->spellCastBlocks();
        std::string lines = platform::format("tap %d %d\n", {Value(std::round(p.x)), Value(std::round(p.y))});
        const bool big = test::match3::groupAt(*grid, at->first, at->second).size() >= 3;
        // Shown once the group's figures have gone and their bursts show, its points label rising.
        if (big && !exploding && step > 1 && at->first >= 3 && at->first <= 6) {
            lines += "wait 250\nscreenshot group-exploding\nwait 500\n";
            exploding = true;
        } else {
            lines += "wait 750\n";
        }
        run(lines);
        if (!part && bar < 100 && game->spellCastBlocks() >= 60) {
            run("screenshot bar-part-filled\n");
            part = true;
        }
        if (game->spellCastBlocks() == 0 && bar > 100) {
            run("# The bar is full: ten seconds more.\nwait 100\nscreenshot extra-time\nwait 1500\n");
            break;
        }
    }
    ASSERT_FALSE(game->finished());
    std::ofstream(std::filesystem::path(ZUU_SOURCE_DIR) / "tests/e2e/matching.txt") << script;
}

}  // namespace
