/*
 * Checks how named notifications become calls to the notification service, and how the stored
 * on/off switch governs them. The fixture puts a recording fake in place of the service, publishes
 * a configuration with two notifications and loads the settings file and the library on top. Tests
 * call the library, then read what the fake collected: the calls made, the list still scheduled,
 * the badges set and the number of cancellations. The switch is also read back from the stored
 * document, and restart() shows what survives into a new start.
 */
#include "vxlibrary/VXLocalNotifications.hpp"

#include <gtest/gtest.h>

#include "platform/LibraryError.hpp"
#include "platform/Log.hpp"
#include "support/FakeServices.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXSettingsFile.hpp"
#include "vxlibrary/support/StoredStateFixture.hpp"

using platform::Table;
using platform::TableRef;
using platform::Value;
using vxlibrary::VXLocalNotifications;

namespace {

// Adds the fake, the configuration and the loaded library to a fixture that keeps documents across
// a restart.
class VXLocalNotificationsTest : public test::StoredStateFixture {
  protected:
    void SetUp() override {
        StoredStateFixture::SetUp();
        start();
    }
    // Runs at set-up and again after a restart, each time with a new fake, so calls, lists and
    // counts from before the restart are gone.
    void start() {
        auto fake = std::make_unique<test::FakeLocalNotifications>();
        // The pointer must be taken before the move, which hands ownership to the services and
        // leaves the unique_ptr empty.
        notifications = fake.get();
        rt().services().setNotifications(std::move(fake));
        // The defaults are published before the settings are loaded, and the configuration below
        // before the library is.
        publishSettingsDefaults();
        (void)vxlibrary::VXSettingsFile::load();
        config = Table::record(
            {{"FoodLocalNotification", Table::record({{"alert", "Zumnomnom. I'm hungry, is it time to eat?"},
                                                      {"badge", 0},
                                                      {"sound", "snd_localnotification_hungry.caf"}})},
             {"SickLocalNotification",
              Table::record({{"alert", "Zuu...uu..u.. I'm sick... Call the zuu-doctor."},
                             {"badge", 0},
                             {"sound", "snd_localnotification_sick.caf"}})}});
        vxlibrary::publish("configVXLocalNotifications", config);
        service = VXLocalNotifications::load();
    }
    // The base restarts first, because start() installs the fake in the runtime that rt() then
    // returns. Copies of the old notifications pointer must not be used afterwards.
    void restart() {
        StoredStateFixture::restart();
        start();
    }
    // The delays in the order the calls were made, so a test can check the sequence as well as the
    // values.
    std::vector<double> times() const {
        std::vector<double> out;
        for (const auto& c : notifications->calls) out.push_back(c.secondsFromNow);
        return out;
    }
    // Reads the stored document and not the library's own state. Three results are told apart: no
    // document, a document without the setting (an absent value) and the stored value.
    Value storedSwitch() {
        auto doc = document(vxlibrary::VXSettingsFile::kFileName);
        return doc ? (*doc)[VXLocalNotifications::kEnabledSetting] : Value("<no document>");
    }

    // Not owned here; valid until start() installs the next fake.
    test::FakeLocalNotifications* notifications = nullptr;
    // Kept so that a test can check that the published table was not changed through a copy.
    TableRef config;
    std::shared_ptr<VXLocalNotifications> service;
};

TEST_F(VXLocalNotificationsTest, RepeatsNeedACountAndAnIntervalAndFollowEachOther) {
    // An absent count or interval is written as an empty Value. The count is that of the repeats
    // after the first: 3 at 3600 from 100 gives four calls, at 100, 3700, 7300 and 10900.
    struct Case {
        Value count, interval;
        std::vector<double> times;
    };
    const Case cases[] = {
        {3, 3600, {100, 3700, 7300, 10900}},
        {3, Value(), {100}},
        {0, 3600, {100}},  // a count of 0 is present, and repeats nothing
        {Value(), Value(), {100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count.toString() + " x " + c.interval.toString());
        // The cases share one fake, so the calls of the case before have to go first.
        notifications->calls.clear();
        service->registerNotification("FoodLocalNotification", 100, c.count, c.interval);
        EXPECT_EQ(times(), c.times);
        // The repeats carry the same options as the first call.
        for (const auto& call : notifications->calls) {
            EXPECT_EQ(call.options.alert, "Zumnomnom. I'm hungry, is it time to eat?");
            EXPECT_EQ(call.options.sound, "snd_localnotification_hungry.caf");
            EXPECT_EQ(call.options.badge, 0);
        }
    }
}

TEST_F(VXLocalNotificationsTest, OptionsAreFreshCopiesAndUnknownNamesRaise) {
    auto options = service->getOptionsOfNotif("SickLocalNotification");
    // Changes the returned table, then looks at the configuration, which must still hold the old
    // text.
    options->set("alert", "changed");
    EXPECT_EQ((*(*config)["SickLocalNotification"].asTable())["alert"],
              Value("Zuu...uu..u.. I'm sick... Call the zuu-doctor."));
    // The changed table can be registered directly, without a name to look up.
    service->registerNotification(options, 5);
    ASSERT_EQ(notifications->calls.size(), 1u);
    EXPECT_EQ(notifications->calls[0].options.alert, "changed");
    try {
        // The failure after this call is reached when nothing is thrown; without it the test would
        // pass silently.
        service->registerNotification("NoSuchLocalNotification", 5);
        ADD_FAILURE() << "nothing raised";
    } catch (const platform::LibraryError& e) {
        EXPECT_STREQ(e.what(),
                     "ERROR : VXLocalNotifications : getOptionsOfNotif - Local Notification not found "
                     "for title 'NoSuchLocalNotification'!");
    }
    // A calendar record is accepted as a time, as the UTC test shows, but an interval cannot be
    // added to it.
    EXPECT_THROW(
        service->registerNotification("FoodLocalNotification", VXLocalNotifications::formatUTCDate(0), 2, 60),
        platform::LibraryError);  // repeats need seconds
}

TEST_F(VXLocalNotificationsTest, TheSwitchIsStoredAndGovernsOnlyRegisterIfEnabled) {
    EXPECT_TRUE(service->getEnableLocalNotifications());  // a fresh install
    service->registerIfEnabled("FoodLocalNotification", 60);
    EXPECT_EQ(notifications->list.size(), 1u);

    service->setEnableLocalNotifications(false);
    // Switching off also cancels what was already scheduled.
    EXPECT_EQ(notifications->cancelled, 1);
    EXPECT_TRUE(notifications->list.empty());
    EXPECT_EQ(storedSwitch(), Value(false));
    service->registerIfEnabled("FoodLocalNotification", 60);
    EXPECT_TRUE(notifications->list.empty());
    // The plain call ignores the switch, so it still schedules while the switch is off.
    service->registerNotification("FoodLocalNotification", 60);
    EXPECT_EQ(notifications->list.size(), 1u);

    // Replaces the document by one without the setting, so that any write by the next call would
    // show.
    writeFile(documentPath(vxlibrary::VXSettingsFile::kFileName), R"({"marker": 1})");
    service->setEnableLocalNotifications(false);  // no change, no force: nothing written, nothing cancelled
    EXPECT_EQ(storedSwitch(), Value());
    EXPECT_EQ(notifications->cancelled, 1);
    service->setEnableLocalNotifications(false, true);  // forced: written
    EXPECT_EQ(storedSwitch(), Value(false));

    // The new instance has to take its state from the document, where the forced call left false.
    restart();
    EXPECT_FALSE(service->getEnableLocalNotifications());
    service->setEnableLocalNotifications(true);
    EXPECT_EQ(storedSwitch(), Value(true));
    EXPECT_TRUE(notifications->list.empty());  // switching on schedules nothing by itself
}

TEST_F(VXLocalNotificationsTest, CalendarRecordsInUtcBadgeAndCancelling) {
    // The weekday counts from Sunday as 1, which makes Thursday 5; month and day of the year count
    // from 1 too.
    auto date = VXLocalNotifications::formatUTCDate(1767229200 + 59);  // 2026-01-01 01:00:59, a Thursday
    EXPECT_EQ((*date)["year"], Value(2026));
    EXPECT_EQ((*date)["month"], Value(1));
    EXPECT_EQ((*date)["day"], Value(1));
    EXPECT_EQ((*date)["hour"], Value(1));
    EXPECT_EQ((*date)["second"], Value(59));
    EXPECT_EQ((*date)["weekday"], Value(5));
    EXPECT_EQ((*date)["yearDay"], Value(1));
    EXPECT_EQ((*date)["isDst"], Value(false));
    EXPECT_EQ((*service->getUTCDate())["hour"], Value(0));  // the fixture's clock starts at midnight

    service->registerUTC("SickLocalNotification", date);
    ASSERT_EQ(notifications->calls.size(), 1u);
    EXPECT_EQ(notifications->calls[0].at.hour, 1);
    EXPECT_EQ(notifications->calls[0].at.second, 59);
    // The record turned back into seconds gives the starting value, 1767229200 + 59, so nothing
    // was shifted by a local time zone.
    EXPECT_EQ(notifications->list[0].fireAt, 1767229259);

    service->clearBadge();
    EXPECT_EQ(notifications->badges, std::vector<int>{0});
    service->unregisterAll();
    EXPECT_TRUE(notifications->list.empty());
}

}  // namespace

TEST_F(VXLocalNotificationsTest, AStoredSwitchThatIsNoTrueOrFalseIsOnWithAWarning) {
    // The setting holds the string "false", not the boolean. It is written before the restart so
    // that the new instance finds it.
    writeFile(documentPath(vxlibrary::VXSettingsFile::kFileName),
              std::string(R"({")") + VXLocalNotifications::kEnabledSetting + R"(": "false"})");
    // Set up before the restart, so a warning given while loading would be caught as well. The
    // exact list also requires that it appears once.
    platform::log::Capture log;
    restart();
    EXPECT_TRUE(service->getEnableLocalNotifications());
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{
                  "WARNING : VXLocalNotifications : getEnableLocalNotifications - the stored setting "
                  "kVXLocalNotificationsEnabled is no true or false; it is taken as on"}));
}
