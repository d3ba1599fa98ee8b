/*
 * Checks the V1 trials manager, which load hands out as one shared object and which keeps its time
 * under a fixed key of its own. A test sets the credit, runs init with or without parameters,
 * moves the wall clock and calls check, then compares the balance with the time read back from the
 * saved settings. Without parameters the tests see one trial every 10 s up to a cap of 50. Use
 * before a successful init is an error.
 */
#include "vxlibrary/VXTrialsManagerV1.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/LibraryError.hpp"
#include "platform/Log.hpp"
#include "vxlibrary/VXCredits.hpp"
#include "vxlibrary/VXLibrary.hpp"
#include "vxlibrary/VXRequire.hpp"
#include "vxlibrary/VXSettingsFile.hpp"
#include "vxlibrary/VXTrialsManager.hpp"
#include "vxlibrary/support/StoredStateFixture.hpp"

using platform::Table;
using platform::TableRef;
using platform::Value;
using vxlibrary::VXCredits;
using vxlibrary::VXSettingsFile;
using vxlibrary::VXTrialsManagerV1;

class VXTrialsManagerV1Test : public test::StoredStateFixture {
  protected:
    void SetUp() override {
        StoredStateFixture::SetUp();
        publishSettingsDefaults();
        VXSettingsFile::load();
        vxlibrary::publish("configVXCredits", Table::record({{"kCreditTrial", 0}}));
        platform::log::Capture quiet;
        credits_ = VXCredits::load();
    }
    // With no params, init works on the manager's defaults.
    std::shared_ptr<VXTrialsManagerV1> started(double balance, TableRef params = nullptr) {
        credits_->setCredits("kCreditTrial", balance);
        auto m = VXTrialsManagerV1::load();
        m->init(std::move(params));
        return m;
    }
    double trials() { return credits_->getCredits("kCreditTrial"); }
    // Reads the saved document, not the manager, so every comparison with it also shows that the
    // time has reached the disk.
    double stored() {
        auto doc = document(VXSettingsFile::kFileName);
        return (*(*doc)[VXTrialsManagerV1::kKey].asTable())["lastUpdateTime"].asNumber();
    }
    double now() { return std::floor(rt().clock().wallSeconds()); }
    std::shared_ptr<VXCredits> credits_;
};

TEST_F(VXTrialsManagerV1Test, ReachedThroughTheLoaderByTheSuffixAndLeavesTheCurrentManagerAlone) {
    vxlibrary::registerLibraryModules(rt().modules());
    (void)vxlibrary::VXRequire::load();
    // The current manager is published first, so the last comparison would notice if requiring the
    // V1 module replaced that global.
    vxlibrary::VXTrialsManager::load();
    Value current = vxlibrary::global("VXTrialsManager");
    Value old = vxlibrary::require("vxlibrary.VXTrialsManager-v1");
    EXPECT_EQ(old.asObjectOf<VXTrialsManagerV1>(), VXTrialsManagerV1::load());
    EXPECT_EQ(vxlibrary::global("VXTrialsManager"), current);
}

TEST_F(VXTrialsManagerV1Test, WholePeriodsRefillAndTheRestIsLost) {
    auto m = started(0);
    const double begun = stored();
    EXPECT_EQ(begun, now());
    // Two whole periods are paid, yet the stored time moves by all 25 s and not by 20. The 9 s
    // that follow are therefore less than a period, and 1 s remains.
    rt().clock().jumpWall(25);
    m->check();
    EXPECT_EQ(trials(), 2);
    EXPECT_EQ(stored(), begun + 25);
    EXPECT_EQ(m->timeToUpdate(), 10);
    rt().clock().jumpWall(9);
    m->check();
    EXPECT_EQ(trials(), 2);
    EXPECT_EQ(m->timeToUpdate(), 1);

    // A second init keeps the stored period.
    m->init();
    EXPECT_EQ(stored(), begun + 25);
}

TEST_F(VXTrialsManagerV1Test, TheCapHoldsAndAPeriodStillRestartsAtIt) {
    auto m = started(49);
    // Three periods are due but only one trial fits under the cap: 49 + 3 stops at 50.
    rt().clock().jumpWall(30);
    m->check();
    EXPECT_EQ(trials(), 50);
    EXPECT_TRUE(m->isMaxed());
    EXPECT_EQ(m->timeToFullTrials(), 0);
    // At the cap the balance stays but the stored time still moves on, so time spent there isn't
    // paid out after trials are used.
    rt().clock().jumpWall(15);
    m->check();
    EXPECT_EQ(trials(), 50);
    EXPECT_EQ(stored(), now());

    // Three trials short of 50 at 10 s each make 30 s, with no part of the current period gone.
    credits_->setCredits("kCreditTrial", 47);
    EXPECT_FALSE(m->isMaxed());
    EXPECT_EQ(m->timeToFullTrials(), 30);

    // Bigger steps stop at the cap too; periods that are no positive number add nothing.
    m->init(Table::record({{"trialsForUpdate", 5}, {"maxTrials", 50}}));
    m->update();
    EXPECT_EQ(trials(), 50);
    credits_->setCredits("kCreditTrial", 10);
    // Two periods of 5 trials each take 10 to 20.
    m->update(2);
    EXPECT_EQ(trials(), 20);
    for (double bad : {0.0, -3.0, std::nan("")}) m->update(bad);
    EXPECT_EQ(trials(), 20);
}

TEST_F(VXTrialsManagerV1Test, AClockSetBackWaitsForTheStoredTime) {
    auto m = started(0);
    const double begun = stored();
    // While now lies before the stored time, check changes neither the balance nor that time.
    // Refilling resumes one full period after it: 5 s past gives nothing, 10 s past gives one
    // trial.
    rt().clock().jumpWall(-100);
    m->check();
    EXPECT_EQ(trials(), 0);
    EXPECT_EQ(stored(), begun);
    rt().clock().jumpWall(105);  // 5 s past the stored time
    m->check();
    EXPECT_EQ(trials(), 0);
    rt().clock().jumpWall(5);
    m->check();
    EXPECT_EQ(trials(), 1);
}

TEST_F(VXTrialsManagerV1Test, RefusesUseBeforeInitAndAPeriodOfZeroOrLess) {
    // Fresh runtime: the module's manager has had no init.
    auto m = VXTrialsManagerV1::load();
    EXPECT_THROW(m->check(), platform::LibraryError);
    EXPECT_THROW(m->update(), platform::LibraryError);
    EXPECT_THROW(m->timeToUpdate(), platform::LibraryError);
    EXPECT_THROW(m->isMaxed(), platform::LibraryError);
    EXPECT_THROW(m->timeToFullTrials(), platform::LibraryError);
    for (Value bad : {Value(0), Value(-10), Value("ten")})
        EXPECT_THROW(m->init(Table::record({{"updateTime", bad}})), platform::LibraryError) << bad.toString();
    // An init that throws leaves the manager as unusable as before, and it writes no record to the
    // settings.
    EXPECT_THROW(m->check(), platform::LibraryError);
    EXPECT_EQ(vxlibrary::global("VXSettingsFile").isNil(), false);
    EXPECT_TRUE(VXSettingsFile::current()->read(VXTrialsManagerV1::kKey).isNil());
}

TEST_F(VXTrialsManagerV1Test, TheRecordOutlivesTheRun) {
    auto m = started(3);
    const double begun = stored();
    // The restart drops the published globals and loaded modules but keeps the saved documents, so
    // the setup is repeated before anything is read.
    restart();
    publishSettingsDefaults();
    VXSettingsFile::load();
    vxlibrary::publish("configVXCredits", Table::record({{"kCreditTrial", 0}}));
    {
        platform::log::Capture quiet;
        credits_ = VXCredits::load();
    }
    rt().clock().jumpWall(40);
    auto again = VXTrialsManagerV1::load();
    // init finds the record of the earlier run and keeps its time. The 40 s then pay four trials
    // on top of the saved 3; the 0 in the configuration doesn't replace that balance.
    again->init();
    EXPECT_EQ(stored(), begun);
    again->check();
    EXPECT_EQ(trials(), 7);
}
