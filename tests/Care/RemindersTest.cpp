// The care reminders' schedule and the notification that opened the game.

#include "Care/Reminders.hpp"

#include <gtest/gtest.h>

#include "Application/support/CareFixture.hpp"
#include "Care/ApplicationConfiguration.hpp"
#include "Care/CharacterManager.hpp"
#include "vxlibrary/Globals.hpp"

namespace {

using namespace Care;
using platform::Table;
using platform::TableRef;
using platform::Value;

// The reminders share the slots manager with the test, so a status switched on through slots shows
// up in the next schedule() call without rebuilding anything.
class RemindersTest : public test::CareFixture {
  protected:
    // The order matters: the slots are created from the configuration, and the reminders take
    // both.
    void SetUp() override {
        CareFixture::SetUp();
        configuration = ApplicationConfiguration::build();
        slots = CharacterManager::create(configuration);
        reminders = std::make_unique<Reminders>(Game::Context::of(rt()), configuration, slots);
    }
    // Reduces each scheduled reminder to its name and delay in seconds, so one vector comparison
    // checks names, times and order together.
    std::vector<std::pair<std::string, double>> scheduled() {
        std::vector<std::pair<std::string, double>> out;
        for (const auto& r : reminders->schedule({}, {})) out.emplace_back(r.name, r.seconds);
        return out;
    }
    TableRef configuration;
    std::shared_ptr<CharacterManager> slots;
    std::unique_ptr<Reminders> reminders;
};

TEST_F(RemindersTest, ActiveConditionsTakeTheSlotsInOrderBeforeTheComeBackReminders) {
    // The order follows the delay, not the number in the name: Reminder2 at 255600 s (71 hours)
    // comes before Reminder5 at 259200 s (72 hours).
    const std::vector<std::pair<std::string, double>> comeBack = {
        {"Reminder1LocalNotification", 86400},  {"Reminder4LocalNotification", 172800},
        {"Reminder2LocalNotification", 255600}, {"Reminder5LocalNotification", 259200},
        {"Reminder6LocalNotification", 342000}, {"Reminder3LocalNotification", 345600}};
    EXPECT_EQ(scheduled(), comeBack) << "no need managers and nothing active: only the come-back ones";

    for (const char* status : {kStatusHungry, kStatusSad, kStatusDirty, kStatusSick})
        slots->statusRecord(status)->set("isActive", true);
    // The n-th active status waits the first slot plus n - 1 steps, so sick, the fourth, waits
    // three steps.
    auto expected = std::vector<std::pair<std::string, double>>{
        {"FoodLocalNotification", Reminders::kFirstReminderSlot},
        {"LoveLocalNotification", Reminders::kFirstReminderSlot + Reminders::kReminderSlotStep},
        {"DirtyLocalNotification", Reminders::kFirstReminderSlot + 2 * Reminders::kReminderSlotStep},
        {"SickLocalNotification", Reminders::kFirstReminderSlot + 3 * Reminders::kReminderSlotStep}};
    // The come-back reminders keep their own times; active conditions go in front of them but do
    // not push them back.
    expected.insert(expected.end(), comeBack.begin(), comeBack.end());
    EXPECT_EQ(scheduled(), expected);
}

TEST_F(RemindersTest, TheLaunchingNotificationIsTheConfiguredOneWithItsAlert) {
    TableRef entries = vxlibrary::global("configVXLocalNotifications").tableOr();
    ASSERT_TRUE(entries && !entries->keys().empty());
    const Value alert = (*entries->get(entries->keys().front()).asTable())["alert"];
    std::string last;  // the last entry with that alert wins
    // Overwriting on each match leaves the last key in table order, which is the answer expected
    // when entries share an alert.
    for (const auto& k : entries->keys())
        if ((*entries->get(k).asTable())["alert"] == alert) last = k.toString();

    // A different alert, a record without one and a null table must each leave the result unset.
    // They run before the real match because the same object keeps it.
    reminders->matchLaunchingNotification(Table::record({{"alert", "Something else"}}));
    reminders->matchLaunchingNotification(Table::record({}));
    reminders->matchLaunchingNotification(nullptr);
    EXPECT_FALSE(reminders->startedWithNotification());
    reminders->matchLaunchingNotification(Table::record({{"alert", alert}}));
    EXPECT_EQ(reminders->startedWithNotification(), last);
}

}  // namespace
