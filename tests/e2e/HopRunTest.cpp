// "ZUU HOP" end to end on the headless surface at scale 2, driven by script commands run through the
// headless driver in the test's own runtime (fixed seed): the list's first entry ZUU HOP, the
// pre-game screen, PLAY!, START, then a climb in which every tilt is a script line worked out from
// what the screen shows (steer under the platform the pet will come down on, preferring a kind not
// landed on yet), a pause by the back key with a moving platform sweeping under it, RESUME, a way
// down steered between the platforms to the fall, the game-over screen and RETRY back to Zuu Hop;
// print-doc shows the category and the coins. The script as played is written beside the
// screenshots (hop-run.txt).

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "Navigation/SceneFiles.hpp"
#include "Screens/ScreenGameOver/ScreenGameOver.hpp"
#include "Screens/ScreenMinigameJump/Character.hpp"
#include "Screens/ScreenMinigameJump/JumpConstants.hpp"
#include "Screens/ScreenMinigameJump2/Game.hpp"
#include "Screens/ScreenMinigameJump2/PatternStage.hpp"
#include "Screens/ScreenMinigameJump2/Platform.hpp"
#include "Screens/ScreenMinigameJump2/PlatformKinds.hpp"
#include "Screens/ScreenMinigameJump2/ScreenMinigameJump2.hpp"
#include "Screens/support/MinigameFixture.hpp"
#include "e2e/support/InProcessScript.hpp"
#include "e2e/support/ZuuRun.hpp"
#include "platform/Log.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/physics/World.hpp"

namespace {

using platform::TableRef;
using platform::Value;
namespace hop = Screens::ScreenMinigameJump2;
namespace jump = Screens::ScreenMinigameJump;
namespace physics = platform::physics;

struct Seen {
    std::set<std::string> landed;
    int risingThrough = 0;  // contacts begun while rising, which the platform let through
    int breaks = 0;
    double lastBounceCatch = -1, lastBreakCatch = -1;
};

class HopRun : public test::MinigameFixture {
  protected:
    void beforeStartup() override { test::attachHeadlessSurface(rt(), 2); }

    void run(const std::string& script) {
        ASSERT_EQ(test::runScript(rt(), script, shots_), "");
        script_ += script;
    }
    std::shared_ptr<hop::Game> game() {
        auto s = scene<hop::ScreenMinigameJump2>();
        return s ? s->hopGame() : nullptr;
    }
    // The platforms as the screen shows them: content points of their centres.
    struct Seeing {
        std::shared_ptr<hop::Platform> platform;
        double x, y;
    };
    std::vector<Seeing> platforms(const std::shared_ptr<hop::Game>& g) {
        std::vector<Seeing> out;
        for (const auto& item : g->patternStage()->items())
            if (auto p = std::dynamic_pointer_cast<hop::Platform>(item)) {
                const auto at = p->localToContent({0, 0});
                out.push_back({p, at.x, at.y});
            }
        return out;
    }
    // The tilt line that steers the pet towards x.
    static std::string tiltTowards(double from, double to) {
        const double t = std::clamp((to - from) / 250, -0.3, 0.3);
        std::ostringstream s;
        s << "tilt " << std::round(t * 100) / 100 << " 0 -1\n";
        return s.str();
    }
    // One step of the climb: steer under the platform the pet comes down on next (a kind not landed
    // on first), or, going down, between them.
    std::string steer(const std::shared_ptr<hop::Game>& g, bool down) {
        const auto pet = g->character()->localToContent({0, 0});
        const double vy = g->character()->body()->linearVelocity().y;
        // How high the pet still rises: v^2 / 2g at 38 m/s^2, 30 units a metre.
        const double apex = pet.y - (vy < 0 ? vy * vy / (2 * 38 * 30) : 0);
        if (down) {
            // The column farthest from every platform the pet may still meet on its way down.
            double best = pet.x, clearance = -1;
            for (double x = 0; x <= 320; x += 10) {
                double nearest = 1e9;
                for (const auto& s : platforms(g)) {
                    if (s.y < pet.y - 150 || s.y > pet.y + 500 || s.platform->isIgnoringCollision()) continue;
                    const double dx = std::abs(s.x - x);
                    nearest = std::min(nearest, std::min(dx, 320 - dx));
                }
                if (nearest > clearance) clearance = nearest, best = x;
            }
            return tiltTowards(pet.x, best);
        }
        std::optional<double> target;
        double score = 1e18;
        for (const auto& s : platforms(g)) {
            if (s.platform->isIgnoringCollision() || s.y < apex + 10 || s.y > pet.y + (vy > 0 ? 0 : 400))
                continue;
            if (vy > 0 && s.y < pet.y) continue;
            // Higher is better; a kind not landed on yet is worth 150 units.
            const double v = s.y - (seen_.landed.count(s.platform->type()) ? 0 : 150);
            if (v < score) score = v, target = s.x;
        }
        return target ? tiltTowards(pet.x, *target) : "tilt 0 0 -1\n";
    }
    bool allFourOnScreen(const std::shared_ptr<hop::Game>& g) {
        std::set<std::string> kinds;
        for (const auto& s : platforms(g))
            if (s.y > 40 && s.y < 440 && s.x > 30 && s.x < 290 && s.platform->platformSprite()->isVisible())
                kinds.insert(s.platform->type());
        return kinds.size() == 4;
    }

    Seen seen_;
    std::filesystem::path shots_;
    std::string script_;
};

TEST_F(HopRun, ListPreGameClimbOnEveryKindPauseFallAndRetry) {
    shots_ = dataDir() / "shots";
    std::filesystem::create_directories(shots_);
    const double coins = credit("kCreditCoins");
    openList();
    run("wait 300\nscreenshot list\ntap 94 170\nwait 1500\nscreenshot pregame\ntap 160 300\nwait 1500\n");
    auto g = game();
    ASSERT_TRUE(g) << "ZUU HOP leads into its scene";
    run("screenshot warmup\ntap 160 240\nwait 300\n");
    ASSERT_EQ(g->gameState(), jump::kGameStateStarted);

    // What the pet meets, as it happens.
    auto seen = std::make_shared<Seen>();
    std::weak_ptr<hop::Game> weak = g;
    auto contacts =
        g->character()->body()->addCollisionListener([seen, weak](const physics::CollisionEvent& e) {
            auto game = weak.lock();
            if (!game || e.phase != physics::CollisionPhase::Began) return;
            for (const auto& item : game->patternStage()->items()) {
                auto p = std::dynamic_pointer_cast<hop::Platform>(item);
                if (!p || p->body() != e.other) continue;
                if (e.self->linearVelocity().y < -2 && !p->isIgnoringCollision()) ++seen->risingThrough;
            }
        });
    // A catch is a platform entering its touched state: read after each step of the script.
    std::map<const hop::Platform*, bool> touched;
    auto look = [&] {
        for (const auto& s : platforms(g)) {
            const bool now = s.platform->state() == Value(jump::kPlatformStateTouched);
            if (now && !touched[s.platform.get()]) {
                seen->landed.insert(s.platform->type());
                seen_.landed.insert(s.platform->type());
                if (s.platform->type() == hop::kPlatformTypeBounce)
                    seen->lastBounceCatch = rt().clock().nowMs();
                if (s.platform->type() == hop::kPlatformTypeBreak) {
                    ++seen->breaks;
                    seen->lastBreakCatch = rt().clock().nowMs();
                }
            }
            touched[s.platform.get()] = now;
        }
    };

    bool shotFour = false, shotSpring = false, shotGap = false;
    for (int i = 0; i < 2400 && g->gameState() == jump::kGameStateStarted; ++i) {
        const bool done =
            seen->landed.size() == 4 && shotFour && shotSpring && shotGap && seen->risingThrough > 0;
        if (done) break;
        run(steer(g, false) + "wait 50\n");
        look();
        const double now = rt().clock().nowMs();
        if (!shotFour && allFourOnScreen(g)) {
            run("screenshot four-kinds\n");
            shotFour = true;
        }
        if (!shotSpring && seen->lastBounceCatch >= 0 && now - seen->lastBounceCatch < 250) {
            run("screenshot spring\n");
            shotSpring = true;
        }
        if (!shotGap && seen->lastBreakCatch >= 0 && now - seen->lastBreakCatch > 260 &&
            now - seen->lastBreakCatch < 500) {
            run("screenshot broken-gap\n");
            shotGap = true;
        }
    }
    EXPECT_EQ(seen->landed.size(), 4u) << "landed on each kind";
    EXPECT_GT(seen->risingThrough, 0) << "rose through a platform from below";
    EXPECT_GT(seen->breaks, 0);
    EXPECT_TRUE(shotFour && shotSpring && shotGap);
    ASSERT_EQ(g->gameState(), jump::kGameStateStarted) << "still climbing";

    // The back key pauses; a moving platform sweeps on under the overlay; RESUME.
    std::shared_ptr<hop::Platform> mover;
    for (const auto& s : platforms(g))
        if (s.platform->isMoving()) mover = s.platform;
    run("key back\nwait 600\nscreenshot pause\n");
    EXPECT_EQ(overlay(), Navigation::sceneFile("pauseScreen"));
    ASSERT_TRUE(mover);
    {
        const double x = mover->x();
        run("wait 300\n");
        EXPECT_NE(mover->x(), x) << "moving platforms sweep on";
    }
    run("tap 160 180\nwait 800\n");
    EXPECT_EQ(overlay(), "");

    // Five wraps past the edge bring the last wave's sparse patterns; then down between the
    // platforms to the fall.
    run("tilt 0.4 0 -1\nwait 4000\n");
    for (int i = 0; i < 2400 && g->gameState() == jump::kGameStateStarted; ++i)
        run(steer(g, true) + "wait 50\n");
    ASSERT_EQ(g->gameState(), jump::kGameStateEnded);
    run("wait 2500\n");
    closeLevelUps();
    platform::log::Capture log;
    run("wait 500\nscreenshot gameover\nprint-doc VXSettingsFile.json\nprint-doc VXCreditsFile.json\n");
    auto over = scene<Screens::ScreenGameOver::ScreenGameOver>();
    ASSERT_TRUE(over);
    const double score = g->score();
    auto docs = test::printedDocuments(log.text());
    ASSERT_EQ(docs.size(), 2u) << log.text();
    TableRef scores = (*docs[0])["kHighScoresSettingsKey"].tableOr();
    ASSERT_TRUE(scores);
    TableRef category = (*scores)["kHighScoreCategoryMinigameJump2"].tableOr();
    ASSERT_TRUE(category);
    TableRef best = (*category)["highScores"].tableOr();
    ASSERT_TRUE(best && best->length() == 1);
    EXPECT_EQ(best->at(1), Value(score));
    EXPECT_GT(score, 500) << "the pet climbed";
    EXPECT_EQ((*docs[1])["kCreditCoins"].numberOr(-1), coins + std::floor(score * 0.0032));

    run(test::tapLine(*over->retryButton()) + "wait 1500\nscreenshot retry\n");
    EXPECT_TRUE(scene<hop::ScreenMinigameJump2>()) << "RETRY comes back to Zuu Hop";
    g.reset();

    std::ofstream(shots_ / "hop-run.txt") << script_;
    for (const char* name :
         {"list", "pregame", "warmup", "four-kinds", "spring", "broken-gap", "pause", "gameover", "retry"}) {
        auto b = platform::display::Bitmap::readFile(shots_ / (std::string(name) + ".png"));
        ASSERT_TRUE(b) << name;
        EXPECT_EQ(b->width(), 640);
    }
}

}  // namespace
