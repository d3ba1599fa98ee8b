// What a plain start shows of the house adverts: a first start through the tutorial and the card,
// the picture screen, sleep and the decoration catalogue, once without any deployment setting (no
// advert at any of the three occasions) and once with the house link set (the light switched off
// brings the advert, whose tap opens the link); and no advert over the identity card's name field
// while it takes the keys.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "e2e/support/ZuuRun.hpp"
#include "platform/support/TestRuntime.hpp"

namespace {

using platform::TableRef;

constexpr const char* kHouseLink = "https://maker.example/zuu";

std::string script() {
    std::string s = "wait 1500\n";
    for (int page = 0; page < 8; ++page) s += "tap 160 425\nwait 300\n";  // the tutorial's Next
    s += "wait 500\n"
         "tap 291 84\n"  // the identity card's close
         "wait 1500\n"
         "screenshot room\n"
         "tap 28 82\n"  // the header's camera
         "wait 1200\n"
         "screenshot picture\n"
         "tap 291 30\n"  // the picture's close: "ExitScreen"
         "wait 1200\n"
         "screenshot after-picture\n"
         "dump-tree\n"
         "tap 298 238\n"  // the right arrow: the bedroom
         "wait 1000\n"
         "tap 160 425\n"  // the lamp off: "GameScreen"
         "wait 800\n"
         "screenshot sleep\n"
         "dump-tree\n"
         "tap 160 378\n"  // the advert's button where it shows, else the sleeping pet
         "wait 300\n"
         "tap 160 425\n"  // the lamp on
         "wait 800\n"
         "tap 292 82\n"  // the header's edit-background button
         "wait 1200\n"
         "screenshot decoration\n"
         "tap 160 341\n"
         "wait 800\n"
         "tap 160 426\n"
         "wait 800\n"
         "screenshot decoration-list\n"
         "key back\n"  // the whole catalogue closes: "ExitScreen"
         "wait 1200\n"
         "screenshot after-decoration\n"
         "dump-tree\n"
         "suspend\n"
         "print-doc ApplicationData.json\n"
         "exit\n";
    return s;
}

test::ZuuRun firstStart(const std::filesystem::path& dir) {
    std::ofstream(dir / "script.txt") << script();
    // A seed whose draws put the advert at the bedtime ask, where the script taps it.
    return test::runScriptAtScale2(dir, "--clock 1767225600 --seed 1", true);
}

double asked(const std::string& output) {
    const auto docs = test::printedDocuments(output);
    if (docs.empty()) return -1;
    TableRef session = (*docs.back())["session"].tableOr();
    return session ? (*session)["sessionBannerCalled"].numberOr(0) : -1;
}

TEST(DefaultAdvertsRun, WithoutDeploymentSettingsNoAdvertShowsAtAnyOccasion) {
    const auto dir = test::freshFolder("default-adverts");
    std::filesystem::create_directories(dir / "data");
    auto run = firstStart(dir);
    ASSERT_EQ(run.status, 0) << run.output;
    const auto trees = test::printedTrees(run.output);
    ASSERT_EQ(trees.size(), 3u) << run.output;
    for (const auto& tree : trees) EXPECT_EQ(tree.find("name=\"interstitial\""), std::string::npos) << tree;
    EXPECT_EQ(run.output.find("Open link"), std::string::npos) << run.output;
    EXPECT_EQ(asked(run.output), 3) << "the occasions came; nothing was there to show";
    for (const char* shot :
         {"room", "picture", "after-picture", "sleep", "decoration", "decoration-list", "after-decoration"})
        EXPECT_GT(std::filesystem::file_size(dir / "shots" / (std::string(shot) + ".png")), 1000u) << shot;
}

TEST(DefaultAdvertsRun, WithTheHouseLinkSetTheAdvertShowsAndItsTapOpensTheLink) {
    const auto dir = test::freshFolder("house-link-adverts");
    std::filesystem::create_directories(dir / "data");
    std::ofstream(dir / "data" / "zuu.conf") << R"({"makerSiteUrl": ")" << kHouseLink << "\"}";
    auto run = firstStart(dir);
    ASSERT_EQ(run.status, 0) << run.output;
    const auto trees = test::printedTrees(run.output);
    ASSERT_EQ(trees.size(), 3u) << run.output;
    EXPECT_NE(trees[1].find("name=\"interstitial\""), std::string::npos) << "over the sleeping pet";
    EXPECT_NE(run.output.find(std::string("Open link (not launched): ") + kHouseLink), std::string::npos)
        << run.output;
    EXPECT_EQ(trees[2].find("name=\"interstitial\""), std::string::npos) << "closed by its tap";
}

// The picture's NAME button opens the identity card, and the picture's close asks at "ExitScreen":
// the advert arrives a moment later, unless the card's name field holds the keyboard by then.
TEST(DefaultAdvertsRun, AnAdvertNeverOpensOverTheCardsNameFieldWhileItHoldsTheKeyboard) {
    std::string toCard = "wait 1500\n";
    for (int page = 0; page < 8; ++page) toCard += "tap 160 425\nwait 300\n";
    toCard +=
        "wait 500\n"
        "tap 291 84\n"
        "wait 1500\n"
        "tap 28 82\n"  // the camera
        "wait 1200\n"
        "tap 280 455\n"  // the picture's NAME
        "wait 100\n";
    struct Case {
        const char* name;
        std::string lines;
        bool advert;
    };
    const Case cases[] = {
        {"card-only", "wait 800\nscreenshot card\ndump-tree\nexit\n", true},
        {"card-typing",
         "tap 220 175\nwait 800\nscreenshot card\ndump-tree\ntext Pix\nwait 100\nscreenshot typed\nwait "
         "100\nexit\n",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto dir = test::freshFolder(std::string("house-link-") + c.name);
        std::filesystem::create_directories(dir / "data");
        std::ofstream(dir / "data" / "zuu.conf") << R"({"makerSiteUrl": ")" << kHouseLink << "\"}";
        std::ofstream(dir / "script.txt") << toCard + c.lines;
        auto run = test::runScriptAtScale2(dir, "--clock 1767225600 --seed 3", true);
        ASSERT_EQ(run.status, 0) << run.output;
        const auto trees = test::printedTrees(run.output);
        ASSERT_EQ(trees.size(), 1u) << run.output;
        EXPECT_EQ(trees[0].find("name=\"interstitial\"") != std::string::npos, c.advert) << trees[0];
    }
}

}  // namespace
