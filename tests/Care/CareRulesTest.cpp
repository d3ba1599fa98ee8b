// The condition rules on their own: a slot's records, the needs made from the configuration and a
// pet double, with no controller around them.

#include "Care/CareRules.hpp"

#include <gtest/gtest.h>

#include "Application/support/CareFixture.hpp"
#include "Care/ApplicationConfiguration.hpp"
#include "Care/AttributesManager.hpp"
#include "Care/CharacterManager.hpp"

namespace {

using namespace Care;
using platform::Table;
using platform::TableRef;
using platform::Value;

class CareRulesTest : public test::CareFixture {
  protected:
    void SetUp() override {
        CareFixture::SetUp();
        configuration = ApplicationConfiguration::build();
        slots = CharacterManager::create(configuration);
        rules = std::make_shared<CareRules>(Game::Context::of(rt()), configuration, slots, owner);
        rules->makeNeeds();
        // The composition root's wiring: an added dropping of the live pet is paid by the rules.
        addedPoop = platform::makeFunction([this](const platform::Values& args) {
            TableRef payload = args.size() > 1 ? args[1].tableOr() : nullptr;
            if (payload && (*payload)["phase"] == Value("addPoop") && rules->pet() &&
                rules->pet()->isTarget((*payload)["target"]))
                rules->onPoopAdded();
        });
        vxlibrary::VXNotification::shared()->registerHandler("kCharacterNotification", {}, addedPoop);
        statusPosts.clear();
    }
    TableRef hungry() { return slots->statusRecord(kStatusHungry); }
    bool active(const char* status) { return (*slots->statusRecord(status))["isActive"].truthy(); }
    // The last post of a status since the last clear.
    TableRef lastPost(const char* status) {
        for (auto it = statusPosts.rbegin(); it != statusPosts.rend(); ++it)
            if ((**it)["status"] == Value(status)) return *it;
        return nullptr;
    }

    std::shared_ptr<platform::Object> owner = std::make_shared<platform::Object>();
    TableRef configuration;
    std::shared_ptr<CharacterManager> slots;
    std::shared_ptr<CareRules> rules;
    platform::FunctionRef addedPoop;
};

TEST_F(CareRulesTest, AStatusChangesOnceAcrossItsThresholdAndIsPostedWithTheOwner) {
    rules->setPet(pet);
    ASSERT_EQ(rules->needs().size(), 3u);
    EXPECT_EQ(rules->thresholds().at(kStatusHungry), 10);
    setCredit(kCreditFood, 5);
    rules->hungryRule(false);
    rules->hungryRule(false);
    EXPECT_TRUE(active(kStatusHungry));
    EXPECT_EQ(pet->count("kInputHungry"), 1);
    ASSERT_EQ(posts(kStatusHungry, "didActivate"), 1);
    EXPECT_EQ((*lastPost(kStatusHungry))["target"], Value(owner));
    EXPECT_EQ((*lastPost(kStatusHungry))["statusManager"], Value(rules->needs().at(kStatusHungry)));
    EXPECT_EQ(pet->added, 1) << "the 95 points lost on the way down are a dropping";

    setCredit(kCreditFood, 100);
    rules->hungryRule(false);
    EXPECT_FALSE(active(kStatusHungry));
    EXPECT_EQ(pet->count("kInputNotHungry"), 1);
    EXPECT_EQ(posts(kStatusHungry, "didDeactivate"), 1);

    // A status without a need manager is posted without one; once the owner is gone, without a target.
    statusPosts.clear();  // the posts hold the owner
    owner.reset();
    rules->postStatus(kStatusDirty, true);
    EXPECT_TRUE((*lastPost(kStatusDirty))["statusManager"].isNil());
    EXPECT_TRUE((*lastPost(kStatusDirty))["target"].isNil());
}

TEST_F(CareRulesTest, OnlyItsOwnNeedManagersRunTheRules) {
    rules->setPet(pet);
    setCredit(kCreditEnergy, 5);
    TableRef attribute = (*(*configuration)["attributes"].asTable())[kStatusTired].asTable();
    auto foreign = AttributesManager::create((*attribute)["manager"].asTable(), kStatusTired);
    rules->onNeedNotification(Table::record({{"target", Value(foreign)}}));
    rules->onNeedNotification(Table::record({{"target", "not a manager"}}));
    EXPECT_FALSE(active(kStatusTired));
    rules->onNeedNotification(Table::record({{"target", Value(rules->needs().at(kStatusTired))}}));
    EXPECT_TRUE(active(kStatusTired));
    EXPECT_EQ(pet->count("kInputTired"), 1);

    // The pet gets the input of every record, set or not.
    test::FakePet fresh;
    rules->updateCharacterStatuses(fresh);
    EXPECT_EQ(fresh.count("kInputTired"), 1);
    EXPECT_EQ(fresh.count("kInputNotHungry"), 1);
    EXPECT_EQ(fresh.inputs.size(), 7u);
}

TEST_F(CareRulesTest, DroppingsWaitForAPetAndAreNotAskedAgainWhileTheySqueeze) {
    setCredit(kCreditFood, 100);
    rules->lossCount();
    hungry()->set("totalStatusLoss", 60);
    rules->hungryRule(true);
    EXPECT_EQ((*hungry())["totalStatusLoss"], Value(60)) << "without a pet the loss waits";

    rules->setPet(pet);
    rules->hungryRule(true);
    rules->hungryRule(true);
    EXPECT_EQ(pet->squeezing, 1);
    rt().clock().advanceMs(CareRules::kPendingDroppingLimitMs + 1);
    rules->hungryRule(true);
    EXPECT_EQ(pet->squeezing, 2) << "a dropping that never came out is asked for again";

    // A new pet starts with nothing pending; setting the same pet again keeps its count.
    auto next = std::make_shared<test::FakePet>();
    rules->setPet(next);
    rules->hungryRule(true);
    rules->setPet(next);
    rules->hungryRule(true);
    EXPECT_EQ(next->squeezing, 1);
    next->finishSqueeze();
    EXPECT_EQ((*hungry())["totalStatusLoss"], Value(10));
    EXPECT_TRUE(active(kStatusDirty));
    EXPECT_EQ(posts(kStatusDirty, "didActivate"), 1);
    rules->hungryRule(true);
    EXPECT_EQ(next->squeezing, 0);

    // At once, and at most a run's worth; the rest stays in the count.
    hungry()->set("totalStatusLoss", 40 * 50);
    rules->hungryRule(false);
    EXPECT_EQ(next->added, 1 + CareRules::kMostDroppingsPerRun);
    EXPECT_EQ((*hungry())["totalStatusLoss"], Value((40 - CareRules::kMostDroppingsPerRun) * 50));
    rules->endDirty();
    EXPECT_FALSE(active(kStatusDirty));
}

}  // namespace
