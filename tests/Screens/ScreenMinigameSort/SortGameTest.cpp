// Sorting on the whole game: the weighted draw and its weights kept across rounds, the boxes coming
// up, the swipe's threshold and direction, the wrong-swipe lock, the end of the round (coins rounded
// half up, the game-over post 500 ms later), the HUD's countdown ticks, what a restart resets, and
// the three mended behaviours (a short touch lets go of the food, a pause holds the start step, a
// restart cancels the old round's game-over post). Also checks that Sorting's frames are in the
// built sheets.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "Game/Context.hpp"
#include "Navigation/SceneFiles.hpp"
#include "Screens/MinigameSoundLoader.hpp"
#include "Screens/ScreenMinigameSort/ScreenMinigameSort.hpp"
#include "Screens/ScreenMinigameSort/SortGame.hpp"
#include "Screens/ScreenMinigameSort/SortGameConfiguration.hpp"
#include "Screens/ScreenMinigameSort/SortHud.hpp"
#include "Screens/ScreenMinigameSort/SortSounds.hpp"
#include "Screens/ScreenPause/ScreenPause.hpp"
#include "Screens/ScreenPreGame/ScreenPreGame.hpp"
#include "Screens/support/GameOverPosts.hpp"
#include "Screens/support/MinigameFixture.hpp"
#include "platform/Files.hpp"
#include "platform/display/SheetModule.hpp"
#include "vxlibrary/VXAudio.hpp"
#include "vxlibrary/VXBackKeyListeners.hpp"
#include "vxlibrary/VXChronometer.hpp"
#include "vxlibrary/VXHighScoresManager.hpp"
#include "vxlibrary/VXTransition.hpp"

namespace {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;
using Screens::ScreenMinigameSort::ScreenMinigameSort;
using Screens::ScreenMinigameSort::SortGame;
using Phase = platform::input::Phase;

// Two ways to a running game: standalone() puts it bare into the room's view for the rules, and
// play() goes through the screens for the HUD, the overlays and leaving. Time moves only by
// rt().advance(), so the waits in the tests are sums of exact steps.
class SortGameTest : public test::MinigameFixture {
  protected:
    // The game alone over the stand-in room (no scene, no HUD).
    std::shared_ptr<SortGame> standalone() {
        // The room has to be there first, since the game is inserted into its view.
        goToRoom();
        auto game = SortGame::create(::Game::Context::of(rt()),
                                     Screens::ScreenMinigameSort::SortGameConfiguration::newConfiguration());
        room()->view()->insert(game);
        return game;
    }
    // Through the game room's way in: the pre-game screen, then PLAY!.
    std::shared_ptr<ScreenMinigameSort> play() {
        return playMinigame<ScreenMinigameSort>("minigameSortScreen");
    }
    // A touch from the front food's centre dx sideways, moved in one step, then lifted.
    void swipe(double dx, double y = 360) {
        // 360 is the y of the front food's centre and 160 its x. The whole distance comes in one
        // Moved event, so the swipe is decided, or not, by that single report before any time
        // passes.
        rt().input().touch(1, Phase::Began, 160, y);
        rt().input().touch(1, Phase::Moved, 160 + dx, y);
        rt().input().touch(1, Phase::Ended, 160 + dx, y);
        rt().advance(20);
    }
    // The side (+1 right, -1 left) whose shown box holds the front food's kind, or 0.
    static int sideOf(const SortGame& g) {
        // Hidden boxes are skipped, as no swipe can go to them. The four boxes hold four different
        // kinds, so at most one shown box matches and the order of the two loops does not matter.
        const int kind = g.itemBuffer().front()->type;
        for (auto b : {SortGame::UpperRight, SortGame::LowerRight})
            if (g.boxShown(b) && g.boxKind(b) == kind) return 1;
        for (auto b : {SortGame::UpperLeft, SortGame::LowerLeft})
            if (g.boxShown(b) && g.boxKind(b) == kind) return -1;
        return 0;
    }
    // "Right" means correct here, not rightwards: the direction comes from sideOf(). On a failed
    // ASSERT only this helper returns and the test goes on, so callers still check the score where
    // it matters.
    void rightSwipe(SortGame& g) {
        const int side = sideOf(g);
        ASSERT_NE(side, 0);
        swipe(side * 40);
        rt().advance(120);  // the queue slides
    }
    std::vector<Values> gameOverPosts() {
        // The first call registers the listener, later ones only copy the list. A test therefore
        // calls this once before the round ends, as posts sent earlier are not heard, and then
        // reads posts_ itself.
        if (!gameOverListener_) {
            gameOverListener_ = platform::makeFunction(
                [this](const Values& a) { posts_.push_back(test::gameOverValues(a)); });
            vxlibrary::VXNotification::shared()->registerHandler(Screens::kGameOverNotification, {},
                                                                 gameOverListener_);
        }
        return posts_;
    }
    // The listener holds this fixture's address, so it is taken off before the fixture goes; a
    // later post would otherwise write into a destroyed posts_.
    void TearDown() override {
        if (gameOverListener_)
            vxlibrary::VXNotification::shared()->deregister(Screens::kGameOverNotification, {});
        MinigameFixture::TearDown();
    }

    platform::FunctionRef gameOverListener_;
    // Grows by one entry per post heard and is not emptied between the rounds of one test, so
    // tests compare its size with an earlier one and read back().
    std::vector<Values> posts_;
};

// The draw needs only the runtime's random source, so no room or game is built here.
class SortDrawTest : public test::RuntimeFixture {};

TEST_F(SortDrawTest, WeightsFallOnThePickRiseElsewhereAndStayWithinZeroAndOne) {
    using Screens::ScreenMinigameSort::drawWeightedIndex;
    using Screens::ScreenMinigameSort::drawWeights;
    using Screens::ScreenMinigameSort::kWeightStep;
    // Index 1 has no chance while 2 has weight.
    drawWeights("t") = {{1, 0.0}, {2, 1.0}};
    // With weight 0 index 1 can't be picked, so the outcome is certain although the draw is
    // random. Afterwards the loser has risen from 0 by one step and the winner has fallen from 1
    // by one step.
    EXPECT_EQ(drawWeightedIndex(rt().random(), "t", 1, 2), 2);
    EXPECT_DOUBLE_EQ(drawWeights("t")[1], kWeightStep);
    EXPECT_DOUBLE_EQ(drawWeights("t")[2], 1 - kWeightStep);
    // Three picks running bring an index from 1 to 0; the others stay capped at 1.
    drawWeights("u") = {{1, 1.0}, {2, 0.0}, {3, 0.0}};
    // Each draw lifts 2 and 3 by a step, so they are put back to 0 before every pick to keep 1 the
    // only choice. After the last draw they are left alone, which is why index 2 stands at one
    // step below.
    for (int i = 0; i < 3; ++i) {
        drawWeights("u")[2] = 0;
        drawWeights("u")[3] = 0;
        EXPECT_EQ(drawWeightedIndex(rt().random(), "u", 1, 3), 1);
    }
    EXPECT_EQ(drawWeights("u")[1], 0);
    EXPECT_DOUBLE_EQ(drawWeights("u")[2], kWeightStep);
    // A new index starts at 1; an index outside the range keeps its weight.
    drawWeights("v") = {{4, 0.25}};
    (void)drawWeightedIndex(rt().random(), "v", 1, 3);
    EXPECT_EQ(drawWeights("v")[4], 0.25);
    // All three start at 1. Whichever is picked falls by a step and the other two can't rise above
    // 1, so the sum is the same for every outcome of the draw.
    double sum = 0;
    for (int i = 1; i <= 3; ++i) sum += drawWeights("v")[i];
    EXPECT_DOUBLE_EQ(sum, 3 - kWeightStep) << "one fell by a step, two stayed capped at 1";
    // Over many draws of two indexes no kind comes more than three times in a row.
    int run = 0, last = 0;
    // Three picks take an index from at most 1 down to 0, and a weight of 0 can't be drawn while
    // the other index has risen. That bounds a run at three, whatever the random numbers are.
    for (int i = 0; i < 300; ++i) {
        const int k = drawWeightedIndex(rt().random(), "w", 1, 2);
        run = k == last ? run + 1 : 1;
        last = k;
        ASSERT_LE(run, 3);
        for (int j = 1; j <= 2; ++j) {
            ASSERT_GE(drawWeights("w")[j], 0);
            ASSERT_LE(drawWeights("w")[j], 1);
        }
    }
}

TEST_F(SortGameTest, ARoundStartsWithTwoLowBoxesASevenFoodQueueAndTheUpperBoxesComeUpAtSixAndTwelve) {
    auto g = standalone();
    std::set<int> kinds;
    for (auto b : {SortGame::UpperLeft, SortGame::LowerLeft, SortGame::UpperRight, SortGame::LowerRight})
        kinds.insert(g->boxKind(b));
    // As a set: which box gets which kind is left to chance, but each of the kinds 1 to 4 must
    // appear exactly once.
    EXPECT_EQ(kinds, (std::set<int>{1, 2, 3, 4}));
    // The order counts: lower left, lower right, then upper right and upper left as they come up.
    // The weighted draw works on places in this list, so a new box is added at the end and the
    // earlier places keep their weights.
    EXPECT_EQ(g->activeItems(),
              (std::vector<int>{g->boxKind(SortGame::LowerLeft), g->boxKind(SortGame::LowerRight)}));
    EXPECT_EQ(g->box(SortGame::UpperLeft)->alpha(), 0);
    EXPECT_EQ(g->box(SortGame::UpperRight)->alpha(), 0);
    // Places on a 320 x 480 screen.
    EXPECT_EQ(g->box(SortGame::LowerLeft)->x(), 65);
    EXPECT_EQ(g->box(SortGame::LowerRight)->x(), 255);
    EXPECT_EQ(g->box(SortGame::LowerRight)->y(), 360);
    EXPECT_NEAR(g->box(SortGame::UpperLeft)->y(), 266.67, 0.01);
    ASSERT_EQ(g->itemBuffer().size(), 7u);
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(g->itemBuffer()[i]->x(), 160);
        // From 360 upwards in steps of 80: the front food is at 360, the fifth at 40, and the
        // seventh at 360 - 480 = -120, above the screen's top edge.
        EXPECT_EQ(g->itemBuffer()[i]->y(), 360 - 80.0 * static_cast<double>(i));
        EXPECT_TRUE(g->itemBuffer()[i]->type == g->activeItems()[0] ||
                    g->itemBuffer()[i]->type == g->activeItems()[1]);
    }
    // The front food's touch area covers x 80 to 240 and y 40 to 520.
    auto area = g->itemBuffer().front()->touchArea;
    // The area is far larger than the food, so a swipe need not begin on the picture: a touch at
    // (120, 200) still counts as one on the front food.
    ASSERT_TRUE(area);
    const auto b = area->contentBounds();
    EXPECT_EQ(b.xMin, 80);
    EXPECT_EQ(b.xMax, 240);
    EXPECT_EQ(b.yMin, 40);
    EXPECT_EQ(b.yMax, 520);
    EXPECT_TRUE(g->frontTakesSwipes());

    // Five points are one short of the first threshold; the sixth brings up the upper right box,
    // and not yet the upper left one.
    for (int i = 0; i < 5; ++i) g->increaseScore();
    EXPECT_FALSE(g->boxShown(SortGame::UpperRight));
    g->increaseScore();
    EXPECT_TRUE(g->boxShown(SortGame::UpperRight));
    EXPECT_FALSE(g->boxShown(SortGame::UpperLeft));
    // boxShown() turns true with the point itself, while the picture has to fade in, so alpha is
    // read only after a wait.
    rt().advance(150);
    EXPECT_EQ(g->box(SortGame::UpperRight)->alpha(), 1);
    ASSERT_EQ(g->activeItems().size(), 3u);
    EXPECT_EQ(g->activeItems()[2], g->boxKind(SortGame::UpperRight));
    // Six points in one call take the score from 6 to 12, the second threshold.
    g->increaseScore(6);
    EXPECT_TRUE(g->boxShown(SortGame::UpperLeft));
    ASSERT_EQ(g->activeItems().size(), 4u);
    EXPECT_EQ(g->activeItems()[3], g->boxKind(SortGame::UpperLeft));
    g->increaseScore(6);
    g->increaseScore(6);
    EXPECT_EQ(g->activeItems().size(), 4u) << "18 and 24 change nothing";
}

TEST_F(SortGameTest, ASwipeIsDecidedOnlyBeyondTenUnitsAndGoesTheWayFromWhereTheTouchBegan) {
    auto g = standalone();
    auto& input = rt().input();
    const auto front = g->itemBuffer().front();
    const int side = sideOf(*g);
    // Exactly 10 units decides nothing; the food keeps the touch.
    input.touch(1, Phase::Began, 160, 300);
    // The limit is strict: 160 to 170 is exactly 10 and stays open, so the start x is still
    // remembered and the food keeps the focus.
    input.touch(1, Phase::Moved, 160 + side * 10, 300);
    EXPECT_EQ(g->itemBuffer().front(), front);
    EXPECT_TRUE(g->lastTouchX());
    EXPECT_EQ(input.focus(1), front);
    // Back over the start and 10.5 units beyond it on the far side: that side is the direction.
    input.touch(1, Phase::Moved, 160 - side * 10.5, 300);
    EXPECT_EQ(g->itemBuffer().front(), front) << "a wrong way leaves the food at the front";
    EXPECT_TRUE(front->findByName("wrong"));
    EXPECT_FALSE(g->lastTouchX());
    EXPECT_FALSE(input.focus(1)) << "a decided swipe lets go of the food";
    input.touch(1, Phase::Ended, 160 - side * 10.5, 300);
    // The mark stays 150 ms and fades for 150 ms, and the food takes no swipe until then. With a
    // shorter wait the next swipe would be ignored.
    rt().advance(350);

    // The right way: the food flies into its box shrinking, the queue slides and refills.
    const int kind = front->type;
    // This touch starts away from the food's centre. With side 1 it ends at 130.5, still left of
    // the centre at 160, and yet it is a swipe to the right, because the distance counts from
    // where the touch began.
    input.touch(1, Phase::Began, 120, 200);
    input.touch(1, Phase::Moved, 120 + side * 10.5, 200);
    input.touch(1, Phase::Ended, 120 + side * 10.5, 200);
    // The point is given when the swipe is decided, before any time has passed and so before the
    // food reaches its box.
    EXPECT_EQ(g->scoreCurrent(), 1);
    ASSERT_EQ(g->itemBuffer().size(), 7u);
    EXPECT_NE(g->itemBuffer().front(), front);
    EXPECT_FALSE(g->frontTakesSwipes()) << "the new front food waits for its slide";
    rt().advance(250);
    EXPECT_TRUE(g->frontTakesSwipes());
    EXPECT_FALSE(front->parent()) << "removed once in its box";
    EXPECT_EQ(g->itemBuffer().front()->y(), 360);
    // The last of seven places, y -120: the refill joins at the end of the queue and slides one
    // place down with the others.
    EXPECT_EQ(g->itemBuffer().back()->y(), 360 - 6 * 80);
    const auto target = side > 0 ? SortGame::LowerRight : SortGame::LowerLeft;
    EXPECT_EQ(g->boxKind(target), kind) << "the hidden upper box is never the target";
}

TEST_F(SortGameTest, AWrongSwipeMarksTheFoodAndTakesNoSwipeUntilTheMarkHasFaded) {
    auto g = standalone();
    const auto front = g->itemBuffer().front();
    const double time = g->chronometer()->time();
    // The minus turns the correct side round, and 30 units are well past the limit of 10.
    swipe(-sideOf(*g) * 30);
    auto mark = front->findByName("wrong");
    ASSERT_TRUE(mark);
    EXPECT_FALSE(g->frontTakesSwipes());
    EXPECT_EQ(g->scoreCurrent(), 0);
    rt().advance(100);
    // 120 ms after the wrong swipe, so the mark is still at full strength and the lock holds. The
    // 20 ms of this swipe and the next 200 bring it to 340, past the 300 at which the mark is
    // gone.
    swipe(sideOf(*g) * 30);  // the right way, during the lock
    EXPECT_EQ(g->itemBuffer().front(), front);
    EXPECT_EQ(g->scoreCurrent(), 0);
    rt().advance(200);
    EXPECT_FALSE(front->findByName("wrong")) << "faded in 150 ms after 150 ms, then removed";
    EXPECT_TRUE(g->frontTakesSwipes());
    rightSwipe(*g);
    EXPECT_EQ(g->scoreCurrent(), 1);
    // The clock was not charged for the wrong swipe: it only ran.
    EXPECT_NEAR(g->chronometer()->time(), time - 0.5, 0.2);
}

TEST_F(SortGameTest, ATouchThatEndsBeforeASwipeIsDecidedLetsGoOfTheFood) {
    auto g = standalone();
    auto& input = rt().input();
    // Both ways a touch can end without a decision, lifted or cancelled by the system. The second
    // pass uses the same touch id, so it also shows that the food can be taken again.
    for (Phase end : {Phase::Ended, Phase::Cancelled}) {
        input.touch(1, Phase::Began, 160, 300);
        input.touch(1, Phase::Moved, 165, 300);
        EXPECT_TRUE(g->lastTouchX());
        input.touch(1, end, 165, 300);
        EXPECT_FALSE(input.focus(1));
        EXPECT_FALSE(g->lastTouchX()) << "no swipe is pending";
        EXPECT_TRUE(g->frontTakesSwipes());
        rt().advance(50);
    }
}

TEST_F(SortGameTest, APauseInTheFirstHundredMillisecondsHoldsTheStartUntilResumed) {
    auto g = standalone();
    // Half of the 100 ms start step has run when the pause comes, and the 1000 ms under it must
    // not count. After the resume 50 + 20 = 70 is still too early, and 60 more make 130.
    rt().advance(50);
    Screens::post(Screens::kPauseNotification);
    rt().advance(1000);
    EXPECT_FALSE(g->initiated()) << "the clock does not start under the pause overlay";
    EXPECT_EQ(g->chronometer()->tickCount(), 0);
    Screens::post(Screens::kResumeNotification);
    rt().advance(20);
    EXPECT_FALSE(g->initiated());
    rt().advance(60);
    EXPECT_TRUE(g->initiated()) << "the rest of the 100 ms ran after the resume";
    rt().advance(500);
    EXPECT_GT(g->chronometer()->tickCount(), 0);
}

// What a score must pay at the end: half of it, with 7 giving 3.5 and so 4 coins.
struct CoinsCase {
    int points;
    double coins;
};

TEST_F(SortGameTest, TheEndOfTheRoundStoresTheScorePaysHalfRoundedUpAndPostsAfter500Ms) {
    auto g = standalone();
    rt().advance(200);
    (void)gameOverPosts();
    for (const CoinsCase& c : {CoinsCase{0, 0}, CoinsCase{7, 4}, CoinsCase{12, 6}}) {
        SCOPED_TRACE(c.points);
        // Each case needs a fresh round, since a finished one does not end a second time. The 200
        // ms carry it past its 100 ms start step.
        g->restart();
        rt().advance(200);
        for (int i = 0; i < c.points; ++i) g->increaseScore();
        const double coins = credit("kCreditCoins");
        const std::size_t before = posts_.size();
        g->finish();
        EXPECT_TRUE(g->finished());
        // The coins are credited by finish() itself, before any time passes. Only the game-over
        // post waits.
        EXPECT_EQ(credit("kCreditCoins"), coins + c.coins);
        auto scores =
            vxlibrary::VXHighScoresManager::current()->getScoresForCategory("kHighScoreCategoryMinigameSort");
        EXPECT_EQ(scores->at(1), Value(c.points)) << "the newest score first";
        // 450 ms are just short of the 500 and the 100 after them go just past it, so a post that
        // is too early fails as surely as one that is too late.
        rt().advance(450);
        EXPECT_EQ(posts_.size(), before);
        rt().advance(100);
        ASSERT_EQ(posts_.size(), before + 1);
        const Values& post = posts_.back();
        EXPECT_EQ(post[0], Value(c.points));
        EXPECT_EQ(post[2], Value(c.coins));
        EXPECT_EQ(post[3], Value(40));
    }
    auto best =
        vxlibrary::VXHighScoresManager::current()->getHighScoresForCategory("kHighScoreCategoryMinigameSort");
    EXPECT_EQ(best->at(1), Value(12));
}

TEST_F(SortGameTest, TimeUpEndsTheRoundOnceWhileTheClockTicksOnAndRestartCancelsTheGameOverPost) {
    auto g = standalone();
    (void)gameOverPosts();
    rightSwipe(*g);
    const double coins = credit("kCreditCoins");
    // With the 140 ms of the swipe this makes 45140 ms. Less the 100 of the start step, the 45
    // seconds are just over, but the post, due 500 ms after the end, has not come yet.
    rt().advance(45000);
    ASSERT_TRUE(g->finished());
    EXPECT_EQ(credit("kCreditCoins"), coins + 1) << "1 point pays 1 coin (0.5 rounds up)";
    EXPECT_FALSE(g->chronometer()->stoped()) << "the scene stops it when left";
    rt().advance(1000);
    // The one post has now come. The clock goes on after 0, so without a guard in the game each
    // further report would pay, store and post again.
    EXPECT_EQ(posts_.size(), 1u) << "further timeUp reports change nothing";
    auto scores =
        vxlibrary::VXHighScoresManager::current()->getScoresForCategory("kHighScoreCategoryMinigameSort");
    EXPECT_EQ(scores->length(), 1u);

    // RESTART within the 500 ms: the old round's post never comes.
    g->restart();
    rt().advance(100);
    // The post is due 500 ms from here and the restart comes after 200. The 2000 ms that follow
    // would bring it if it were still waiting.
    g->finish();
    rt().advance(200);
    g->restart();
    rt().advance(2000);
    EXPECT_EQ(posts_.size(), 1u);
    EXPECT_FALSE(g->finished());
    EXPECT_TRUE(g->initiated());
}

TEST_F(SortGameTest, RestartStartsAgainWithTwoLowBoxesNewKindsTheWeightsKeptAndTheClockAt45) {
    auto g = standalone();
    rt().advance(200);
    g->increaseScore(6);
    g->increaseScore(6);
    ASSERT_EQ(g->activeItems().size(), 4u);
    // Lets the clock run down for a while; otherwise a time of 45 after the restart would prove no
    // reset.
    rt().advance(3000);
    // The weights are the app's: the first food of the new round is drawn with the ones left here.
    auto& weights = Screens::ScreenMinigameSort::drawWeights(Screens::ScreenMinigameSort::kTreadmillDraw);
    // The indexes are places in activeItems(), not kinds. Place 1 has no chance, so the first food
    // must be of the second active kind, activeItems()[1]. Only that food is certain, as its draw
    // already shifts the weights for the next one.
    weights[1] = 0;
    weights[2] = 1;
    const auto oldCamera = g->cameraGroup();
    // RESTART is given from the pause overlay, so the round is paused first. The new round must
    // clear that pause as well, which the last line checks.
    Screens::post(Screens::kPauseNotification);
    Screens::post(Screens::kRestartNotification);
    EXPECT_EQ(g->scoreCurrent(), 0);
    EXPECT_EQ(g->chronometer()->time(), 45);
    EXPECT_FALSE(g->initiated());
    EXPECT_FALSE(g->boxShown(SortGame::UpperLeft));
    EXPECT_FALSE(g->boxShown(SortGame::UpperRight));
    EXPECT_EQ(g->box(SortGame::UpperRight)->alpha(), 0);
    ASSERT_EQ(g->activeItems().size(), 2u);
    ASSERT_EQ(g->itemBuffer().size(), 7u);
    EXPECT_EQ(g->itemBuffer().front()->type, g->activeItems()[1]);
    EXPECT_EQ(g->cameraGroup(), oldCamera) << "the camera group and its stand stay";
    // Stand, four boxes, seven foods: nothing of the last round is left.
    EXPECT_EQ(g->cameraGroup()->numChildren(), 12u);
    rt().advance(150);
    EXPECT_TRUE(g->initiated());
    EXPECT_FALSE(g->chronometer()->paused());
}

// The whole scene: HUD, ticks, pause and the back key, and leaving.
TEST_F(SortGameTest, TheSceneShowsTheClockTicksAtTheEndAndLeavesTheChronometerStopped) {
    auto s = play();
    ASSERT_TRUE(s);
    auto g = s->sortGame();
    auto h = s->sortHud();
    ASSERT_TRUE(g && h);
    EXPECT_EQ((*events("Navigation").back())["screenName"], Value("ScreenMinigameSort"));
    rightSwipe(*g);
    EXPECT_EQ(h->scoreText()->text(), "1");
    EXPECT_EQ(h->timeText()->text(), "0:44");

    // Back key: the pause overlay; RESUME gives the back key back.
    backKey();
    rt().advance(500);
    EXPECT_EQ(overlay(), Navigation::sceneFile("pauseScreen"));
    EXPECT_TRUE(g->chronometer()->paused());
    // With the overlay open the same key closes it and resumes the round. The game has to register
    // its own listener again then, or the key would be dead for the rest of the round.
    backKey();
    rt().advance(700);
    EXPECT_EQ(overlay(), "");
    EXPECT_TRUE(vxlibrary::VXBackKeyListeners::shared()->backKeyListener());

    // The end ticks and hurry ticks: each a new sound start, counted per 50 ms.
    auto audio = vxlibrary::VXAudio::current();
    const Value tick = vxlibrary::global("kSFXCountdownEndTickSort");
    const Value hurry = vxlibrary::global("kSFXCountdownEndHurrySort");
    ASSERT_FALSE(tick.isNil());
    const double left = g->chronometer()->time();
    // Runs up to 5.5 s before the end in one go. The loop then steps 50 ms at a time for at most 8
    // s, more than is left, so it ends by finished() unless the round hangs.
    rt().advance((left - 5.5) * 1000);
    int ticks = 0, hurries = 0;
    std::set<int> reds;
    for (int i = 0; i < 160 && !g->finished(); ++i) {
        rt().advance(50);
        const bool t = !audio->channelsOf(tick).empty(), u = !audio->channelsOf(hurry).empty();
        // Each start is counted and stopped, so the next one starts afresh.
        if (t) {
            ++ticks;
            (void)audio->stopSound(tick);
        }
        if (u) {
            ++hurries;
            (void)audio->stopSound(hurry);
        }
        // A flash can last over several of the 50 ms samples. Storing the whole second in a set
        // counts it once, so the size is the number of different seconds seen in red.
        if (h->timeText()->fillColor() == Screens::MinigameClockLabel::kRed)
            reds.insert(static_cast<int>(std::floor(g->chronometer()->time())));
    }
    ASSERT_TRUE(g->finished());
    rt().advance(100);
    EXPECT_EQ(ticks, 4);
    EXPECT_EQ(hurries, 2);
    EXPECT_EQ(h->timeText()->text(), "0:00");
    EXPECT_GE(reds.size(), 4u) << "each new whole second flashes red";

    closeLevelUps();
    rt().advance(1000);
    closeLevelUps();
    EXPECT_EQ(current(), Navigation::sceneFile("gameOverScreen"));
    EXPECT_TRUE(g->chronometer()->stoped()) << "the scene stopped it when it was left";
}

TEST_F(SortGameTest, InPlaceRestartFromThePauseOverlayResetsTheHudAndKeepsTheScene) {
    auto s = play();
    ASSERT_TRUE(s);
    auto g = s->sortGame();
    auto h = s->sortHud();
    rightSwipe(*g);
    rightSwipe(*g);
    rt().advance(2000);
    tapObject(h->pauseButton());
    rt().advance(500);
    auto pause = overlayScene<Screens::ScreenPause::ScreenPause>();
    ASSERT_TRUE(pause);
    // Read before the tap, because the restart lifts the clock back to 45 and that alone must add
    // one pulse.
    const int pulses = h->clock().pulses();
    tapObject(pause->button(1));  // RESTART
    EXPECT_EQ(h->scoreText()->text(), "0");
    EXPECT_EQ(h->timeText()->text(), "0:45");
    EXPECT_EQ(h->clock().pulses(), pulses + 1) << "the clock went up";
    EXPECT_NE(h->timeText()->fillColor(), Screens::MinigameClockLabel::kRed);
    rt().advance(700);
    EXPECT_EQ(overlay(), "");
    // The same scene object as before: the round was reset within it, not built anew.
    EXPECT_EQ(scene<ScreenMinigameSort>(), s);
    EXPECT_TRUE(g->initiated());
    EXPECT_TRUE(vxlibrary::VXBackKeyListeners::shared()->backKeyListener()) << "the back key pauses again";

    // Leaving by EXIT mid-round stores nothing.
    tapObject(h->pauseButton());
    rt().advance(500);
    rightSwipe(*g);
    tapObject(overlayScene<Screens::ScreenPause::ScreenPause>()->button(2));  // EXIT
    rt().advance(1500);
    EXPECT_TRUE(g->chronometer()->stoped());
    auto scores =
        vxlibrary::VXHighScoresManager::current()->getScoresForCategory("kHighScoreCategoryMinigameSort");
    // A score is stored when a round finishes, and EXIT leaves this one unfinished, so the list
    // stays empty.
    EXPECT_EQ(scores->length(), 0u);
}

TEST_F(SortGameTest, SortingsFramesAreInTheBuiltSheetsAndItsSoundsInTheCatalogue) {
    for (int kind = 1; kind <= 5; ++kind) {
        const auto f = Screens::ScreenMinigameSort::foodFrame(kind);
        auto sheet = platform::display::loadSheetModule(std::string("assets.Food.") + f.sheet);
        EXPECT_TRUE(sheet->frameNumber(f.frame)) << f.frame;
    }
    // Compares the text, as frame is a C string and a plain comparison would compare addresses.
    EXPECT_STREQ(Screens::ScreenMinigameSort::foodFrame(7).frame, "roll_egg");
    auto minigames = platform::display::loadSheetModule("assets.Minigames.Minigames-sheet");
    for (const char* frame : {"item_holder", "minigamebox", "wrong", "hud_score", "hud_time"})
        EXPECT_TRUE(minigames->frameNumber(frame)) << frame;

    (void)Screens::loadSoundTable(Screens::ScreenMinigameSort::SortSounds::kTable);
    auto catalogue = vxlibrary::requireGlobalTable("configVXAudio");
    const Value list = vxlibrary::global("kSFXLeftOrRightCorrect");
    ASSERT_TRUE(list.isTable());
    EXPECT_EQ(list.asTable()->length(), 3u);
    for (const char* global : {"kSFXLeftOrRightStart", "kSFXLeftOrRightFinish", "kSFXCountdownEndTickSort",
                               "kSFXCountdownStartStartSort"}) {
        // Two steps: the global's value is the key, and the catalogue entry under it holds the
        // groups and the file name.
        TableRef entry = catalogue->get(vxlibrary::global(global)).tableOr();
        ASSERT_TRUE(entry) << global;
        TableRef groups = (*entry)["groups"].tableOr();
        ASSERT_TRUE(groups);
        EXPECT_EQ(groups->at(1), Value("minigamesSoundGroup"));
        EXPECT_EQ(groups->at(2), Value("kMinigameSortSoundGroup"));
        const std::string file = (*entry)["file"].stringOr("");
        auto path = rt().files().folder(platform::Folder::Resource) / file;
        // The entry's own extension is replaced, as the file looked for on disk is the .wav.
        path.replace_extension(".wav");
        EXPECT_TRUE(platform::Files::exists(path)) << file;
    }
}

}  // namespace

// Stands outside the unnamed namespace but may still use the fixture, as those names are visible
// to the rest of the same source file.
TEST_F(SortGameTest, ItsTweensAreTrackedSoCancellingThemAllHoldsTheFlightAndTheQueue) {
    auto g = standalone();
    const auto front = g->itemBuffer().front();
    const double frontY = front->y();
    // The helper advances only 20 ms, so the flight and the slide are both under way when they are
    // cancelled.
    swipe(sideOf(*g) * 30);
    ASSERT_EQ(g->scoreCurrent(), 1);
    auto module = vxlibrary::VXTransition::shared();
    // The flight into the box and the slide of every queued food.
    EXPECT_GE(module->trackedTweens().size(), g->itemBuffer().size());
    // Cancelling stops the tweens where they are and does not run what was to follow their end.
    // The next checks rest on this: the flown food keeps its parent and the new front food stays
    // locked.
    module->cancelAllTweens();
    rt().advance(500);
    EXPECT_TRUE(front->parent()) << "the flight's end would have removed it";
    EXPECT_FALSE(g->frontTakesSwipes()) << "the slide's end would have freed the new front food";
    // The new front food began 80 above the front place, at 280, and was stopped on its way to
    // 360.
    EXPECT_LT(g->itemBuffer().front()->y(), frontY);
}
