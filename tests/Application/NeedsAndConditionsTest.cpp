// The needs over wall-clock time and the condition rules that turn them into the pet's statuses.

#include <gtest/gtest.h>

#include "Application/support/CareFixture.hpp"

namespace {

using namespace Application;
using namespace Care;
using platform::Value;

// Runs the care simulation through a booted controller. Time moves only when a test says so:
// jump() shifts the wall clock without running any timer, so the needs stay as they were until the
// test calls clockTick(), updateStatus() or a single rule. boot() clears the recorded inputs and
// status posts last, so the counts in each test start at zero.
class NeedsAndConditionsTest : public test::CareFixture {
  protected:
    // The base SetUp comes first because it creates the runtime and registers the status listener
    // that boot() relies on.
    void SetUp() override {
        CareFixture::SetUp();
        boot();
    }
    // The game goes away and comes back after seconds.
    void away(double seconds) {
        // Suspending before the jump puts the away rates in force, so the resume charges the whole
        // gap at them. With the jump first, the gap would already have passed while the running
        // rates were stored.
        app->onSuspendOrExit();
        jump(seconds);
        app->onStartOrResume();
    }
};

// Checks that only whole periods are charged and that the time left over is not carried into the
// next stretch.
TEST_F(NeedsAndConditionsTest, NeedsFallAtTheRunningAndAwayRatesAndDropTheRemainder) {
    // Running: food -0.9 per 108 s.
    jump(108);
    app->clockTick();
    EXPECT_NEAR(credit(kCreditFood), 74.1, 1e-9);
    // 71 more periods cost 71 * 0.9 = 63.9, which takes 74.1 down to 10.2.
    jump(71 * 108);
    app->clockTick();
    EXPECT_NEAR(credit(kCreditFood), 10.2, 1e-9);

    // Away for 1000 s: 9 periods of food (-0.18 each), 5 of love; 28 s and 110 s are dropped.
    setCredit(kCreditFood, 75);
    setCredit(kCreditLove, 75);
    // Both periods start at this moment, so the 1000 s divide cleanly: 9 * 108 = 972 for food and
    // 5 * 178 = 890 for love.
    restartPeriod(kStatusHungry);
    restartPeriod(kStatusSad);
    away(1000);
    EXPECT_NEAR(credit(kCreditFood), 75 - 9 * 0.18, 1e-9);
    EXPECT_NEAR(credit(kCreditLove), 70, 1e-9);
    // Back at the running rate: 80 s more would have made a tenth away period, but the rest was dropped.
    jump(80);
    app->clockTick();
    EXPECT_NEAR(credit(kCreditFood), 75 - 9 * 0.18, 1e-9);
    // 80 + 28 = 108 s since the resume, so one full period falls due and costs the running 0.9
    // instead of the away 0.18.
    jump(28);
    app->clockTick();
    EXPECT_NEAR(credit(kCreditFood), 75 - 9 * 0.18 - 0.9, 1e-9);
}

// No tick runs during the 300 s. The first update afterwards has to catch up by itself: two food
// periods (216 s) and one love period (178 s).
TEST_F(NeedsAndConditionsTest, AMinigameWithTheClockPausedIsChargedInWholePeriodsOnReturn) {
    restartPeriod(kStatusHungry);
    restartPeriod(kStatusSad);
    jump(300);
    app->updateStatus(kStatusHungry);
    app->updateStatus(kStatusSad);
    EXPECT_NEAR(credit(kCreditFood), 75 - 2 * 0.9, 1e-9);
    EXPECT_NEAR(credit(kCreditLove), 74, 1e-9);
}

TEST_F(NeedsAndConditionsTest, NeedsStayBetweenZeroAndTheirMaximum) {
    setCredit(kCreditLove, 0.5);
    // Ten love periods at -1 would take 0.5 to -9.5, so an exact 0 shows the lower bound at work.
    away(10 * 178);
    EXPECT_EQ(credit(kCreditLove), 0);
    (void)app->performAction(kActionSleep);
    // Sleep adds a whole point per period, so a single period is enough to carry 99.5 past 100.
    setCredit(kCreditEnergy, 99.5);
    jump(10 * 16);
    app->clockTick();
    EXPECT_EQ(credit(kCreditEnergy), 100);
}

// The thresholds differ in kind: hunger starts at 10 or less, while tiredness and sadness need a
// value strictly below 10.
TEST_F(NeedsAndConditionsTest, EachConditionStartsExactlyAtItsThreshold) {
    struct Case {
        const char* status;
        const char* credit;
        double value;
        bool expected;
    };
    const Case cases[] = {
        {kStatusHungry, kCreditFood, 10, true},   {kStatusHungry, kCreditFood, 10.01, false},
        {kStatusTired, kCreditEnergy, 10, false}, {kStatusTired, kCreditEnergy, 9.99, true},
        {kStatusSad, kCreditLove, 10, false},     {kStatusSad, kCreditLove, 9.99, true},
    };
    for (const auto& c : cases) {
        // Hunger also looks at how far the current period has run. From 10.01 the drop to 10 is
        // due after 0.01 / 0.9 * 108 = 1.2 s, so an older period start would make that case
        // hungry.
        restartPeriod(c.status);
        setCredit(c.credit, c.value);
        app->updateStatus(c.status);
        EXPECT_EQ(on(c.status), c.expected) << c.status << " at " << c.value;
        // Going back to 75 ends the status, so the next case on the same status starts from an
        // inactive one.
        setCredit(c.credit, 75);
        app->updateStatus(c.status);
        EXPECT_FALSE(on(c.status)) << c.status << " ends above its threshold";
    }
    // Each status has one case that starts it and one that does not, so one input of each kind
    // shows that the updates which changed nothing sent nothing.
    EXPECT_EQ(pet->count("kInputHungry"), 1);
    EXPECT_EQ(pet->count("kInputNotHungry"), 1);
    EXPECT_EQ(pet->count("kInputTired"), 1);
    EXPECT_EQ(pet->count("kInputSad"), 1);
    EXPECT_EQ(posts(kStatusSad, "didActivate"), 1);
    EXPECT_EQ(posts(kStatusSad, "didDeactivate"), 1);
}

// Food falls in steps of 0.9, yet hunger is timed as if the fall were even: from 10.5 the
// threshold is 0.5 / 0.9 * 108 = 60 s away.
TEST_F(NeedsAndConditionsTest, HungerStartsWhenTheDropToTheThresholdIsDueBeforeThePeriodApplies) {
    setCredit(kCreditFood, 10.5);
    restartPeriod(kStatusHungry);
    const double start = now();
    jump(59);
    app->clockTick();
    EXPECT_FALSE(on(kStatusHungry));
    jump(1);
    app->clockTick();
    EXPECT_TRUE(on(kStatusHungry));
    // Starting hunger charges nothing early; the full 0.9 comes off only when the period ends at
    // 108 s.
    EXPECT_EQ(credit(kCreditFood), 10.5);
    EXPECT_EQ((*record(kStatusHungry))["initialTime"], Value(start + 60));
    jump(48);
    app->clockTick();
    EXPECT_NEAR(credit(kCreditFood), 9.6, 1e-9);
    EXPECT_TRUE(on(kStatusHungry));
    // The tick that applies the drop finds the pet already hungry and must not announce it again.
    EXPECT_EQ(posts(kStatusHungry, "didActivate"), 1);
}

TEST_F(NeedsAndConditionsTest, SicknessFollowsTheHungryTimeAndWaitsOutARemedy) {
    setCredit(kCreditFood, 5);
    app->clockTick();
    ASSERT_TRUE(on(kStatusHungry));
    const double hungrySince = (*record(kStatusHungry))["initialTime"].asNumber();
    // Lands exactly 172800 s after hunger began. The limit has to be exceeded, so sickness needs
    // one more second.
    jump(hungrySince + 172800 - now());
    app->clockTick();
    EXPECT_FALSE(on(kStatusSick));
    jump(1);
    app->clockTick();
    EXPECT_TRUE(on(kStatusSick));
    EXPECT_EQ(pet->count("kInputSick"), 1);

    // A heal at t keeps the pet well until t + 172800 s; then, still hungry, it falls sick at once.
    const double healedAt = now();
    (void)app->performAction(kActionUseItem,
                             {platform::Table::record({{"id", "kPotionRemedy"}, {"heals", true}})});
    EXPECT_FALSE(on(kStatusSick));
    EXPECT_EQ((*record(kStatusSick))["remedyInitialTime"], Value(healedAt));
    EXPECT_EQ(pet->count("kInputNotSick"), 1);
    jump(172800);
    app->clockTick();
    EXPECT_FALSE(on(kStatusSick));
    // The item carries no food, so hunger has run on since before the heal and its own limit is
    // long past. Only the remedy time was holding sickness back.
    jump(1);
    app->clockTick();
    EXPECT_TRUE(on(kStatusSick));
}

// Two timers run from the same start: the status lasts 600 s, and the next one has to wait until
// more than 86400 s after that start, not after the end.
TEST_F(NeedsAndConditionsTest, HappyLastsItsPeriodAndWaitsADayAfterItsStart) {
    auto full = [&] {
        for (const char* c : {kCreditFood, kCreditEnergy, kCreditLove}) setCredit(c, 100);
    };
    full();
    app->clockTick();
    ASSERT_TRUE(on(kStatusHappy));
    const double start = now();
    EXPECT_EQ((*record(kStatusHappy))["lastTime"], Value(start));
    EXPECT_EQ(pet->count("kInputHappy"), 1);
    jump(599);
    // Calling the rule alone leaves the needs uncharged. Over the day skipped below, a clockTick()
    // would take 800 food periods and no happy period could start.
    app->happyRule();
    EXPECT_TRUE(on(kStatusHappy));
    jump(1);
    app->happyRule();
    EXPECT_FALSE(on(kStatusHappy)) << "ends after 600 s although the needs stay high";
    EXPECT_EQ(pet->count("kInputNotHappy"), 1);
    EXPECT_EQ(posts(kStatusHappy, "didDeactivate"), 1);

    jump(start + 86400 - now());
    app->happyRule();
    EXPECT_FALSE(on(kStatusHappy)) << "a new period waits until more than a day after the last start";
    jump(1);
    app->happyRule();
    EXPECT_TRUE(on(kStatusHappy));

    // Neither a dirty nor a sick pet is happy, nor one with a need below 95.
    jump(600);
    app->happyRule();
    // The second period has ended and its day has passed, so from here only the case under test
    // can keep the pet from being happy.
    jump(86401);
    struct Case {
        const char* what;
        const char* status;
        const char* credit;
        double value;
    };
    for (const auto& c :
         {Case{"dirty", kStatusDirty, nullptr, 0}, Case{"sick", kStatusSick, nullptr, 0},
          Case{"love 94.9", nullptr, kCreditLove, 94.9}, Case{"energy 94.9", nullptr, kCreditEnergy, 94.9}}) {
        full();
        if (c.status) record(c.status)->set("isActive", true);
        if (c.credit) setCredit(c.credit, c.value);
        app->happyRule();
        EXPECT_FALSE(on(kStatusHappy)) << c.what;
        // The flag was set straight on the record, so it is cleared by hand or it would spoil the
        // cases that follow.
        if (c.status) record(c.status)->set("isActive", false);
    }
    // With nothing in the way happiness does start, which shows that the refusals above came from
    // the cases and not from the waiting time.
    full();
    app->happyRule();
    EXPECT_TRUE(on(kStatusHappy));
}

TEST_F(NeedsAndConditionsTest, AFullPetIsWokenOnEveryTiredRunWhileSleepStays) {
    (void)app->performAction(kActionSleep);
    setCredit(kCreditEnergy, 100);
    pet->inputs.clear();
    app->clockTick();
    app->clockTick();
    // One wake input per tick. FakePet only records it and never acts on it, so the sleep status
    // stays active.
    EXPECT_EQ(pet->count("kInputNotSleep"), 2);
    EXPECT_TRUE(on(kStatusSleep));
}

// Each 50 points of lost food owe one dropping, and what is left below 50 stays in
// totalStatusLoss.
TEST_F(NeedsAndConditionsTest, FoodLostAtResumeBecomesDroppingsAtOnceAndTheRestWaits) {
    setCredit(kCreditFood, 100);
    app->lossCount();
    setCredit(kCreditFood, 100);
    record(kStatusHungry)->set("lastStatus", 100);
    // Away long enough for food to fall from 100 to 0 in one check.
    away(3 * 365 * 86400.0);
    // The fall stops at 0, so three years away count as a loss of 100 and give two droppings, not
    // thousands.
    EXPECT_EQ(credit(kCreditFood), 0);
    EXPECT_EQ(pet->added, 2);
    // The catch-up adds its droppings without the squeeze animation.
    EXPECT_EQ(pet->squeezing, 0);
    EXPECT_EQ(posts(kStatusDirty, "didActivate"), 2);
    EXPECT_TRUE(on(kStatusDirty));
    EXPECT_EQ((*record(kStatusHungry))["totalStatusLoss"], Value(0));

    // 30 points lost stay in the count.
    setCredit(kCreditFood, 80);
    // Moving lastStatus along with the credit sets a new baseline, so the next run sees a loss of
    // 80 - 50 = 30.
    record(kStatusHungry)->set("lastStatus", 80);
    setCredit(kCreditFood, 50);
    app->hungryRule(false);
    EXPECT_EQ(pet->added, 2);
    EXPECT_EQ((*record(kStatusHungry))["totalStatusLoss"], Value(30));

    // A shower ends dirty.
    pet->post(platform::Table::record({{"phase", "showerComplete"}}));
    EXPECT_FALSE(on(kStatusDirty));
    EXPECT_EQ(posts(kStatusDirty, "didDeactivate"), 1);
}

TEST_F(NeedsAndConditionsTest, ADroppingStillSqueezingAtStartIsNotAskedForAgain) {
    record(kStatusHungry)->set("totalStatusLoss", 60);
    // The running game asks for an animated dropping; later runs do not ask again while it squeezes.
    app->hungryRule(true);
    app->hungryRule(true);
    EXPECT_EQ(pet->squeezing, 1);
    // A start comes while it still squeezes: the catch-up owes nothing more.
    app->onStartOrResume();
    EXPECT_EQ(pet->added, 0);
    pet->finishSqueeze();
    EXPECT_EQ(pet->added, 1);
    // The 50 points come off when the dropping is out, not when it is asked for: 60 - 50 = 10. The
    // start that follows finds less than 50 and adds nothing.
    EXPECT_EQ((*record(kStatusHungry))["totalStatusLoss"], Value(10));
    app->onStartOrResume();
    EXPECT_EQ(pet->added, 1);
}

TEST_F(NeedsAndConditionsTest, AClockSetBackChangesNoNeedAndRestartsThePeriods) {
    for (const char* c : {kCreditFood, kCreditEnergy, kCreditLove}) setCredit(c, 100);
    app->clockTick();
    ASSERT_TRUE(on(kStatusHappy));
    // Every stored start now lies three days in the future.
    jump(-3 * 86400);
    app->clockTick();
    EXPECT_EQ(credit(kCreditFood), 100);
    // The happy period counts from the moment the clock went back, not from a start ahead of it.
    EXPECT_EQ((*record(kStatusHappy))["initialTime"], Value(now()));
    app->onStartOrResume();
    EXPECT_EQ(manager(kStatusHungry).getLastUpdateTime(), now());
    jump(108);
    app->clockTick();
    // One ordinary period after the restart costs 0.9, so the three days are neither charged nor
    // waited out.
    EXPECT_NEAR(credit(kCreditFood), 99.1, 1e-9);
}

TEST_F(NeedsAndConditionsTest, ASuspendStoresTheAwayRatesAndAResumeTheRunningOnes) {
    app->onSuspendOrExit();
    EXPECT_EQ((*record(kStatusHungry))["foodTrialsForUpdate"], Value(-0.18));
    // The rate lives in two places, the saved status record and the live manager, and a switch has
    // to change both.
    EXPECT_EQ(manager(kStatusHungry).getTrialsForUpdate(), -0.18);
    EXPECT_TRUE(platform::Files::exists(dataDir() / kApplicationDataFile));
    app->onStartOrResume();
    EXPECT_EQ((*record(kStatusHungry))["foodTrialsForUpdate"], Value(-0.9));
    EXPECT_EQ((*record(kStatusSad))["loveUpdateTime"], Value(178));
    EXPECT_EQ(manager(kStatusHungry).getTrialsForUpdate(), -0.9);
}

TEST_F(NeedsAndConditionsTest, TheGameClockTicksEveryTenthOfASecondOnceStarted) {
    // A food period is already due here, so the credit can stay at 75 only because no tick has run
    // yet.
    jump(108);
    rt().advance(2900);
    EXPECT_EQ(credit(kCreditFood), 75) << "the clock starts 3000 ms after start-up";
    rt().advance(300);
    EXPECT_NEAR(credit(kCreditFood), 74.1, 1e-9);
    EXPECT_GT(app->chronometer()->tickCount(), 0);
}

}  // namespace
