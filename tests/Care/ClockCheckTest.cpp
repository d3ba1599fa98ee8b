// The clock check of every start and resume over the three need managers.

#include "Care/ClockCheck.hpp"

#include <gtest/gtest.h>

#include "Application/support/CareFixture.hpp"
#include "Care/ApplicationConfiguration.hpp"
#include "Care/AttributesManager.hpp"
#include "vxlibrary/VXSettingsFile.hpp"

namespace {

using namespace Care;
using platform::TableRef;
using platform::Value;

class ClockCheckTest : public test::CareFixture {
  protected:
    // The needs as the controller makes them.
    std::map<std::string, std::shared_ptr<AttributesManager>> needs() {
        // The managers are keyed by status name, the form in which the check takes them.
        std::map<std::string, std::shared_ptr<AttributesManager>> out;
        TableRef attributes = (*ApplicationConfiguration::build())["attributes"].asTable();
        for (const auto& key : attributes->keys()) {
            auto manager = AttributesManager::create((*attributes->get(key).asTable())["manager"].asTable(),
                                                     key.toString());
            manager->trials()->init();
            out[key.toString()] = manager;
        }
        return out;
    }
    // A counter that was never written reads as 0, so differences can be taken from the first case
    // on.
    double count() { return vxlibrary::VXSettingsFile::current()->read(kTimeChangedCountKey).numberOr(0); }
};

TEST_F(ClockCheckTest, AClockSetBackRestartsThePeriodsAndOnlyBeyondADayWarnsCountsAndReports) {
    int warnings = 0;
    ClockCheck check(Game::Context::of(rt()), [&] { ++warnings; });
    auto managers = needs();
    ASSERT_EQ(managers.size(), 3u);
    struct Case {
        double back;
        bool warned;
    };
    // The cases share one check, one set of managers and one clock, so their order matters. After
    // the ten seconds added at the end of a case, a step back of 3600 leaves the last update 3590
    // seconds ahead of the clock.
    for (const Case c : {Case{0, false}, Case{3600, false}, Case{ClockCheck::kClockBackLimit, false},
                         Case{2 * 86400, true}}) {
        SCOPED_TRACE(c.back);
        // Warnings and the stored count carry over from case to case, so each case is judged by
        // its own increase.
        const int before = warnings;
        const double counted = count();
        jump(-c.back);
        EXPECT_EQ(check.check(managers), c.warned);
        EXPECT_EQ(warnings, before + (c.warned ? 1 : 0));
        EXPECT_EQ(count(), counted + (c.warned ? 1 : 0));
        // The periods restart in the cases without a warning too. Otherwise the last update would
        // stay ahead of the clock after a small step back.
        for (const auto& [status, manager] : managers)
            EXPECT_EQ(manager->trials()->getLastUpdateTime(), now()) << status;
        jump(10);  // each period restarted at the check: the next case measures its own step back
    }
    auto logged = analytics("changedDeviceTime");
    // Four checks ran, but only the one that warned is reported.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ((*(*logged[0])["params"].asTable())["count"], Value(1));
    // A check without a warning to show still counts.
    ClockCheck silent(Game::Context::of(rt()), {});
    // The callback is empty, and calling an empty std::function throws, so the check has to test
    // it first. The count goes on from 1 to 2 in a new object because it is kept in the settings
    // document.
    jump(-3 * 86400);
    EXPECT_TRUE(silent.check(managers));
    EXPECT_EQ(count(), 2);
}

}  // namespace
