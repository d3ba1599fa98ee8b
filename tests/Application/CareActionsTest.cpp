// performAction: the grants of every action key, their windows and limits, and the needs' bounds.

#include <gtest/gtest.h>

#include <map>
#include "Application/support/CareFixture.hpp"

#include "platform/LibraryError.hpp"
#include "platform/input/Input.hpp"

namespace {

using namespace Application;
using namespace Care;
using platform::Table;
using platform::TableRef;
using platform::Value;

// Every test starts from a booted application. The helpers read the current totals, so that a test
// can compare values before and after an action instead of relying on starting amounts.
class CareActionsTest : public test::CareFixture {
  protected:
    void SetUp() override {
        CareFixture::SetUp();
        boot();
    }
    double experience() { return app->characterManager()->levelManager()->getCurrentExperience(); }
    double level() { return app->characterManager()->levelManager()->getLevel(); }
    // A missing session or counter table reads as 0, which lets a test ask for the count before
    // the action was ever performed.
    double count(const char* action) {
        TableRef session = (*app->data())["session"].tableOr();
        TableRef counts = session ? (*session)["actionCount"].tableOr() : nullptr;
        return counts ? (*counts)[action].numberOr(0) : 0;
    }
};

TEST_F(CareActionsTest, EveryGrantingActionPaysWhatItsRecordSays) {
    // One row is one action with the changes it must cause. Coins have a low and a high bound
    // because some payouts vary; equal bounds demand an exact amount. A null itemName leaves the
    // analytics name unchecked.
    struct Case {
        const char* action;
        Value argument;
        double coinsLow, coinsHigh, experience, food, love, energy;
        const char* itemName;
    };
    const Case cases[] = {
        {kActionFeed, Table::record({{"id", "kFoodBread"}, {"food", 10}, {"love", 2}}), 0, 0, 6, 10, 2, 0,
         "kFoodBread"},
        {kActionUseItem, Table::record({{"id", "kPotionEnergy"}, {"energy", 20}}), 0, 0, 5, 0, 0, 20,
         "kPotionEnergy"},
        {kActionCollectPoop, Table::record({{"type", "normal"}}), 10, 10, 5, 0, 0, 0, nullptr},
        {kActionCollectPoop, Table::record({{"type", "special"}}), 20, 20, 5, 0, 0, 0, nullptr},
        {kActionTakeShower, Value(), 25, 40, 10, 0, 5, 0, nullptr},
        {kActionActivity, Value(), 1, 2, 2, -0.3, 1, -0.4, nullptr},
        {kActionTrick, Value(), 10, 12, 4, 0, 4, 0, nullptr},
        {kActionMinigame, Table::record({{"experience", 12}}), 0, 0, 12, -1.5, 3, -4, nullptr},
        {kActionPurchaseSkin, Table::record({{"itemName", "kHat1Color01"}}), 0, 0, 0, 0, 0, 0,
         "kHat1Color01"},
        {kActionUnlockSkin, Table::record({{"itemName", "kHat1Color02"}}), 0, 0, 0, 0, 0, 0, "kHat1Color02"},
        {kActionPurchaseItem, Table::record({{"itemName", "kRug1Color01"}}), 0, 0, 0, 0, 0, 0,
         "kRug1Color01"},
        {kActionPurchaseFood, Table::record({{"itemName", "kFoodTea"}}), 0, 0, 0, 0, 0, 0, "kFoodTea"},
        {kActionUnlockFood, Table::record({{"itemName", "kFoodTea"}}), 0, 0, 0, 0, 0, 0, "kFoodTea"},
    };
    for (const auto& c : cases) {
        // The needs go back to the middle before each row, so that no change is cut off at a
        // bound: the largest moves in the table, -4 and +20, end at 46 and 70.
        for (const char* need : {kCreditFood, kCreditEnergy, kCreditLove}) setCredit(need, 50);
        const double coins = credit(kCreditCoins);
        const double exp = experience();
        // Taken per row, since the poop action appears twice and its counter and log already hold
        // an entry the second time.
        const double counted = count(c.action);
        const auto logged = analytics(c.action).size();
        Value result = app->performAction(
            c.action, c.argument.isNil() ? platform::Values{} : platform::Values{c.argument});
        EXPECT_EQ(result, Value(true)) << c.action;
        const double paid = credit(kCreditCoins) - coins;
        EXPECT_GE(paid, c.coinsLow) << c.action;
        EXPECT_LE(paid, c.coinsHigh) << c.action;
        // A payout drawn from a range must still be a whole number of coins.
        EXPECT_EQ(paid, std::floor(paid)) << c.action;
        EXPECT_EQ(experience() - exp, c.experience) << c.action;
        // Compared with a tolerance, because changes such as -0.3 have no exact binary form.
        EXPECT_NEAR(credit(kCreditFood), 50 + c.food, 1e-9) << c.action;
        EXPECT_NEAR(credit(kCreditLove), 50 + c.love, 1e-9) << c.action;
        EXPECT_NEAR(credit(kCreditEnergy), 50 + c.energy, 1e-9) << c.action;
        EXPECT_EQ(count(c.action), counted + 1) << c.action;
        auto events = analytics(c.action);
        // An assertion that stops the test, because the next line takes the last event and needs
        // one to be there.
        ASSERT_EQ(events.size(), logged + 1) << c.action;
        TableRef params = (*events.back())["params"].tableOr();
        if (c.itemName) {
            EXPECT_EQ((*params)["itemName"], Value(c.itemName)) << c.action;
        }
    }
    // The configuration is never changed by a grant.
    EXPECT_EQ((*(*(*app->configuration())["actions"].asTable())[kActionCollectPoop].asTable())["coins"],
              Value(10));
    // The shower row alone pays at least 25 coins, so the session's earnings must be above 0 by
    // now.
    EXPECT_EQ((*(*app->data())["session"].asTable())["earnedCoins"].numberOr(0) > 0, true);
}

TEST_F(CareActionsTest, WindowedActionsStopAtTheirLimitUntilTheWindowRunsOut) {
    struct Case {
        const char* action;
        int limit;
    };
    // The number is how many times the action is accepted within one window.
    for (const auto& c : {Case{kActionTrick, 8}, Case{kActionActivity, 40}}) {
        for (int i = 0; i < c.limit; ++i)
            EXPECT_EQ(app->performAction(c.action), Value(true)) << c.action << i;
        const double coins = credit(kCreditCoins);
        const double exp = experience();
        const double counted = count(c.action);
        const auto logged = analytics(c.action).size();
        // The window is tested on both sides of its end: 299 after the accepted actions the next
        // one is still refused, and one more makes 300, where it is accepted again.
        jump(299);
        // A refused action gives nil and must leave no trace: coins, experience, the counter and
        // the log are compared with the values taken just before.
        EXPECT_TRUE(app->performAction(c.action).isNil()) << c.action;
        EXPECT_EQ(credit(kCreditCoins), coins);
        EXPECT_EQ(experience(), exp);
        EXPECT_EQ(count(c.action), counted);
        EXPECT_EQ(analytics(c.action).size(), logged);
        jump(1);
        EXPECT_EQ(app->performAction(c.action), Value(true)) << "a new window opens";
        TableRef counter = (*(*app->data())["actions"].asTable())[c.action].asTable();
        // The action that opens the window is also its first, so the counter restarts at 1 and not
        // at 0.
        EXPECT_EQ((*counter)["currentCount"], Value(1));
        EXPECT_EQ((*counter)["lastActionTime"], Value(now()));
    }
}

TEST_F(CareActionsTest, AClockSetBackOpensANewWindow) {
    for (int i = 0; i < 8; ++i) (void)app->performAction(kActionTrick);
    EXPECT_TRUE(app->performAction(kActionTrick).isNil());
    // The clock now reads earlier than the last action. That negative distance must not count as
    // being inside the old window, or the player would be locked out until the clock caught up.
    jump(-3600);
    EXPECT_EQ(app->performAction(kActionTrick), Value(true));
}

TEST_F(CareActionsTest, NeedChangesStopAtTheBoundsAndFoodLostBeforeStillCounts) {
    setCredit(kCreditFood, 90);
    setCredit(kCreditFood, 85);
    // Sets the status last seen to 90 while food stands at 85, so a loss of 5 is waiting to be
    // counted when the feeding comes.
    record(kStatusHungry)->set("lastStatus", 90);
    (void)app->performAction(kActionFeed, {Table::record({{"id", "kFoodBread"}, {"food", 30}})});
    // 85 plus 30 would be 115; the credit stops at 100. The 5 lost earlier must be recorded all
    // the same, not hidden by the gain.
    EXPECT_EQ(credit(kCreditFood), 100);
    EXPECT_EQ((*record(kStatusHungry))["totalStatusLoss"], Value(5));
    setCredit(kCreditEnergy, 2);
    (void)app->performAction(kActionMinigame, {Table::record({{"experience", 0}})});
    // A minigame costs 4 energy, so 2 would fall to -2 and stops at 0.
    EXPECT_EQ(credit(kCreditEnergy), 0);
}

TEST_F(CareActionsTest, PotionsRaiseLevelsHealGrowAndShrink) {
    // Builds a potion with just the fields under test plus an id, and uses it through the same
    // action as a real item.
    auto potion = [&](std::initializer_list<std::pair<Value, Value>> fields) {
        auto p = Table::record(fields);
        p->set("id", "kPotionTest");
        return app->performAction(kActionUseItem, {p});
    };
    // The level reached here matters below: the first grow potion starts from it, as the pet has
    // no size of its own yet.
    EXPECT_EQ(potion({{"levelUp", 2}}), Value(true));
    EXPECT_EQ(level(), 3);
    // A heal on a healthy pet still keeps sickness away for the remedy time.
    (void)potion({{"heals", true}});
    EXPECT_EQ((*record(kStatusSick))["remedyInitialTime"], Value(now()));
    // Grow from the player level (3) taken down to its step (1): the next step is 10.
    (void)potion({{"grows", true}});
    EXPECT_EQ(pet->sizeLevel, std::optional<double>(10));
    (void)potion({{"grows", true}});
    // From here on the pet's own size counts, not the player level: 10 grows to 30, and shrinking
    // takes it back to 10.
    EXPECT_EQ(pet->sizeLevel, std::optional<double>(30));
    (void)potion({{"shrinks", true}});
    EXPECT_EQ(pet->sizeLevel, std::optional<double>(10));
    pet->sizeLevel = 60;
    (void)potion({{"grows", true}});
    EXPECT_EQ(pet->sizeLevel, std::optional<double>(60)) << "no step above: nothing changes";

    auto manager = app->characterManager()->levelManager();
    while (!manager->isMaxed()) manager->increaseLevel();
    const double exp = experience();
    // At the highest level the potion is still accepted, but the level stays at 60 and no
    // experience may be lost.
    EXPECT_EQ(potion({{"levelUp", 1}}), Value(true));
    EXPECT_EQ(level(), 60);
    EXPECT_GE(experience(), exp);
}

TEST_F(CareActionsTest, SleepAndWakeSwitchTheEnergyRate) {
    setCredit(kCreditEnergy, 100);
    (void)app->performAction(kActionSleep);
    EXPECT_TRUE(on(kStatusSleep));
    // The status and the energy rate switch even though the pet, at 100 energy, receives no sleep
    // input.
    EXPECT_EQ(pet->count("kInputSleep"), 0) << "a full pet is not sent to sleep";
    EXPECT_EQ(manager(kStatusTired).getTrialsForUpdate(), 1);
    EXPECT_EQ(count(kActionSleep), 1);
    // The times in the analytics are texts holding whole minutes, hence the comparison with a
    // string.
    EXPECT_EQ((*(*analytics(kActionSleep).back())["params"].asTable())["timeAwake"], Value("0"));
    setCredit(kCreditEnergy, 50);
    // Thirty minutes and 20 seconds: the extra seconds must not show in the reported 30.
    jump(30 * 60 + 20);
    (void)app->performAction(kActionNotSleep);
    EXPECT_FALSE(on(kStatusSleep));
    EXPECT_EQ(manager(kStatusTired).getTrialsForUpdate(), 0);
    EXPECT_EQ((*(*analytics(kActionNotSleep).back())["params"].asTable())["timeAsleep"], Value("30"));
    (void)app->performAction(kActionSleep);
    // Energy was lowered to 50 above, so this second sleep does reach the pet, and the count goes
    // from 0 to 1.
    EXPECT_EQ(pet->count("kInputSleep"), 1);
}

TEST_F(CareActionsTest, CountOnlyActionsAndUnknownKeys) {
    // These actions give nil although they are carried out; the counters below are the proof, not
    // the result.
    EXPECT_TRUE(
        app->performAction(kActionPreview, {Table::record({{"productName", "kHat1Color01"}})}).isNil());
    EXPECT_TRUE(app->performAction(kActionPicture).isNil());
    EXPECT_EQ(count(kActionPreview), 1);
    EXPECT_EQ(count(kActionPicture), 1);
    EXPECT_EQ((*(*analytics(kActionPreview).back())["params"].asTable())["productName"],
              Value("kHat1Color01"));
    // A key without a record is passed over with nil, whereas a key that is no text at all raises.
    EXPECT_TRUE(app->performAction("kActionNothing").isNil());
    EXPECT_THROW((void)app->performAction(Value()), platform::LibraryError);
}

TEST_F(CareActionsTest, ThePetsNotificationsLeadToTheirActions) {
    const double coins = credit(kCreditCoins);
    pet->post(Table::record({{"phase", "didTrick"}}));
    pet->post(Table::record({{"phase", "removePoop"}, {"poop", Table::record({{"type", "special"}})}}));
    EXPECT_EQ(count(kActionTrick), 1);
    EXPECT_EQ(count(kActionCollectPoop), 1);
    // A trick pays at least 10 coins and a special poop 20, so the two posts together bring 30 or
    // more.
    EXPECT_GE(credit(kCreditCoins) - coins, 30);
    // A copy's notifications are not the live pet's.
    test::FakePet copy;
    copy.post(Table::record({{"phase", "didTrick"}}));
    EXPECT_EQ(count(kActionTrick), 1);
}

TEST_F(CareActionsTest, TheTouchLayerTurnsTouchesOnTheAwakePetIntoTricks) {
    auto& input = rt().input();
    using platform::input::Phase;
    // Searching backwards from position 0 can only match at the start, which makes this a prefix
    // test. Which trick is performed is drawn at random, so the tests check just the prefix.
    auto isTrick = [](const std::string& i) { return i.rfind("kInputTrick", 0) == 0; };
    // A finger set on the pet prepares a trick and takes the touch; lifting it on the pet performs one.
    EXPECT_TRUE(input.touch(1, Phase::Began, 170, 250));
    EXPECT_EQ(pet->inputs.back(), "kInputPrepareTrick");
    EXPECT_EQ(input.focus(1), app->touchLayer());
    EXPECT_TRUE(input.touch(1, Phase::Ended, 165, 245));
    EXPECT_TRUE(isTrick(pet->inputs.back())) << pet->inputs.back();
    EXPECT_EQ(input.focus(1), nullptr);
    // Sliding off the pet performs one at once; lifting off the pet only ends the pose.
    (void)input.touch(2, Phase::Began, 160, 240);
    pet->inputs.clear();
    // The move leaves the pet, 60 below the point where the finger was set down. It is reported as
    // not handled, though it performs the trick.
    EXPECT_FALSE(input.touch(2, Phase::Moved, 160, 300));
    // The list was cleared after the touch began, so exactly one input means that the slide
    // performed a single trick.
    ASSERT_EQ(pet->inputs.size(), 1u);
    EXPECT_TRUE(isTrick(pet->inputs.back()));
    EXPECT_TRUE(input.touch(2, Phase::Ended, 300, 20));
    EXPECT_EQ(pet->inputs.back(), "kInputOutOfTemporaryState");
    // The edge of the circle is off the pet; a sleeping pet does nothing and lets the touch go on.
    pet->inputs.clear();
    // This point is 50 to the right of 160, 240, the spot used for touches on the pet.
    EXPECT_FALSE(input.touch(4, Phase::Began, 210, 240));
    EXPECT_TRUE(pet->inputs.empty());
    (void)input.touch(4, Phase::Ended, 210, 240);
    pet->inputs.clear();
    pet->sleeping = true;
    EXPECT_FALSE(input.touch(5, Phase::Began, 160, 240));
    EXPECT_FALSE(input.touch(5, Phase::Ended, 160, 240));
    EXPECT_TRUE(pet->inputs.empty());

    // Over many touches the first two tricks come about 35 times in 120, the others about 10.
    pet->sleeping = false;
    // Counts the last input of each touch. Anything other than a trick there would add a key and
    // break the check for seven kinds.
    std::map<std::string, int> drawn;
    // Ten rounds of 120, so the expected counts are 350 for each of the first two tricks and 100
    // for each of the other five, 1200 in all. The tolerances of 80 and 45 are over four standard
    // deviations (about 16 and 10), so chance alone should hardly ever fail the test.
    for (int i = 0; i < 1200; ++i) {
        (void)input.touch(10, Phase::Began, 160, 240);
        (void)input.touch(10, Phase::Ended, 160, 240);
        ASSERT_FALSE(pet->inputs.empty());
        ++drawn[pet->inputs.back()];
    }
    EXPECT_EQ(drawn.size(), 7u);
    for (const char* t : {"kInputTrick1", "kInputTrick2"}) EXPECT_NEAR(drawn[t], 350, 80) << t;
    for (const char* t : {"kInputTrick3", "kInputTrick7"}) EXPECT_NEAR(drawn[t], 100, 45) << t;
}

}  // namespace
