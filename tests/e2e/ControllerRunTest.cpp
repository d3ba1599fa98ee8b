// The controller run as the program: what a start on a fresh folder, a suspend, a day away and a
// cold start leave in the documents, the reminders `--list-notifications` then shows, and the
// warning of a clock set back two days.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "e2e/support/ZuuRun.hpp"
#include "platform/Database.hpp"
#include "platform/Files.hpp"
#include "platform/Json.hpp"
#include "platform/services/LocalNotifications.hpp"
#include "platform/support/TestRuntime.hpp"

namespace {

using platform::TableRef;
using platform::Value;

// A whole number of seconds, so the run's --clock argument carries it exactly and stored times can
// be compared with it by plain equality.
constexpr double kStart = 1767225600;  // 2026-01-01T00:00:00Z

// Each test gets its own fresh folder. Runs within one test share it, so a second run is a cold
// start on the documents the first one left. dir must stay declared above data, which is built
// from it.
struct ControllerRun : ::testing::Test {
    std::filesystem::path dir = test::freshFolder("controller-run");
    std::filesystem::path data = dir / "data";

    // The stream is a temporary, closed at the end of its statement, so the script is complete on
    // disk before the program starts. Each run overwrites the previous script but keeps the data
    // folder. The cast drops any fraction and gives a plain integer for --clock, where to_string
    // on a double would add six decimals.
    test::ZuuRun run(const std::string& script, double clock) {
        std::ofstream(dir / "script.txt") << script;
        return test::runZuu("--headless --script '" + (dir / "script.txt").string() + "' --data-dir '" +
                            data.string() + "' --screenshots '" + (dir / "shots").string() + "' --clock " +
                            std::to_string(static_cast<long long>(clock)));
    }
    // The analytics events of the documents folder, by name.
    std::vector<TableRef> events(const std::string& name) {
        // The file is read whole on every call, so counts add up over all runs of a test. A
        // missing file gives an empty list, and a line that does not decode to a table is passed
        // over.
        std::vector<TableRef> out;
        auto text = platform::Files::read(data / "analytics.jsonl");
        if (!text) return out;
        std::istringstream lines(*text);
        for (std::string line; std::getline(lines, line);) {
            auto decoded = platform::json::decode(line);
            if (decoded.ok() && decoded.value.isTable() && (*decoded.value.asTable())["event"] == Value(name))
                out.push_back(decoded.value.asTable());
        }
        return out;
    }
};

TEST_F(ControllerRun, AFreshStartADayAwayAndAColdStartLeaveTheDocuments) {
    // Documents come back in print order: docs[0] is the controller at the first suspend, docs[1]
    // the summary, docs[2] the controller after the day away.
    auto first =
        run("wait 3500\nsuspend\nprint-doc ApplicationData.json\nprint-doc SummaryFile.json\n"
            "clock +86400\nresume\nwait 500\nsuspend\nprint-doc ApplicationData.json\nscreenshot pet\nexit\n",
            kStart);
    ASSERT_EQ(first.status, 0) << first.output;
    auto docs = test::printedDocuments(first.output);
    ASSERT_EQ(docs.size(), 3u) << first.output;
    TableRef controller = docs[0];
    EXPECT_TRUE((*controller)["actions"].isTable());
    EXPECT_TRUE((*controller)["level"].isTable()) << "keys of the default stay";
    TableRef session = (*controller)["session"].asTable();
    EXPECT_EQ((*session)["startSessionTime"], Value(kStart));
    // slotsUsed and usedSlots are two separate keys, with 0 and 1 expected here.
    EXPECT_EQ((*session)["slotsUsed"], Value(0));
    EXPECT_EQ((*session)["sessionBannerCalled"], Value(0));
    EXPECT_TRUE((*session)["initialCoins"].isNumber());
    // The suspend comes 3.5 s after the start and is stored in whole seconds, hence 3.
    EXPECT_EQ((*session)["sessionSuspendTime"], Value(kStart + 3));
    EXPECT_EQ((*session)["usedSlots"], Value(1));
    // The two tables were decoded from separate documents, so their contents are compared as JSON
    // text.
    EXPECT_EQ(platform::json::encode(Value(docs[1])), platform::json::encode(Value(session)))
        << "the summary is the session record";

    // A day later the session of the first run is closed and reported, and a new one runs.
    TableRef later = (*docs[2])["session"].asTable();
    // The clock jumps a day at 3.5 s, so the new session starts at 3 + 86400 in whole seconds. The
    // further 500 ms wait brings the next suspend to 4 + 86400.
    EXPECT_EQ((*later)["startSessionTime"], Value(kStart + 3 + 86400));
    auto closed = events("ApplicationClosed");
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ((*(*closed[0])["params"].asTable())["timeInSession"], Value("0"));
    EXPECT_EQ(events("ActionsStats-2min").size(), 1u);
    EXPECT_EQ(events("EconomyStats-2min").size(), 1u);
    EXPECT_EQ(events("ApplicationStarted").size(), 3u) << "two suspends and the exit";
    auto shot = platform::display::Bitmap::readFile(dir / "shots" / "pet.png");
    ASSERT_TRUE(shot);
    // A blank picture would hold a single colour.
    EXPECT_GT(test::colours(*shot), 8u) << "the pet is drawn";

    // The reminders of the last suspend: the come-back ones a day to four days later.
    const double suspended = (*later)["sessionSuspendTime"].numberOr(0);
    EXPECT_EQ(suspended, kStart + 4 + 86400);
    // Listed before the cold start below, while the folder still holds what the first run left.
    const std::string listed = test::runZuu("--list-notifications --data-dir '" + data.string() + "'").output;
    // Seconds after the suspend: 24, 48, 71, 72, 95 and 96 hours.
    const std::pair<double, const char*> comeBack[] = {
        {86400, "Zuu-zuu! Let's play together!"},
        {172800, "Zuu zuu! zu zuu zuuzuuzuuuu! I want to have fun!"},
        {255600, "Zuuzuu! Where are you, are we playing hide and seek?"},
        {259200, "Zuu... zuu... I am lonely! Come play with me!"},
        {342000, "Zuu-zuu-zuu! I miss you! Let's have fun!"},
        {345600, "Zu-zu-zuuu... Have you forgotten about me?!"}};
    for (const auto& [seconds, alert] : comeBack) {
        const std::string line = platform::services::formatUtc(suspended + seconds);
        // The alert is searched for from the position of its time onwards, so a text listed only
        // before that time fails.
        const auto at = listed.find(line);
        ASSERT_NE(at, std::string::npos) << line << "\n" << listed;
        EXPECT_NE(listed.find(alert, at), std::string::npos) << alert << "\n" << listed;
    }
    // A day away left the pet hungry and sad: their reminders take the first two slots.
    const std::pair<double, const char*> slots[] = {{10800, "Zumnomnom. I'm hungry, is it time to eat?"},
                                                    {14400, "Zuu-zuu... I miss you. Come play with me!"}};
    for (const auto& [seconds, alert] : slots) {
        const auto at = listed.find(platform::services::formatUtc(suspended + seconds));
        ASSERT_NE(at, std::string::npos) << alert << "\n" << listed;
        EXPECT_NE(listed.find(alert, at), std::string::npos) << alert << "\n" << listed;
    }

    // A cold start two days later closes the second session.
    auto second = run("wait 100\nsuspend\nprint-doc ApplicationData.json\nexit\n", suspended + 2 * 86400);
    ASSERT_EQ(second.status, 0) << second.output;
    auto cold = test::printedDocuments(second.output);
    ASSERT_EQ(cold.size(), 1u) << second.output;
    EXPECT_EQ((*(*cold[0])["session"].asTable())["startSessionTime"], Value(suspended + 2 * 86400));
    // One from the first run and one from this start, as the log is kept between runs.
    EXPECT_EQ(events("ApplicationClosed").size(), 2u);
}

TEST_F(ControllerRun, AClockSetBackTwoDaysWarnsOnce) {
    // The second suspend and resume happen with the clock already set back and running forward
    // again, so they must not raise the count.
    auto result =
        run("wait 3500\nsuspend\nclock -172800\nresume\nwait 1200\nscreenshot warning\nsuspend\nresume\n"
            "wait 100\nsuspend\nprint-doc VXSettingsFile.json\nexit\n",
            kStart);
    ASSERT_EQ(result.status, 0) << result.output;
    auto docs = test::printedDocuments(result.output);
    ASSERT_EQ(docs.size(), 1u) << result.output;
    EXPECT_EQ((*docs[0])["timeChangedCount"], Value(1));
    auto changed = events("changedDeviceTime");
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ((*(*changed[0])["params"].asTable())["count"], Value(1));

    // A cold start an hour before the last update: no warning.
    auto again = run("wait 100\nsuspend\nprint-doc VXSettingsFile.json\nexit\n", kStart - 172800 - 3600);
    ASSERT_EQ(again.status, 0) << again.output;
    // at(0) throws when no document was printed, which fails the test rather than reading past the
    // end.
    EXPECT_EQ((*test::printedDocuments(again.output).at(0))["timeChangedCount"], Value(1));
    EXPECT_EQ(events("changedDeviceTime").size(), 1u);
}

TEST_F(ControllerRun, AMissingProductDatabaseIsCopiedAgain) {
    ASSERT_EQ(run("wait 100\nexit\n", kStart).status, 0);
    ASSERT_TRUE(platform::Files::exists(data / "data.db"));
    // Only the database goes; the other documents of the first run stay, so the second start is
    // not one on an empty folder.
    std::filesystem::remove(data / "data.db");
    auto again = run("wait 100\nsuspend\nprint-doc VXSettingsFile.json\nexit\n", kStart + 60);
    ASSERT_EQ(again.status, 0) << again.output;
    // The shipped products are there, not an empty database made by the first connection.
    auto db = platform::Database::open(data / "data.db");
    ASSERT_TRUE(db);
    auto rows = db->prepare("SELECT COUNT(*) AS n FROM product");
    // COUNT gives a row even for an empty table, so the check that the products are there is the
    // one on n.
    ASSERT_TRUE(rows.step());
    EXPECT_GT((*rows.row())["n"].numberOr(0), 0);
    EXPECT_EQ((*test::printedDocuments(again.output).at(0))["VXVersionNumber"], Value(7));
}

}  // namespace
