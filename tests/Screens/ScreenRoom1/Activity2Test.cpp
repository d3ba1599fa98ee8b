/*
 * Checks the rope activity against the virtual clock. The rope passes the pet when a swing's
 * period is over, and the pass is cleared if the pet is in the air at that moment. A cleared pass
 * posts didAction; a missed one fails the pet and leads to a restart a second later. A period of 0
 * means that no swing is under way, which the helpers use to wait for the first one.
 */
#include "Screens/ScreenRoom1/Activity2.hpp"

#include <gtest/gtest.h>

#include "Screens/ScreenRoom1/support/ActivityFixture.hpp"

using Screens::ScreenRoom1::Activity2;

namespace {

class Activity2Test : public test::ActivityFixture {
  protected:
    void SetUp() override {
        ActivityFixture::SetUp();
        rope_ = Activity2::create(::Game::Context::of(rt()), pet_);
        room_->insert(rope_);
        rope_->init();
        rope_->start();
    }
    void TearDown() override {
        rope_.reset();
        ActivityFixture::TearDown();
    }
    double passTime() const { return rope_->swingStartTime() + rope_->swingPeriod(); }
    void tapScreen() { tap(centerX(), centerY() - 150); }
    // Waits for the first swing to begin.
    void waitForTheFirstSwing() {
        ASSERT_TRUE(stepUntil([&] { return rope_->swingPeriod() > 0; }, 2000));
        EXPECT_NEAR(rope_->swingStartTime() - rope_->initialTime(), 1000, 1000.0 / 60);
    }
    // Taps 100 ms before every pass until the attempt has run for `ms`; stops after the first
    // pass at or beyond it.
    void playCleanly(double ms) {
        // Holds the start time of the swing already tapped for, so that a swing gets one tap; -1
        // matches no real start.
        double tappedFor = -1;
        while (true) {
            if (rope_->swingPeriod() > 0 && tappedFor != rope_->swingStartTime() &&
                now() >= passTime() - 100) {
                tappedFor = rope_->swingStartTime();
                tapScreen();
                // Read before the pass, so the next increase is this swing's own action; 500 ms
                // leaves room for the 100 still to go.
                const int actions = count("didAction");
                ASSERT_TRUE(stepUntil([&] { return count("didAction") > actions; }, 500));
                if (now() - rope_->initialTime() >= ms) return;
            }
            rt().stepFrame();
        }
    }

    std::shared_ptr<Activity2> rope_;
};

TEST_F(Activity2Test, ATapTooSoonAfterAJumpIsIgnored) {
    advance(100);
    tapScreen();
    ASSERT_TRUE(rope_->lastJumpTime());
    const double first = *rope_->lastJumpTime();
    advance(700);
    tapScreen();
    // A refused tap must leave the time alone; if the 750 ms counted from it, the tap at 760 ms
    // would be refused too.
    EXPECT_EQ(*rope_->lastJumpTime(), first);
    advance(60);  // 760 ms: past the delay of 750
    tapScreen();
    EXPECT_GT(*rope_->lastJumpTime(), first);
}

TEST_F(Activity2Test, AJumpCountsWhenThePetIsStillInTheAirAsTheRopePasses) {
    struct Case {
        double before;
        bool clear;
    };
    // A jump lasts 500 ms at the start of an attempt: tapped 450 before the pass, the pet has 50
    // ms left in the air; tapped 550 before, it landed 50 ms ago.
    for (const Case c : {Case{450, true}, Case{550, false}, Case{20, true}}) {
        rope_->restart();
        waitForTheFirstSwing();
        posts_.clear();
        advance(passTime() - c.before - now());
        tapScreen();
        advance(passTime() + 50 - now());
        EXPECT_EQ(count("didAction"), c.clear ? 1 : 0) << c.before;
        if (!c.clear) {
            EXPECT_EQ(bodyState(), "kCharacterStateFail");
            advance(1000);
            EXPECT_EQ(count("didRestart"), 1);
        }
    }
}

TEST_F(Activity2Test, WithoutTapsTheFirstPassFailsAndTheActivityRestarts) {
    waitForTheFirstSwing();
    const double firstSwing = rope_->swingStartTime(), period = rope_->swingPeriod();
    EXPECT_GE(period, 2000);
    EXPECT_LT(period, 2200);
    ASSERT_TRUE(stepUntil([&] { return count("didRestart") == 1; }, 5000));
    // Two frames of slack, one for noticing the pass and one for the pause that begins there.
    EXPECT_NEAR(now() - firstSwing, period + 1000, 2 * 1000.0 / 60);
    EXPECT_EQ(rope_->swingPeriod(), 0);  // the new attempt waits for its first swing
    EXPECT_EQ(count("didAction"), 0);
    EXPECT_EQ(phases(), (std::vector<std::string>{"didStart", "didFinish", "didStart", "didRestart"}));
}

TEST_F(Activity2Test, TheRopeTheJumpAndTheDelayShortenWithTheTimePlayed) {
    playCleanly(10000);
    double t = (now() - rope_->initialTime()) / 1000;
    // Judged at the pass just made, between 10 and 10.8 seconds in.
    EXPECT_NEAR(rope_->currentRopePeriod(), 2000 - 100 * t, 1);
    EXPECT_GE(rope_->currentRopePeriod(), 920);
    EXPECT_LE(rope_->currentRopePeriod(), 1000);
    EXPECT_GE(rope_->swingPeriod(), rope_->currentRopePeriod());
    EXPECT_LT(rope_->swingPeriod(), rope_->currentRopePeriod() + 200);
    EXPECT_NEAR(rope_->currentJumpDuration(), 500 - 100.0 / 6 * t, 0.01);
    EXPECT_NEAR(rope_->currentJumpDelay(), 750 - 100.0 / 6 * t, 0.01);
    // At 10 s the lines above give 333.3 and 583.3, at 10.8 s they give 320 and 570; the tolerance
    // of 15 covers both ends.
    EXPECT_NEAR(rope_->currentJumpDuration(), 333, 15);
    EXPECT_NEAR(rope_->currentJumpDelay(), 583, 15);

    // The 30 seconds count from the start of the same attempt, not from here. By then all three
    // values sit on their lower limits: period and jump since 15 s, the delay since 22.5 s.
    playCleanly(30000);
    EXPECT_EQ(rope_->currentRopePeriod(), 500);
    EXPECT_EQ(rope_->currentJumpDuration(), 250);
    EXPECT_EQ(rope_->currentJumpDelay(), 375);
    EXPECT_GE(rope_->swingPeriod(), 500);
    EXPECT_LT(rope_->swingPeriod(), 700);
    EXPECT_EQ(count("didRestart"), 0);
}

TEST_F(Activity2Test, TheRopeGoesBehindThePetUpwardsAndInFrontOfItDownwards) {
    waitForTheFirstSwing();
    auto index = [&](const auto& o) { return *rope_->indexOf(*o); };
    // A lower index is drawn earlier and so lies behind.
    EXPECT_LT(index(rope_->rope()), index(pet_));
    advance(rope_->swingPeriod() * 0.25);
    EXPECT_LT(rope_->rope()->y(), centerY() + 1);
    EXPECT_LT(rope_->rope()->xScale(), 1);
    // A quarter plus a half puts the rope three quarters through its swing, coming down on the
    // near side, where it is drawn larger.
    advance(rope_->swingPeriod() * 0.5);
    EXPECT_GT(index(rope_->rope()), index(pet_));
    EXPECT_LT(index(rope_->rope()), index(rope_->foreground()));
    EXPECT_GT(rope_->rope()->xScale(), 1);
}

TEST_F(Activity2Test, DestroyStopsTheSwingAndThePendingRestart) {
    waitForTheFirstSwing();
    advance(300);
    rope_->destroy();
    const double y = rope_->rope()->y();
    posts_.clear();
    // Longer than the rest of the swing (under 2200 ms) and the 1000 ms pause together.
    advance(5000);
    EXPECT_EQ(rope_->rope()->y(), y);
    EXPECT_TRUE(posts_.empty());
    tapScreen();
    EXPECT_EQ(bodyState(), "kCharacterStateIdle");
}

}  // namespace
