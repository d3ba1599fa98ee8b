// House adverts as the program shows them: the bedroom light switched off brings an interstitial
// over the room (close button top right), none comes again inside the cut-off, each asking is
// counted in the session; and the advert review page shows an interstitial per occasion and pays
// a rewarded video in coins.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "e2e/support/ZuuRun.hpp"
#include "platform/support/TestRuntime.hpp"
#include "support/FirstRun.hpp"

namespace {

using platform::TableRef;

std::size_t count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// The house adverts show only with a link to lead to.
void writeHouseLink(const std::filesystem::path& dir) {
    std::ofstream(dir / "data" / "zuu.conf") << R"({"makerSiteUrl": "https://maker.example/zuu"})";
}

TEST(AdvertsRun, TheLightSwitchedOffShowsAHouseInterstitialAndNoneInsideTheCutOff) {
    const auto dir = test::freshFolder("adverts");
    std::filesystem::create_directories(dir / "data");
    test::seedFirstRunSeen(dir / "data");
    writeHouseLink(dir);
    std::ofstream(dir / "script.txt") << "wait 1000\n"
                                         "tap 298 238\n"  // the header's right arrow: the bedroom
                                         "wait 1000\n"
                                         "tap 160 425\n"  // the lamp off
                                         "wait 800\n"
                                         "screenshot advert\n"
                                         "dump-tree\n"
                                         "tap 20 470\n"  // beside the card: the advert takes the touch
                                         "wait 300\n"
                                         "tap 298 22\n"  // its close button
                                         "wait 300\n"
                                         "screenshot closed\n"
                                         "tap 160 425\n"  // on
                                         "wait 800\n"
                                         "tap 160 425\n"  // off again, 3 s later: inside the cut-off
                                         "wait 800\n"
                                         "screenshot cut-off\n"
                                         "dump-tree\n"
                                         "suspend\n"
                                         "print-doc ApplicationData.json\n"
                                         "exit\n";
    auto run = test::runScriptAtScale2(dir, "--clock 1767225600 --seed 3", true);
    ASSERT_EQ(run.status, 0) << run.output;
    const auto trees = test::printedTrees(run.output);
    ASSERT_EQ(trees.size(), 2u) << run.output;
    EXPECT_NE(trees[0].find("name=\"interstitial\""), std::string::npos) << trees[0];
    EXPECT_NE(trees[0].find("name=\"closeButton\""), std::string::npos);
    EXPECT_EQ(trees[1].find("name=\"interstitial\""), std::string::npos) << trees[1];
    for (const char* shot : {"advert", "closed", "cut-off"})
        EXPECT_GT(std::filesystem::file_size(dir / "shots" / (std::string(shot) + ".png")), 1000u) << shot;
    const auto docs = test::printedDocuments(run.output);
    ASSERT_FALSE(docs.empty());
    TableRef session = (*docs.back())["session"].tableOr();
    ASSERT_TRUE(session);
    EXPECT_EQ((*session)["sessionBannerCalled"].numberOr(0), 2);
    // Only the close answered: the card was not tapped.
    EXPECT_EQ(count(run.output, "WARNING : HouseAdverts"), 0u) << run.output;
}

TEST(AdvertsRun, TheReviewPageShowsAnInterstitialPerOccasionAndPaysAVideo) {
    const auto dir = test::freshFolder("ads-gallery");
    std::filesystem::create_directories(dir / "data");
    writeHouseLink(dir);
    std::ofstream(dir / "script.txt") << "wait 500\n"
                                         "screenshot page\n"
                                         "tap 160 100\n"  // GameScreen
                                         "wait 500\n"
                                         "screenshot game-screen\n"
                                         "tap 298 22\n"
                                         "wait 300\n"
                                         "tap 160 220\n"  // GameOverScreen
                                         "wait 500\n"
                                         "tap 160 240\n"  // the advert: a click
                                         "wait 300\n"
                                         "tap 160 280\n"  // the video
                                         "wait 3000\n"
                                         "screenshot video\n"
                                         "wait 14000\n"
                                         "screenshot paid\n"
                                         "dump-tree\n"
                                         "suspend\n"
                                         "print-doc VXCreditsFile.json\n"
                                         "exit\n";
    auto run = test::runScriptAtScale2(dir, "--ads-gallery", true);
    ASSERT_EQ(run.status, 0) << run.output;
    for (const char* shot : {"page", "game-screen", "video", "paid"})
        EXPECT_GT(std::filesystem::file_size(dir / "shots" / (std::string(shot) + ".png")), 1000u) << shot;
    const auto trees = test::printedTrees(run.output);
    ASSERT_EQ(trees.size(), 1u);
    EXPECT_NE(trees[0].find("Video: completed"), std::string::npos) << trees[0];
    const auto docs = test::printedDocuments(run.output);
    ASSERT_FALSE(docs.empty());
    EXPECT_EQ((*docs.back())["kCreditCoins"].numberOr(0), 1025) << run.output;  // 1000 to start with
}

}  // namespace
