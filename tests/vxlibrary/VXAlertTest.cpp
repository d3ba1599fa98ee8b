/*
 * Checks when a stored alert may show, what each showing writes to its row, and what lasts from
 * one run to the next. Tests open the database and load the manager through start(), and restart()
 * stands for the next run, after which an alert has to be added again before it can show.
 * showAndClose() works the popup side, while column() reads the row by title, so tests can compare
 * the two. Intervals are crossed by moving the runtime's wall clock, so no test waits in real
 * time.
 */
#include "vxlibrary/VXAlert.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "platform/Database.hpp"
#include "platform/LibraryError.hpp"
#include "platform/Log.hpp"
#include "platform/popups/Popups.hpp"
#include "vxlibrary/VXDBHandle.hpp"
#include "vxlibrary/support/StoredStateFixture.hpp"

using platform::TableRef;
using platform::Value;
using vxlibrary::VXAlert;
using vxlibrary::VXDBHandle;

namespace {

constexpr const char* kTitle = "Rate us";
// Seconds on the wall clock at which a test begins and to which restart() returns, so expected
// moments are written as kStart plus an offset.
constexpr double kStart = 1767225600;

}  // namespace

class VXAlertTest : public test::StoredStateFixture {
  protected:
    // The database is opened first because the alert rows live in it; column() reads them through
    // the same handle.
    std::shared_ptr<VXAlert> start() {
        VXDBHandle::open();
        return VXAlert::load();
    }
    // A missing row gives the text "<no row>", which no count or time can equal, so it is not
    // mistaken for 0 or null. The title is bound as a parameter, so quotes in it do no harm.
    Value column(const std::string& title, const char* name) {
        auto q = VXDBHandle::current()->database()->prepare(
            "SELECT timesDisplayed, dontShowBefore, lastDisplayed FROM alerts WHERE title = ?",
            {Value(title)});
        return q.step() ? q.row()->get(name) : Value("<no row>");
    }
    // Shows the alert and closes it with its first button; false when it was not shown.
    bool showAndClose(VXAlert& alerts, const std::string& title) {
        if (!alerts.displayAlert(title)) return false;
        auto top = rt().popups().topAlert();
        // A wrong or missing popup is recorded as a failure, and the check below avoids using a
        // null pointer. An ASSERT would not compile here, since the helper returns a value.
        EXPECT_TRUE(top && top->title() == title);
        // Buttons count from 1.
        if (top) top->press(1);
        return true;
    }
    void jumpMinutes(double minutes) { rt().clock().jumpWall(minutes * 60); }
};

TEST_F(VXAlertTest, EachTestOfDisplayRefusesWithoutChangingAnything) {
    // nextRun starts a new run after arrange without adding the alert again, which leaves a row
    // that has no registration.
    const struct {
        const char* name;
        std::function<void(VXAlert&)> arrange;
        bool nextRun = false;
    } cases[] = {
        {"not registered in this run, though it has a row",
         [](VXAlert& a) { a.addAlert(kTitle, "m", {"OK"}, nullptr, -1, 0); }, true},
        {"before its dontShowBefore",
         [](VXAlert& a) { a.addTimeControledAlert(kTitle, "m", {"OK"}, nullptr, std::nullopt, 60); }},
        {"shown its times this run",
         [this](VXAlert& a) {
             // Five showings in all but one a run: after a single showing only the limit per run
             // can refuse the next.
             a.addAlert(kTitle, "m", {"OK"}, nullptr, 5, 1);
             showAndClose(a, kTitle);
         }},
        {"asked never to show again",
         [](VXAlert& a) {
             // -1 means no limit in all and 0 no limit per run, so only dontShowAgain() can be the
             // reason for the refusal.
             a.addAlert(kTitle, "m", {"OK"}, nullptr, -1, 0);
             a.dontShowAgain(kTitle);
         }},
        {"shown its times in all",
         [this](VXAlert& a) {
             // The reverse of the case above with five: no limit per run, but a total of one that
             // is already used up.
             a.addAlert(kTitle, "m", {"OK"}, nullptr, 1, 0);
             showAndClose(a, kTitle);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        auto alerts = start();
        // Every case starts from a row of its own.
        VXDBHandle::current()->database()->exec("DELETE FROM alerts");
        c.arrange(*alerts);
        if (c.nextRun) {
            // The old manager is let go before the runtime it belongs to is replaced.
            alerts.reset();
            restart();
            alerts = start();
        }
        // Read after the arranging, because some cases have shown the alert once by then. Only
        // changes made by the refused call count.
        Value before = column(kTitle, "timesDisplayed");
        Value lastBefore = column(kTitle, "lastDisplayed");
        EXPECT_FALSE(alerts->displayAlert(kTitle));
        EXPECT_EQ(rt().popups().alertsShowing(), 0u);
        EXPECT_EQ(column(kTitle, "timesDisplayed"), before);
        EXPECT_EQ(column(kTitle, "lastDisplayed"), lastBefore);
    }
}

TEST_F(VXAlertTest, ALimitedAlertShowsOnceARunUntilItsTotal) {
    for (int run = 1; run <= 4; ++run) {
        SCOPED_TRACE(run);
        restart();
        auto alerts = start();
        // The limit per run is left out here and comes to one. Adding the alert in every run keeps
        // the stored count, so timesDisplayed goes 1, 2, 3 and stays at 3 in the fourth run.
        alerts->addAlert(kTitle, "Do you like it?", {"Yes", "Later"}, nullptr, 3);
        EXPECT_EQ(showAndClose(*alerts, kTitle), run <= 3);
        EXPECT_FALSE(showAndClose(*alerts, kTitle));
        EXPECT_EQ(column(kTitle, "timesDisplayed"), Value(std::min(run, 3)));
    }
}

TEST_F(VXAlertTest, NoLimitPerRunShowsAtEveryCallAndTheCallbackHearsTheButton) {
    auto alerts = start();
    std::vector<double> answers;
    alerts->addAlert(
        kTitle, "Again?", {"Yes", "No"},
        [&answers](const TableRef& e) { answers.push_back(e->get("index").numberOr(0)); }, -1, 0);
    for (int i = 0; i < 5; ++i) {
        jumpMinutes(1);
        ASSERT_TRUE(alerts->displayAlert(kTitle));
        auto top = rt().popups().topAlert();
        EXPECT_EQ(top->message(), "Again?");
        EXPECT_EQ(top->buttons(), (std::vector<std::string>{"Yes", "No"}));
        top->answer("No");
    }
    // "No" is the second button, so each of the five answers carries the index 2.
    EXPECT_EQ(answers, std::vector<double>(5, 2));
    EXPECT_EQ(column(kTitle, "timesDisplayed"), Value(5));
    // The clock moves a minute before each showing, so the fifth takes place at kStart + 300.
    EXPECT_EQ(alerts->getLastTimeDisplayed(kTitle), kStart + 5 * 60);
    EXPECT_EQ(alerts->getLastTimeDisplayed("never added"), std::nullopt);
}

TEST_F(VXAlertTest, DontShowAgainHoldsAcrossRunsUntilReset) {
    auto alerts = start();
    alerts->addAlert(kTitle, "m", {"OK"}, nullptr, -1, 0);
    const Value notBefore = column(kTitle, "dontShowBefore");
    jumpMinutes(10);
    alerts->dontShowAgain(kTitle);
    // Refusing further showings also stamps lastDisplayed, here 10 * 60 = 600 seconds after the
    // start.
    EXPECT_EQ(column(kTitle, "lastDisplayed"), Value(kStart + 600));
    restart();
    alerts = start();
    alerts->addAlert(kTitle, "m", {"OK"}, nullptr, -1, 0);
    // -1 in timesDisplayed marks the alert as never to be shown again, and adding it in a new run
    // does not clear the mark.
    EXPECT_EQ(column(kTitle, "timesDisplayed"), Value(-1));
    EXPECT_FALSE(alerts->displayAlert(kTitle));
    alerts->resetAlert(kTitle);
    EXPECT_EQ(column(kTitle, "timesDisplayed"), Value(0));
    // A reset clears the count but leaves the earliest showing time as it was.
    EXPECT_EQ(column(kTitle, "dontShowBefore"), notBefore);
    EXPECT_TRUE(showAndClose(*alerts, kTitle));
}

TEST_F(VXAlertTest, ATimeControlledAlertWaitsItsIntervalAcrossRuns) {
    auto alerts = start();
    auto add = [&] { alerts->addTimeControledAlert(kTitle, "m", {"OK"}, nullptr, std::nullopt, 60); };
    add();
    EXPECT_EQ(column(kTitle, "dontShowBefore"), Value(kStart + 3600));
    jumpMinutes(59);
    EXPECT_FALSE(showAndClose(*alerts, kTitle));
    // The 60th minute itself is enough: the alert shows when the clock equals dontShowBefore. This
    // showing moves the stored moment on by another hour, to kStart + 7200.
    jumpMinutes(1);
    EXPECT_TRUE(showAndClose(*alerts, kTitle));
    // By now the interval has long passed, so only the limit per run refuses.
    jumpMinutes(120);
    EXPECT_FALSE(showAndClose(*alerts, kTitle)) << "once a run";

    // The next run starts at the first one's clock: the stored moment is one hour after the showing.
    restart();
    alerts = start();
    // Adding again must keep the stored moment. If it were set anew to kStart + 3600, the alert
    // would already show at minute 119 instead of waiting for minute 120.
    add();
    jumpMinutes(119);
    EXPECT_FALSE(showAndClose(*alerts, kTitle));
    jumpMinutes(1);
    EXPECT_TRUE(showAndClose(*alerts, kTitle));
    EXPECT_EQ(column(kTitle, "timesDisplayed"), Value(2));
}

TEST_F(VXAlertTest, ATimeControlledAlertNeedsAPositiveInterval) {
    auto alerts = start();
    EXPECT_THROW(alerts->addTimeControledAlert(kTitle, "m", {"OK"}, nullptr, 1, std::nullopt),
                 platform::LibraryError);
    EXPECT_THROW(alerts->addTimeControledAlert(kTitle, "m", {"OK"}, nullptr, 1, 0), platform::LibraryError);
    // Both calls throw before anything is registered or written, so there is neither an entry nor
    // a row.
    EXPECT_EQ(alerts->entry(kTitle), nullptr);
    EXPECT_EQ(column(kTitle, "timesDisplayed"), Value("<no row>"));
}

TEST_F(VXAlertTest, MinutesAreAddedOnTheLocalCalendar) {
    EXPECT_EQ(VXAlert::minutesAfter(kStart, 90), kStart + 5400);
    // Fractions of a minute count: 0.5 gives 30 seconds.
    EXPECT_EQ(VXAlert::minutesAfter(kStart, 0.5), kStart + 30);
    EXPECT_EQ(VXAlert::minutesAfter(kStart, 60 * 24 * 366), kStart + 366 * 86400.0);
}

TEST_F(VXAlertTest, TitlesAreStoredAsWrittenAndAFailingStatementWarns) {
    auto alerts = start();
    // Holds both kinds of quote, a semicolon and a comment mark, which would break a statement
    // built by joining strings.
    const std::string odd = "Bob's \"deal\"; DROP TABLE alerts; --";
    alerts->addAlert(odd, "m", {"OK"}, nullptr, -1, 0);
    EXPECT_TRUE(showAndClose(*alerts, odd));
    EXPECT_EQ(column(odd, "timesDisplayed"), Value(1));

    // With the table gone every statement on it fails. Both calls below must then return with one
    // warning each, and displayAlert() must answer false.
    VXDBHandle::current()->database()->exec("DROP TABLE alerts");
    platform::log::Capture log;
    alerts->resetAlert(odd);
    EXPECT_FALSE(alerts->displayAlert(odd));
    EXPECT_EQ(log.count("WARNING : VXAlert : resetAlert - "), 1u) << log.text();
    EXPECT_EQ(log.count("WARNING : VXAlert : displayAlert - "), 1u) << log.text();
}
