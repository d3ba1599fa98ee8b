// The ads gallery's banner page as the program shows it: the desktop's house banner drawn in the
// web pop-up at the bottom, top and middle anchors, hidden, and rotated to the next house banner
// by a 5 s cycle.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "e2e/support/ZuuRun.hpp"
#include "platform/Files.hpp"
#include "platform/support/TestRuntime.hpp"

namespace {

// The y of the banner's web view in a printed tree, or -1 when none shows.
double bannerTop(const std::string& tree) {
    std::smatch m;
    static const std::regex view(R"(webView name="webView" x=([-0-9.]+) y=([-0-9.]+) width=320 height=50)");
    return std::regex_search(tree, m, view) ? std::stod(m[2]) : -1;
}

TEST(AdsGalleryBanners, TheHouseBannerShowsAtEachAnchorHidesAndRotates) {
    const auto dir = test::freshFolder("ads-gallery-banners");
    std::filesystem::create_directories(dir / "data");
    // The house banners show only with a link to lead to.
    std::ofstream(dir / "data" / "zuu.conf") << R"({"makerSiteUrl": "https://maker.example/zuu"})";
    std::ofstream(dir / "script.txt") << "wait 500\n"
                                         "tap 85 328\n"  // Banners
                                         "wait 300\n"
                                         "tap 70 80\n"  // Show: bottom centre
                                         "wait 300\n"
                                         "screenshot bottom\n"
                                         "dump-tree\n"
                                         "tap 160 290\n"  // TC
                                         "wait 300\n"
                                         "screenshot top\n"
                                         "dump-tree\n"
                                         "tap 160 335\n"  // C
                                         "wait 300\n"
                                         "screenshot middle\n"
                                         "dump-tree\n"
                                         "tap 160 140\n"  // cycle every 5 s: shown again
                                         "wait 300\n"
                                         "screenshot restarted\n"
                                         "wait 5000\n"
                                         "screenshot rotated\n"
                                         "dump-tree\n"
                                         "tap 160 80\n"  // Hide
                                         "wait 300\n"
                                         "screenshot hidden\n"
                                         "dump-tree\n"
                                         "exit\n";
    auto run = test::runScriptAtScale2(dir, "--ads-gallery", true);
    ASSERT_EQ(run.status, 0) << run.output;
    for (const char* shot : {"bottom", "top", "middle", "rotated", "hidden"})
        EXPECT_GT(std::filesystem::file_size(dir / "shots" / (std::string(shot) + ".png")), 1000u) << shot;
    const auto trees = test::printedTrees(run.output);
    ASSERT_EQ(trees.size(), 5u) << run.output;
    EXPECT_EQ(bannerTop(trees[0]), 430);
    EXPECT_EQ(bannerTop(trees[1]), 0);
    EXPECT_EQ(bannerTop(trees[2]), 215);
    EXPECT_EQ(bannerTop(trees[3]), 215);
    EXPECT_EQ(bannerTop(trees[4]), -1);
    // The house pictures in turn: the first three shows, then the cycle's.
    for (int i = 0; i < 4; ++i) EXPECT_NE(trees[i].find("webImage"), std::string::npos) << i;
    EXPECT_EQ(run.output.find("WARNING : VXBanner"), std::string::npos) << run.output;
    // Five seconds on, the cycle has put the next house banner in the same place.
    auto picture = [&](const char* shot) {
        return platform::Files::read(dir / "shots" / (std::string(shot) + ".png")).value_or("");
    };
    EXPECT_NE(picture("restarted"), picture("rotated"));
}

}  // namespace
