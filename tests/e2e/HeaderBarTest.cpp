// The header bar over the controller's start scene, and a daily gift that arrives, opens on a tap
// and grants its coins, which the header's counter then shows.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "e2e/support/ZuuRun.hpp"
#include "platform/Json.hpp"
#include "platform/support/TestRuntime.hpp"

namespace {

using platform::TableRef;

std::vector<TableRef> printedDocuments(const std::string& output) {
    std::vector<TableRef> docs;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line.front() != '{') continue;
        auto decoded = platform::json::decode(line);
        if (decoded.ok() && decoded.value.isTable()) docs.push_back(decoded.value.asTable());
    }
    return docs;
}

TEST(HeaderBarRun, ShowsBarsLevelAndCoinsAndAGiftGrantsItsCoins) {
    const auto dir = test::freshFolder("header-bar");
    const auto shots = dir / "shots";
    std::filesystem::create_directories(shots);
    // A player who has been through the first-run overlays: the clock and the prizes start 3000 ms
    // after start-up.
    std::filesystem::create_directories(dir / "data");
    std::ofstream(dir / "data" / "VXSettingsFile.json")
        << R"({"firstPlay": false, "didShowIdentification": true, "didShowUnlockCharacter": true})";
    // The first start's prize falls into the room; it is tapped once it has landed.
    std::ofstream(dir / "script.txt") << "wait 6000\n"
                                         "screenshot start\n"
                                         "dump-tree\n"
                                         "print-doc VXCreditsFile.json\n"
                                         "tap 218 280\n"
                                         "wait 4000\n"
                                         "screenshot opened\n"
                                         "dump-tree\n"
                                         "print-doc VXCreditsFile.json\n"
                                         "print-doc PrizeManagerSave.json\n"
                                         "exit\n";
    auto run =
        test::runZuu("--headless --scale 2 --script '" + (dir / "script.txt").string() + "' --screenshots '" +
                     shots.string() + "' --data-dir '" + (dir / "data").string() + "' --clock 1767225600");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(std::filesystem::file_size(shots / "start.png") > 1000);
    EXPECT_TRUE(std::filesystem::exists(shots / "opened.png"));
    // The header bar is on the stage with its level, three need bars and the coin counter.
    EXPECT_NE(run.output.find("Hud"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("\"01\""), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("\"1000\""), std::string::npos) << run.output;

    auto docs = printedDocuments(run.output);
    ASSERT_EQ(docs.size(), 3u) << run.output;
    const double before = (*docs[0])["kCreditCoins"].numberOr(-1);
    const double after = (*docs[1])["kCreditCoins"].numberOr(-1);
    EXPECT_GT(after, before);
    // The opened prize is retrieved; today's date stays paid.
    EXPECT_EQ((*docs[2])["prizes"].tableOr()->length(), 0u);
    EXPECT_EQ((*docs[2])["lastDate"].stringOr(""), "20260101");
    EXPECT_NE(run.output.find("\"" + std::to_string(static_cast<int>(after)) + "\""), std::string::npos)
        << "the counter shows the new balance";
}

}  // namespace
