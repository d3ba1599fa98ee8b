// "JUMPING" over the whole game: the scene entered from the pre-game screen, its warm-up, steering,
// camera, score, bounces, collect throttle, waves and wraps, the end and its payouts, and what the
// scene leaves behind; the pieces (shapes, picture pool, pattern stream, food sets) and the shipped
// data they read.

#include <gtest/gtest.h>

#include <cmath>

#include <set>
#include <tuple>
#include "Character/Character.hpp"
#include "Screens/ScreenGameOver/ScreenGameOver.hpp"
#include "Screens/ScreenMinigameJump/Character.hpp"
#include "Screens/ScreenMinigameJump/Game.hpp"
#include "Screens/ScreenMinigameJump/GameShapes.hpp"
#include "Screens/ScreenMinigameJump/GameWaves.hpp"
#include "Screens/ScreenMinigameJump/Hud.hpp"
#include "Screens/ScreenMinigameJump/JumpConstants.hpp"
#include "Screens/ScreenMinigameJump/ParallaxBackground.hpp"
#include "Screens/ScreenMinigameJump/PatternStage.hpp"
#include "Screens/ScreenMinigameJump/Platform.hpp"
#include "Screens/ScreenMinigameJump/ScreenMinigameJump.hpp"
#include "Screens/ScreenMinigameJump/SpritePlatform.hpp"
#include "Screens/ScreenPause/ScreenPause.hpp"
#include "Screens/ScreenPreGame/ScreenPreGame.hpp"
#include "Screens/ScreenScene.hpp"
#include "Screens/support/MinigameFixture.hpp"
#include "Utils/DisplayObjectTarget.hpp"
#include "platform/Log.hpp"
#include "platform/ModuleRegistry.hpp"
#include "platform/physics/World.hpp"
#include "platform/widget/Button.hpp"
#include "vxlibrary/VXAccelerometerControl.hpp"
#include "vxlibrary/VXAudio.hpp"
#include "vxlibrary/VXChronometer.hpp"
#include "vxlibrary/VXHighScoresManager.hpp"
#include "vxlibrary/VXStyle.hpp"

namespace {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;
namespace jump = Screens::ScreenMinigameJump;
namespace physics = platform::physics;

// Each test runs against the fixture's own runtime, rt(), and moves time on by hand with
// rt().advance in milliseconds. Between those calls nothing falls or streams, so a test can set a
// position or speed, call a game method directly and compare the exact result.
class JumpTest : public test::MinigameFixture {
  protected:
    // A failed entry is only recorded here, because EXPECT does not stop the caller. Tests that go
    // on to use the scene therefore assert the returned pointer before taking the game from it.
    std::shared_ptr<jump::ScreenMinigameJump> enter() {
        auto s = playMinigame<jump::ScreenMinigameJump>("minigameJumpScreen");
        EXPECT_TRUE(s);
        return s;
    }
    std::shared_ptr<jump::Game> game() {
        auto s = scene<jump::ScreenMinigameJump>();
        return s ? s->jumpGame() : nullptr;
    }
    // The reading is set first and 50 ms are then run, so that the game has taken it in and
    // steered before the caller looks at the velocity.
    void tilt(double x) {
        rt().input().setTilt({x, 0, -1});
        rt().advance(50);
    }
    // Scores posted to the HUD, as a listener of its own hears them.
    struct ScoreEar : platform::Object {
        // Deriving from platform::Object lets the ear travel inside a Value and be recovered by
        // asObjectOf in the handler.
        std::string typeName() const override { return "ear"; }
        std::vector<double> heard;
    };
    std::shared_ptr<ScoreEar> listenToScores() {
        auto ear = std::make_shared<ScoreEar>();
        // The function captures nothing: the listener comes back as the first argument and is cast
        // to ScoreEar there. A post without a readable score is passed over, so heard holds only
        // real scores, in the order they were posted.
        vxlibrary::VXNotification::shared()->registerHandler(
            Screens::kScoreChangedNotification, Value(ear), platform::makeFunction([](const Values& a) {
                if (auto e = a[0].asObjectOf<ScoreEar>(); e && Screens::changedScore(a))
                    e->heard.push_back(*Screens::changedScore(a));
            }));
        return ear;
    }
    // Gives the first platform among the stage's items, or null when none has streamed in yet.
    // Callers run some time first and assert the result.
    std::shared_ptr<jump::Platform> anyPlatform(const std::shared_ptr<jump::Game>& g) {
        for (const auto& item : g->patternStage()->items())
            if (auto p = std::dynamic_pointer_cast<jump::Platform>(item)) return p;
        return nullptr;
    }
    // Builds the report of a contact beginning between the pet and the other body without the two
    // having to meet. Handing it to collision() makes the bounce depend only on the velocity set
    // just before, not on where the bodies are.
    physics::CollisionEvent contact(const std::shared_ptr<jump::Game>& g,
                                    const std::shared_ptr<physics::Body>& other) {
        physics::CollisionEvent e;
        e.phase = physics::CollisionPhase::Began;
        e.self = g->character()->body();
        e.other = other;
        return e;
    }
    std::shared_ptr<physics::Body> floorBody(const std::shared_ptr<jump::Game>& g) {
        return Utils::bodyOf(*g->floor());
    }
};

TEST_F(JumpTest, WarmUpBouncesStreamsAndKeepsItsStateWhenStartIsPressed) {
    auto s = enter();
    ASSERT_TRUE(s);
    auto g = s->jumpGame();
    EXPECT_EQ(g->gameState(), jump::kGameStateInitial);
    EXPECT_TRUE(rt().input().multitouch());
    EXPECT_EQ(s->jumpHud()->scoreText()->text(), "0");
    // Bounces on the floor at 400 units a second before the start: the pet never climbs far.
    double highest = 1e9, fastestUp = 0;
    // 240 frames of a sixtieth of a second make 4 seconds. Y grows downward, so the smallest y is
    // the highest point and the most negative velocity the fastest climb.
    for (int i = 0; i < 240; ++i) {
        rt().advance(1000.0 / 60);
        highest = std::min(highest, g->character()->y());
        fastestUp = std::min(fastestUp, g->character()->body()->linearVelocity().y);
    }
    // The speed is sampled after a frame, when gravity may have taken some of it already. At 38 x
    // 30 = 1140 units/s² one frame costs 19 units/s, so a bounce of 400 can show as about 381; the
    // margin of 40 covers that.
    EXPECT_NEAR(fastestUp, -400, 40);
    EXPECT_GT(highest, 300);
    EXPECT_FALSE(g->patternStage()->items().empty()) << "platforms stream in during the warm-up";
    EXPECT_EQ(g->cameraGroup()->y(), 0);
    // Taken just before the press, to show that starting keeps the platforms, the height limit and
    // the score of the warm-up instead of building them anew.
    const auto items = g->patternStage()->items().size();
    const double top = *g->topLimit(), score = g->score();

    tapObject(g->startButton());
    EXPECT_EQ(g->gameState(), jump::kGameStateStarted);
    EXPECT_TRUE(g->startGame());
    // The button is gone from the game after the press, so startButton() is null from here on and
    // must not be tapped again.
    EXPECT_FALSE(g->startButton());
    EXPECT_EQ(g->patternStage()->items().size(), items);
    EXPECT_EQ(*g->topLimit(), top);
    EXPECT_EQ(g->score(), score);
    rt().advance(400);
    EXPECT_EQ(g->gameStartOverlay()->numChildren(), 0u) << "the box fades and goes";
}

TEST_F(JumpTest, TiltSteersBothWaysWithTheVerticalSpeedResponse) {
    auto s = enter();
    ASSERT_TRUE(s);
    auto g = s->jumpGame();
    tilt(0.2);  // xGravity 0.25: a target of 3 x 0.25 x 500
    EXPECT_NEAR(g->control()->xGravity, 0.25, 1e-9);
    EXPECT_GT(g->lastVelocity().x, 300);
    tilt(-0.2);
    EXPECT_LT(g->lastVelocity().x, -300);
    tilt(0);

    // The response: 1 up to 225 units/s downward, 0.75 from 300 on; the target capped at 500.
    struct Case {
        // In each row, last is the sideways speed set before, vy the vertical speed (positive is
        // falling), target the speed asked for. The change from last to target is scaled by the
        // response. Row two falls at 260: 1.75 - 260/300 = 0.883, so 200 gives about 176.7. Row
        // three caps 900 to 500, leaving a change of 400, and 100 + 0.75 x 400 = 400. Row four
        // climbs, so the response is 1 and only the cap of -500 applies.
        double last, vy, target, expected;
    } cases[] = {{0, 0, 150, 150},
                 {0, 260, 200, 200 * (1.75 - 260.0 / 300)},
                 {100, 400, 900, 100 + 0.75 * 400},
                 {0, -800, -2000, -500}};
    for (const auto& c : cases) {
        // The vertical speed is zero for this first call, so the response is 1 and c.last is
        // reached in full whatever the previous row left behind. With the row's own vy here, the
        // starting speed would already be scaled and the expected figure would be wrong.
        g->character()->body()->setLinearVelocity(c.last, 0);
        g->setCharacterVelocity(c.last);  // makes c.last the velocity last set
        // Only now does the row's vertical speed come in, with the sideways speed written again
        // beside it. No time runs in the loop, so gravity cannot alter vy before it is compared.
        g->character()->body()->setLinearVelocity(c.last, c.vy);
        g->setCharacterVelocity(c.target);
        EXPECT_NEAR(g->lastVelocity().x, c.expected, 1e-3) << c.last << " " << c.vy << " " << c.target;
        EXPECT_NEAR(g->character()->body()->linearVelocity().x, c.expected, 1e-3);
        EXPECT_NEAR(g->lastVelocity().y, c.vy, 1e-3);
    }
}

TEST_F(JumpTest, CameraFollowsUpAndAtMost300DownNeverBelowTheStart) {
    auto s = enter();
    ASSERT_TRUE(s);
    auto g = s->jumpGame();
    // The pet is placed and the camera updated by hand, with no time run between, so physics
    // cannot move it. The view follows 340 - y: -1000 gives 1340, -800 gives 1140.
    g->character()->setY(-1000);
    g->updateCameraFocus();
    const double top = 240 + 100 + 1000;
    EXPECT_EQ(*g->topLimit(), top);
    EXPECT_EQ(g->cameraGroup()->y(), top);
    g->character()->setY(-800);  // 200 lower: followed
    g->updateCameraFocus();
    EXPECT_EQ(g->cameraGroup()->y(), top - 200);
    // Here 340 - y would be 640, which is 700 under the highest view of 1340. The camera stops at
    // 1040 instead, and bottomLimit takes that same value while topLimit keeps 1340.
    g->character()->setY(-300);  // 700 lower: held 300 below the highest view
    g->updateCameraFocus();
    EXPECT_EQ(g->cameraGroup()->y(), top - 300);
    EXPECT_EQ(*g->bottomLimit(), top - 300);
    EXPECT_EQ(*g->topLimit(), top);
}

TEST_F(JumpTest, ScoreIsFlooredAndOnlyEvenScoresArePosted) {
    auto s = enter();
    ASSERT_TRUE(s);
    auto g = s->jumpGame();
    auto ear = listenToScores();
    // The floor is applied to the running total, not to each gain: 0 + 3.7 is kept as 3, 3 + 0.9
    // falls back to 3, 3 + 1 is 4 and 4 + 7.5 is kept as 11. A fraction is lost at every step and
    // never adds up.
    g->increaseScore(3.7);  // 3: odd, not posted
    g->increaseScore(0.9);  // floor(3.9) = 3
    g->increaseScore(1);    // 4: posted
    g->increaseScore(7.5);  // 11: not posted
    EXPECT_EQ(g->score(), 11);
    EXPECT_EQ(ear->heard, std::vector<double>{4});
    // The HUD shows the last posted score, so it still reads 4 while the game already holds 11.
    EXPECT_EQ(s->jumpHud()->scoreText()->text(), "4");

    // Climbing: a rise of less than a unit a step is floored away, and height gained while the
    // highest view is still at or below 0 earns nothing.
    g->character()->setY(450);
    rt().advance(100);
    EXPECT_EQ(g->score(), 11);
    const double x = s->jumpHud()->scoreText()->x();
    // The sum adds 12335 to 11. The total has to be even, or nothing would be posted and the text
    // would stay at 4. Going from one digit to five shows that x does not depend on the width of
    // the text.
    g->increaseScore(12345 - 11 + 1);  // 12346, posted: centred where it stood
    EXPECT_EQ(s->jumpHud()->scoreText()->text(), "12346");
    EXPECT_NEAR(s->jumpHud()->scoreText()->x(), x, 1e-9);
}

TEST_F(JumpTest, FloorAndChainBouncesAndTheTouchedPlatform) {
    auto s = enter();
    ASSERT_TRUE(s);
    auto g = s->jumpGame();
    rt().advance(500);
    auto body = g->character()->body();
    // Still in the warm-up, so the floor gives 400 upward. The same contact once the game has
    // started gives 1200, even though the pet arrives falling at 300.
    g->collision(contact(g, floorBody(g)));
    EXPECT_NEAR(body->linearVelocity().y, -400, 1e-3);
    g->pressStart();
    g->transitionWithInput(Value(jump::kGameInputStart));
    body->setLinearVelocity(0, 300);
    g->collision(contact(g, floorBody(g)));
    EXPECT_NEAR(body->linearVelocity().y, -1200, 1e-3);

    auto p = anyPlatform(g);
    ASSERT_TRUE(p);
    // Both contacts arrive while the pet already climbs at 900. The first of the chain adds 300
    // and ends at 1200, the second adds 150 and ends at 1050.
    struct Case {
        double vy, expected;
    } chain[] = {{-900, -1200}, {-900, -1050}};
    for (const auto& c : chain) {
        // The speed is set back for each contact, otherwise the second would start from the 1200
        // the first one left.
        body->setLinearVelocity(0, c.vy);
        g->collision(contact(g, p->body()));
        EXPECT_NEAR(body->linearVelocity().y, c.expected, 1e-3);
    }
    // Both contacts used the same platform and both counted, since the events were passed straight
    // to collision().
    EXPECT_EQ(g->numberOfJumps(), 2);
    EXPECT_EQ(p->state(), Value(jump::kPlatformStateTouched));
    // The picture is hidden within the contact itself, while the body is switched off only once
    // time runs again, which is why 20 ms pass before isActive() is checked.
    EXPECT_FALSE(p->sprite()->isVisible());
    rt().advance(20);
    EXPECT_FALSE(p->body()->isActive()) << "switched off outside the contact report";
    EXPECT_EQ(g->numberOfJumps(), 2);
    // With the 20 ms above, 620 ms have passed since the last touch, enough for the 500 ms that
    // end a chain.
    rt().advance(600);
    EXPECT_EQ(g->numberOfJumps(), 0) << "the chain ends 500 ms after the last touch";
    // With the chain at zero and the pet falling, the bounce is the plain 725. The climb gaps of
    // the shipped patterns, checked in the last test, are measured against this speed.
    body->setLinearVelocity(0, 200);  // falling: 725 upward
    g->collision(contact(g, p->body()));
    EXPECT_NEAR(body->linearVelocity().y, -725, 1e-3);
}

TEST_F(JumpTest, CollectSoundIsThrottledOnTheWallClock) {
    auto s = enter();
    ASSERT_TRUE(s);
    auto g = s->jumpGame();
    rt().advance(500);
    auto p = anyPlatform(g);
    ASSERT_TRUE(p);
    auto audio = vxlibrary::global("VXAudio").asObjectOf<vxlibrary::VXAudio>();
    platform::log::Capture log;
    // Unset until the first platform is touched, so the first collect is never held back.
    EXPECT_FALSE(g->ostime());
    g->collision(contact(g, p->body()));
    ASSERT_TRUE(g->ostime());
    const double first = *g->ostime();
    rt().advance(1000.0 / 60 * 6);  // 0.1 s: too soon
    // The refused contact leaves the stored time alone, so the wait is counted from the last
    // accepted collect. Were it renewed here, the next contact, only 0.033 s later, would be
    // refused as well.
    g->collision(contact(g, p->body()));
    EXPECT_EQ(*g->ostime(), first);
    rt().advance(1000.0 / 60 * 2);  // 0.133 s after the first
    g->collision(contact(g, p->body()));
    EXPECT_GT(*g->ostime(), first + 0.12);
}

TEST_F(JumpTest, WavesMoveOnAfterTheGoalAndTheFifthWrapJumpsToWaveFive) {
    auto s = enter();
    ASSERT_TRUE(s);
    auto g = s->jumpGame();
    EXPECT_EQ(g->wavesManager().currentIndex(), 1);
    EXPECT_EQ(*g->goalScore(), 1000);
    g->increaseScore(1000);
    // The wave is moved on after an add event from the pattern stage is handed to the game. With
    // the score brought up to the goal of 1000, this event and a short run of time lead to wave 2.
    g->stageEvent(Table::record({{"phase", "add"}, {"target", Value(g->patternStage())}}));
    rt().advance(20);
    EXPECT_EQ(g->wavesManager().currentIndex(), 2);
    EXPECT_EQ(*g->goalScore(), 5000);

    // Wraps before the start do not count; after it the fifth goes to wave 5.
    auto wrap = [&] {
        // Puts the pet beyond the left edge at its present height and has the game check its
        // position, which makes one wrap without any flight.
        g->setCharacterPosition(-30, g->character()->y());
        g->updateCharacterPosition();
    };
    for (int i = 0; i < 5; ++i) wrap();
    EXPECT_EQ(g->loopCounter(), 0);
    EXPECT_EQ(g->wavesManager().currentIndex(), 2);
    // From here wraps count. The five made before the start left the counter at 0, so four more
    // change nothing and the next one goes from wave 2 straight to wave 5.
    g->transitionWithInput(Value(jump::kGameInputStart));
    for (int i = 0; i < 4; ++i) wrap();
    EXPECT_EQ(g->wavesManager().currentIndex(), 2);
    wrap();
    EXPECT_EQ(g->wavesManager().currentIndex(), 5);
    // The goal after the jump is measured from the score at that moment: with 1000 points it
    // becomes 21000.
    EXPECT_EQ(*g->goalScore(), g->score() + 20000);
    EXPECT_GT(g->character()->x(), 300) << "wrapped to the right edge";

    // A manager of its own, apart from the running game, shows the bounds: wave 5 is the last, so
    // asking for the next one stays there, and 0 and 6 are ignored.
    jump::GameWavesManager waves(jump::GameWaves::waves());
    waves.goToWave(5);
    waves.goToNextWave();
    EXPECT_EQ(waves.currentIndex(), 5);
    waves.goToWave(0);
    waves.goToWave(6);
    EXPECT_EQ(waves.currentIndex(), 5);
}

TEST_F(JumpTest, TheFallStoresAndPaysAndTheGameOverFollowsAfterAPausedDelay) {
    auto s = enter();
    ASSERT_TRUE(s);
    auto g = s->jumpGame();
    g->transitionWithInput(Value(jump::kGameInputStart));
    // Read before the fall, so the pay-out is checked as a difference and does not depend on what
    // the player already owned.
    const double coins = credit("kCreditCoins");
    g->increaseScore(10000);
    // A y of 2000 is far below the view, which the game takes as a fall within the next 200 ms.
    // The score of 10000 then pays 20 coins, one for every 500 points, and 10 experience.
    g->setCharacterPosition(160, 2000);
    rt().advance(200);
    EXPECT_EQ(g->gameState(), jump::kGameStateEnded);
    EXPECT_EQ(credit("kCreditCoins"), coins + 20);
    EXPECT_EQ(g->result().experience, 10);
    auto best =
        vxlibrary::VXHighScoresManager::current()->getHighScoresForCategory("kHighScoreCategoryMinigameJump");
    // The list was empty before, so exactly one entry is expected. Table positions start at 1.
    ASSERT_TRUE(best && best->length() == 1);
    EXPECT_EQ(best->at(1), Value(10000));

    // A suspend after the fall still pauses, and holds the delay until RESUME.
    rt().advance(500);
    rt().dispatchSystemEvent(platform::kApplicationSuspend);
    rt().dispatchSystemEvent(platform::kApplicationResume);
    // Longer than the whole 1900 ms delay on purpose: if the delay ran on under the pause, the
    // minigame would already have given way to the game-over screen and the checks below would
    // fail.
    rt().advance(3000);
    auto pause = overlayScene<Screens::ScreenPause::ScreenPause>();
    ASSERT_TRUE(pause);
    EXPECT_TRUE(scene<jump::ScreenMinigameJump>());
    tapObject(pause->button(0));  // RESUME
    rt().advance(500);
    EXPECT_TRUE(scene<jump::ScreenMinigameJump>()) << "about 1300 ms of the 1900 have run";
    rt().advance(2000);
    auto over = scene<Screens::ScreenGameOver::ScreenGameOver>();
    ASSERT_TRUE(over);
    closeLevelUps();

    // The pay-out rule for the other figures.
    const auto& v = *Screens::variantOf("ScreenMinigameJump");
    // Coins go by whole 500s: 20000 pays 40, 499 pays nothing and 30000 pays 60. Experience does
    // not follow them upward, as 20000 and 30000 both give 40.
    for (auto [score, coinsPaid, experience] :
         {std::tuple{20000.0, 40.0, 40.0}, {499.0, 0.0, 0.0}, {30000.0, 60.0, 40.0}}) {
        EXPECT_EQ(v.coins.coins(score), coinsPaid);
        EXPECT_EQ(v.experience.experience(score, v.coins), experience);
    }
}

TEST_F(JumpTest, LeavingTakesEveryBodyTheTiltAndMultiTouch) {
    // The room is opened first so that the body count is taken in the same place the game returns
    // to. Otherwise the room's own bodies could upset the comparison.
    goToRoom();
    rt().advance(100);
    const auto before = rt().physics().bodyCount();
    auto s = enter();
    ASSERT_TRUE(s);
    auto g = s->jumpGame();
    rt().advance(1000);
    // More than two extra bodies means platforms are there besides the pet and the floor, so the
    // later count also covers what streamed in.
    EXPECT_GT(rt().physics().bodyCount(), before + 2);
    auto control = g->control();
    Screens::post(Screens::kExitGameNotification);
    rt().advance(1500);
    ASSERT_TRUE(room());
    // The test still holds the scene and the game through s and g, so their destructors have not
    // run. The bodies, the tilt control and the picture pool must therefore be released by leaving
    // the scene, not by the last pointer going away.
    EXPECT_EQ(rt().physics().bodyCount(), before);
    EXPECT_FALSE(control->isActive());
    EXPECT_FALSE(rt().input().multitouch());
    EXPECT_EQ(jump::Platform::cachedPictures(), 0u);
}

// ---- the pieces

TEST_F(JumpTest, ShapeTablesAreScaledAfreshOnEveryCall) {
    // Two calls with the same scale must agree. The full radius is 90, so each gives 22.5; scaling
    // a shared table in place would make the second 5.625.
    auto a = jump::GameShapes::physicsData(0.25);
    auto b = jump::GameShapes::physicsData(0.25);
    // Walks from data to the named shape, takes its first fixture, at position 1, and reads its
    // radius.
    auto radius = [](const TableRef& t, const char* name) {
        return (*(*(*t)["data"].asTable())[name].asTable()).at(1).asTable()->get("radius").asNumber();
    };
    EXPECT_DOUBLE_EQ(radius(a, "character"), 22.5);
    EXPECT_DOUBLE_EQ(radius(b, "character"), 22.5);
    EXPECT_DOUBLE_EQ(radius(jump::GameShapes::physicsData(), "kPlatformTypeNormal"), 59);
    // The table carries its own get function, which returns one value per fixture: none for an
    // unknown name, one for the table.
    EXPECT_TRUE((*(*a)["get"].asFunction())({Value("0")}).empty());
    EXPECT_EQ((*(*a)["get"].asFunction())({Value("table")}).size(), 1u);
    auto table = jump::GameShapes::fixtures("table");
    ASSERT_EQ(table.size(), 1u);
    EXPECT_DOUBLE_EQ(table[0].shape[0].y, 27.125);
    EXPECT_EQ(jump::GameShapes::fixtures("character")[0].maskBits, 284);
}

TEST_F(JumpTest, PicturePoolTakesTwentyAndDropsTheRest) {
    // No scene is entered in this test, so physics is started by hand before platforms and their
    // bodies are made.
    rt().physics().start();
    jump::Platform::initCaches();
    EXPECT_EQ(jump::Platform::cachedPictures(), 20u);
    std::vector<std::shared_ptr<jump::Platform>> platforms;
    std::set<const platform::display::DisplayObject*> pictures;
    // The first twenty platforms empty the pool and the 21st has to make its own picture. All stay
    // alive in the vector, so the addresses in the set cannot be reused and 21 different ones
    // really mean 21 pictures.
    for (int i = 0; i < 21; ++i) {
        platforms.push_back(jump::Platform::create());
        pictures.insert(platforms.back()->sprite().get());
        auto b = platforms.back()->sprite()->contentBounds();
        EXPECT_NEAR(b.width(), 50, 1e-6);
        EXPECT_NEAR(b.height(), 50, 1e-6);
    }
    EXPECT_EQ(jump::Platform::cachedPictures(), 0u);
    EXPECT_EQ(pictures.size(), 21u) << "the 21st has a picture of its own";
    // Holding the last picture keeps it alive after its platform is gone, so its parent can still
    // be asked for.
    auto last = platforms.back()->sprite();
    // Removal goes in order of creation: the first twenty pictures fill the pool again, and the
    // last one finds it full.
    for (auto& p : platforms) p->removeFromStage();
    EXPECT_EQ(jump::Platform::cachedPictures(), 20u);
    EXPECT_FALSE(last->parent()) << "the picture past the pool's 20 is dropped";
    jump::Platform::cleanCaches();
    EXPECT_EQ(jump::Platform::cachedPictures(), 0u);
}

TEST_F(JumpTest, PatternsAreDrawnByWeightAndStackFortyAboveEachOther) {
    rt().physics().start();
    auto group = platform::display::Group::create();
    auto stage = jump::PatternStage::create(
        Table::record({{"configuration", Table::record({{"minimumBufferSize", 1}})},
                       {"group", Value(group)},
                       {"initialOffsetY", 288},
                       {"characterType", jump::kCharacterTypeHigherJump}}));
    auto waves = jump::GameWaves::waves();
    stage->loadConfiguration(waves->at(1).asTable()->get("platforms").asTable());
    for (int i = 0; i < 20; ++i) {
        // Clearing after each draw keeps the buffer from growing over the rounds. The difficulty
        // drawn last is still remembered afterwards, which is what the check reads.
        stage->addPatternToBuffer();
        stage->clearBuffer();
        EXPECT_EQ(stage->lastDifficulty(), jump::kRewardPatterns);
    }
    stage->clearBuffer();
    stage->loadConfiguration(waves->at(2).asTable()->get("platforms").asTable());
    int easy = 0;
    for (int i = 0; i < 400; ++i) {
        stage->addPatternToBuffer();
        stage->clearBuffer();
        easy += stage->lastDifficulty() == jump::kEasyPatterns;
    }
    // With 400 draws at a chance of 0.75 the share varies by about 0.022 (one standard deviation),
    // so the margin of 0.07 is a little over three of them.
    EXPECT_NEAR(easy / 400.0, 0.75, 0.07);

    // Two patterns: the second's lowest platform is no lower than 40 above the first's highest.
    stage->clearBuffer();
    stage->finish();
    stage->addPatternToBuffer();
    double firstTop = 1e9;
    for (const auto& r : stage->itemParamsBuffer()) firstTop = std::min(firstTop, r->get("y").asNumber());
    // The stored height already includes the gap: with a highest platform at y = -100 it would be
    // -140, and the next pattern is stacked from there.
    EXPECT_DOUBLE_EQ(*stage->lastInsertedY(), firstTop - 40);
    const auto firstCount = stage->itemParamsBuffer().size();
    stage->addPatternToBuffer();
    double secondBottom = -1e9;
    // New platforms sit at the front of the buffer, so leaving out the last firstCount entries
    // leaves just the second pattern. Adding firstCount to i, not subtracting it from the size,
    // keeps the unsigned sum from wrapping.
    for (std::size_t i = 0; i + firstCount < stage->itemParamsBuffer().size(); ++i)
        secondBottom = std::max(secondBottom, stage->itemParamsBuffer()[i]->get("y").asNumber());
    EXPECT_LE(secondBottom, firstTop - 40);
    for (const auto& r : stage->itemParamsBuffer()) {
        EXPECT_GE(r->get("x").asNumber(), 0);
        EXPECT_LE(r->get("x").asNumber(), 320);
        // The trigger is the middle of the 320 wide screen for every platform, wherever the
        // platform itself lies.
        EXPECT_EQ(r->get("triggerX"), Value(160));
    }
    stage->finish();
}

TEST_F(JumpTest, MissingPatternsAndDifficultiesFallBackWithAWarning) {
    rt().physics().start();
    // Only easy layers.
    rt().modules().registerFactory(jump::kLevelPatternModule, [] {
        auto item =
            Table::record({{"x", 640}, {"y", -118}, {"properties", Table::record({{"type", "platform"}})}});
        auto items = Table::make();
        items->append(item);
        auto layer = Table::record({{"name", "Easy"},
                                    {"items", items},
                                    {"properties", Table::record({{"difficulty", jump::kEasyPatterns}})}});
        auto layers = Table::make();
        layers->append(layer);
        return Value(Table::record({{"layers", layers}}));
    });
    // Builds new tables and a new group on each call, so the two stages below share nothing.
    auto params = [] {
        return Table::record({{"configuration", Table::record({{"minimumBufferSize", 1}})},
                              {"group", Value(platform::display::Group::create())},
                              {"initialOffsetY", 288}});
    };
    // Started before either stage is created, because the ladder warning is already expected right
    // after create().
    platform::log::Capture log;
    auto stage = jump::PatternStage::create(params());
    // The weights of wave 5 ask for a difficulty the layer lacks. The stage warns and draws an
    // easy pattern instead, so the platforms do not run out.
    stage->loadConfiguration(jump::GameWaves::waves()->at(5).asTable()->get("platforms").asTable());
    stage->addPatternToBuffer();
    EXPECT_EQ(stage->lastDifficulty(), jump::kEasyPatterns);
    EXPECT_TRUE(log.contains("WARNING : PatternStage : addPatternToBuffer - no pattern of difficulty"));
    stage->finish();

    // An empty document: the built-in ladder, for every difficulty.
    rt().modules().drop(jump::kLevelPatternModule);
    rt().modules().registerFactory(jump::kLevelPatternModule, [] { return Value(Table::make()); });
    auto ladder = jump::PatternStage::create(params());
    EXPECT_TRUE(log.contains("holds no platform; a plain ladder is used"));
    // One entry for each difficulty: easy, medium, hard and reward.
    EXPECT_EQ(ladder->patterns().size(), 4u);
    ladder->finish();
}

TEST_F(JumpTest, FoodSetsFallBackToTheFoodArtAndEachPictureIsFiftySquare) {
    // The shipped document gives several usable sets.
    EXPECT_GE(jump::SpritePlatform::foodSets().size(), 2u);
    for (int i = 0; i < 10; ++i) {
        jump::SpritePlatform::loadFoodSet();
        auto picture = jump::SpritePlatform::create();
        ASSERT_TRUE(picture);
        EXPECT_NEAR(picture->contentBounds().width(), 50, 1e-6);
    }
    platform::log::Capture log;
    // A missing document and an empty one are treated alike: each gives a single set made of all
    // the fallback foods and logs one warning, hence the count of 2 below.
    for (const TableRef& doc : {TableRef(), Table::make()}) {
        auto sets = jump::SpritePlatform::usableSets(doc);
        ASSERT_EQ(sets.size(), 1u);
        EXPECT_EQ(sets[0]->get("order").asTable()->length(), std::size(jump::SpritePlatform::kFallbackFoods));
    }
    EXPECT_EQ(log.count("WARNING : SpritePlatform : loadFoodSet"), 2u);
}

TEST_F(JumpTest, ParallaxPlaceholderFadesInWithHeight) {
    auto bg = jump::ParallaxBackground::create();
    // The alpha is the height divided by 20000, held between 0 and 1: 10000 gives 0.5, -5 is
    // raised to 0 and 25000, which would be 1.25, is cut to 1.
    for (auto [y, alpha] : {std::pair{10000.0, 0.5}, {-5.0, 0.0}, {25000.0, 1.0}}) {
        bg->move(0, y);
        EXPECT_DOUBLE_EQ(bg->coloredParallaxBackground()->alpha(), alpha);
    }
}

// ---- the shipped data

TEST_F(JumpTest, EveryFoodSetFrameExistsInTheBuiltFoodSheets) {
    TableRef document = Screens::readResource("test", jump::SpritePlatform::kFoodSetsFile);
    ASSERT_TRUE(document);
    // An empty list would let the loops below pass without checking anything, so both the sets and
    // each set's order must hold entries.
    ASSERT_GT(document->length(), 0u);
    for (const Value& set : document->listPart()) {
        TableRef info = set.asTable()->get("info").asTable();
        TableRef order = set.asTable()->get("order").asTable();
        ASSERT_GT(order->length(), 0u);
        // The order lists keys into info, so a key without an entry there would fail here too.
        // Each image names the sheet module it is cut from, which has to load before the picture
        // itself is made.
        for (const Value& key : order->listPart()) {
            TableRef image = info->get(key).asTable()->get("image").asTable();
            auto load = rt().modules().load(image->get("sheetInfo").asString());
            ASSERT_TRUE(load.ok()) << image->get("sheetInfo").asString();
            EXPECT_TRUE(vxlibrary::VXStyle::current()->newImage(Value(image))) << key.toString();
        }
    }
}

TEST_F(JumpTest, EveryPatternLiesOnTheCanvasAndEveryClimbGapIsWithinTheRise) {
    auto load = rt().modules().load(jump::kLevelPatternModule);
    ASSERT_TRUE(load.ok());
    const auto patterns = jump::readPatterns(load.module.tableOr());
    // The rise of a platform bounce: v^2 / 2g, with g 38 m/s^2 at 30 units a metre.
    const double rise = 725.0 * 725.0 / (2 * 38 * 30);
    for (const char* d :
         {jump::kEasyPatterns, jump::kMediumPatterns, jump::kHardPatterns, jump::kRewardPatterns}) {
        // The count is tested before at(), which would throw for a missing difficulty.
        ASSERT_TRUE(patterns.count(d) && patterns.at(d).size() >= 3) << d;
        for (const auto& layer : patterns.at(d)) {
            ASSERT_FALSE(layer.platforms.empty());
            std::vector<double> ys;
            for (const auto& p : layer.platforms) {
                // Patterns are drawn on a canvas 1280 wide and reach upward from their origin, so
                // y is zero or negative. The heights are scaled to game units before they are
                // compared with the rise.
                EXPECT_GE(p.x, 0) << d;
                EXPECT_LE(p.x, 1280) << d;
                EXPECT_LE(p.y, 0) << d;
                ys.push_back(p.y * jump::kPatternScale);
            }
            // Sorted, the highest platform comes first and the lowest last, so neighbours in the
            // list are the steps of the climb. The rise is 725² / 2280, about 230 units: a lowest
            // platform at -100 is 180 above the last top and can be reached, one at -160 would be
            // 240 and could not.
            std::sort(ys.begin(), ys.end());
            // From the last pattern's top (80 below this pattern's origin) to its lowest platform.
            EXPECT_LE(80 - ys.back(), rise) << d << " " << layer.name;
            for (std::size_t i = 1; i < ys.size(); ++i)
                EXPECT_LE(ys[i] - ys[i - 1], rise) << d << " " << layer.name;
        }
    }
}

}  // namespace
