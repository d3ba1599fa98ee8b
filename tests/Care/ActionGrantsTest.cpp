// The action grants on their own: the parts they are handed (the document's counters, the
// analytics session, the slot's level, the rules' needs and pet) and nothing else.

#include "Care/ActionGrants.hpp"

#include <gtest/gtest.h>

#include "Application/support/CareFixture.hpp"
#include "Care/AnalyticsSession.hpp"
#include "Care/ApplicationConfiguration.hpp"
#include "Care/CareDocument.hpp"
#include "Care/CareRules.hpp"
#include "Care/CharacterManager.hpp"
#include "platform/LibraryError.hpp"

namespace {

using namespace Care;
using platform::Table;
using platform::TableRef;
using platform::Value;

// Puts the grants together by hand, without a controller, so a test reaches just the parts passed
// in. They share state: the session and the grants use the same document and slots as the helpers
// here, so a change made by a grant can be read back directly.
class ActionGrantsTest : public test::CareFixture {
  protected:
    void SetUp() override {
        CareFixture::SetUp();
        auto context = Game::Context::of(rt());
        configuration = ApplicationConfiguration::build();
        slots = CharacterManager::create(configuration);
        document = std::make_shared<CareDocument>();
        // The document is read before the session and the grants are given it, since the action
        // counters live in its records.
        document->read();
        session = std::make_shared<AnalyticsSession>(context, document, slots);
        // The empty weak pointer means that no controller stands behind the rules.
        rules = std::make_shared<CareRules>(context, configuration, slots, std::weak_ptr<platform::Object>());
        // Creates the managers that trials() returns and that the sleep and rate actions change.
        rules->makeNeeds();
        grants = std::make_shared<ActionGrants>(
            context,
            ActionGrants::Parts{configuration, document, session, slots, rules, [this] { ++coinsShown; }});
    }
    // Reads the document's counter for an action, or 0 if the action has never been counted.
    double counted(const char* action) {
        TableRef counter = (*document->record("actions"))[action].tableOr();
        return counter ? (*counter)["currentCount"].numberOr(0) : 0;
    }
    // The same count as the analytics session keeps it, apart from the document's.
    double sessionCount(const char* action) {
        TableRef counts = (*session->record())["actionCount"].tableOr();
        return counts ? (*counts)[action].numberOr(0) : 0;
    }

    TableRef configuration;
    std::shared_ptr<CharacterManager> slots;
    std::shared_ptr<CareDocument> document;
    std::shared_ptr<AnalyticsSession> session;
    std::shared_ptr<CareRules> rules;
    std::shared_ptr<ActionGrants> grants;
    int coinsShown = 0;
};

TEST_F(ActionGrantsTest, AGrantWorksOnThePartsItIsHanded) {
    rules->setPet(pet);
    const double coins = credit(kCreditCoins);
    EXPECT_EQ(grants->perform(kActionTakeShower), Value(true));
    // The reward is not one fixed number, so the test checks its bounds, 25 to 40 coins.
    EXPECT_GE(credit(kCreditCoins) - coins, 25);
    EXPECT_LE(credit(kCreditCoins) - coins, 40);
    EXPECT_EQ(coinsShown, 1) << "the counter is told as the coins are granted";
    EXPECT_EQ(counted(kActionTakeShower), 1);
    EXPECT_EQ(sessionCount(kActionTakeShower), 1);

    // A food counts the loss before it and stays within the need's bounds; it pays no coins.
    setCredit(kCreditFood, 90);
    // Takes 90 as the baseline, so the fall to 85 is a loss that has not been counted yet.
    rules->lossCount();
    setCredit(kCreditFood, 85);
    EXPECT_EQ(grants->perform(kActionFeed, {Table::record({{"id", "kFoodBread"}, {"food", 30}})}),
              Value(true));
    // 85 + 30 = 115, held at the maximum of 100.
    EXPECT_EQ(credit(kCreditFood), 100);
    // The 5 points have to be counted before the food is added; afterwards the credit is above the
    // baseline and the loss could no longer be seen.
    EXPECT_EQ((*slots->statusRecord(kStatusHungry))["totalStatusLoss"], Value(5));
    EXPECT_EQ(coinsShown, 1);
    EXPECT_EQ((*(*analytics(kActionFeed).back())["params"].asTable())["itemName"], Value("kFoodBread"));

    // A heal and a growth reach the rules' pet.
    EXPECT_EQ(grants->perform(kActionUseItem,
                              {Table::record({{"id", "kPotion"}, {"heals", true}, {"grows", true}})}),
              Value(true));
    EXPECT_EQ(pet->count("kInputNotSick"), 1);
    // 10 is the step after 1 in FakePet's size table.
    EXPECT_EQ(pet->sizeLevel, std::optional<double>(10));
}

TEST_F(ActionGrantsTest, LimitsUnknownKeysAndNoPet) {
    for (int i = 0; i < 8; ++i) EXPECT_EQ(grants->perform(kActionTrick), Value(true)) << i;
    // Read after the eight paid tricks, so the refused ninth has to leave both the coins and the
    // counter unchanged.
    const double coins = credit(kCreditCoins);
    EXPECT_TRUE(grants->perform(kActionTrick).isNil()) << "the window's limit";
    EXPECT_EQ(credit(kCreditCoins), coins);
    EXPECT_EQ(counted(kActionTrick), 8);

    // An unknown action gives nil, while a missing key is an error.
    EXPECT_TRUE(grants->perform("kActionNothing").isNil());
    EXPECT_THROW((void)grants->perform(Value()), platform::LibraryError);

    // Without a pet a dropping pays its plain coins and a size step changes nothing.
    EXPECT_EQ(grants->perform(kActionCollectPoop, {Table::record({{"type", "special"}})}), Value(true));
    // Nothing since the coins were read has paid out, so the 10 come from the dropping alone.
    EXPECT_EQ(credit(kCreditCoins) - coins, 10);
    EXPECT_EQ(grants->perform(kActionUseItem, {Table::record({{"id", "kPotion"}, {"shrinks", true}})}),
              Value(true));
}

TEST_F(ActionGrantsTest, SleepWakeAndTheRatesSetTheRecordsAndTheNeeds) {
    rules->setPet(pet);
    setCredit(kCreditEnergy, 50);
    // Sleep gives back nil even though it takes effect, as the next checks show, so nil alone does
    // not mean refusal.
    EXPECT_TRUE(grants->perform(kActionSleep).isNil());
    EXPECT_TRUE((*slots->statusRecord(kStatusSleep))["isActive"].truthy());
    EXPECT_EQ(pet->count("kInputSleep"), 1);
    EXPECT_EQ(rules->trials(kStatusTired)->getTrialsForUpdate(), 1);
    EXPECT_EQ(sessionCount(kActionSleep), 1);
    EXPECT_EQ((*session->record())["sessionBannerCalled"], Value(1));
    jump(30 * 60);
    (void)grants->perform(kActionNotSleep);
    EXPECT_FALSE((*slots->statusRecord(kStatusSleep))["isActive"].truthy());
    EXPECT_EQ(rules->trials(kStatusTired)->getTrialsForUpdate(), 0);
    // The 30 * 60 s asleep are reported in minutes, and as text.
    EXPECT_EQ((*(*analytics(kActionNotSleep).back())["params"].asTable())["timeAsleep"], Value("30"));

    // Resume and suspend carry different rates, so the second pass has to replace what the first
    // one set, in the saved record and in the live manager alike.
    for (const char* action : {kActionResume, kActionSuspend}) {
        const TableRef r = (*(*configuration)["actions"].asTable())[action].asTable();
        (void)grants->perform(action);
        EXPECT_EQ((*slots->statusRecord(kStatusHungry))["foodTrialsForUpdate"], (*r)["foodTrialsForUpdate"]);
        EXPECT_EQ(rules->trials(kStatusHungry)->getTrialsForUpdate(), (*r)["foodTrialsForUpdate"].asNumber());
        EXPECT_EQ(rules->trials(kStatusSad)->getUpdateTime(), (*r)["loveUpdateTime"].asNumber());
    }
}

}  // namespace
