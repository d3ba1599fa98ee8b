// The controller's system events: the reminder schedule, the analytics session, the device-clock
// check, the order of the suspend saves and the notification that opened the game.

#include <gtest/gtest.h>

#include <map>

#include "Application/support/CareFixture.hpp"
#include "Care/CharacterPet.hpp"
#include "PopUps/WarningPopUp.hpp"
#include "platform/services/Services.hpp"
#include "vxlibrary/VXLocalNotifications.hpp"

namespace {

using namespace Application;
using namespace Care;
using platform::Table;
using platform::TableRef;
using platform::Value;

// Drives the application object with launch arguments and system events, then checks what it
// schedules, saves, logs and shows. The base fixture brings the pet, the status records, the
// managers and the clock; this class adds ways to start the controller and short readers for its
// schedule and the settings. In most tests the order of the calls is the scenario: the clock is
// moved with jump between a suspend and a resume, and the outcome depends on how long the game was
// away. Tests that must act before the controller exists use the derived fixture with the boot
// switched off.
class ControllerTest : public test::CareFixture {
  protected:
    void SetUp() override {
        CareFixture::SetUp();
        // The flag is read once here, so changing it in a test body has no effect; it has to be
        // set in a constructor.
        if (bootAtSetUp) boot();
    }
    // The controller as the game makes it, started with launchArguments.
    void bootWith(const TableRef& launchArguments) {
        app = Application::load(::Game::Context::of(rt())).asObjectOf<Application::Application>();
        // The factory goes in between load and init, so that init already finds the fixture's pet.
        // The lambda holds its own copy of the pointer.
        app->setPetFactory([p = pet] { return p; });
        app->init(launchArguments);
    }
    bool bootAtSetUp = true;
    // Sets how much a need changes per period and the period's length in seconds. With -0.18 and
    // 108, food loses 0.18 every 108 s, so a fall of 30 takes 30 / 0.18 * 108 = 18000 s.
    void rate(const char* status, double step, double period) {
        manager(status).setTrialsForUpdate(Value(step));
        manager(status).setUpdateTime(Value(period));
    }
    // The schedule by name (each name once).
    std::map<std::string, double> schedule() {
        std::map<std::string, double> out;
        for (const auto& r : app->reminderSchedule()) {
            // An EXPECT, because gtest's ASSERT macros do not compile in a function that returns a
            // value. On a duplicate the later entry wins in the map and the test still fails.
            EXPECT_FALSE(out.count(r.name)) << r.name << " scheduled twice";
            out[r.name] = r.seconds;
        }
        return out;
    }
    void system(const char* type) { rt().dispatchSystemEvent(type); }
    double settingsNumber(const char* key) {
        // A value that is not a number reads as 0, so a counter that was never written compares
        // equal to 0.
        return vxlibrary::VXSettingsFile::current()->read(key).numberOr(0);
    }
};

TEST_F(ControllerTest, ReminderScheduleCases) {
    struct Case {
        const char* what;
        // Status keys to mark active; the loop clears the others first.
        std::vector<const char*> active;
        double food, energy, love;
        double energyStep;                       // per 16 s
        std::map<std::string, double> expected;  // absent from the map: must not be scheduled
        std::vector<const char*> absent;
    };
    // Food at 40 has 30 to fall before the hunger threshold of 10: 18000 s at the rate set below,
    // plus 300 s, gives 18300.
    const double foodAt40 = 30 / 0.18 * 108 + 300;
    // Needs that are already active share slots an hour apart, starting at 10800 s, and the free
    // ones move up: hungry, sad and dirty get 10800, 14400 and 18000, while with hunger alone the
    // full energy gets 14400. Needs still on their way get a computed time instead: energy at 60
    // rising 1 per 16 s needs 40 * 16 = 640 s, plus 300, so 940.
    const Case cases[] = {
        {"hungry, sad and dirty take the slots in order",
         {kStatusHungry, kStatusSad, kStatusDirty},
         5,
         50,
         5,
         0,
         {{"FoodLocalNotification", 10800},
          {"LoveLocalNotification", 14400},
          {"DirtyLocalNotification", 18000}},
         {"EnergyLocalNotification", "TiredLocalNotification"}},
        {"food 40 at the away rate", {}, 40, 50, 80, 0, {{"FoodLocalNotification", foodAt40}}, {}},
        {"asleep at 60", {}, 80, 60, 80, 1, {{"EnergyLocalNotification", 40 * 16 + 300}}, {}},
        {"energy full takes the first free slot",
         {kStatusHungry},
         5,
         100,
         80,
         0,
         {{"FoodLocalNotification", 10800}, {"EnergyLocalNotification", 14400}},
         {"TiredLocalNotification"}},
        {"tired and awake",
         {kStatusTired},
         80,
         5,
         80,
         0,
         {{"TiredLocalNotification", 10800}},
         {"EnergyLocalNotification"}},
        {"sick", {kStatusSick}, 80, 50, 80, 0, {{"SickLocalNotification", 10800}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one controller, so the statuses left active by the case before must be
        // cleared first.
        for (const char* s : kStatusKeys) record(s)->set("isActive", false);
        for (const char* s : c.active) record(s)->set("isActive", true);
        setCredit(kCreditFood, c.food);
        setCredit(kCreditEnergy, c.energy);
        setCredit(kCreditLove, c.love);
        rate(kStatusHungry, -0.18, 108);
        rate(kStatusSad, -1, 178);
        // Only the energy step differs between cases: 1 lets energy rise as in sleep, 0 holds it
        // still.
        rate(kStatusTired, c.energyStep, 16);
        auto got = schedule();
        // A reminder in neither list is not checked, so each case names just those it is about.
        for (const auto& [name, seconds] : c.expected) {
            // Stops here on a missing name, since the lookup below would insert a 0 and report a
            // misleading difference.
            ASSERT_TRUE(got.count(name)) << name;
            EXPECT_NEAR(got[name], seconds, 1e-6) << name;
        }
        for (const char* name : c.absent) EXPECT_FALSE(got.count(name)) << name;
        // These six do not depend on the needs, so they are the same in every case: one day, two
        // days, an hour short of three days, three days, an hour short of four days, and four
        // days. A missing one also fails, because the lookup then yields 0.
        EXPECT_EQ(got["Reminder1LocalNotification"], 86400);
        EXPECT_EQ(got["Reminder4LocalNotification"], 172800);
        EXPECT_EQ(got["Reminder2LocalNotification"], 255600);
        EXPECT_EQ(got["Reminder5LocalNotification"], 259200);
        EXPECT_EQ(got["Reminder6LocalNotification"], 342000);
        EXPECT_EQ(got["Reminder3LocalNotification"], 345600);
    }
}

TEST_F(ControllerTest, SickAndDirtyRemindersFollowTheHungerAndTheDroppingsDue) {
    for (const char* s : kStatusKeys) record(s)->set("isActive", false);
    rate(kStatusHungry, -0.18, 108);
    setCredit(kCreditFood, 5);
    record(kStatusHungry)->set("isActive", true);
    // Hunger began 100 s short of two days ago, so the two days run out in 100 s; with the added
    // 300 s the sick reminder is due in 400.
    record(kStatusHungry)->set("initialTime", now() - (172800 - 100));
    // The total lost is 0.9 short of 50. At 0.18 per period that is 5 * 108 = 540 s, plus 300, so
    // the dirty reminder is due in 840 s.
    record(kStatusHungry)->set("totalStatusLoss", 49.1);
    auto got = schedule();
    EXPECT_EQ(got["SickLocalNotification"], 400);
    // Food falls 0.9 more before the next dropping: five periods.
    EXPECT_NEAR(got["DirtyLocalNotification"], 0.9 / 0.18 * 108 + 300, 1e-6);

    // Hungry longer than two days and not yet sick: nothing.
    record(kStatusHungry)->set("initialTime", now() - 172900);
    EXPECT_FALSE(schedule().count("SickLocalNotification"));

    // Not hungry: the time to the threshold plus two days.
    record(kStatusHungry)->set("isActive", false);
    setCredit(kCreditFood, 40);
    // 18000 s until hunger starts, 172800 s of hunger and the added 300 s make 191100.
    EXPECT_NEAR(schedule()["SickLocalNotification"], 30 / 0.18 * 108 + 172800 + 300, 1e-6);

    // The dropping would need food below 0: it never comes, so no reminder.
    setCredit(kCreditFood, 3);
    // With 3 food left the total can grow only from 10 to 13.
    record(kStatusHungry)->set("totalStatusLoss", 10);
    EXPECT_FALSE(schedule().count("DirtyLocalNotification"));
    // Food that does not fall brings no dropping either.
    rate(kStatusHungry, 0, 108);
    // Food goes back up to 80 so that running out is no longer the reason: the zero step alone has
    // to keep both reminders away.
    setCredit(kCreditFood, 80);
    EXPECT_FALSE(schedule().count("DirtyLocalNotification"));
    EXPECT_FALSE(schedule().count("FoodLocalNotification"));
}

TEST_F(ControllerTest, SuspendReplacesTheScheduleAndTheSwitchOffSchedulesNothing) {
    auto& platformNotifications = rt().services().notifications();
    // A leftover reminder, due in 10 s, that the suspend has to clear away.
    vxlibrary::VXLocalNotifications::current()->registerNotification("SickLocalNotification", 10);
    system("applicationSuspend");
    const auto first = platformNotifications.scheduled();
    EXPECT_EQ(first.size(), app->reminderSchedule().size());
    // The leftover is looked for by its fire time and not by its name, because the new schedule
    // may contain a sick reminder of its own. The time is floored to whole seconds before the 10
    // is added.
    for (const auto& n : first) EXPECT_NE(n.fireAt, std::floor(rt().clock().wallSeconds()) + 10);
    system("applicationResume");

    vxlibrary::VXLocalNotifications::current()->setEnableLocalNotifications(false);
    // Both ways in are tried with the switch off, a direct registration and a rebuild of the whole
    // schedule. The platform's list is checked after both and must be empty.
    vxlibrary::VXLocalNotifications::current()->registerNotification("SickLocalNotification", 10);
    app->reconfigureLocalNotifications();
    EXPECT_TRUE(platformNotifications.scheduled().empty());
}

class UnbootedControllerTest : public ControllerTest {
  protected:
    // gtest constructs the fixture before it calls SetUp, so the flag is already false when SetUp
    // reads it.
    UnbootedControllerTest() { bootAtSetUp = false; }
};

TEST_F(UnbootedControllerTest, TheSuspendStepRunsBeforeTheOtherSavesWhateverTheirOrder) {
    // A save registered before the controller still finds the away rates and the written summary.
    Value seenRate;
    bool sawSummary = false;
    // The listener takes its readings while the suspend event is being dispatched. Reading the
    // same values after the dispatch would show only the final state and say nothing about the
    // order.
    auto early = rt().events().addEventListener("system", [&](const TableRef& e) {
        if ((*e)["type"] != Value("applicationSuspend")) return false;
        seenRate = (*record(kStatusHungry))["foodTrialsForUpdate"];
        sawSummary = platform::Files::exists(dataDir() / "SummaryFile.json");
        return false;
    });
    bootWith(nullptr);
    system("applicationSuspend");
    EXPECT_EQ(seenRate, Value(-0.18));
    EXPECT_TRUE(sawSummary);
    // The live record could hold the rate without it having been saved, so it is also read back
    // from the stored settings, in slot 1.
    auto stored = vxlibrary::VXSettingsFile::current()->read(CharacterManager::kSaveKey).asTable();
    TableRef slot = (*stored)["slots"].asTable()->at(1).asTable();
    EXPECT_EQ((*(*(*slot)["statuses"].asTable())["kStatusHungry"].asTable())["foodTrialsForUpdate"],
              Value(-0.18));
}

TEST_F(UnbootedControllerTest, ASlotSwitchReplacesTheLivePetAndKeepsTheManagers) {
    int loads = 0;
    // Kept in a variable because deregister at the end is given the same function.
    auto onLoad = platform::makeFunction([&](const platform::Values&) { ++loads; });
    vxlibrary::VXNotification::shared()->registerHandler(kLoadCharacterNotification, {}, onLoad);
    // Started by hand and not with bootWith, which would install the fixture's pet; here the
    // controller has to build its own.
    app = Application::load(::Game::Context::of(rt())).asObjectOf<Application::Application>();
    app->init(nullptr);
    auto first = std::dynamic_pointer_cast<CharacterPet>(app->character());
    ASSERT_TRUE(first) << "the game's own pet";
    EXPECT_TRUE(first->character()->parent()) << "on the display (its layer, then the first room)";
    EXPECT_EQ(loads, 1);
    const auto managers = app->statusManagers();
    const auto clock = app->chronometer();

    // Drops the posts from the start, so that the single didDeactivate counted for each status
    // below belongs to the switch.
    statusPosts.clear();
    (void)app->characterManager()->createNewSlot();
    app->characterManager()->setCurrentSlot(2);
    auto second = std::dynamic_pointer_cast<CharacterPet>(app->character());
    ASSERT_TRUE(second);
    // The variable first keeps the old pet alive, so the two addresses cannot coincide and its
    // parent can still be examined.
    EXPECT_NE(second, first);
    EXPECT_FALSE(first->character()->parent()) << "the old pet left the display";
    EXPECT_TRUE(app->petLayer()->holds(*second->character()));
    EXPECT_EQ(second->character()->fileName(), "CharacterConfiguration2.json");
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(app->statusManagers().at(kStatusHungry), managers.at(kStatusHungry));
    EXPECT_EQ(app->chronometer(), clock);
    for (const char* status : kStatusKeys) EXPECT_EQ(posts(status, "didDeactivate"), 1) << status;
    // The handler refers to the local counter, so it must be gone before the test returns.
    vxlibrary::VXNotification::shared()->deregister(kLoadCharacterNotification, {}, onLoad);
}

TEST_F(UnbootedControllerTest, ALaunchFromAConfiguredNotificationIsRemembered) {
    // The launch table carries only the alert text; the reminder's name has to be found from that
    // text.
    bootWith(Table::record({{"notification", Table::record({{"alert", "Zuu-oops! I need a shower!"}})}}));
    EXPECT_EQ(app->startedWithNotification(), std::optional<std::string>("DirtyLocalNotification"));
}

TEST_F(UnbootedControllerTest, ALaunchFromAnUnknownNotificationLeavesItUnset) {
    bootWith(Table::record({{"notification", Table::record({{"alert", "Something else"}})}}));
    EXPECT_FALSE(app->startedWithNotification());
}

TEST_F(ControllerTest, SessionsStartAfterThirtySecondsAwayAndReportTheirFigures) {
    // First start: a new session, nothing to close.
    setCredit(kCreditCoins, 1000);
    system("applicationStart");
    // This table is held so that later checks can tell whether the session was continued or
    // replaced.
    TableRef session = (*app->data())["session"].asTable();
    EXPECT_EQ((*session)["initialCoins"], Value(1000));
    EXPECT_EQ((*session)["startSessionTime"], Value(now()));
    EXPECT_TRUE(analytics("ApplicationClosed").empty());

    // The session earns 70 + 50 = 120 coins while the balance rises by 50, so 70 were spent. The
    // report gives coarse figures: 120 becomes 101, and both 50 and 70 become 51.
    app->addCoinsToAnalyticsSession(70);
    app->addCoinsToAnalyticsSession(50);
    setCredit(kCreditCoins, 1050);
    // 390 s now and 20 s away put the second suspend 410 s after the start, about 6.8 minutes,
    // which is reported as 7.
    jump(7 * 60 - 30);
    system("applicationSuspend");
    EXPECT_EQ(analytics("ApplicationStarted").size(), 1u);

    // Back within 30 s: the same session, nothing logged.
    jump(20);
    system("applicationResume");
    EXPECT_EQ((*app->data())["session"].asTable(), session);
    EXPECT_TRUE(analytics("ApplicationClosed").empty());
    system("applicationSuspend");
    auto started = analytics("ApplicationStarted");
    ASSERT_EQ(started.size(), 2u);
    // Each suspend logs ApplicationStarted again. The parameters are compared as JSON, by content,
    // and must match because the session has not changed.
    EXPECT_EQ(platform::json::encode((*started[0])["params"]),
              platform::json::encode((*started[1])["params"]));

    // 45 minutes later: the session of 7 minutes is closed and reported.
    jump(45 * 60);
    system("applicationResume");
    auto closed = analytics("ApplicationClosed");
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ((*(*closed[0])["params"].asTable())["timeInSession"], Value("7"));
    // The event name ends in the session's length bucket: 7 minutes falls in the bucket of 10.
    auto economy = analytics("EconomyStats-10min");
    ASSERT_EQ(economy.size(), 1u);
    TableRef e = (*economy[0])["params"].asTable();
    EXPECT_EQ((*e)["coinsEarned"], Value("101"));
    EXPECT_EQ((*e)["coinsDelta"], Value("51"));
    EXPECT_EQ((*e)["coinsSpent"], Value("51"));
    ASSERT_EQ(analytics("ActionsStats-10min").size(), 1u);
    EXPECT_EQ((*(*analytics("ActionsStats-10min")[0])["params"].asTable())["actionFeed"], Value("0"));
    // The gap of 45 minutes is reported in steps of 30, rounded up to 60.
    EXPECT_EQ((*app->applicationStartedEventParams())["timeBetweenSessions30Min"], Value("60"));
    EXPECT_NE((*app->data())["session"].asTable(), session);
}

TEST_F(ControllerTest, ASessionDatedAheadOfTheClockIsClosedAtTheNextStart) {
    // The clock wound a year forward for a session, then back: without the repair the session would
    // run on, and report nothing, until the clock caught up.
    system("applicationStart");
    jump(365 * 86400);
    system("applicationSuspend");
    // Leaves the clock 60 s after the first start but almost a year before the suspend, so the
    // time away comes out negative. It must still close the session, although it is less than 30
    // s.
    jump(-365 * 86400 + 60);
    system("applicationResume");
    auto closed = analytics("ApplicationClosed");
    ASSERT_EQ(closed.size(), 1u);
    TableRef session = (*app->data())["session"].asTable();
    EXPECT_EQ((*session)["startSessionTime"], Value(now()));
    EXPECT_EQ((*app->applicationStartedEventParams())["timeBetweenSessions30Min"], Value("30"));
    // From then on the session behaves: back within 30 s it goes on.
    system("applicationSuspend");
    jump(20);
    system("applicationResume");
    EXPECT_EQ(analytics("ApplicationClosed").size(), 1u);
    EXPECT_EQ((*app->data())["session"].asTable(), session);
}

TEST_F(ControllerTest, LengthBucketsAndCoarseCoins) {
    // Each bucket includes its upper bound: 2 gives 2 and 3 gives 5, 20 gives 20 and 21 gives +20.
    const std::pair<double, const char*> buckets[] = {{0, "2"},   {2, "2"},   {3, "5"},    {7, "10"},
                                                      {10, "10"}, {20, "20"}, {21, "+20"}, {25, "+20"}};
    for (const auto& [minutes, bucket] : buckets)
        EXPECT_EQ(Application::Application::sessionLengthBucket(minutes), bucket) << minutes;
    // A positive amount becomes the start of its band of 50, plus 1: 120 lies in the band from 100
    // and gives 101, 49 gives 1. Zero and negative amounts pass unchanged.
    EXPECT_EQ(Application::Application::coarseCoins(120), 101);
    EXPECT_EQ(Application::Application::coarseCoins(49), 1);
    EXPECT_EQ(Application::Application::coarseCoins(0), 0);
    EXPECT_EQ(Application::Application::coarseCoins(-70), -70);
}

TEST_F(ControllerTest, AClockSetBackMoreThanADayWarnsOnce) {
    system("applicationStart");
    system("applicationSuspend");
    // An hour back is within the allowed day, so there is no warning and no count, but the needs
    // must still restart their periods.
    jump(-3600);
    system("applicationResume");
    EXPECT_FALSE(app->warningPopUp());
    EXPECT_EQ(settingsNumber(kTimeChangedCountKey), 0);
    // The needs restarted their periods at the earlier time.
    EXPECT_EQ(manager(kStatusHungry).getLastUpdateTime(), now());

    system("applicationSuspend");
    jump(-2 * 86400);
    system("applicationResume");
    auto popUp = app->warningPopUp();
    ASSERT_TRUE(popUp);
    EXPECT_EQ(settingsNumber(kTimeChangedCountKey), 1);
    auto logged = analytics("changedDeviceTime");
    ASSERT_EQ(logged.size(), 1u);
    // The event carries the same running count that was just stored in the settings.
    EXPECT_EQ((*(*logged[0])["params"].asTable())["count"], Value(1));
    for (const char* s : {kStatusHungry, kStatusTired, kStatusSad})
        EXPECT_EQ(manager(s).getLastUpdateTime(), now()) << s;
    // The warning's button hides it.
    for (int i = 0; i < 60; ++i) rt().stepFrame();
    EXPECT_TRUE(popUp->background()->isVisible());
    EXPECT_TRUE(popUp->confirmButton());
}

TEST_F(ControllerTest, ANotificationOpeningTheGameFromTheBackgroundIsReported) {
    auto notify = [&] {
        rt().events().dispatchEvent(platform::makeEvent(
            "notification", {{"type", "local"}, {"alert", "Zuu-zuu! Let's play together!"}}));
    };
    system("applicationStart");
    notify();
    // The game is in the foreground here, so the notification did not open it and must not be
    // remembered.
    EXPECT_FALSE(app->startedWithNotification());
    system("applicationSuspend");
    notify();
    EXPECT_EQ(app->startedWithNotification(), std::optional<std::string>("Reminder1LocalNotification"));
    system("applicationResume");
    // ApplicationStarted is logged on suspend, so a second suspend is needed before the remembered
    // name shows up in the last event.
    system("applicationSuspend");
    auto started = analytics("ApplicationStarted");
    ASSERT_FALSE(started.empty());
    EXPECT_EQ((*(*started.back())["params"].asTable())["notification"], Value("Reminder1LocalNotification"));
}

}  // namespace
