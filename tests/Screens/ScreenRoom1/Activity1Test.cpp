/*
 * Plays the ball activity in a running physics world on virtual time: taps go in through the input
 * layer, and the tests read back the body's velocity, the activity's flags and the recorded
 * notifications. SetUp creates, inserts, initialises and starts it in that order, so a test begins
 * with a ball free to fall. Kick tests pin the ball first with holdBall(); fall tests let the
 * frames run. Notifications pile up in posts_ from the first start, so a test that looks for
 * silence or for the next post clears the list.
 */
#include "Screens/ScreenRoom1/Activity1.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "Screens/ScreenRoom1/support/ActivityFixture.hpp"
#include "platform/physics/World.hpp"

using Screens::ScreenRoom1::Activity1;

namespace {

class Activity1Test : public test::ActivityFixture {
  protected:
    void SetUp() override {
        ActivityFixture::SetUp();
        // Counted before the activity exists, so that destroy() can be held to taking out exactly
        // what the activity added.
        bodiesBefore_ = rt().physics().bodyCount();
        ball_ = Activity1::create(::Game::Context::of(rt()), pet_);
        room_->insert(ball_);
        ball_->init();
        ball_->start();
    }
    void TearDown() override {
        ball_.reset();
        ActivityFixture::TearDown();
    }
    // The ball held still at (x, y).
    void holdBall(double x, double y) {
        // Picture and body are moved together so that neither stays at the old place; the speed is
        // zeroed because leftover motion would add to the next kick.
        ball_->ball()->setPosition(x, y);
        ball_->ballBody()->setPosition(x, y);
        ball_->ballBody()->setLinearVelocity(0, 0);
    }
    // A kick from straight below, then the ball left to fall onto the floor.
    void kickAndWaitForTheFall() {
        holdBall(centerX(), centerY());
        tap(centerX(), centerY() + 10);
        ASSERT_TRUE(ball_->active());
        ASSERT_TRUE(stepUntil([&] { return ball_->ended(); }, 10000));
    }

    std::shared_ptr<Activity1> ball_;
    std::size_t bodiesBefore_ = 0;
};

TEST_F(Activity1Test, ATapKicksOnlyWithinTheRangeOfTheBallsCentre) {
    struct Case {
        double dx, dy;
        bool kicks;
    };
    // The range is the straight distance, edge included: (53, 54) is 75.7 away and misses, while
    // (-45, 60) is exactly 75 and kicks.
    for (const Case& c : {Case{75, 0, true}, Case{76, 0, false}, Case{0, 75, true}, Case{53, 54, false},
                          Case{-45, 60, true}}) {
        holdBall(centerX(), centerY());
        tap(centerX() + c.dx, centerY() + c.dy);
        const auto v = ball_->ballBody()->linearVelocity();
        EXPECT_EQ(std::hypot(v.x, v.y) > 0, c.kicks) << c.dx << ", " << c.dy;
        EXPECT_EQ(ball_->active(), c.kicks) << c.dx << ", " << c.dy;
        ball_->restart();  // clears active
    }
}

TEST_F(Activity1Test, AKickPushesTowardsThePointAboveTheBall) {
    holdBall(centerX(), centerY());
    tap(centerX(), centerY());
    // 0.5 x 75 newton seconds straight up, on the ball's mass; 30 units to the metre.
    const auto v = ball_->ballBody()->linearVelocity();
    EXPECT_NEAR(v.x, 0, 1e-3);
    EXPECT_NEAR(v.y, -37.5 / ball_->ballBody()->mass() * 30, 0.5);

    // From the lower left the push goes up and to the right, harder than from the centre.
    holdBall(centerX(), centerY());
    // The push is half the vector from the tap to a point 75 above the ball's centre: from (-30,
    // 40) that is (30, -115), so (15, -57.5).
    tap(centerX() - 30, centerY() + 40);
    const auto w = ball_->ballBody()->linearVelocity();
    EXPECT_NEAR(w.x, 15 / ball_->ballBody()->mass() * 30, 0.5);
    EXPECT_NEAR(w.y, -57.5 / ball_->ballBody()->mass() * 30, 0.5);
}

TEST_F(Activity1Test, AboutHalfTheKicksMakeThePetJumpAndEarnAnAction) {
    for (int i = 0; i < 40; ++i) {
        holdBall(centerX(), centerY());
        tap(centerX(), centerY());
    }
    // The jump is a matter of chance, so the bounds are wide: 11 to 29 of the 40 kicks may earn
    // the action.
    EXPECT_GT(count("didAction"), 10);
    EXPECT_LT(count("didAction"), 30);
}

TEST_F(Activity1Test, AFallBeforeAnyKickNeitherFailsNorRestarts) {
    posts_.clear();
    advance(4000);
    EXPECT_FALSE(ball_->ended());
    EXPECT_TRUE(posts_.empty());
    // It lies on the floor, between the walls.
    const auto at = ball_->ballBody()->position();
    // y grows downwards: on a screen from 0 to 480 the body comes to rest near 480 - 100 - 18 =
    // 362.
    EXPECT_NEAR(at.y,
                vxlibrary::global("screenTop").numberOr(0) + vxlibrary::global("screenHeight").numberOr(480) -
                    100 - 18,
                2);
}

TEST_F(Activity1Test, AFallAfterAKickFailsAndRestartsOneSecondLater) {
    kickAndWaitForTheFall();
    const double failedAt = now();
    EXPECT_EQ(pet_->mouthStateMachine().state().toString(), "kCharacterStateFail2");
    posts_.clear();
    EXPECT_TRUE(stepUntil([&] { return !posts_.empty(); }, 2000));
    EXPECT_NEAR(posts_.front().time - failedAt, 1000, 1000.0 / 60 + 1e-6);
    EXPECT_EQ(phases(), (std::vector<std::string>{"didFinish", "didStart", "didRestart"}));
    EXPECT_FALSE(ball_->ended());
    EXPECT_FALSE(ball_->active());
    EXPECT_EQ(rt().physics().gravity().y, 25);
}

TEST_F(Activity1Test, DestroyDuringThePauseStopsTheRestartAndTakesTheBodiesOut) {
    kickAndWaitForTheFall();
    ball_->destroy();
    EXPECT_EQ(rt().physics().gravity().y, 0);
    EXPECT_EQ(rt().physics().bodyCount(), bodiesBefore_);
    posts_.clear();
    // Three times the one-second pause, so a restart still pending would show up.
    advance(3000);
    EXPECT_TRUE(posts_.empty());
    // Touches no longer reach it.
    tap(centerX(), centerY());
    EXPECT_TRUE(posts_.empty());
}

}  // namespace
