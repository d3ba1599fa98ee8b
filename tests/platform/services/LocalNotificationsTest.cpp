/*
 * Schedules notifications on the desktop implementation and checks the JSON document it keeps in
 * the data folder. The tests build a second object on the same folder to stand for the next run,
 * or write the document by hand before building one. The listing functions take only the folder
 * and read the document themselves, so they show what was really saved. Times are UTC seconds,
 * measured from the runtime's test clock.
 */
#include "platform/services/LocalNotifications.hpp"

#include <gtest/gtest.h>

#include "platform/Files.hpp"
#include "platform/Json.hpp"
#include "platform/Log.hpp"
#include "platform/support/TestRuntime.hpp"

using platform::services::DesktopLocalNotifications;
using platform::services::NotificationOptions;
using platform::services::UtcTime;

class LocalNotificationsTest : public test::RuntimeFixture {
  protected:
    std::filesystem::path file() const { return dataDir() / platform::services::kNotificationsFile; }
};

TEST_F(LocalNotificationsTest, ScheduledNotificationsAreKeptInTheDocumentsFolderAndListed) {
    {
        // The inner scope ends this object before the file is read, as the end of a run would.
        DesktopLocalNotifications n(dataDir(), rt().clock());
        EXPECT_EQ(n.schedule({"Your pet is hungry!", 0, "snd_localnotification_hungry.caf"}, 3600), 1u);
        // An absolute moment, half an hour after the clock's 1767225600, so it fires before the
        // first one although it was scheduled second.
        EXPECT_EQ(n.scheduleAt({"Come back!", 2, ""}, UtcTime{2026, 1, 1, 0, 30, 0}), 2u);
        n.setBadge(3);
        ASSERT_EQ(n.scheduled().size(), 2u);
        EXPECT_DOUBLE_EQ(n.scheduled()[0].fireAt,
                         1767225600 + 3600);  // the runtime's wall clock plus an hour
    }
    auto doc = platform::json::decode(*platform::Files::read(file()));
    ASSERT_TRUE(doc.ok());
    EXPECT_EQ(doc.value.asTable()->get("scheduled").asTable()->length(), 2u);

    DesktopLocalNotifications again(dataDir(), rt().clock());  // the next run reads them back
    ASSERT_EQ(again.scheduled().size(), 2u);
    // scheduled() keeps the order of scheduling: index 1 is the second one made.
    EXPECT_EQ(again.scheduled()[1].options.alert, "Come back!");
    EXPECT_EQ(again.badge(), 3);
    EXPECT_EQ(again.schedule({"third", 0, ""}, 10), 3u);  // ids go on where they stopped

    // The listing is sorted by firing time instead: 10 s, 30 minutes, one hour. A sound is printed
    // only where one was given, a badge even when it is 0.
    const std::vector<std::string> expected = {
        "3 local notifications scheduled; badge 3",
        "2026-01-01T00:00:10Z  badge 0  \"third\"",
        "2026-01-01T00:30:00Z  badge 2  \"Come back!\"",
        "2026-01-01T01:00:00Z  badge 0  sound snd_localnotification_hungry.caf  \"Your pet is hungry!\"",
    };
    EXPECT_EQ(platform::services::describeScheduledNotifications(dataDir()), expected);
    platform::log::Capture capture;
    platform::services::printScheduledNotifications(dataDir());
    EXPECT_EQ(capture.lines(), expected);

    // Cancelling empties the list but leaves the badge at 3.
    again.cancelAll();
    EXPECT_TRUE(again.scheduled().empty());
    EXPECT_EQ(platform::services::describeScheduledNotifications(dataDir())[0],
              "0 local notifications scheduled; badge 3");
}

TEST_F(LocalNotificationsTest, AMomentThatIsNotOneSchedulesNothing) {
    DesktopLocalNotifications n(dataDir(), rt().clock());
    // Month 13, 30 February, hour 24 and month 0. None is rolled over to a neighbouring date; id 0
    // means that nothing was scheduled, as real ids start at 1.
    for (const UtcTime& bad :
         {UtcTime{2026, 13, 1}, UtcTime{2026, 2, 30}, UtcTime{2026, 1, 1, 24}, UtcTime{2026, 0, 5}})
        EXPECT_EQ(n.scheduleAt({"x", 0, ""}, bad), 0u);
    // Not a number compares false with everything, so a plain range test on the delay could let it
    // through.
    EXPECT_EQ(n.schedule({"x", 0, ""}, std::nan("")), 0u);
    EXPECT_TRUE(n.scheduled().empty());
    // Noon on a leap day, which is a valid date in 2024.
    EXPECT_EQ(platform::services::utcSeconds({2024, 2, 29, 12, 0, 0}), 1709208000);
}

TEST_F(LocalNotificationsTest, AnUnreadableDocumentIsKeptAsideAndAnEmptyListStarts) {
    ASSERT_TRUE(platform::Files::writeAtomic(file(), "{not json"));
    // Listing only reports the bad document and leaves it in place; the constructor below is what
    // moves it aside.
    EXPECT_EQ(platform::services::describeScheduledNotifications(dataDir())[0],
              "The local notifications document " + file().string() + " cannot be read.");
    platform::log::Capture capture;
    DesktopLocalNotifications n(dataDir(), rt().clock());
    EXPECT_TRUE(
        capture.contains("WARNING : LocalNotifications : load - the notifications document cannot be read"));
    EXPECT_TRUE(n.scheduled().empty());
    // The old text survives under the .corrupt name, so starting over loses nothing.
    EXPECT_EQ(platform::Files::read(dataDir() / "LocalNotifications.json.corrupt"), "{not json");
    EXPECT_EQ(platform::services::describeScheduledNotifications(dataDir())[0],
              "0 local notifications scheduled; badge 0");
}

TEST_F(LocalNotificationsTest, NumbersOutOfRangeTakeTheirDefaultsWithOneWarning) {
    // Bad values fall in two groups. An entry with an unusable fireAt or id is dropped, here "far"
    // and "huge id"; an entry with only a bad badge, negative or fractional, stays with badge 0.
    ASSERT_TRUE(platform::Files::writeAtomic(file(), R"({"badge": 1e10, "nextId": -5, "scheduled": [
        {"id": 1, "alert": "far", "fireAt": 1e20},
        {"id": 1e30, "alert": "huge id", "fireAt": 100},
        {"id": 2, "alert": "kept", "badge": -1e12, "fireAt": 1700000000},
        {"id": 3, "alert": "fraction", "badge": 2.5, "fireAt": 1700000001}]})"));
    platform::log::Capture capture;
    DesktopLocalNotifications n(dataDir(), rt().clock());
    // Several fields are wrong, yet the log gets a single line for the whole load.
    EXPECT_EQ(capture.lines(), (std::vector<std::string>{
                                   "WARNING : LocalNotifications : load - the notifications document holds "
                                   "numbers out of range; those fields took their defaults"}));
    EXPECT_EQ(n.badge(), 0);
    const auto list = n.scheduled();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].options.alert, "kept");
    EXPECT_EQ(list[0].options.badge, 0);
    EXPECT_EQ(list[1].options.badge, 0);
    // The refused delay uses up no id. The stored nextId of -5 is not used either: the next id is
    // 4, one above the highest kept entry, 3.
    EXPECT_EQ(n.schedule({"next", 0, ""}, 1e300), 0u);
    EXPECT_EQ(n.schedule({"next", 0, ""}, 10), 4u);
    EXPECT_EQ(platform::services::formatUtc(1e20), "(no date)");
}

// A batch writes the document once, at its end: inside it the file still holds the schedule from
// before; a batch that throws keeps what it changed before the throw.
TEST_F(LocalNotificationsTest, ABatchWritesTheScheduleOnceAtItsEnd) {
    DesktopLocalNotifications n(dataDir(), rt().clock());
    // Outside a batch the document is written at once, so before already holds "old".
    n.schedule({"old", 0, ""}, 60);
    const std::string before = platform::Files::read(file()).value_or("");
    n.batch([&] {
        n.cancelAll();
        n.schedule({"one", 0, ""}, 10);
        n.batch([&] { n.schedule({"two", 0, ""}, 20); });  // an inner batch leaves it to the outer one
        // Still the old text after the cancel, two new entries and the end of the inner batch.
        EXPECT_EQ(platform::Files::read(file()), before);
    });
    // "one" and "two"; the cancel inside the batch took "old" away.
    EXPECT_EQ(platform::services::describeScheduledNotifications(dataDir())[0],
              "2 local notifications scheduled; badge 0");

    // The exception must reach the caller, but the write at the batch's end still happens on the
    // way out.
    EXPECT_THROW(n.batch([&] {
        n.schedule({"three", 0, ""}, 30);
        throw std::runtime_error("stop");
    }),
                 std::runtime_error);
    // A fresh object reads from the file, so the three entries, "one", "two" and "three", were
    // saved and not just held in memory.
    EXPECT_EQ(DesktopLocalNotifications(dataDir(), rt().clock()).scheduled().size(), 3u);
}
