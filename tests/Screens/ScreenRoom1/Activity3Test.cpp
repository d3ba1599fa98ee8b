/*
 * Follows the trampoline activity through its cycle: the pet takes off, lands, crouches, and then
 * bounces higher after a timely tap or goes by itself at half the height, until the bounce is too
 * low and the attempt ends. The helpers tell the stages apart by a changed lastJumpTime() for a
 * take-off and by preparedJump() for a landing, so a test waits for them in turn. Heights are
 * negative because y grows downwards.
 */
#include "Screens/ScreenRoom1/Activity3.hpp"

#include <gtest/gtest.h>

#include "Screens/ScreenRoom1/support/ActivityFixture.hpp"

using Screens::ScreenRoom1::Activity3;
using Screens::ScreenRoom1::BouncingBed;

namespace {

class Activity3Test : public test::ActivityFixture {
  protected:
    void SetUp() override {
        ActivityFixture::SetUp();
        bed_ = Activity3::create(::Game::Context::of(rt()), pet_);
        room_->insert(bed_);
        bed_->init();
        bed_->start();
    }
    void TearDown() override {
        bed_.reset();
        ActivityFixture::TearDown();
    }
    void tapScreen() { tap(centerX(), centerY() - 150); }
    // Until the pet leaves the bed on its next bounce.
    bool waitForTakeOff() {
        // The getter keeps returning the old time until the next take-off, and is empty before the
        // first, so the wait needs both a value and a change.
        const auto before = bed_->lastJumpTime();
        return stepUntil([&] { return bed_->lastJumpTime() && bed_->lastJumpTime() != before; }, 3000);
    }
    // Until the bounce under way has landed and the pet crouches for its own bounce.
    bool waitForLanding() {
        return stepUntil([&] { return bed_->preparedJump(); }, 3000);
    }
    // A release just after the landing: always in time.
    void bounceInTime() {
        ASSERT_TRUE(waitForLanding());
        // One frame is well inside the 150 ms for which the pet waits crouched.
        rt().stepFrame();
        tapScreen();
        ASSERT_TRUE(waitForTakeOff());
    }

    std::shared_ptr<Activity3> bed_;
};

TEST_F(Activity3Test, TheFirstReleaseBouncesOneHundredAndFiveHigh) {
    tapScreen();
    // From the resting height of -60 a good release goes 45 higher, to -105. The durations in
    // these tests fit 700 + 1.2 x height, here 700 + 126 = 826.
    EXPECT_EQ(bed_->currentJumpHeight(), -105);
    EXPECT_EQ(bed_->currentJumpDuration(), 826);
    ASSERT_TRUE(waitForTakeOff());
    EXPECT_EQ(count("didAction"), 1);
    EXPECT_EQ(bed_->bouncingBed()->state().toString(), BouncingBed::kStateBounce);
}

TEST_F(Activity3Test, LandingsLetPassHalveTheBounceUntilTheAttemptEnds) {
    tapScreen();
    ASSERT_TRUE(waitForTakeOff());
    ASSERT_TRUE(waitForLanding());
    const double landed = now();
    // It waits crouched for 150 ms, then goes by itself at half the height.
    ASSERT_TRUE(stepUntil([&] { return bed_->currentJumpHeight() != -105; }, 1000));
    EXPECT_NEAR(now() - landed, 150, 1000.0 / 60);
    ASSERT_TRUE(waitForTakeOff());
    EXPECT_EQ(bed_->currentJumpHeight(), -52.5);
    EXPECT_EQ(bed_->currentJumpDuration(), 763);
    // Half of -52.5 would be -26.25, which is too low to bounce, so this landing ends the attempt.
    ASSERT_TRUE(stepUntil([&] { return bed_->state().toString() == Activity3::kStateGameOver; }, 2000));
    EXPECT_EQ(bodyState(), "kCharacterStateFail");
    // Still the one action of the first release: a bounce the pet makes by itself earns none.
    EXPECT_EQ(count("didAction"), 1);
    // Touches are ignored until the restart a second later.
    tapScreen();
    EXPECT_EQ(bed_->currentJumpHeight(), -52.5);
    advance(1000 + 1000.0 / 60);
    EXPECT_EQ(count("didRestart"), 1);
    EXPECT_EQ(bed_->currentJumpHeight(), -60);
    EXPECT_FALSE(bed_->lastJumpTime());
}

TEST_F(Activity3Test, GoodReleasesRaiseTheBounceUpToThreeHundredAndLetPassLandingsBringItDown) {
    tapScreen();
    ASSERT_TRUE(waitForTakeOff());
    std::vector<double> heights = {bed_->currentJumpHeight()};
    for (int i = 0; i < 6; ++i) {
        bounceInTime();
        heights.push_back(bed_->currentJumpHeight());
    }
    // Steps of 45 up to a cap: after -285 the sum would be -330, but the height stops at -300 and
    // stays there.
    EXPECT_EQ(heights, (std::vector<double>{-105, -150, -195, -240, -285, -300, -300}));
    EXPECT_EQ(bed_->currentJumpDuration(), 1060);
    EXPECT_EQ(count("didAction"), 7);

    std::vector<double> down;
    const auto over = [&] { return bed_->state().toString() == Activity3::kStateGameOver; };
    while (!over() && down.size() < 5) {
        const auto before = bed_->lastJumpTime();
        // The wait ends on a take-off or on the end of the attempt, so the end is tested again
        // before a height is stored.
        if (!stepUntil([&] { return over() || bed_->lastJumpTime() != before; }, 3000) || over()) break;
        down.push_back(bed_->currentJumpHeight());
    }
    // -37.5 is still bounced, but its half, -18.75, is not.
    EXPECT_EQ(down, (std::vector<double>{-150, -75, -37.5}));
    EXPECT_TRUE(stepUntil([&] { return bed_->state().toString() == Activity3::kStateGameOver; }, 2000));
    EXPECT_EQ(count("didAction"), 7);
}

TEST_F(Activity3Test, AnEarlyReleaseChangesNothingAndALaterOneInTheSameFlightCounts) {
    tapScreen();
    ASSERT_TRUE(waitForTakeOff());
    // The moment of landing, 826 ms after the take-off. A release 300 ms ahead of it is too soon,
    // one 100 ms ahead counts.
    const double expected = *bed_->lastJumpTime() + bed_->currentJumpDuration();
    advance(expected - 300 - now());
    EXPECT_EQ(bed_->releaseTiming(), Activity3::Timing::Early);
    tapScreen();
    EXPECT_EQ(bed_->nextJumpHeight(), -105);
    EXPECT_FALSE(bed_->didHit());
    advance(expected - 100 - now());
    EXPECT_EQ(bed_->releaseTiming(), Activity3::Timing::Good);
    tapScreen();
    // A good release in flight is kept as the next height, -105 - 45, and becomes the current one
    // at the take-off.
    EXPECT_EQ(bed_->nextJumpHeight(), -150);
    EXPECT_TRUE(bed_->didHit());
    ASSERT_TRUE(waitForTakeOff());
    EXPECT_EQ(bed_->currentJumpHeight(), -150);
    EXPECT_EQ(count("didAction"), 2);
}

TEST_F(Activity3Test, DestroyTakesTheBedOutOfThePetAndStopsEverything) {
    auto poop = pet_->elementAt("Poop");
    auto parent = poop->parent();
    EXPECT_EQ(*parent->indexOf(*poop), 0u);  // behind the bed
    auto auxiliar = std::dynamic_pointer_cast<platform::display::Group>(pet_->elementAt("Auxiliar"));
    EXPECT_TRUE(auxiliar->holds(*bed_->bouncingBed()));
    tapScreen();
    advance(200);
    bed_->destroy();
    EXPECT_FALSE(bed_->bouncingBed());
    EXPECT_EQ(*parent->indexOf(*poop), parent->numChildren() - 1);
    auxiliar = std::dynamic_pointer_cast<platform::display::Group>(pet_->elementAt("Auxiliar"));
    // destroy() has emptied bouncingBed(), so there is no pointer left to search for and the
    // children are tested by type.
    for (const auto& child : auxiliar->children())
        EXPECT_FALSE(std::dynamic_pointer_cast<BouncingBed>(child));
    // The bounce in flight lands, and nothing follows: no crouch, no bounce of its own.
    const auto lastJump = bed_->lastJumpTime();
    posts_.clear();
    // Far longer than the rest of the flight (826 ms in all) and the 150 ms crouch.
    advance(4000);
    EXPECT_TRUE(posts_.empty());
    EXPECT_EQ(bed_->lastJumpTime(), lastJump);
    EXPECT_FALSE(bed_->preparedJump());
}

}  // namespace
