// Zuubblegum over the whole game: touches that are refused cost nothing, a balloon fixed by a lift,
// by growing to full size and by a touch the system cancels, a bee popping the inflating balloon,
// the score coming before the life on the last balloon, bees and the multiplier per level, the
// round's rewards and its game-over delay, a restart in that wait, the bee's facing and contact
// gate, the pools' limits, the HUD's points and labels, and nothing of a round left after the scene.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Game/RoundSettlement.hpp"
#include "Navigation/SceneFiles.hpp"
#include "Screens/ScreenMinigameBalloon/Balloon.hpp"
#include "Screens/ScreenMinigameBalloon/Enemy.hpp"
#include "Screens/ScreenMinigameBalloon/Game.hpp"
#include "Screens/ScreenMinigameBalloon/GameConstants.hpp"
#include "Screens/ScreenMinigameBalloon/Hud.hpp"
#include "Screens/ScreenMinigameBalloon/ScreenMinigameBalloon.hpp"
#include "Screens/ScreenPause/ScreenPause.hpp"
#include "Screens/support/MinigameFixture.hpp"
#include "platform/EventDispatcher.hpp"
#include "platform/physics/World.hpp"
#include "vxlibrary/VXHighScoresManager.hpp"
#include "vxlibrary/VXNotification.hpp"

namespace {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;
using namespace Screens::ScreenMinigameBalloon;
// The folder's Game, not the namespace of the game context.
using Game = Screens::ScreenMinigameBalloon::Game;
using Phase = platform::input::Phase;

// Plays the real scene on the runtime's clock. Every phase the game posts is stored with its time,
// and the game-over message joins the same list, so tests can check how often a phase came, and
// when. Most tests drive the round by touches and use setScore or setLives to jump close to a
// boundary.
class BalloonGame : public test::MinigameFixture {
  protected:
    using Game = Screens::ScreenMinigameBalloon::Game;
    void enter() {
        scene_ = playMinigame<ScreenMinigameBalloon>("minigameBalloonScreen");
        ASSERT_TRUE(scene_);
        ASSERT_TRUE(game());
        // The centre holds handlers weakly: the fixture keeps this one.
        recorder_ = platform::makeFunction([this](const Values& args) {
            // The payload is the second argument; a call without one, or with something other than
            // a table, is passed over.
            if (TableRef p = args.size() > 1 ? args[1].tableOr() : nullptr)
                posts.push_back({(*p)["phase"].stringOr(""), rt().clock().nowMs()});
        });
        vxlibrary::VXNotification::shared()->registerHandler(kGameNotification, Value(), recorder_);
        // The round's game-over message, recorded as a phase of its own.
        gameOverRecorder_ = platform::makeFunction([this](const Values& args) {
            // The leading :: reaches the namespace of the game context; the bare name means the
            // minigame's class in this fixture.
            if (::Game::gameOverResult(args)) posts.push_back({"gameOver", rt().clock().nowMs()});
        });
        vxlibrary::VXNotification::shared()->registerHandler(Screens::kGameOverNotification, Value(),
                                                             gameOverRecorder_);
    }
    // This and hud() go through scene_, so neither may be called once a test has reset that
    // pointer.
    std::shared_ptr<Game> game() { return scene_->balloonGame(); }
    std::shared_ptr<Screens::ScreenMinigameBalloon::Hud> hud() { return scene_->balloonHud(); }

    // A balloon set down at (x, y), held for ms, then lifted.
    void balloonAt(double x, double y, double ms) {
        rt().input().touch(1, Phase::Began, x, y);
        rt().advance(ms);
        rt().input().touch(1, Phase::Ended, x, y);
        // Gives the lift time to take effect. On return the clock is 20 ms past the lift, which
        // tests that measure from the lift have to subtract.
        rt().advance(20);
    }
    // Clears the level at once through the score, then waits for the next level.
    void clearLevel() {
        game()->setScore(game()->totalScore());
        // 2500 ms in all, well past the 1320 ms after which other tests here already find the next
        // level begun.
        rt().advance(1500 + 100.0 * 10);
    }
    std::size_t bestScores() {
        auto best = vxlibrary::VXHighScoresManager::current()->getHighScoresForCategory(kHighScoreCategory);
        // A category without a list counts as zero, so "one more than before" also holds for the
        // first score stored.
        return best ? best->length() : 0;
    }
    // The times come in the order of posting; the size of the result tells how often the phase was
    // posted.
    std::vector<double> postsOf(const std::string& phase) const {
        std::vector<double> out;
        for (const auto& [p, t] : posts)
            if (p == phase) out.push_back(t);
        return out;
    }

    std::shared_ptr<ScreenMinigameBalloon> scene_;
    platform::FunctionRef recorder_, gameOverRecorder_;
    std::vector<std::pair<std::string, double>> posts;
};

TEST_F(BalloonGame, ALevelStartsWithSixBalloonsNoBeeAndTheHintHand) {
    enter();
    EXPECT_EQ(game()->currentLives(), 6);
    EXPECT_EQ(game()->multiplier(), 100);
    EXPECT_TRUE(game()->enemies().empty());
    ASSERT_TRUE(game()->handSprite());
    EXPECT_TRUE(game()->handSprite()->isPlaying());
    EXPECT_DOUBLE_EQ(game()->totalScore(), 68800);
    EXPECT_EQ(game()->xMin(), 0);
    EXPECT_EQ(game()->yMin(), 50);
    EXPECT_EQ(game()->yMax(), 480);
}

// The hand outlives a restart as the same object, but clearing the level takes it off the stage.
TEST_F(BalloonGame, TheHintHandStaysThroughARestartAndShowsAgainInTheNextLevel) {
    enter();
    auto hand = game()->handSprite();
    ASSERT_TRUE(hand);
    Screens::post(kRestartNotification);
    rt().advance(20);
    EXPECT_EQ(game()->handSprite(), hand);
    EXPECT_TRUE(hand->parent());
    // The flag is still set after the restart because the hand was already up. Level 2 then shows
    // the hand, and the flag is clear afterwards.
    EXPECT_TRUE(game()->showTutorial()) << "not shown again while it shows";
    game()->setScore(game()->totalScore());
    rt().advance(20);
    EXPECT_FALSE(game()->handSprite());
    EXPECT_FALSE(hand->parent());
    // With the 20 ms above this makes 1320 ms from the cleared level, enough for the next one to
    // have begun.
    rt().advance(1300);
    ASSERT_EQ(game()->state(), Value(kGameStateInitial));
    EXPECT_TRUE(game()->handSprite()) << "level 2 of the restarted round";
    EXPECT_FALSE(game()->showTutorial());
}

TEST_F(BalloonGame, RefusedTouchesPlaceNothingAndCostNothing) {
    enter();
    balloonAt(160, 300, 500);
    ASSERT_EQ(game()->balloons().size(), 1u);
    EXPECT_EQ(game()->currentLives(), 5);
    auto fixed = game()->balloons().front();
    const double r = fixed->radius();
    game()->addEnemy();
    auto bee = game()->enemies().front();
    // An inactive body takes no part in the physics, so the bee stays at (100, 150) while the
    // cases are measured from it.
    bee->body()->setActive(false);
    bee->setPosition(100, 150);
    const auto c = fixed->centre();
    struct Case {
        double x, y;
        bool refused;
    };
    // A new balloon has a radius of 28. At x = 27.9 it would reach 0.1 past xMin = 0, and at 28.1
    // it just fits. At y = 78 its top touches yMin = 50, which is already refused; at 79 it is
    // clear by 1.
    const Case cases[] = {
        {27.9, 200, true},         {28.1, 200, false},           // the left wall's inner edge
        {160, 78, true},           {160, 79, false},             // the top edge under the HUD
        {100 + 37.9, 150, true},   {100 + 38.1, 150, false},     // strictly within 38 of a bee
        {c.x + r + 28, c.y, true}, {c.x + r + 28.5, c.y, false}  // touching a fixed balloon counts
    };
    for (const auto& k : cases) {
        // Either check alone refuses a touch: the circle check covers bees and fixed balloons, the
        // wall check the edges of the field.
        const bool hit = game()->checkCircleCollision({k.x, k.y}, Game::kMinRadius) ||
                         game()->checkWallCollision({k.x, k.y}, Game::kMinRadius);
        EXPECT_EQ(hit, k.refused) << k.x << ", " << k.y;
    }
    // A real touch by the wall: no balloon, no balloon spent.
    rt().input().touch(1, Phase::Began, 10, 300);
    // At x = 10 a radius of 28 would reach 18 past the left wall, so no balloon is begun.
    rt().advance(100);
    EXPECT_FALSE(game()->balloon());
    rt().input().touch(1, Phase::Ended, 10, 300);
    rt().advance(20);
    // Still the 5 left by the one balloon fixed at the start: the refused touch and its lift took
    // none.
    EXPECT_EQ(game()->currentLives(), 5);
    EXPECT_EQ(game()->balloons().size(), 1u);
}

TEST_F(BalloonGame, FullSizeFixesItselfAndALiftFixesAtItsSizeBothScoring) {
    enter();
    // Held on and left alone: 4000 ms to half the screen's width, then it fixes itself, once.
    rt().input().touch(1, Phase::Began, 160, 265);
    rt().advance(17);
    // Kept in a local because game()->balloon() is null as soon as the balloon is fixed.
    auto big = game()->balloon();
    ASSERT_TRUE(big);
    // Growth is 132 units in 4000 ms, so 17 ms add about 0.56 to the starting 28; the tolerance
    // covers a frame either way.
    EXPECT_NEAR(big->radius(), 28, 1.5);
    EXPECT_EQ(big->area()->alpha(), 0.5);
    // 17 + 3900 = 3917 ms, short of the 4000 that full size takes; the next 200 ms pass it.
    rt().advance(3900);
    EXPECT_EQ(big->state(), Value(kBalloonStateInitial)) << "not yet full";
    rt().advance(200);
    EXPECT_EQ(big->state(), Value(kBalloonStateComplete));
    EXPECT_FALSE(game()->balloon());
    ASSERT_TRUE(big->body());
    EXPECT_EQ(game()->currentLives(), 5);
    // The score counts a circle of 0.9 times the radius: 0.9 * 160 = 144, an area of about 65144.
    // That is below the target of 68800, so the level goes on.
    EXPECT_NEAR(game()->currentScore(), M_PI * 144 * 144, 1);
    // Points are the multiplier times the share of the target covered: 100 * 65144 / 68800 is
    // about 94.69.
    EXPECT_NEAR(game()->accumulatedScore(), 100 * M_PI * 144 * 144 / 68800, 1e-3);
    rt().input().touch(1, Phase::Ended, 160, 265);
    rt().advance(1000);
    EXPECT_EQ(game()->currentLives(), 5) << "the lift after it fixed itself costs nothing more";

    // A lift fixes it at the size it has.
    const double before = game()->currentScore();
    rt().input().touch(1, Phase::Began, 160, 100);
    rt().advance(400);
    auto b = game()->balloon();
    ASSERT_TRUE(b) << "the first one lies at the bottom now";
    const double r = b->radius();
    // 400 ms of growth add 13.2, so the radius is about 41.2.
    EXPECT_NEAR(r, 28 + 132 * 400 / 4000.0, 2);
    rt().input().touch(1, Phase::Ended, 160, 100);
    rt().advance(17);
    EXPECT_EQ(b->state(), Value(kBalloonStateComplete));
    // The two areas together pass 68800, so this balloon also clears the level. The check comes 17
    // ms after the lift, before the next level adds its balloons.
    EXPECT_EQ(game()->currentLives(), 4);
    EXPECT_NEAR(game()->currentScore() - before, M_PI * (0.9 * r) * (0.9 * r), 1);
}

TEST_F(BalloonGame, ATouchTheSystemCancelsEndsLikeALift) {
    enter();
    rt().input().touch(1, Phase::Began, 160, 260);
    rt().advance(500);
    auto b = game()->balloon();
    ASSERT_TRUE(b);
    rt().input().cancelAllTouches();
    rt().advance(20);
    EXPECT_EQ(b->state(), Value(kBalloonStateComplete));
    EXPECT_EQ(game()->currentLives(), 5);
    EXPECT_GT(game()->currentScore(), 0);
    // The cancelled touch must also let go of its focus, or touch 1 would stay bound to a balloon
    // that is already fixed.
    EXPECT_FALSE(rt().input().focus(1));
}

// A popped balloon is spent like a fixed one but brings no points, and the lift that follows must
// not spend a second.
TEST_F(BalloonGame, ABeeNearTheInflatingBalloonPopsItWithoutScore) {
    enter();
    game()->addEnemy();
    auto bee = game()->enemies().front();
    bee->body()->setActive(false);
    // 60 units from the touch lies outside the 38 within which a bee refuses a new balloon, so the
    // balloon is placed first and meets the bee only as it grows.
    bee->setPosition(220, 260);
    rt().input().touch(1, Phase::Began, 160, 260);
    rt().advance(20);
    auto b = game()->balloon();
    ASSERT_TRUE(b);
    // It grows by about 33 units a second; the bee is 60 away, so it pops within a second.
    for (int i = 0; i < 80 && game()->balloon(); ++i) rt().advance(17);
    EXPECT_FALSE(game()->balloon());
    EXPECT_EQ(b->state(), Value(kBalloonStateExplode));
    EXPECT_FALSE(b->getContent()) << "the pet burst";
    EXPECT_EQ(game()->currentLives(), 5);
    EXPECT_EQ(game()->currentScore(), 0);
    rt().advance(300);
    EXPECT_FALSE(b->parent()) << "back to the closed pool: removed";
    rt().input().touch(1, Phase::Ended, 160, 260);
    rt().advance(20);
    EXPECT_EQ(game()->currentLives(), 5);
}

// One balloon both reaches the target and spends the last life. Were the life taken first, the
// round would end with no balloons left although the level was won.
TEST_F(BalloonGame, TheScoreComesBeforeTheLifeSoTheLastBalloonCanClearTheLevel) {
    enter();
    game()->setLives(1);
    // 200 ms of growth give a radius of about 34.6 and so an area near 3046, far more than the 100
    // still wanted.
    game()->setScore(game()->totalScore() - 100);
    balloonAt(160, 260, 200);
    EXPECT_EQ(game()->state(), Value(kGameStateComplete));
    EXPECT_EQ(game()->currentLives(), 0);
    EXPECT_EQ(postsOf("livesEnded").size(), 0u);
    rt().advance(1000 + 100 + 200 + 20);
    EXPECT_EQ(game()->state(), Value(kGameStateInitial));
    // None were left, so the 4 are exactly what the new level adds.
    EXPECT_EQ(game()->currentLives(), 4);
    EXPECT_EQ(game()->enemies().size(), 1u);
}

TEST_F(BalloonGame, EachLevelBringsABeeAndFromTheThirdOnAHundredPointsMore) {
    enter();
    struct Level {
        std::size_t bees;
        double multiplier;
    };
    // Level k + 1 has k bees. The multiplier is 100 for the first two levels and grows by 100 for
    // each after them, so level 4 has 300.
    const Level levels[] = {{0, 100}, {1, 100}, {2, 200}, {3, 300}};
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(game()->enemies().size(), levels[k].bees) << "level " << k + 1;
        EXPECT_EQ(game()->multiplier(), levels[k].multiplier) << "level " << k + 1;
        EXPECT_EQ(game()->buzzing(), levels[k].bees > 0);
        // Three clears lead through four levels; the last one is only looked at, which is why
        // three levelUp posts are expected.
        if (k < 3) clearLevel();
    }
    EXPECT_EQ(postsOf("levelUp").size(), 3u);
    // Six balloons, then four more at every level: none spent.
    EXPECT_EQ(game()->currentLives(), 18);
}

TEST_F(BalloonGame, RewardsAtTheirBounds) {
    struct Case {
        double score, coins, experience;
    };
    // The coins fit a sixtieth of the score rounded up: 2000 / 60 = 33.3 gives 34. Experience goes
    // along with them up to there, but stands at 40 when the coins reach 50.
    for (const Case& c : {Case{0, 0, 0}, Case{1000, 17, 17}, Case{2000, 34, 34}, Case{3000, 50, 40}}) {
        const Rewards r = rewardsFor(c.score);
        EXPECT_EQ(r.coins, c.coins) << c.score;
        EXPECT_EQ(r.experience, c.experience) << c.score;
    }
}

TEST_F(BalloonGame, TheLastBalloonEndsTheRoundAndGameOverFollowsAfterTheFixedOnesPop) {
    enter();
    const double coins = credit("kCreditCoins");
    const std::size_t stored = bestScores();
    balloonAt(80, 200, 300);
    balloonAt(240, 200, 300);
    // Makes the third balloon the last. Three balloons of this size cover far less than the
    // target, so the round ends instead of the level being cleared.
    game()->setLives(1);
    balloonAt(160, 120, 300);
    ASSERT_EQ(game()->state(), Value(kGameStateFinal));
    // The round ended at the lift, and balloonAt let 20 ms pass after it.
    const double end = rt().clock().nowMs() - 20;
    const double s = game()->accumulatedScore();
    // The score is stored and the coins are paid as the round ends, more than two seconds before
    // the game-over message.
    EXPECT_EQ(bestScores(), stored + 1);
    EXPECT_EQ(credit("kCreditCoins"), coins + rewardsFor(s).coins);
    ASSERT_EQ(postsOf("livesEnded").size(), 1u);
    EXPECT_TRUE(hud()->gameOverLabel()->isVisible());
    rt().advance(600);
    EXPECT_EQ(game()->rescuedCharacters().size(), 3u) << "the pets drop";
    // 20 + 600 + 1600 = 2220 ms since the end, just short of the 2250 at which the message is due;
    // the next 100 ms pass it.
    rt().advance(1600);
    EXPECT_TRUE(postsOf("gameOver").empty());
    rt().advance(100);
    ASSERT_EQ(postsOf("gameOver").size(), 1u);
    // 100 ms, then 50 for each of the three fixed balloons, then 2000: 2250 ms after the end of
    // the round.
    EXPECT_NEAR(postsOf("gameOver")[0] - end, 100 + 50 * 3 + 2000, 20);
    EXPECT_TRUE(game()->rescuedCharacters().empty()) << "and vanish";
    rt().advance(600);
    // Level-up screens brought by the round's experience are closed first, so that the game-over
    // scene is the current one.
    closeLevelUps();
    EXPECT_EQ(current(), Navigation::sceneFile("gameOverScreen"));
}

TEST_F(BalloonGame, ARestartInTheGameOverWaitBeginsARoundAndKeepsTheFinishedOnesRewards) {
    enter();
    game()->setLives(1);
    balloonAt(160, 260, 300);
    ASSERT_EQ(game()->state(), Value(kGameStateFinal));
    // Read after the round ended, so its rewards are already in. Equal values later show that the
    // restart neither takes them back nor pays them twice.
    const double coins = credit("kCreditCoins");
    const std::size_t stored = bestScores();
    rt().advance(500);
    Screens::post(kRestartNotification);
    // With one fixed balloon the message was due 2150 ms after the end. This wait goes well past
    // that, so a timer left running would show up.
    rt().advance(3000);
    EXPECT_TRUE(postsOf("gameOver").empty());
    EXPECT_EQ(current(), kSceneFile);
    EXPECT_EQ(game()->state(), Value(kGameStateInitial));
    EXPECT_EQ(game()->currentLives(), 6);
    EXPECT_EQ(game()->accumulatedScore(), 0);
    EXPECT_EQ(credit("kCreditCoins"), coins);
    EXPECT_EQ(bestScores(), stored);
    EXPECT_FALSE(hud()->gameOverLabel()->isVisible()) << "the finished round's label goes";
    EXPECT_TRUE(game()->balloons().empty());
    EXPECT_TRUE(game()->listensToTouches());
}

TEST_F(BalloonGame, ABeeFacesItsWayAndNeverHangsUpsideDown) {
    enter();
    game()->addEnemy();
    auto bee = game()->enemies().front();
    struct Case {
        double vx, vy, rotation, yScale;
    };
    // The rotation is 180 degrees plus the direction's angle: (0, 1) has 90 and gives 270, (-1, 0)
    // has 180 and gives 360. Directions with a positive x also flip the bee vertically, since the
    // turn would otherwise leave it on its back.
    for (const Case& c : {Case{1, 0, 180, -1}, Case{-1, 0, 360, 1}, Case{0, 1, 270, 1}, Case{0, -1, 90, 1},
                          Case{0.6, 0.8, 180 + std::atan2(0.8, 0.6) * 180 / M_PI, -1}}) {
        bee->setDirection(80, {c.vx, c.vy});
        EXPECT_NEAR(bee->rotation(), c.rotation, 1e-9) << c.vx << ", " << c.vy;
        EXPECT_EQ(bee->yScale(), c.yScale) << c.vx << ", " << c.vy;
        EXPECT_NEAR(bee->body()->linearVelocity().x, 80 * c.vx, 1e-4);
    }
    // A new bee flies at 240, then cruises at 80 from its first second; setDirection keeps `speed`.
    auto fresh = Enemy::create({});
    EXPECT_EQ(fresh->speed, 50);
    game()->insert(fresh);
    fresh->setPosition(160, 240);
    fresh->launch(1, 0);
    EXPECT_NEAR(fresh->body()->linearVelocity().x, 240, 1e-4);
    // The launch sets the body's velocity alone; the field takes the cruising value only once the
    // first second is over.
    EXPECT_EQ(fresh->speed, 50);
    rt().advance(1020);
    EXPECT_EQ(fresh->speed, 80);
    // The bee may have turned at a wall by now, so the length of the velocity is compared rather
    // than its x part.
    EXPECT_NEAR(std::hypot(fresh->body()->linearVelocity().x, fresh->body()->linearVelocity().y), 80, 1);
    // This bee was inserted directly and not through addEnemy, so the test stops it itself.
    fresh->gameObject_stop();
}

TEST_F(BalloonGame, TheContactGateOpensOnlyWhollyInsideTheWidenedScreen) {
    enter();
    game()->addEnemy();
    auto bee = game()->enemies().front();
    bee->body()->setActive(false);
    bee->setDirection(0, {-1, 0});
    // Body, speed and animation are all held still, so the frame measured next is the same one the
    // gate sees in every case.
    bee->sprite()->pause();
    bee->setPosition(0, 0);
    // The drawn frame's edges about the bee's place.
    const auto b0 = bee->contentBounds();
    // How far the drawn frame reaches from the bee's position. With a frame from -30 to 30, left
    // is 30, and x = -20 + 30 + 0.5 puts its left edge at -19.5, just inside the limit of -20.
    const double left = -b0.xMin, top = -b0.yMin, bottom = b0.yMax;
    struct Case {
        double x, y;
        bool open;
    };
    // Offset top 50: the top limit is screenTop + 30.
    const Case cases[] = {{160, 240, true},
                          {-20 + left + 0.5, 240, true},
                          {-20 + left - 0.5, 240, false},
                          {160, 30 + top + 0.5, true},
                          {160, 30 + top - 0.5, false},
                          {160, 500 - bottom - 0.5, true},
                          {160, 500 - bottom + 0.5, false}};
    // The limits lie 20 outside the field: -20 at the left, 50 - 20 = 30 at the top and 480 + 20 =
    // 500 at the bottom. Half a unit to either side decides each case.
    for (const auto& c : cases) {
        bee->setPosition(c.x, c.y);
        EXPECT_EQ(bee->contactGate(), c.open) << c.x << ", " << c.y;
    }
    bee->setPosition(160, 240);
    // The place is one where the gate was open above, so the switch alone closes it.
    bee->enabledContact = false;
    EXPECT_FALSE(bee->contactGate());
}

TEST_F(BalloonGame, BeesBounceOffTheWallsOnTheNextTick) {
    enter();
    game()->addEnemy();
    auto bee = game()->enemies().front();
    bee->setPosition(290, 240);
    // setDirection leaves `speed` as it is, so both are set to make the bee cruise at 80 before
    // and after the wall.
    bee->setSpeed(80);
    bee->setDirection(80, {1, 0});
    // Up to 1020 ms, about 80 units of flight, while the right edge is only 30 away; the loop ends
    // as soon as the direction turns.
    for (int i = 0; i < 60 && bee->vector.x > 0; ++i) rt().advance(17);
    EXPECT_LT(bee->vector.x, 0) << "it turned at the right wall";
    EXPECT_NEAR(bee->body()->linearVelocity().x, -80, 1);
    EXPECT_LT(bee->contentBounds().xMax, 330);
}

TEST_F(BalloonGame, PoolsKeepTwentyOldestFirstAndNeverTheSameTwice) {
    enter();
    // The game holds the bee pool open; the balloon pool is opened here.
    Balloon::initCache();
    // Holding every balloon here keeps the addresses distinct, so the pointer comparisons below
    // really tell a reused balloon from a new one.
    std::vector<BalloonRef> made;
    for (int i = 0; i < 21; ++i) {
        made.push_back(Balloon::create({}));
        game()->insert(made.back());
    }
    for (int i = 0; i < 20; ++i) EXPECT_TRUE(Balloon::addToCache(made[i])) << i;
    // Parking a balloon twice reports success, although the pool is full, because it is already in
    // it.
    EXPECT_TRUE(Balloon::addToCache(made[3])) << "already parked";
    EXPECT_FALSE(Balloon::addToCache(made[20])) << "the 21st is removed";
    EXPECT_FALSE(made[20]->parent());
    // A parked balloon stays on the stage, moved off to (-320, -480), whereas one the pool refuses
    // is taken off it.
    EXPECT_EQ(made[0]->parent(), rt().stage().root());
    EXPECT_EQ(made[0]->x(), -320);
    EXPECT_EQ(made[0]->y(), -480);
    // The first one parked is the first handed out again.
    EXPECT_EQ(Balloon::newBalloon({}), made[0]);
    EXPECT_EQ(Balloon::newBalloon({}), made[1]);
    // Closing the pool takes the balloons still parked in it off the stage.
    Balloon::cleanupCache();
    EXPECT_FALSE(made[5]->parent());
    EXPECT_NE(Balloon::newBalloon({}), made[2]) << "closed: a new one";

    // A parked bee's body takes part in nothing and stands still.
    game()->addEnemy();
    auto bee = game()->enemies().front();
    EXPECT_TRUE(Enemy::addToCache(bee));
    EXPECT_FALSE(bee->body()->isActive());
    EXPECT_EQ(Enemy::parkedCount(), 1u);
    // A parked bee must not answer as though it were still flying in the round.
    EXPECT_FALSE(bee->answersPing());
}

TEST_F(BalloonGame, TheHudCountsWholePointsFillsTheBarAndMovesItsLabels) {
    enter();
    // 9.25 points show as 9.
    game()->increaseScore(6361.7, 9.25);
    rt().advance(400);
    // An area of 6361.7 at multiplier 100 is 636170 / 68800, about 9.25 points; the fraction is
    // cut off for display.
    EXPECT_EQ(hud()->scoreText()->text(), "9");
    EXPECT_EQ(hud()->livesText()->text(), "6");
    // The bar stops full past the target.
    game()->setScore(2 * game()->totalScore());
    rt().advance(20);
    // The score is twice the target, 137600, but the bar stays at 68800, and overshooting still
    // posts levelUp just once.
    EXPECT_EQ(hud()->progressBar()->value().value_or(0), game()->totalScore());
    ASSERT_EQ(postsOf("levelUp").size(), 1u);
    auto label = hud()->levelUpLabel();
    EXPECT_TRUE(label->isVisible());
    // 620 ms after levelUp. The later checks fall at 1440 ms, when the label is still visible, and
    // at 1560 ms, when it is gone.
    rt().advance(600);
    auto b = label->contentBounds();
    EXPECT_NEAR((b.xMin + b.xMax) / 2, 160, 1) << "centred once in";
    rt().advance(820);
    EXPECT_TRUE(label->isVisible()) << "still leaving";
    rt().advance(120);
    EXPECT_FALSE(label->isVisible()) << "1500 ms after levelUp";
}

// The round is left in its busiest state, with a bee, walls, a popped balloon and a dropping pet,
// because each of these has to be released when the player exits from the pause.
TEST_F(BalloonGame, PauseHoldsTheRoundAndLeavingLeavesNothingOfIt) {
    enter();
    auto& world = rt().physics();
    clearLevel();
    ASSERT_EQ(game()->enemies().size(), 1u);
    balloonAt(160, 200, 300);
    ASSERT_EQ(game()->balloons().size(), 1u);
    // Weak references, so the test does not itself keep alive the bodies it expects to be gone.
    std::vector<std::weak_ptr<platform::physics::Body>> bodies{game()->balloons().front()->body(),
                                                               game()->enemies().front()->body()};
    for (const auto& w : game()->walls()) bodies.push_back(w);
    // The level cleared by its one fixed balloon: its pet drops.
    game()->setScore(game()->totalScore());
    // Late enough for the balloon to have popped and its pet to drop, but before the next level,
    // at which touches come back.
    rt().advance(1150);
    ASSERT_EQ(game()->rescuedCharacters().size(), 1u);
    std::weak_ptr<Game::Pet> pet = game()->rescuedCharacters().front();
    balloonAt(160, 200, 10);  // touches are off until the next level
    EXPECT_TRUE(game()->balloons().empty());

    tapObject(hud()->pauseButton());
    rt().advance(500);
    ASSERT_EQ(overlay(), Navigation::sceneFile("pauseScreen"));
    EXPECT_FALSE(world.isRunning());
    EXPECT_TRUE(game()->gameObject_isPaused());
    // A weak pointer, because game() cannot be used once scene_ is reset below.
    std::weak_ptr<Game> weakGame = game();
    auto pause = overlayScene<Screens::ScreenPause::ScreenPause>();
    ASSERT_TRUE(pause);
    setTired(false);
    tapObject(pause->button(2));  // EXIT
    // Gives up the fixture's own hold, so the scene can go when the exit replaces it.
    scene_.reset();
    rt().advance(1200);
    EXPECT_NE(current(), kSceneFile);
    EXPECT_TRUE(room() && room()->enteredWithCallback) << "a rested pet gets the list again";
    EXPECT_FALSE(pet.lock() && pet.lock()->parent()) << "the dropping pet went with the round";
    // The game object may outlive its scene for a while. If it does, it must have stopped
    // listening and let go of its walls and the buzzing.
    if (auto g = weakGame.lock()) {
        EXPECT_FALSE(g->listensToFrames());
        EXPECT_FALSE(g->listensToTouches());
        EXPECT_TRUE(g->walls().empty());
        EXPECT_FALSE(g->buzzing());
    }
    for (const auto& w : bodies) {
        auto b = w.lock();
        EXPECT_FALSE(b && b->isInWorld()) << "no wall, bee or balloon body stays in the world";
    }
    // The bees' pool belongs to the round, so leaving has to empty it as well.
    EXPECT_EQ(Enemy::parkedCount(), 0u);
}

}  // namespace
