// The whole game with an advert document naming every native network: each missing plug-in is
// reported once, the game plays on, and the interstitial scheduler gets past the silent networks
// (30 s each) to the house adverts.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "e2e/support/ZuuRun.hpp"
#include "platform/support/TestRuntime.hpp"
#include "support/FirstRun.hpp"
#include "support/LocalServer.hpp"

namespace {

std::size_t count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Every network enabled for what it serves; the two with house plug-ins weigh three, the others one.
const char* kDocument = R"({
  "configs": {"interstitial": {"cutOffTimer": 0}},
  "networks": [
    {"name": "amazon", "type": ["banner"], "enabled": true, "networkParams": {"appId": "a"}, "weight": 1},
    {"name": "applovin", "type": ["banner", "interstitial"], "enabled": true, "weight": 1},
    {"name": "chartboost", "type": ["interstitial", "moreGames"], "enabled": true,
     "networkParams": {"appId": "house", "appSignature": "house"}, "interstitialWeight": 3},
    {"name": "jumptap", "type": ["banner", "interstitial"], "enabled": true,
     "networkParams": {"phoneBannerId": "b", "phoneInterstitialId": "i"}, "weight": 1},
    {"name": "mmedia", "type": ["banner", "interstitial"], "enabled": true,
     "networkParams": {"bannerId": "b", "interstitialId": "i"}, "weight": 1},
    {"name": "mopub", "type": ["banner", "interstitial"], "enabled": true,
     "networkParams": {"phoneInterstitialId": "i"}, "weight": 1},
    {"name": "playhaven", "type": ["interstitial"], "enabled": true,
     "networkParams": {"appToken": "t", "appSecret": "s"}, "weight": 1},
    {"name": "revmob_native", "type": ["banner", "interstitial"], "enabled": true, "weight": 1},
    {"name": "smaato", "type": ["banner", "interstitial"], "enabled": true,
     "networkParams": {"phoneBannerId": "b"}, "weight": 1},
    {"name": "vungle", "type": ["interstitial", "incentivizedInterstitial"], "enabled": true,
     "networkParams": {"appId": "house"}, "weight": 3}
  ],
  "types": {"interstitials": {"GameScreen": {"prob": 1, "networks": ["applovin", "chartboost", "jumptap",
      "mmedia", "mopub", "playhaven", "revmob_native", "smaato", "vungle"]}}}
})";

TEST(NativeWrappersRun, EveryMissingPluginIsReportedOnceAndTheSchedulerReachesTheHouseAdverts) {
    test::LocalServer server;
    server.answer("/ads/myzuu-ads-and.json", {.body = kDocument, .contentType = "application/json"});
    const auto dir = test::freshFolder("natives");
    std::filesystem::create_directories(dir / "data");
    test::seedFirstRunSeen(dir / "data");
    std::ofstream(dir / "data" / "zuu.conf")
        << R"({"makerSiteUrl": "https://maker.example/zuu", "adsUrlAndroid": ")"
        << server.url("/ads/myzuu-ads-and.json") << "\"}";
    std::string script =
        "wait 1000\n"
        "tap 298 238\n"  // the header's right arrow: the bedroom
        "wait 1000\n";
    // The light off asks for an interstitial; a silent network keeps the scheduler waiting 30 s.
    for (int i = 0; i < 4; ++i)
        script +=
            "tap 160 425\n"
            "wait 800\n"
            "screenshot ask-" +
            std::to_string(i) +
            "\n"
            "dump-tree\n"
            "tap 160 425\n"
            "wait 31000\n";
    script += "suspend\nprint-doc ApplicationData.json\nexit\n";
    std::ofstream(dir / "script.txt") << script;
    // A seed whose draws reach a house network within the four asks.
    auto run = test::runScriptAtScale2(dir, "--clock 1767225600 --seed 1", true);
    ASSERT_EQ(run.status, 0) << run.output;
    ASSERT_EQ(server.requests().size(), 1u);
    for (const char* plugin : {"VXNAmazonAds", "VXNAppLovin", "VXNJumpTap", "VXNMMedia", "VXNMoPub",
                               "VXNPlayhaven", "VXNRevMob", "VXNSmaato"})
        EXPECT_EQ(count(run.output, std::string("Nimbo Enterprise: ") + plugin + " missing."), 1u) << plugin;
    // The house plug-ins are there; the banner rotator loads the banner-only network too (above).
    for (const char* plugin : {"VXNChartboost", "VXNVungle", "VXNNativeInfo"})
        EXPECT_EQ(count(run.output, std::string("Nimbo Enterprise: ") + plugin), 0u) << plugin;
    EXPECT_EQ(count(run.output, "skipped"), 0u) << run.output;  // every wrapper took its parameters
    // A silent network holds the scheduler 30 s at most: no ask, 31 s apart, found it still waiting.
    EXPECT_EQ(count(run.output, "Already waiting"), 0u) << run.output;
    const auto trees = test::printedTrees(run.output);
    ASSERT_EQ(trees.size(), 4u) << run.output;
    std::size_t shown = 0;
    for (const auto& tree : trees) shown += tree.find("name=\"interstitial\"") != std::string::npos;
    EXPECT_GE(shown, 1u) << run.output;
    EXPECT_LT(shown, 4u) << "a silent network was drawn at least once";
    EXPECT_FALSE(test::printedDocuments(run.output).empty());
}

}  // namespace
