// The game-network module over a recorded service, over the desktop's own network and over none:
// the merged unlock state, unlocks and their resend at login, boards and their errors, the screens,
// and a high-score category that names a board.

#include "vxlibrary/VXGameNetwork.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/LibraryError.hpp"
#include "platform/Log.hpp"
#include "platform/popups/Popups.hpp"
#include "platform/services/LocalGameNetwork.hpp"
#include "vxlibrary/VXHighScoresManager.hpp"
#include "vxlibrary/VXSettingsFile.hpp"
#include "vxlibrary/support/AchievementsFixture.hpp"

namespace {

using platform::Table;
using platform::TableRef;
using platform::Value;
using vxlibrary::VXGameNetwork;
using vxlibrary::VXSettingsFile;
using Lines = std::vector<std::string>;

// Two achievements and one board carry a service identifier. "local" and "plain" have none and
// stand for entries that cannot be sent.
TableRef config() {
    return Table::record(
        {{"achievements",
          Table::record({{"first", Table::record({{"gamecenterID", "g.first"}})},
                         {"second", Table::record({{"gamecenterID", "g.second"}, {"points", 5}})},
                         {"local", Table::make()}})},
         {"leaderboards", Table::record({{"best", Table::record({{"gamecenterID", "g.best"}})},
                                         {"plain", Table::record({{"name", "no category"}})}})}});
}

// Tests install their network and any stored state before load(), because loading merges the state
// and logs in at once.
class VXGameNetworkTest : public test::AchievementsFixture {
  protected:
    void SetUp() override {
        AchievementsFixture::SetUp();
        vxlibrary::publish("configVXGameNetwork", config());
    }
    test::FakeGameNetwork& fake(TableRef reply = nullptr) {
        auto network = std::make_unique<test::FakeGameNetwork>();
        // The reference is taken before the move and stays good as long as the services own the
        // fake, so a test can change `reply` or read `calls` afterwards.
        auto& f = *network;
        f.reply = std::move(reply);
        rt().services().setGameNetwork(std::move(network));
        return f;
    }
    TableRef stored(const char* key) {
        // Expects the settings entry to exist as a table, so it is for use after load() has
        // written the merge.
        auto state = VXSettingsFile::current()->read(VXGameNetwork::kSettingsKey).asTable();
        return state->get(key).tableOr();
    }
    static TableRef ok() { return Table::record({{"data", true}}); }
};

TEST_F(VXGameNetworkTest, LoadingMergesTheConfigurationIntoTheStoredStateWhereStoredValuesWin) {
    // As left by an earlier run: an older identifier and an unlock for "first", nothing about the
    // other two.
    VXSettingsFile::current()->write(
        VXGameNetwork::kSettingsKey,
        Table::record({{"first", Table::record({{"gamecenterID", "g.old"}, {"unlocked", true}})}}));
    auto& f = fake();
    auto network = VXGameNetwork::load();
    EXPECT_EQ(network->service(), "gamecenter");
    EXPECT_EQ(f.calls, (Lines{"init gamecenter"}));
    EXPECT_EQ((*stored("first"))["gamecenterID"], Value("g.old"));
    EXPECT_EQ((*stored("second"))["points"], Value(5));
    EXPECT_TRUE(stored("local"));
    // Written through, so the document on disk has the merge.
    auto onDisk = document(VXSettingsFile::kFileName);
    ASSERT_TRUE(onDisk);
    EXPECT_TRUE((*onDisk)[VXGameNetwork::kSettingsKey].isTable());
    EXPECT_EQ(network->getAchievArray()->size(), 3u);
    // Three different answers: true from the stored state, false for a known achievement still
    // locked, nil for an unknown name.
    EXPECT_EQ(network->isAchievUnlocked("first"), Value(true));
    EXPECT_EQ(network->isAchievUnlocked("second"), Value(false));
    EXPECT_TRUE(network->isAchievUnlocked("nobody").isNil());
    // The stored identifier is the one sent.
    network->unlockAchievement("first", {}, true);
    EXPECT_EQ((*(*f.lastParams)["achievement"].asTable())["identifier"], Value("g.old"));
}

TEST_F(VXGameNetworkTest, AnUnlockIsSentWithItsBannerFlagAndMarkedSentOnlyWhenTheServiceTakesIt) {
    auto& f = fake(Table::record({{"isError", true}, {"data", false}}));
    auto network = VXGameNetwork::load();
    int completions = 0;
    network->unlockAchievement(
        "second", [&] { ++completions; }, false);
    // The request has gone out before any frame runs; only the answer waits for the next one.
    auto request = (*f.lastParams)["achievement"].asTable();
    EXPECT_EQ((*request)["identifier"], Value("g.second"));
    EXPECT_EQ((*request)["percentComplete"], Value(100));
    EXPECT_EQ((*request)["showsCompletionBanner"], Value(false));
    // Recorded at once, whatever the service will say.
    EXPECT_EQ((*stored("second"))["unlocked"], Value(true));
    rt().stepFrame();
    // The completion runs after a refusal too, so it signals an answer and not a success.
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE((*stored("second"))["sent"].truthy());  // refused: sent again at the next login

    f.reply = ok();
    network->unlockAchievement("first", {}, true);
    network->unlockAchievement("local", {}, true);  // no identifier: unlocked here only
    // An unknown name is passed over without an error and without a request, unlike an unknown
    // board.
    network->unlockAchievement("nobody", {}, true);
    rt().stepFrame();
    EXPECT_TRUE((*stored("first"))["sent"].truthy());
    EXPECT_EQ((*stored("local"))["unlocked"], Value(true));
    EXPECT_EQ(f.calls, (Lines{"init gamecenter", "request unlockAchievement", "request unlockAchievement"}));
}

TEST_F(VXGameNetworkTest, TheLoginAnswerResendsWhatWasUnlockedAndNotSent) {
    // "first" is unlocked and sent, "second" unlocked only, so just the second may be sent again.
    // Its banner setting has to come from the stored `showBanner`, as no caller passes one at
    // login.
    VXSettingsFile::current()->write(
        VXGameNetwork::kSettingsKey,
        Table::record(
            {{"first", Table::record({{"gamecenterID", "g.first"}, {"unlocked", true}, {"sent", true}})},
             {"second",
              Table::record({{"gamecenterID", "g.second"}, {"unlocked", true}, {"showBanner", true}})}}));
    auto& f = fake(ok());
    (void)VXGameNetwork::load();
    rt().stepFrame();  // the login answer
    EXPECT_EQ(f.calls, (Lines{"init gamecenter", "request unlockAchievement"}));
    auto request = (*f.lastParams)["achievement"].asTable();
    EXPECT_EQ((*request)["identifier"], Value("g.second"));
    EXPECT_EQ((*request)["showsCompletionBanner"], Value(true));
    // The first frame brought the login answer and with it the request; this one brings the answer
    // to that request, which sets `sent`.
    rt().stepFrame();
    EXPECT_TRUE((*stored("second"))["sent"].truthy());
}

TEST_F(VXGameNetworkTest, BoardsPostAndOpenByTheirCategoryAndUnknownBoardsFail) {
    auto& f = fake();
    auto network = VXGameNetwork::load();
    network->postHighScore("best", 42);
    auto score = (*f.lastParams)["localPlayerScore"].asTable();
    // The board is named "best" in the game, but the service gets its configured identifier.
    EXPECT_EQ((*score)["category"], Value("g.best"));
    EXPECT_EQ((*score)["value"], Value(42));
    network->postHighScore("plain", 1);  // no category: nothing is sent
    // Caught by hand rather than with EXPECT_THROW, because the exact message is checked too.
    try {
        network->postHighScore(Value(), 1);
        ADD_FAILURE();
    } catch (const platform::LibraryError& e) {
        EXPECT_STREQ(e.what(), "ERROR : VXGameNetwork : postHighScore - boardID cannot be nil");
    }
    try {
        network->postHighScore("weekly", 1);
        ADD_FAILURE();
    } catch (const platform::LibraryError& e) {
        EXPECT_STREQ(e.what(),
                     "ERROR : VXGameNetwork : postHighScore - No leaderboard was found with boardID weekly");
    }
    // Opening differs from posting here: a board without a category still brings up the
    // leaderboards screen, which is why two such calls are expected below.
    network->showLeaderboard("plain");
    network->showLeaderboard("best");
    network->showAchievements();
    EXPECT_EQ(f.calls, (Lines{"init gamecenter", "request setHighScore", "show leaderboards",
                              "show leaderboards", "show achievements"}));
}

TEST_F(VXGameNetworkTest, AnotherServiceKeepsUnlocksHereSendsNothingAndStillChecksBoards) {
    auto& f = fake(ok());
    // Changed before load(), which then does not even send the init call.
    f.serviceName = "";
    auto network = VXGameNetwork::load();
    network->unlockAchievement("first", {}, true);
    network->postHighScore("best", 3);
    // The board is looked up before the question of sending arises, so a wrong name is still an
    // error here.
    EXPECT_THROW(network->postHighScore("weekly", 3), platform::LibraryError);
    EXPECT_TRUE(f.calls.empty());
    EXPECT_EQ(network->isAchievUnlocked("first"), Value(true));
    EXPECT_FALSE((*stored("first"))["sent"].truthy());
}

TEST_F(VXGameNetworkTest, WithoutAGameNetworkEveryOperationDoesNothing) {
    rt().services().setGameNetwork(std::make_unique<platform::services::DesktopGameNetwork>());
    auto network = VXGameNetwork::load();
    EXPECT_FALSE(network->available());
    network->unlockAchievement("first", {}, true);
    // A nil board throws when a network is there; without one the call returns before that check.
    network->postHighScore(Value(), 1);
    network->showAchievements();
    EXPECT_TRUE(network->isAchievUnlocked("first").isNil());
    EXPECT_EQ(network->getAchievArray(), nullptr);
    // Not even the configuration is merged into the settings, which is also why the unlock above
    // leaves no trace.
    EXPECT_TRUE(VXSettingsFile::current()->read(VXGameNetwork::kSettingsKey).isNil());
}

TEST_F(VXGameNetworkTest, TheDesktopNetworkKeepsUnlocksAndBestScoresInItsFileAndShowsThem) {
    // Unlocked in an earlier run whose answer never came: sent again at the login answer.
    VXSettingsFile::current()->write(
        VXGameNetwork::kSettingsKey,
        Table::record({{"second", Table::record({{"gamecenterID", "g.second"}, {"unlocked", true}})}}));
    auto network = VXGameNetwork::load();  // the runtime's own: the desktop's local network
    ASSERT_TRUE(network->available());
    // Two frames: the first delivers the login answer and sends the unlock again, the second
    // delivers the answer that marks it sent.
    rt().stepFrame();
    rt().stepFrame();
    EXPECT_TRUE((*stored("second"))["sent"].truthy());
    network->unlockAchievement("first", {}, false);
    network->unlockAchievement("local", {}, false);
    for (double s : {5, 40, 12}) network->postHighScore("best", s);
    rt().stepFrame();
    EXPECT_TRUE((*stored("first"))["sent"].truthy());
    // Casting to a reference throws when another network is installed, so a wrong setup fails
    // here.
    auto& local = dynamic_cast<platform::services::LocalGameNetwork&>(rt().services().gameNetwork());
    // Three achievements are unlocked, but "local" has no identifier and never reaches the
    // network.
    ASSERT_EQ(local.achievements().size(), 2u);
    // In the order they were unlocked.
    EXPECT_EQ((*local.achievements()[0])["identifier"], Value("g.second"));
    EXPECT_EQ((*local.achievements()[1])["identifier"], Value("g.first"));
    // Posted as 5, 40, 12 and given back highest first.
    EXPECT_EQ(local.scores("g.best"), (std::vector<double>{40, 12, 5}));

    network->showLeaderboard("best");
    auto alert = rt().popups().topAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "g.best, this week");
    EXPECT_EQ(alert->message(), "1.  40  Local player\n2.  12  Local player\n3.  5  Local player");
    // Each alert is answered before the next screen opens, so topAlert() cannot return the old
    // one.
    ASSERT_TRUE(alert->answer("Done"));
    network->showAchievements();
    alert = rt().popups().topAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->message(), "g.second  2026-01-01\ng.first  2026-01-01");
    ASSERT_TRUE(alert->answer("Done"));
    // Without a board the screen lists the boards with their best score instead of one board's
    // entries.
    network->showLeaderboard();
    EXPECT_EQ(rt().popups().topAlert()->message(), "g.best  best 40");
    ASSERT_TRUE(rt().popups().topAlert()->answer("Done"));

    // Ten scores a board are kept, and a week-old one leaves the weekly board.
    for (int i = 0; i < 12; ++i) network->postHighScore("best", 100 + i);
    rt().stepFrame();
    EXPECT_EQ(local.scores("g.best").size(), 10u);
    // The twelve new scores run from 100 to 111 and join 40, 12 and 5. The ten highest are 111
    // down to 102, so 102 is the last one kept.
    EXPECT_EQ(local.scores("g.best").back(), 102);
    // The second argument is the earliest time that counts. One second past now leaves out
    // everything just posted.
    EXPECT_TRUE(local.scores("g.best", rt().clock().wallSeconds() + 1).empty());
}

TEST_F(VXGameNetworkTest, TheDesktopNetworkRefusesBadRequestsAndKeepsAnUnreadableFileAside) {
    // Made directly and not installed in the services, so its answers come only when the test
    // calls poll().
    platform::services::LocalGameNetwork local(dataDir(), rt().clock());
    std::vector<TableRef> answers;
    auto record = [&](const TableRef& e) { answers.push_back(e); };
    local.request(
        "setHighScore",
        Table::record({{"localPlayerScore", Table::record({{"category", "c"}, {"value", "high"}})}}), record);
    // 300 is beyond a full hundred percent and has to be refused, just as the text score above is.
    // The next two calls use a request and a screen the network does not know.
    local.request(
        "unlockAchievement",
        Table::record({{"achievement", Table::record({{"identifier", "a"}, {"percentComplete", 300}})}}),
        record);
    local.request("reset", nullptr, record);
    local.show("friends", nullptr, record);
    EXPECT_TRUE(answers.empty());  // answers come by poll
    local.poll();
    ASSERT_EQ(answers.size(), 4u);
    for (const auto& a : answers) EXPECT_TRUE((*a)["isError"].truthy()) << (*a)["type"].toString();
    // Answers arrive in the order of the requests, so the first belongs to the score.
    EXPECT_EQ((*answers[0])["errorMessage"], Value("setHighScore: the score must be a finite number"));

    // The object exists before its folder and file do, and still finds the unusable file later:
    // constructing it does not settle what is in the file.
    platform::services::LocalGameNetwork other(dataDir() / "broken", rt().clock());
    std::filesystem::create_directories(dataDir() / "broken");
    {
        // The stream is a temporary, closed at the end of the statement, so the text is on disk
        // before init() runs.
        std::ofstream(dataDir() / "broken" / platform::services::LocalGameNetwork::kFileName)
            << "not a database";
    }
    platform::log::Capture log;
    answers.clear();
    other.init("gamecenter", record);
    other.poll();
    ASSERT_EQ(answers.size(), 1u);
    // The login succeeds all the same: the bad file is moved aside under the ".corrupt" name and
    // costs one warning.
    EXPECT_EQ((*answers[0])["data"], Value(true));
    EXPECT_EQ((*answers[0])["playerName"], Value("Local player"));
    EXPECT_TRUE(std::filesystem::exists(dataDir() / "broken" / "GameNetwork.db.corrupt"));
    ASSERT_EQ(log.lines().size(), 1u);
    // rfind with position 0 can match only at the start, so this tests the beginning of the line
    // and leaves its ending open.
    EXPECT_EQ(log.lines()[0].rfind("WARNING : GameNetwork : open - GameNetwork.db cannot be used", 0), 0u);
}

TEST_F(VXGameNetworkTest, AHighScoreCategoryWithABoardPostsToTheDesktopNetwork) {
    // The `id` is the board's name in the game-network configuration, not the service's
    // identifier, and `key` names the field of the score that is posted.
    vxlibrary::publish(
        "configVXHighScoresManager",
        Table::record(
            {{"categories",
              Table::record(
                  {{"kHighScoreCategoryBoard",
                    Table::record(
                        {{"leaderboard", Table::record({{"id", "best"}, {"key", "points"}})},
                         {"sort", platform::makeFunction([](const platform::Values&) { return false; })}})},
                   {"kHighScoreCategoryPlain", Table::make()}})}}));
    auto scores = vxlibrary::VXHighScoresManager::current();
    EXPECT_FALSE(vxlibrary::hasGlobal(VXGameNetwork::kGlobal));
    // This category has no board, so adding to it must not load the network module.
    scores->addScoreToCategory("kHighScoreCategoryPlain", 3);
    EXPECT_FALSE(vxlibrary::hasGlobal(VXGameNetwork::kGlobal));  // loaded on the first board's score
    scores->addScoreToCategory("kHighScoreCategoryBoard", Table::record({{"points", 17}}));
    EXPECT_TRUE(vxlibrary::hasGlobal(VXGameNetwork::kGlobal));
    rt().stepFrame();
    auto& local = dynamic_cast<platform::services::LocalGameNetwork&>(rt().services().gameNetwork());
    // The whole path in one number: `points` 17 goes through board "best" and ends up under its
    // identifier.
    EXPECT_EQ(local.scores("g.best"), (std::vector<double>{17}));
}

}  // namespace
