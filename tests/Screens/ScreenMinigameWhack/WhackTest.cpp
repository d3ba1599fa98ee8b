// The whack minigame on the timed arcade frame, in the whole started game: waves, spawns, hits,
// the end of play, the HUD and the scene's ways out.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "Navigation/SceneFiles.hpp"
#include "Screens/MinigamesBackground.hpp"
#include "Screens/ScreenMinigameWhack/Game.hpp"
#include "Screens/ScreenMinigameWhack/GameConstants.hpp"
#include "Screens/ScreenMinigameWhack/GameWaves.hpp"
#include "Screens/ScreenMinigameWhack/Pieces.hpp"
#include "Screens/ScreenMinigameWhack/ScreenMinigameWhack.hpp"
#include "Screens/ScreenMinigameWhack/Target.hpp"
#include "Screens/ScreenMinigameWhack/TargetMessages.hpp"
#include "Screens/ScreenPause/ScreenPause.hpp"
#include "Screens/support/GameOverPosts.hpp"
#include "Screens/support/MinigameFixture.hpp"
#include "platform/LibraryError.hpp"
#include "platform/physics/World.hpp"
#include "support/RecordingAds.hpp"
#include "vxlibrary/VXHighScoresManager.hpp"

namespace {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;
using Screens::ScreenMinigameWhack::Game;
using Screens::ScreenMinigameWhack::ScreenMinigameWhack;
using Screens::ScreenMinigameWhack::shownTarget;
using Screens::ScreenMinigameWhack::showTargetMessage;
using Screens::ScreenMinigameWhack::Target;
using Screens::ScreenMinigameWhack::TargetCell;
using Screens::ScreenMinigameWhack::targetHitMessage;
using Screens::ScreenMinigameWhack::TargetShow;
namespace C = Screens::ScreenMinigameWhack::GameConstants;
namespace W = Screens::ScreenMinigameWhack::GameWaves;

// Runs the whack minigame inside a started runtime: the tests open its scene, move time on with
// rt().advance, then post notifications or send touches and read back score, clock, HUD, overlays
// and ads. The fixture helpers look the scene up afresh at each call, so they depend on it being
// the one on screen. A second, smaller group checks the wave tables, their iterator and the
// weighted draw without opening the scene. Automatic spawns begin about two seconds after play
// starts, so tests that raise a target of their own post the show message and finish with it
// before then.
class WhackTest : public test::MinigameFixture {
  protected:
    void SetUp() override {
        MinigameFixture::SetUp();
        ads_ = test::recordAds();
        // The fixed seed makes the random draws repeat from run to run; it comes after the base
        // SetUp, which the runtime access relies on.
        rt().random().seed(7);
    }
    // The scene on screen, play under way.
    std::shared_ptr<ScreenMinigameWhack> enter() {
        // The scene change needs a short advance before the new scene can be fetched. A failed
        // lookup is only reported, so the caller may still receive null.
        rt().scenes().gotoScene(Screens::ScreenMinigameWhack::kSceneFile);
        rt().advance(20);
        auto s = scene<ScreenMinigameWhack>();
        EXPECT_TRUE(s);
        return s;
    }
    // The scene hands out its game as a base type, and the static cast relies on this scene having
    // built a whack Game. The result is null when another scene is on screen.
    std::shared_ptr<Game> game() {
        auto s = scene<ScreenMinigameWhack>();
        return s ? std::static_pointer_cast<Game>(s->game()) : nullptr;
    }
    // Finds the target by its cell, j first and then i, the same order as in TargetCell. It needs
    // the whack scene on screen, since the game is used unchecked; an unknown cell gives null.
    std::shared_ptr<Target> target(int j, int i) {
        for (const auto& t : game()->targets())
            if (t->j() == j && t->i() == i) return t;
        return nullptr;
    }
    // Counts the show notifications from now on.
    struct Shows {
        std::vector<TargetShow> posts;
        platform::FunctionRef handler;
    };
    // The returned object owns the handler, so the handler holds it only weakly; a strong capture
    // would form a cycle that never frees. Keep the result for as long as posts should be counted:
    // once it is gone, the handler finds nothing to lock and does nothing.
    std::shared_ptr<Shows> recordShows() {
        auto shows = std::make_shared<Shows>();
        std::weak_ptr<Shows> weak = shows;
        shows->handler = platform::makeFunction([weak](const Values& a) {
            if (auto s = weak.lock(); s && shownTarget(a)) s->posts.push_back(*shownTarget(a));
        });
        vxlibrary::VXNotification::shared()->registerHandler(C::kShowTargetsNotification, Value(),
                                                             shows->handler);
        return shows;
    }
    // Presses and releases at the centre of the touch area without any time passing in between.
    // The bounds are read at the moment of the tap, so a target that is moving is hit where it
    // stands just then.
    void tapTarget(const std::shared_ptr<Target>& t) {
        const auto b = t->touchArea()->contentBounds();
        rt().input().touch(1, platform::input::Phase::Began, (b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
        rt().input().touch(1, platform::input::Phase::Ended, (b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    }
    std::shared_ptr<test::RecordingAdsBackend> ads_;
};

// These tests need a runtime for its random numbers and tables, but no scene.
class WhackWaves : public test::RuntimeFixture {};

TEST_F(WhackWaves, TheShippedTableLoadsAndBadTablesAreRefused) {
    TableRef shipped = W::waves();
    EXPECT_GE(shipped->length(), 6u);
    // Table positions start at 1, so the length itself addresses the last wave. That wave is
    // served without end and never repeats a variant directly, which takes at least two variants.
    EXPECT_GE(shipped->at(static_cast<std::int64_t>(shipped->length())).tableOr()->length(), 2u);
    // Builds a variant whose fields are all valid except, where a case wants it, the type weights.
    // A refusal can then come only from the flaw being tested.
    auto variant = [](TableRef types) {
        return Table::record({{"waveDuration", 1000},
                              {"spawnDelayInterval", Table::record({{"min", 10}, {"max", 20}})},
                              {"spawnAmountProb", Table::list({Value(1)})},
                              {"spawnTypeProb", types},
                              {"spawnDuration", 1000}});
    };
    // Each call builds a new table, so two good variants in one wave are separate objects.
    auto good = [&] { return variant(Table::record({{C::kBallType1, 1}})); };
    struct Case {
        const char* what;
        TableRef table;
    };
    // Each table breaks one rule. In the weight case the wave has its two variants but one of them
    // has weights summing to 0, and in the last case a valid final wave follows an empty first
    // one.
    const Case cases[] = {
        {"no waves", Table::make()},
        {"last wave of one variant", Table::list({Value(Table::list({Value(good())}))})},
        {"no positive weight", Table::list({Value(Table::list(
                                   {Value(variant(Table::record({{C::kBallType1, 0}}))), Value(good())}))})},
        {"empty wave",
         Table::list({Value(Table::make()), Value(Table::list({Value(good()), Value(good())}))})},
    };
    for (const auto& c : cases) EXPECT_THROW(W::checkWaves(c.table), platform::LibraryError) << c.what;
    // The smallest accepted table: one wave, which is also the last, with two usable variants.
    EXPECT_NO_THROW(W::checkWaves(Table::list({Value(Table::list({Value(good()), Value(good())}))})));
}

// The first calls, one for each wave, must walk the table in order; later calls must stay in the
// last wave. Several seeds are tried because the variant is drawn at random.
TEST_F(WhackWaves, TheIteratorServesEachWaveThenNeverTheSameVariantTwiceInARow) {
    TableRef table = W::waves();
    const auto count = static_cast<std::int64_t>(table->length());
    for (std::uint64_t seed : {1u, 2u, 3u}) {
        platform::Runtime::current().random().seed(seed);
        auto next = W::newIterator(table);
        for (std::int64_t w = 1; w <= count; ++w) {
            TableRef v = next();
            bool inWave = false;
            // Variants are compared as table references, so the iterator must hand out the very
            // table stored in the wave and not an equal copy.
            for (const Value& candidate : table->at(w).tableOr()->listPart())
                inWave = inWave || candidate.tableOr() == v;
            EXPECT_TRUE(inWave) << "wave " << w;
            // The mark shows that the iterator has prepared the variant before serving it, so its
            // weights can be drawn from.
            EXPECT_TRUE((*v)["isSetUp"].truthy());
        }
        // The reference starts out null, so the first comparison passes whatever is drawn; the
        // other 59 check neighbouring draws.
        TableRef previous;
        std::set<const Table*> seen;
        for (int k = 0; k < 60; ++k) {
            TableRef v = next();
            EXPECT_NE(v, previous);
            seen.insert(v.get());
            previous = v;
        }
        // Sixty draws are enough for every variant of the last wave to turn up, and the count
        // would be too high if an earlier wave's variant slipped in.
        EXPECT_EQ(seen.size(), table->at(count).tableOr()->length());
    }
    // Prepared weights: index and total, and the draw by running sums.
    TableRef w = Table::record({{C::kBallType1, 3}, {C::kBallType2, 0}, {C::kBallTypeTime, 1}});
    TableRef v = Table::record({{"spawnAmountProb", Table::list({Value(1)})}, {"spawnTypeProb", w}});
    W::prepareVariant(v);
    // The weights 3, 0 and 1 add up to 4. Draws from 0 up to but not including 3 fall to the first
    // type, and 3 already belongs to the time type. The type with weight 0 has an empty range and
    // can't come up.
    EXPECT_EQ((*w)["total"].numberOr(0), 4);
    EXPECT_EQ(W::draw(w, 0).stringOr(""), C::kBallType1);
    EXPECT_EQ(W::draw(w, 2.99).stringOr(""), C::kBallType1);
    EXPECT_EQ(W::draw(w, 3).stringOr(""), C::kBallTypeTime);
}

// Registers its handlers before entering, because the first score notification is posted while the
// scene starts and serves as the zero point for the two seconds.
TEST_F(WhackTest, TheFirstSpawnComesAfterTwoSecondsWithTheShowTimeOfTheTargetsRaised) {
    auto shows = recordShows();
    double start = -1;
    auto started = platform::makeFunction([&](const Values&) {
        // Only the first score change sets the start; later ones must not move it.
        if (start < 0) start = rt().clock().nowMs();
    });
    vxlibrary::VXNotification::shared()->registerHandler(C::kScoreChangedNotification, Value(), started);
    enter();
    ASSERT_GE(start, 0);
    rt().advance(start + 1970 - rt().clock().nowMs());  // whole frames: up to 1983 ms
    EXPECT_TRUE(shows->posts.empty());
    rt().advance(40);
    ASSERT_FALSE(shows->posts.empty());
    // One raised target stays up 1800 ms. With two, the time grows by half: 1800 * 1.5 = 2700.
    const double expected = shows->posts.size() == 1 ? 1800 : 2700;
    for (const auto& p : shows->posts) {
        EXPECT_EQ(p.type, C::kBallType1);
        EXPECT_EQ(p.showTime, expected);
    }
    // Nine cells exist, and each raised target takes its own out of the free ones.
    EXPECT_EQ(game()->availableCoordinates().size(), 9 - shows->posts.size());
}

// Lets normal play fill the board, then swaps in a wave with known numbers and calls spawn
// directly, so the amount and show time can be worked out exactly.
TEST_F(WhackTest, SpawnsTakeOnlyFreeChimneysAndTimeByTheTargetsActuallyRaised) {
    enter();
    auto g = game();
    auto shows = recordShows();
    // Every wave-4-like spawn of four with two chimneys free raises two, each 1.5 times as long.
    while (g->availableCoordinates().size() > 2) {
        rt().advance(100);
        // Without this check the loop would never end if play finished before the board filled up.
        if (g->finished()) FAIL();
    }
    shows->posts.clear();
    // The amount table has the single key 4, so each spawn asks for four targets, more than there
    // are free cells.
    auto wave = Table::record({{"waveDuration", 10000},
                               {"spawnDelayInterval", Table::record({{"min", 5000}, {"max", 5000}})},
                               {"spawnAmountProb", Table::record({{4, 1}})},
                               {"spawnTypeProb", Table::record({{C::kBallType1, 1}})},
                               {"spawnDuration", 1500}});
    // A handmade wave has not been through the iterator, so its weights need preparing before
    // spawn can draw from them.
    W::prepareVariant(wave);
    // The game offers its wave for reading only; the cast puts the test's wave in its place.
    const_cast<TableRef&>(g->currentWave()) = wave;
    const auto free = g->availableCoordinates().size();
    g->spawn();
    EXPECT_EQ(shows->posts.size(), free);
    // The factor follows the targets raised, not the four asked for: with two free cells it is
    // 1500 * 1.5 = 2250, with one it is 1500.
    for (const auto& p : shows->posts) EXPECT_EQ(p.showTime, 1500 * (1 + 0.5 * (double(free) - 1)));
    EXPECT_TRUE(g->availableCoordinates().empty());
    shows->posts.clear();
    g->spawn();  // all busy: nothing rises, the next spawn is still scheduled
    EXPECT_TRUE(shows->posts.empty());
    // Three targets double the base time and this type halves it again, giving 1500. The time type
    // below is halved too: a single one gets 750.
    EXPECT_EQ(g->showTime(C::kBallType2, 3), 1500 * 2 / 2);
    EXPECT_EQ(g->showTime(C::kBallTypeTime, 1), 750);
}

TEST_F(WhackTest, HitsScoreOrMoveTheClockAndABombWithLittleTimeLeftEndsPlay) {
    enter();
    auto g = game();
    struct Case {
        const char* type;
        double score, time;
    };
    // Whole glass, the last entry, changes neither score nor time. The clock's +5 and the bomb's
    // -5 cancel out, so the time after the loop is back where it began.
    const Case cases[] = {{C::kBallType1, 40, 0},   {C::kBallType2, 200, 0},   {C::kBallType3Half, 100, 0},
                          {C::kBallTypeTime, 0, 5}, {C::kBallTypeBomb, 0, -5}, {C::kBallType3, 0, 0}};
    for (const auto& c : cases) {
        // No time is advanced between the reading and the check, so the difference comes from the
        // hit alone.
        const double score = g->score(), time = g->chronometer()->time();
        Screens::post(C::kTargetHitNotification, {targetHitMessage(c.type)});
        EXPECT_EQ(g->score() - score, c.score) << c.type;
        EXPECT_NEAR(g->chronometer()->time() - time, c.time, 1e-9) << c.type;
    }
    // A clock can lift the time above 60 s.
    Screens::post(C::kTargetHitNotification, {targetHitMessage(C::kBallTypeTime)});
    // Only one short advance has passed since the start, so adding 5 s takes the clock well past
    // its initial 60.
    EXPECT_GT(g->chronometer()->time(), 60);
    // A bomb with 3 s left ends play at once and the time shown is not lowered first.
    g->chronometer()->setTime(3);
    // One frame lets the HUD pick up the new time. It is then just under 3 s and is shown rounded
    // down as 0:02, the text that must still stand after the bomb.
    rt().advance(20);
    auto hud = scene<ScreenMinigameWhack>()->hud();
    Screens::post(C::kTargetHitNotification, {targetHitMessage(C::kBallTypeBomb)});
    EXPECT_TRUE(g->finished());
    EXPECT_EQ(hud->timeText()->text(), "0:02");
    EXPECT_TRUE(hud->pauseDisabled());
}

TEST_F(WhackTest, TheEndStoresTheScorePaysAndATieIsNoNewRecord) {
    auto scores = vxlibrary::VXHighScoresManager::current();
    // The stored score equals the one reached below, 200 + 40 + 40 = 280, to create the tie.
    scores->addScoreToCategory(C::kHighscoreCategory, Value(280));
    enter();
    std::vector<Values> results;
    auto handler = platform::makeFunction(
        [&](const Values& a) { results.push_back(test::gameOverValuesWithRecord(a)); });
    vxlibrary::VXNotification::shared()->registerHandler(C::kGameOverNotification, Value(), handler);
    auto g = game();
    const double coins = credit("kCreditCoins");
    for (const char* t : {C::kBallType2, C::kBallType1, C::kBallType1})
        Screens::post(C::kTargetHitNotification, {targetHitMessage(t)});
    ASSERT_EQ(g->score(), 280);
    const double finish = rt().clock().nowMs();
    Screens::post(C::kFinishNotification);
    // Coins are paid as soon as play finishes, before the game over is posted: sqrt(280) is about
    // 16.73, divided by 2.2 about 7.6, rounded down to 7.
    EXPECT_EQ(credit("kCreditCoins") - coins, std::floor(std::sqrt(280.0) / 2.2));
    rt().advance(980);  // whole frames: 983 ms
    // The result is held back for about a second after the finish, so nothing may have arrived
    // yet.
    EXPECT_TRUE(results.empty()) << rt().clock().nowMs() - finish;
    rt().advance(40);
    ASSERT_EQ(results.size(), 1u);
    // The first two values are the score and the best score, equal because of the tie; the third
    // is the new-record flag, and the fourth repeats the 7 coins paid.
    EXPECT_EQ(results[0][0].numberOr(-1), 280);
    EXPECT_EQ(results[0][1].numberOr(-1), 280);
    EXPECT_FALSE(results[0][2].truthy());
    EXPECT_EQ(results[0][3].numberOr(-1), 7);
    EXPECT_EQ(results[0][4].numberOr(-1), 40);
    rt().advance(1000);
    EXPECT_EQ(current(), Navigation::sceneFile("gameOverScreen"));
}

TEST_F(WhackTest, PauseFreezesWavesAndTargetsAndLeavingEarlyStoresNothing) {
    auto s = enter();
    auto shows = recordShows();
    // Long enough for the first spawn at two seconds, so a target is up when the pause comes.
    rt().advance(2100);
    ASSERT_FALSE(shows->posts.empty());
    const std::size_t before = shows->posts.size();
    const double time = game()->chronometer()->time();
    const int ads = ads_->hides;
    Screens::post(C::kPauseNotification);
    rt().advance(600);
    EXPECT_EQ(overlay(), Navigation::sceneFile("pauseScreen"));
    EXPECT_EQ(ads_->hides, ads + 1);
    EXPECT_FALSE(rt().input().multitouch());
    // Height of the first raised target, taken once the pause overlay is open. If no target
    // matched, -1 would be returned.
    const double y = [&] {
        for (const auto& t : game()->targets())
            if (TargetCell{t->j(), t->i()} == shows->posts[0].cell) return t->movable()->y();
        return -1.0;
    }();
    // Twenty seconds would bring further spawns and lower the raised target if either still ran
    // under the pause.
    rt().advance(20000);
    EXPECT_EQ(shows->posts.size(), before);
    EXPECT_EQ(game()->chronometer()->time(), time);
    for (const auto& t : game()->targets()) {
        if (TargetCell{t->j(), t->i()} == shows->posts[0].cell) {
            EXPECT_EQ(t->movable()->y(), y);
        }
    }
    // EXIT from the pause: nothing is stored, nothing paid, and the closing overlay resumes nothing.
    const double coins = credit("kCreditCoins");
    auto exit = overlayScene<Screens::ScreenPause::ScreenPause>();
    ASSERT_TRUE(exit);
    // The exit is posted before the overlay closes, so the scene already knows it is leaving when
    // the overlay goes and must not start play again.
    Screens::post(C::kGameExitNotification);
    rt().scenes().hideOverlay("crossFade", 500);
    rt().advance(1500);
    EXPECT_EQ(current(), Navigation::sceneFile("screenRoom1"));
    EXPECT_EQ(credit("kCreditCoins"), coins);
    TableRef stored =
        vxlibrary::VXHighScoresManager::current()->getHighScoresForCategory(C::kHighscoreCategory);
    // A category that was never written may come back as null or as an empty table; both mean
    // nothing was stored.
    EXPECT_TRUE(!stored || stored->length() == 0);
    EXPECT_GE(ads_->hides, ads + 2);  // and once more on leaving
}

// Covers the second between the finish and the game over, when the button and the back key behave
// differently.
TEST_F(WhackTest, TheFinishDisablesThePauseButtonButNotTheBackKeyUntilTheGameOver) {
    auto s = enter();
    Screens::post(C::kFinishNotification);
    ASSERT_TRUE(s->hud()->pauseDisabled());
    tapObject(s->hud()->pauseButton());
    // Half a second stays inside the delay before the result, so the back key is still tried
    // before the game over.
    rt().advance(500);
    EXPECT_EQ(overlay(), "");
    backKey();
    rt().advance(500);
    EXPECT_EQ(overlay(), Navigation::sceneFile("pauseScreen"));
    // RESUME: the result comes after the overlay has gone; then the back key no longer pauses.
    Screens::post(C::kResumeNotification);
    rt().scenes().hideOverlay("crossFade", 500);
    // Steps in small pieces, for at most 3 s, to stop soon after the scene starts leaving and
    // while it is still current.
    for (int i = 0; i < 300 && (!s->leaving() || overlay() != ""); ++i) rt().advance(10);
    ASSERT_TRUE(s->leaving());
    ASSERT_EQ(overlay(), "");
    backKey();
    rt().advance(100);
    EXPECT_EQ(overlay(), "");
    // Confirms that the key was pressed before the scene had changed; otherwise the absent overlay
    // would prove nothing.
    EXPECT_EQ(current(), Screens::ScreenMinigameWhack::kSceneFile);
}

TEST_F(WhackTest, TheHudPadsTheScoreAndCountsTheLastTenSecondsDown) {
    // A HUD built on its own shows the starting texts before any game has updated them.
    auto fresh = Screens::TimedArcadeHud::create(::Game::Context::of(rt()), C::names(),
                                                 Screens::ScreenMinigameWhack::whackVariant());
    EXPECT_EQ(fresh->timeText()->text(), "1:00");
    EXPECT_EQ(fresh->scoreText()->text(), "00000");
    auto s = enter();
    auto hud = s->hud();
    Screens::post(C::kTargetHitNotification, {targetHitMessage(C::kBallType1)});
    EXPECT_EQ(hud->scoreText()->text(), "00040");
    // Padding fills up to five digits and does not cut a longer score.
    hud->updateScoreText(123456);
    EXPECT_EQ(hud->scoreText()->text(), "123456");
    rt().advance(100);
    EXPECT_EQ(hud->timeText()->text(), "0:59");
    const int pulses = hud->clock().pulses();
    // Half-second steps pass each whole second twice, yet a pulse comes only when the shown second
    // changes: 24 calls give 12 pulses. Steps of 0.5 are exact in binary, so the loop does reach
    // 0.
    for (double t = 11.5; t >= 0; t -= 0.5) hud->onChronometer(t);
    EXPECT_EQ(hud->clock().pulses() - pulses, 11 + 1);  // 10 down to 0, and the jump from 59 to 11.5
    EXPECT_EQ(hud->timeText()->text(), "0:00");
}

TEST_F(WhackTest, AGlassPetTakesTwoTapsAndATapDuringTheRiseDoesNothing) {
    enter();
    auto t = target(2, 2);
    // Raises the target through the same notification that spawns use, with a show time long
    // enough to outlast all the taps.
    Screens::post(C::kShowTargetsNotification, {showTargetMessage({{2, 2}, C::kBallType3, 3000})});
    tapTarget(t);  // during the rise
    rt().advance(100);
    EXPECT_EQ(t->ballType(), C::kBallType3);
    rt().advance(150);
    // The target starts listening for touches once its rise is over, here within 250 ms.
    ASSERT_TRUE(t->hasTouchEventListener());
    const double score = game()->score();
    tapTarget(t);
    rt().advance(20);
    // The first tap only cracks the glass: the type changes and no points are given. The next tap
    // on the half-broken one brings the 100.
    EXPECT_EQ(t->ballType(), C::kBallType3Half);
    EXPECT_EQ(game()->score(), score);
    tapTarget(t);
    tapTarget(t);  // a quick second tap counts once
    rt().advance(100);
    EXPECT_EQ(game()->score(), score + 100);
}

TEST_F(WhackTest, TheSceneSetsGravityAndLeavingEndsEveryPieceItStarted) {
    rt().physics().start();
    // A non-zero value beforehand makes the 0 below prove that the scene sets gravity itself.
    rt().physics().setGravity(0, 40);
    auto s = enter();
    EXPECT_EQ(rt().physics().gravity().y, 0);
    auto t = target(1, 1);
    Screens::post(C::kShowTargetsNotification, {showTargetMessage({{1, 1}, C::kBallType1, 3000})});
    rt().advance(250);
    tapTarget(t);
    rt().advance(80);  // the burst and the label are playing
    // Only weak references may remain from here on; the test's own strong ones are dropped, or
    // they would keep the objects alive. Leaving in the middle of the burst shows that no running
    // animation or timer still holds the scene, the game or the target.
    std::weak_ptr<Game> weakGame = game();
    std::weak_ptr<ScreenMinigameWhack> weakScene = s;
    s.reset();
    std::weak_ptr<Target> weakTarget = t;
    t.reset();
    const int hides = ads_->hides;
    Screens::post(C::kRestartNotification);
    rt().advance(1000);
    EXPECT_EQ(current(), Navigation::sceneFile("preGameScreen"));
    EXPECT_GT(ads_->hides, hides);
    EXPECT_FALSE(weakScene.lock());
    EXPECT_FALSE(weakGame.lock());
    EXPECT_FALSE(weakTarget.lock());
    EXPECT_FALSE(rt().input().multitouch());
}

}  // namespace
