/*
 * Checks how scores are kept per category in the settings file: a list of recent scores, newest
 * first, and a list of high scores in the configured order, both cut to the category's size. Tests
 * change the published configuration and then call the same manager, which picks up the new
 * settings without being loaded again. Results are read through the manager and, in places, from
 * the stored document as well. The later tests cover posting to a leaderboard and recovery from
 * stored data of the wrong type.
 */
#include "platform/Log.hpp"
#include "vxlibrary/VXHighScoresManager.hpp"

#include <gtest/gtest.h>

#include "platform/LibraryError.hpp"
#include "support/FakeServices.hpp"
#include "vxlibrary/VXSettingsFile.hpp"
#include "vxlibrary/support/StoredStateFixture.hpp"

using platform::Table;
using platform::TableRef;
using platform::Value;
using vxlibrary::VXHighScoresManager;
using vxlibrary::VXSettingsFile;

class VXHighScoresManagerTest : public test::StoredStateFixture {
  protected:
    void SetUp() override {
        StoredStateFixture::SetUp();
        // The settings defaults and file come first, because init() stores its empty map through
        // the settings.
        publishSettingsDefaults();
        VXSettingsFile::load();
        configure(Table::make());
        scores_ = VXHighScoresManager::load();
        scores_->init();
    }
    static void configure(const TableRef& categories) {
        // Replaces the whole configuration, so categories from an earlier call are gone. Scores
        // already stored stay as they are.
        vxlibrary::publish("configVXHighScoresManager", Table::record({{"categories", categories}}));
    }
    static std::vector<double> numbers(const TableRef& list) {
        std::vector<double> out;
        for (const auto& v : list->listPart()) out.push_back(v.asNumber());
        return out;
    }
    // Reads the stored document rather than the manager's answer, which shows that a change was
    // really saved. Gives null when the settings key holds no table.
    TableRef storedCategory(const char* category) {
        auto map = document(VXSettingsFile::kFileName)->get(Value("kHighScoresSettingsKey"));
        return map.isTable() ? map.asTable()->get(Value(category)).tableOr() : nullptr;
    }
    using Numbers = std::vector<double>;
    std::shared_ptr<VXHighScoresManager> scores_;
};

TEST_F(VXHighScoresManagerTest, InitStoresAnEmptyMapOnceAndPublishesTheNames) {
    auto map = VXSettingsFile::current()->read("kHighScoresSettingsKey");
    ASSERT_TRUE(map.isTable());
    EXPECT_TRUE(map.asTable()->empty());
    scores_->addScoreToCategory("kHighScoreCategoryMinigameBalloon", 5);
    // The map now holds a score, so a second init that wrote a fresh map would lose it.
    scores_->init();
    EXPECT_EQ(VXSettingsFile::current()->read("kHighScoresSettingsKey"), map);
    EXPECT_EQ(vxlibrary::global("kSortAscending"), Value("kSortAscending"));
    EXPECT_EQ(vxlibrary::global("kSortDescending"), Value("kSortDescending"));
    EXPECT_EQ(vxlibrary::global("kHighScoresSettingsKey"), Value("kHighScoresSettingsKey"));
    EXPECT_EQ(VXHighScoresManager::current(), scores_);
}

TEST_F(VXHighScoresManagerTest, NeverPlayedCategoryIsStoredEmpty) {
    // Even a read creates the category: the empty entry is in the stored document afterwards, and
    // a second read returns the same list.
    auto high = scores_->getHighScoresForCategory("kHighScoreCategoryMinigameDucks");
    EXPECT_EQ(high->length(), 0u);
    auto stored = storedCategory("kHighScoreCategoryMinigameDucks");
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ((*stored)["scores"].asTable()->length(), 0u);
    EXPECT_EQ(scores_->getHighScoresForCategory("kHighScoreCategoryMinigameDucks"), high);  // the stored list
}

TEST_F(VXHighScoresManagerTest, EleventhScoreDropsTheOldestAndTheWorst) {
    struct Case {
        Value sort;
        Numbers high;
    };
    for (const Case& c : {Case{Value(), {11, 10, 9, 8, 7, 6, 5, 4, 3, 2}},
                          Case{"kSortDescending", {11, 10, 9, 8, 7, 6, 5, 4, 3, 2}},
                          Case{"kSortAscending", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}}) {
        SCOPED_TRACE(c.sort.toString());
        auto config = Table::make();
        if (!c.sort.isNil()) config->set("sort", c.sort);
        configure(Table::record({{"game", config}}));
        // Starts each case from an empty map, since the three cases share the category "game".
        VXSettingsFile::current()->write("kHighScoresSettingsKey", Table::make());
        for (double s : {3, 1, 4, 10, 5, 9, 2, 6, 8, 7, 11}) scores_->addScoreToCategory("game", s);
        // Eleven scores go in and ten stay. The recent list loses 3, the first one added. The high
        // list loses the worst by its order: 1 when descending, which is also the default, and 11
        // when ascending. So 3 can leave one list and remain in the other.
        EXPECT_EQ(numbers(scores_->getScoresForCategory("game")), (Numbers{11, 7, 8, 6, 2, 9, 5, 10, 4, 1}));
        EXPECT_EQ(numbers(scores_->getHighScoresForCategory("game")), c.high);
        EXPECT_EQ(numbers((*storedCategory("game"))["highScores"].asTable()), c.high);
    }
}

TEST_F(VXHighScoresManagerTest, UnlistedCategoryKeepsTenLargest) {
    for (int s = 1; s <= 12; ++s) scores_->addScoreToCategory("unlisted", s);
    EXPECT_EQ(numbers(scores_->getHighScoresForCategory("unlisted")),
              (Numbers{12, 11, 10, 9, 8, 7, 6, 5, 4, 3}));
    EXPECT_EQ(scores_->getScoresForCategory("unlisted")->length(), 10u);
}

TEST_F(VXHighScoresManagerTest, InitialScoresSizeAndEqualScores) {
    configure(Table::record(
        {{"game", Table::record({{"initialScores", Table::list({100, 50, 70})}, {"size", 4}})}}));
    // The initial scores keep their given order in the recent list, and only the high list is
    // sorted.
    EXPECT_EQ(numbers(scores_->getScoresForCategory("game")), (Numbers{100, 50, 70}));
    EXPECT_EQ(numbers(scores_->getHighScoresForCategory("game")), (Numbers{100, 70, 50}));
    // With size 4, adding 70 fills both lists. Adding 60 then pushes the initial 70 off the end of
    // the recent list and 50 out of the high list. Equal scores are not merged, so 70 appears
    // twice among the high scores.
    scores_->addScoreToCategory("game", 70);
    scores_->addScoreToCategory("game", 60);
    EXPECT_EQ(numbers(scores_->getScoresForCategory("game")), (Numbers{60, 70, 100, 50}));
    EXPECT_EQ(numbers(scores_->getHighScoresForCategory("game")), (Numbers{100, 70, 70, 60}));
}

TEST_F(VXHighScoresManagerTest, ComparisonFunctionOrdersRecords) {
    auto byTime = platform::makeFunction([](const platform::Values& a) {
        return (*a[0].asTable())["time"].asNumber() < (*a[1].asTable())["time"].asNumber();
    });
    configure(Table::record({{"race", Table::record({{"sort", byTime}, {"size", 2}})}}));
    // Size 2 keeps the two shortest times, 10 and 20, and drops 30 although it was added first.
    for (double t : {30, 10, 20}) scores_->addScoreToCategory("race", Table::record({{"time", t}}));
    auto high = scores_->getHighScoresForCategory("race");
    ASSERT_EQ(high->length(), 2u);
    EXPECT_EQ((*high->at(1).asTable())["time"], Value(10));
    EXPECT_EQ((*high->at(2).asTable())["time"], Value(20));
}

TEST_F(VXHighScoresManagerTest, BadOrderFails) {
    configure(Table::record({{"game", Table::record({{"sort", 3}})}}));
    try {
        // A sort of the wrong type fails on the very first score, before there is anything to
        // compare it with.
        scores_->addScoreToCategory("game", 1);
        ADD_FAILURE();
    } catch (const platform::LibraryError& e) {
        EXPECT_STREQ(e.what(),
                     "ERROR : VXHighScoreManager : sortScore - function expected got number instead");
    }
    configure(Table::make());
    // Under the default order one record can be stored alone. The second fails because two tables
    // have no order without a comparison function.
    scores_->addScoreToCategory("records", Table::make());
    EXPECT_THROW(scores_->addScoreToCategory("records", Table::make()), platform::LibraryError);
}

TEST_F(VXHighScoresManagerTest, LeaderboardPostsThroughTheGameNetworkWhenThereIsOne) {
    configure(Table::record(
        {{"a", Table::record({{"leaderboard", "boardA"}})},
         {"b", Table::record(
                   {{"leaderboard", Table::record({{"id", "boardB"}, {"key", "points"}})},
                    {"sort", platform::makeFunction([](const platform::Values&) { return false; })}})}}));
    vxlibrary::publish(
        "configVXGameNetwork",
        Table::record(
            {{"leaderboards", Table::record({{"boardA", Table::record({{"gamecenterID", "A"}})},
                                             {"boardB", Table::record({{"gamecenterID", "B"}})}})}}));
    // Without a game network nothing is posted and nothing fails.
    rt().services().setGameNetwork(std::make_unique<platform::services::DesktopGameNetwork>());
    scores_->addScoreToCategory("a", 1);
    // Clears the published network so that the next score starts afresh with the fake one, whose
    // calls then begin with "init gamecenter".
    vxlibrary::publish("VXGameNetwork", Value());
    auto network = std::make_unique<test::FakeGameNetwork>();
    // The services take ownership below; this plain pointer only serves to look at the fake while
    // they hold it.
    auto* fake = network.get();
    rt().services().setGameNetwork(std::move(network));
    std::vector<std::string> posted;
    // Only the last request's parameters are kept, so this must run after each score that posts.
    auto post = [&] {
        auto score = (*fake->lastParams)["localPlayerScore"].asTable();
        posted.push_back((*score)["category"].toString() + "=" + (*score)["value"].toString());
    };
    scores_->addScoreToCategory("a", 7);
    post();
    // A record posts the field named by the leaderboard's key, here points, giving 12. The
    // category sent is the board's gamecenterID, not its own name.
    scores_->addScoreToCategory("b", Table::record({{"points", 12}}));
    post();
    scores_->addScoreToCategory("unlisted", 3);
    EXPECT_EQ(posted, (std::vector<std::string>{"A=7", "B=12"}));
    EXPECT_EQ(fake->calls,
              (std::vector<std::string>{"init gamecenter", "request setHighScore", "request setHighScore"}));
}

TEST_F(VXHighScoresManagerTest, UnusableStoredScoresStartEmptyWithAWarning) {
    auto settings = VXSettingsFile::current();
    settings->write("kHighScoresSettingsKey", "top ten");
    platform::log::Capture log;
    scores_->addScoreToCategory("balloon", 5);
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{"WARNING : VXHighScoresManager : read - the stored "
                                        "\"kHighScoresSettingsKey\" is unusable and starts empty"}));
    EXPECT_EQ(numbers(scores_->getHighScoresForCategory("balloon")), Numbers{5});
    // Here the map is sound but scores is a table with a named key instead of a list, so only that
    // list is replaced and named in the warning.
    settings->write("kHighScoresSettingsKey",
                    Table::record({{"balloon", Table::record({{"scores", Table::record({{"a", 1}})}})}}));
    log.clear();
    EXPECT_TRUE(scores_->getScoresForCategory("balloon")->empty());
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{
                  "WARNING : VXHighScoresManager : read - the stored list scores is unusable and "
                  "starts empty"}));
}
