/*
 * Checks how a balance of credits follows the wall clock, with a clock that the tests move by
 * hand. Two stores take part: the settings file holds the time of the last applied update under
 * the manager's key, and the credits object holds the balance. A test usually sets a balance and
 * runs init through one helper, jumps the clock, calls check, and then reads both the balance and
 * the stored time. Some tests read the saved documents as well, because a change in memory and a
 * change on disk can come at different moments.
 */
#include "vxlibrary/VXTrialsManager.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/LibraryError.hpp"
#include "platform/Log.hpp"
#include "vxlibrary/VXCredits.hpp"
#include "vxlibrary/VXSettingsFile.hpp"
#include "vxlibrary/support/StoredStateFixture.hpp"

using platform::Table;
using platform::TableRef;
using platform::Value;
using vxlibrary::VXCredits;
using vxlibrary::VXSettingsFile;
using vxlibrary::VXTrialsManager;

namespace {
// Expected from timeToTrials when the step can't lead to the target, as with a step of 0 or one of
// the wrong sign.
constexpr double kInfinity = std::numeric_limits<double>::infinity();
}

class VXTrialsManagerTest : public test::StoredStateFixture {
  protected:
    void SetUp() override {
        StoredStateFixture::SetUp();
        // The settings defaults and configVXCredits are each published ahead of the load that
        // follows them, so the configuration is in place when the modules load.
        publishSettingsDefaults();
        VXSettingsFile::load();
        vxlibrary::publish("configVXCredits", Table::record({{"kCreditFood", 75}}));
        credits_ = VXCredits::load();
    }
    // A food need as the care simulation makes it.
    std::shared_ptr<VXTrialsManager> need(double step, double period, double balance, double max = 100) {
        credits_->setCredits("kCreditFood", balance);
        // The one name serves two stores: as key it names the settings record with lastUpdateTime,
        // as trialsCredit the balance in the credits.
        auto m = VXTrialsManager::create(Table::record({{"key", "kCreditFood"},
                                                        {"trialsCredit", "kCreditFood"},
                                                        {"trialsForUpdate", step},
                                                        {"updateTime", period},
                                                        {"minTrials", 0},
                                                        {"maxTrials", max}}));
        // init keeps a usable record that is already stored, so a second need() in the same test
        // goes on from the earlier time, not from now.
        m->init();
        return m;
    }
    double food() { return credits_->getCredits("kCreditFood"); }
    // Whole seconds, because that is how the manager stores its time; an unrounded clock value
    // could miss an exact comparison.
    double now() { return std::floor(rt().clock().wallSeconds()); }
    std::shared_ptr<VXCredits> credits_;
};

TEST_F(VXTrialsManagerTest, DefaultsAndTheParameterRecordKeptByReference) {
    // The table passed in is the manager's own state: create fills the absent defaults into it,
    // and a setter's change shows up in it too.
    auto params = Table::record({{"maxTrials", 3}});
    auto m = VXTrialsManager::create(params);
    EXPECT_EQ(m->params(), params);
    EXPECT_EQ((*params)["key"], Value("kTrialsManagerDefaultKey"));
    EXPECT_EQ((*params)["trialsCredit"], Value("kCreditTrial"));
    EXPECT_EQ(m->getTrialsForUpdate(), 1);
    EXPECT_EQ(m->getUpdateTime(), 10);
    EXPECT_EQ(m->getMaxTrials(), 3);
    m->setUpdateTime(20);
    EXPECT_EQ((*params)["updateTime"], Value(20));
    EXPECT_FALSE(
        VXSettingsFile::current()->read("kTrialsManagerDefaultKey").isTable());  // new touches nothing
    m->init();
    // With the period now 20 s, 45 s hold two whole periods, so the credit goes from 0 to 2, still
    // under the maximum of 3.
    rt().clock().jumpWall(45);
    m->check();
    EXPECT_EQ(credits_->getCredits("kCreditTrial"), 2);
}

TEST_F(VXTrialsManagerTest, InitStoresTheRecordOnceAndSaves) {
    auto m = need(1, 10, 3, 50);
    EXPECT_EQ(m->getLastUpdateTime(), now());
    auto onDisk = document(VXSettingsFile::kFileName)->get(Value("kCreditFood"));
    ASSERT_TRUE(onDisk.isTable());
    EXPECT_EQ((*onDisk.asTable())["lastUpdateTime"], Value(now()));
    rt().clock().jumpWall(100);
    // The second init must not move the stored time. If it did, the 100 s would be lost; as it is,
    // check finds ten periods and 3 becomes 13.
    m->init();
    EXPECT_EQ(m->getLastUpdateTime(), now() - 100);
    m->check();
    EXPECT_EQ(food(), 13);
}

TEST_F(VXTrialsManagerTest, RightAfterInitNothingIsDue) {
    auto m = need(1, 10, 3, 50);
    m->check();
    EXPECT_EQ(food(), 3);
    EXPECT_EQ(m->timeToUpdate(), 10);
}

TEST_F(VXTrialsManagerTest, WholePeriodsAreAppliedAndTheRestIsLost) {
    auto m = need(1, 10, 3, 50);
    // 25 s at 10 s a period give two steps, 3 to 5. The stored time then moves to now and not by
    // 20 s, so the odd 5 s are dropped and a full 10 s remain to the next step.
    rt().clock().jumpWall(25);
    m->check();
    EXPECT_EQ(food(), 5);
    EXPECT_EQ(m->getLastUpdateTime(), now());
    EXPECT_EQ(m->timeToUpdate(), 10);
}

TEST_F(VXTrialsManagerTest, ClockStepsShorterThanAPeriodAddUpFromTheLastApplied) {
    auto m = need(1, 10, 3, 50);
    std::vector<double> balances;
    for (int i = 0; i < 4; ++i) {
        rt().clock().jumpWall(7);
        // A check that finds no whole period has to leave the stored time alone; if it restarted
        // the period, steps of 7 s would never add up to 10.
        m->check();
        balances.push_back(food());
    }
    // 7 s: nothing; 14 s: one period, restarting there; 21 s: 7 s since; 28 s: one more.
    EXPECT_EQ(balances, (std::vector<double>{3, 4, 4, 5}));
}

TEST_F(VXTrialsManagerTest, FractionalStepRunsTheNeedDown) {
    auto m = need(-0.18, 108, 75);
    // 324 s are three periods of 108 s, so the need falls by 3 * 0.18 = 0.54 to 74.46, compared
    // with a tolerance because 0.18 has no exact binary form.
    rt().clock().jumpWall(324);
    m->check(true);
    EXPECT_NEAR(food(), 74.46, 1e-9);
    EXPECT_EQ((*document(VXCredits::kFileName))["kCreditFood"], Value(75));  // no-save passed on
}

TEST_F(VXTrialsManagerTest, LongAbsenceIsOneStepWithinTheBounds) {
    auto m = need(-0.18, 108, 75);
    // Thirty days are 24000 periods, which would take 4320 off; the result stops at the minimum of
    // 0. The period restarts there, so the next 1080 s count as exactly ten steps of 1.5, giving
    // 15.
    rt().clock().jumpWall(30 * 86400);
    m->check();
    EXPECT_EQ(food(), 0);
    rt().clock().jumpWall(108 * 10);
    m->setTrialsForUpdate(1.5);
    m->check();
    EXPECT_EQ(food(), 15);
}

TEST_F(VXTrialsManagerTest, UpdateKeepsTheBounds) {
    struct Case {
        double step, balance, periods, expected;
    };
    // update takes the number of periods directly, so the clock stands still here. The bound
    // applies to the result: 99.5 + 1 stops at 100, 0.5 - 3 stops at 0, and a balance that starts
    // outside, such as 120 or -4, is brought back to the nearer bound.
    for (Case c : {Case{1, 99.5, 1, 100}, Case{1, 120, 1, 100}, Case{-1, 0.5, 3, 0}, Case{-1, -4, 1, 0},
                   Case{0, 40, 5, 40}, Case{2, 10, 3, 16}}) {
        SCOPED_TRACE(c.step);
        SCOPED_TRACE(c.balance);
        auto m = need(c.step, 10, c.balance);
        m->update(c.periods);
        EXPECT_EQ(food(), c.expected);
    }
}

TEST_F(VXTrialsManagerTest, AtTheMaximumNothingIsWritten) {
    auto m = need(1, 10, 100);
    credits_->setCredits("kCreditFood", 100);
    // With the saved credits removed, any write by update would bring the file back, so its
    // absence shows that nothing was saved.
    std::filesystem::remove(documentPath(VXCredits::kFileName));
    m->update();
    EXPECT_FALSE(platform::Files::exists(documentPath(VXCredits::kFileName)));
    EXPECT_TRUE(m->isMaxed());
    EXPECT_EQ(m->timeToMaxTrials(), 0);
    EXPECT_EQ(m->timeToFullTrials(), 0);
}

TEST_F(VXTrialsManagerTest, TimeToTrials) {
    struct Case {
        double step, balance, target, expected;
    };
    // The time is the number of steps times the period: from 40 to 45 by 1 is 5 * 10 = 50 s, from
    // 40 to 35 by -0.5 is 10 * 10 = 100 s. A target past the maximum isn't cut down to it (130
    // from 40 gives 900), but a balance already at the bound it moves towards gives 0. Where the
    // step is 0 or leads away from the target, the answer is infinity.
    for (Case c : {Case{1, 40, 40, 0}, Case{1, 40, 45, 50}, Case{1, 40, 30, kInfinity}, Case{1, 40, 130, 900},
                   Case{1, 100, 130, 0}, Case{-0.5, 40, 35, 100}, Case{-1, 40, 60, kInfinity},
                   Case{-1, 0, -10, 0}, Case{0, 40, 41, kInfinity}, Case{0, 40, 39, kInfinity}}) {
        SCOPED_TRACE(std::to_string(c.step) + " " + std::to_string(c.balance) + " " +
                     std::to_string(c.target));
        auto m = need(c.step, 10, c.balance);
        EXPECT_EQ(m->timeToTrials(c.target), c.expected);
    }
    auto m = need(-1, 10, 30);
    EXPECT_EQ(m->timeToMinTrials(), 300);
}

// A stored time in the future would stop the refills until the clock got there (years after one
// jump ahead): check applies nothing and restarts the period from now, and still reports the move.
TEST_F(VXTrialsManagerTest, ClockSetBackRestartsThePeriodAndIsStillReported) {
    auto m = need(1, 10, 3, 50);
    rt().clock().jumpWall(-3600);
    m->check();
    EXPECT_EQ(food(), 3);
    EXPECT_EQ(m->getLastUpdateTime(), now());
    // Called without true it only reports, so the same 3600 s come back on the next call. Passing
    // true reports them once more and clears them.
    EXPECT_EQ(m->checkForNegativeTime(), (std::pair<bool, double>{true, 3600}));
    EXPECT_EQ(m->checkForNegativeTime(true), (std::pair<bool, double>{true, 3600}));
    EXPECT_EQ(m->checkForNegativeTime(), (std::pair<bool, double>{false, 0}));
    rt().clock().jumpWall(20);
    m->check();
    EXPECT_EQ(food(), 5);
    // Without a check in between, the fix does the same.
    rt().clock().jumpWall(-100);
    EXPECT_EQ(m->checkForNegativeTime(true), (std::pair<bool, double>{true, 100}));
    EXPECT_EQ(m->getLastUpdateTime(), now());
}

TEST_F(VXTrialsManagerTest, RefillsGoOnAfterAJumpFarAheadAndBack) {
    // Each round stores a time far in the future by checking while the clock is ahead, then sets
    // the clock back. The first check after that adds nothing, and 30 s later three periods bring
    // 3 to 6.
    for (double ahead : {74 * 365 * 86400.0, 1e11}) {
        SCOPED_TRACE(ahead);
        auto m = need(1, 10, 3, 50);
        rt().clock().jumpWall(ahead);
        m->check();  // 50 at once: the maximum
        EXPECT_EQ(food(), 50);
        credits_->setCredits("kCreditFood", 3);
        rt().clock().jumpWall(-ahead);
        m->check();
        EXPECT_EQ(food(), 3);
        rt().clock().jumpWall(30);
        m->check();
        EXPECT_EQ(food(), 6);
        // Clears the record so that the init of the next round has to store a new one.
        VXSettingsFile::current()->write("kCreditFood", Value());
    }
}

TEST_F(VXTrialsManagerTest, UnusableStoredRecordStartsFromNowWithOneWarning) {
    for (Value stored : {Value("soon"), Value(Table::record({{"lastUpdateTime", "yesterday"}})), Value(7)}) {
        SCOPED_TRACE(stored.toString());
        VXSettingsFile::current()->write("kCreditFood", stored);
        // Opened before need(), since the warning comes from init, and anew in each round, so the
        // expected list is exactly one line.
        platform::log::Capture log;
        auto m = need(1, 10, 3);
        EXPECT_EQ(log.lines(),
                  (std::vector<std::string>{
                      "WARNING : VXTrialsManager : init - the stored record under \"kCreditFood\" has "
                      "no usable lastUpdateTime; it starts from now"}));
        EXPECT_EQ(m->getLastUpdateTime(), now());
        rt().clock().jumpWall(10);
        m->check();
        EXPECT_EQ(food(), 4);
    }
}

TEST_F(VXTrialsManagerTest, SettersRejectOtherTypes) {
    auto m = need(1, 10, 3);
    try {
        // A string of digits is refused, not converted. The message counts the value as argument
        // #2 although it is the only one passed here.
        m->setTrialsForUpdate("2");
        ADD_FAILURE();
    } catch (const platform::LibraryError& e) {
        EXPECT_STREQ(
            e.what(),
            "ERROR : VXTrialsManager : setTrialsForUpdate - expected type number on argument #2 got string "
            "instead");
    }
    try {
        m->setUpdateTime(Value());
        ADD_FAILURE();
    } catch (const platform::LibraryError& e) {
        EXPECT_STREQ(
            e.what(),
            "ERROR : VXTrialsManager : setUpdateTime - expected type number on argument #2 got nil instead");
    }
    // A refused call leaves the earlier values in force.
    EXPECT_EQ(m->getTrialsForUpdate(), 1);
    EXPECT_EQ(m->getUpdateTime(), 10);
}

TEST_F(VXTrialsManagerTest, CheckBeforeInitIsAClearError) {
    auto m = VXTrialsManager::create();
    EXPECT_THROW(m->check(), platform::LibraryError);
}

TEST_F(VXTrialsManagerTest, RecordReachesTheDiskWithTheNextSettingsSave) {
    auto m = need(1, 10, 3, 50);
    const double made = now();
    rt().clock().jumpWall(30);
    // The new time and balance stay in memory: the file still has the time from init until the
    // suspend event saves both. By then 30 s have made three steps, 3 to 6.
    m->check(true);
    auto stored = [&] {
        return (*document(VXSettingsFile::kFileName)->get(Value("kCreditFood")).asTable())["lastUpdateTime"];
    };
    EXPECT_EQ(stored(), Value(made));
    rt().dispatchSystemEvent(platform::kApplicationSuspend);
    EXPECT_EQ(stored(), Value(made + 30));
    EXPECT_EQ((*document(VXCredits::kFileName))["kCreditFood"], Value(6));
}
