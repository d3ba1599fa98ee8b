// The widget gallery's achievements page run as the program, headless at scale 2: one tap completes
// three achievements whose banners come in turn, the fourth follows, the level goes up, the game
// network's screens open; a second run on the same documents keeps the completions and the
// persistent progress and clears the rest.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "e2e/support/ZuuRun.hpp"
#include "platform/support/TestRuntime.hpp"

namespace {

// The printed documents that are JSON lists (the progress by position), in order.
std::vector<platform::TableRef> printedLists(const std::string& output) {
    std::vector<platform::TableRef> docs;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line.front() != '[') continue;
        auto decoded = platform::json::decode(line);
        if (decoded.ok() && decoded.value.isTable()) docs.push_back(decoded.value.asTable());
    }
    return docs;
}

platform::Value at(const platform::TableRef& doc, std::initializer_list<platform::Value> path) {
    platform::Value v = doc;
    for (const auto& key : path) {
        if (!v.isTable()) return {};
        v = v.asTable()->get(key);
    }
    return v;
}

}  // namespace

TEST(WidgetGalleryAchievements, BannersInTurnALevelUpTheNetworkScreensAndWhatARestartKeeps) {
    auto dir = test::freshFolder("widget-gallery-achievements");
    // The page is the third from the end. Points: Tap (60, 176), Score 5 (160, 176), Level up
    // (160, 212), Achievements (60, 248), Leaderboard (160, 248).
    const std::string toPage = "frames 2\nkey left\nframes 2\nkey left\nframes 2\nkey left\nframes 2\n";
    {
        std::ofstream script(dir / "script.txt");
        script << toPage << "screenshot page\n"
               << "tap 60 176\nwait 1200\nscreenshot banner1\nwait 2500\nscreenshot banner2\nwait 2500\n"
                  "screenshot banner3\nwait 1500\n"
               << "tap 60 176\nwait 100\ntap 60 176\nwait 100\ntap 60 176\nwait 100\ntap 60 176\nwait 1200\n"
                  "screenshot banner4\nwait 2000\n"
               << "tap 160 212\nwait 200\nscreenshot level1\n"
               << "tap 160 176\nwait 100\ntap 60 176\nwait 100\ntap 60 176\nwait 6000\n"
               << "tap 60 248\nwait 200\nscreenshot network\nanswer Done\nwait 100\n"
               << "tap 160 248\nwait 200\nscreenshot board\nanswer Done\nwait 100\n"
               << "print-doc VXAchievementsManagerFile.json\nexit\n";
    }
    auto first = test::runScriptAtScale2(dir, "--widget-gallery");
    ASSERT_EQ(first.status, 0) << first.output;
    EXPECT_EQ(first.output.find("ERROR"), std::string::npos) << first.output;
    EXPECT_EQ(first.output.find("WARNING : VXAchievements"), std::string::npos) << first.output;
    EXPECT_EQ(first.output.find("WARNING : GameNetwork"), std::string::npos) << first.output;
    for (const char* shot :
         {"page", "banner1", "banner2", "banner3", "banner4", "level1", "network", "board"})
        EXPECT_TRUE(platform::display::Bitmap::readFile(dir / "shots" / (std::string(shot) + ".png")))
            << shot;

    {
        std::ofstream script(dir / "script.txt");
        script << toPage << "screenshot restarted\nprint-doc VXAchievementsManagerFile.json\n"
               << "print-doc VXSettingsFile.json\nexit\n";
    }
    auto second = test::runScriptAtScale2(dir, "--widget-gallery");
    ASSERT_EQ(second.status, 0) << second.output;
    auto lists = printedLists(second.output);
    ASSERT_EQ(lists.size(), 1u) << second.output;
    const auto& progress = lists[0];
    // Level 0 and the two of level 1 that were met stay completed.
    for (int i : {1, 2, 3, 4, 5, 6}) EXPECT_EQ(at(progress, {i, "completed"}), platform::Value(true)) << i;
    // "Warm-up" had two of its three taps: they did not persist. "Collector" keeps its two taps and
    // five points.
    EXPECT_EQ(at(progress, {8, "sequentialConditions", 1, "tap", "accumulatedValue"}), platform::Value(0));
    EXPECT_EQ(at(progress, {9, "conditions", "tap", "accumulatedValue"}), platform::Value(2));
    EXPECT_EQ(at(progress, {9, "conditions", "score", "accumulatedValue"}), platform::Value(5));
    EXPECT_EQ(at(progress, {6, "conditions", "tap", "accumulatedValue"}), platform::Value(0));
    auto settings = test::printedDocuments(second.output);
    ASSERT_EQ(settings.size(), 1u);
    EXPECT_EQ((*settings[0])["VXAchievementsManagerCurrentLevel"], platform::Value(1));
    auto unlocks = (*settings[0])["kGameNetworkAchievementsKey"].tableOr();
    ASSERT_TRUE(unlocks);
    EXPECT_EQ(at(unlocks, {"fiveTaps", "sent"}), platform::Value(true));
    EXPECT_EQ(at(unlocks, {"highScore", "unlocked"}), platform::Value());
}
