/*
 * Loads the game's configuration and reads back the global tables it publishes. The deployment
 * tests write zuu.conf into the data folder or set an environment variable, then call load, then
 * compare both the tables and the captured log. The order matters, since load takes its settings
 * at the moment it is called. Warnings are compared as whole texts, and the settings' values must
 * not turn up in them. The later tests sample the fixed library tables, the path constants and the
 * content settings.
 */
#include "config/VXConfig.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "Screens/Screens.hpp"
#include "config/Constants.hpp"
#include "config/DeploymentSettings.hpp"
#include "config/config.hpp"
#include "platform/Log.hpp"
#include "platform/support/TestRuntime.hpp"
#include "vxlibrary/Globals.hpp"

using platform::TableRef;
using platform::Value;
using vxlibrary::global;
using vxlibrary::requireGlobalTable;

namespace {

class VXConfigTest : public test::RuntimeFixture {
  protected:
    // Environment variables belong to the process and outlive the fixture. Left set, ZUU_FB_APP_ID
    // would override the file in whichever test runs next.
    void TearDown() override {
        for (const auto& s : config::DeploymentSettings::known()) ::unsetenv(s.environment);
        RuntimeFixture::TearDown();
    }
    // Opening the stream truncates the file, so a second call replaces the first text. The
    // temporary stream closes at the end of the statement, so the text is on disk before load
    // runs.
    void writeConf(const std::string& text) { std::ofstream(dataDir() / "zuu.conf") << text; }
    // Every deployment value as the tables hold it.
    std::vector<Value> deploymentValues() {
        auto t = [](const char* name) { return requireGlobalTable(name); };
        return {
            t("configVX")->get("appstoreID"),      t("configVX")->get("androidBundle"),
            t("configVXAnalytics")->get("iOS"),    t("configVXAnalytics")->get("android"),
            t("configVXAnalytics")->get("amazon"), t("configVXRegister")->get("iOS"),
            t("configVXRegister")->get("android"), t("configVXRegister")->get("amazon"),
            t("configVXMoreGames")->get("url"),    t("configVXPromo")->get("url"),
            t("configVXFB")->get("appId"),         t("configVXFB")->get("shareInfo").asTable()->get("link"),
            t("configVXPush")->get("appKey"),      t("configVXPush")->get("appSecret"),
            t("configVXAds")->get("urliOS"),       t("configVXAds")->get("urlAndroid"),
            t("configVXAds")->get("urlAmazon")};
    }
    // As a member it captures from before SetUp, so a test that expects an empty log also covers
    // the fixture's own start. Tests that load several times clear it between rounds.
    platform::log::Capture log;
};

// No zuu.conf is written here, and that must be silent. Unset values are empty texts rather than
// nil, so code that reads them finds a text.
TEST_F(VXConfigTest, DeploymentValuesAreEmptyByDefault) {
    (void)config::VXConfig::load();
    for (const auto& v : deploymentValues()) EXPECT_EQ(v, Value(""));
    // These two and the probe address are not in the deploymentValues list, so they are checked
    // apart.
    for (const char* key : {"serviceURL", "defaultLinkBaseURL"})
        EXPECT_EQ(requireGlobalTable("configVXPush")->get(key), Value("")) << key;
    EXPECT_EQ(requireGlobalTable("configVXInternet")->get("probeURL"), Value(""));
    EXPECT_TRUE(log.lines().empty()) << log.text();
}

TEST_F(VXConfigTest, DeploymentValuesComeFromTheFileAndTheEnvironmentWithoutBeingPrinted) {
    // One file covers several cases: a plain value, one that the environment overrides, one link
    // copied into three share tables, an unknown name, and a number where a text is expected.
    writeConf(R"({"analyticsKeyAndroid": "SECRETANALYTICSKEY01", "fbAppId": "file-app-id",
                  "shareLink": "http://127.0.0.1/share", "pushReleaseAppKey": "PUSHKEYPUSHKEYPUSHKEY1",
                  "bogus": "SECRETBOGUS", "promoUrl": 42})");
    ::setenv("ZUU_FB_APP_ID", "env-app-id", 1);
    (void)config::VXConfig::load();

    EXPECT_EQ(requireGlobalTable("configVXAnalytics")->get("android"), Value("SECRETANALYTICSKEY01"));
    EXPECT_EQ(requireGlobalTable("configVXFB")->get("appId"), Value("env-app-id"));
    for (const char* share : {"shareInfo", "shareScore", "shareLevelUp"})
        EXPECT_EQ(requireGlobalTable("configVXFB")->get(share).asTable()->get("link"),
                  Value("http://127.0.0.1/share"));
    // The runtime is not in debug here, so the release key is the one that reaches appKey.
    EXPECT_EQ(requireGlobalTable("configVXPush")->get("appKey"), Value("PUSHKEYPUSHKEYPUSHKEY1"));
    // The 42 is not converted to text: the setting keeps its empty default.
    EXPECT_EQ(requireGlobalTable("configVXPromo")->get("url"), Value(""));

    // The whole list is compared, so an extra warning or another order fails. The wrongly typed
    // setting is named, as its name is known; the unknown one is only counted.
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{
                  "WARNING : VXConfig : load - zuu.conf setting 'promoUrl' is not a text; it is ignored",
                  "WARNING : VXConfig : load - zuu.conf holds 1 name of no known setting (not shown); it is "
                  "ignored",
              }));
    // The overridden file value is looked for as well as the winning one. The fragment SECRET
    // covers both the analytics key and the bogus value.
    for (const char* secret : {"SECRET", "file-app-id", "env-app-id", "PUSHKEY", "127.0.0.1"})
        EXPECT_FALSE(log.contains(secret)) << secret;
}

TEST_F(VXConfigTest, UnreadableFileIsIgnoredWithAWarningThatShowsNoContent) {
    // The first text breaks off after a comma and is not valid JSON; the second is valid JSON but
    // an array instead of an object.
    for (const char* text : {"{\"appstoreID\": \"SECRETID\",", "[\"SECRETID\"]"}) {
        log.clear();
        writeConf(text);
        (void)config::VXConfig::load();
        EXPECT_EQ(requireGlobalTable("configVX")->get("appstoreID"), Value(""));
        ASSERT_EQ(log.lines().size(), 1u) << text;
        // rfind with position 0 can match only at the start, so this tests the common prefix and
        // leaves the rest of the wording free for the two cases.
        EXPECT_EQ(log.lines()[0].rfind("WARNING : VXConfig : load - zuu.conf is not ", 0), 0u)
            << log.lines()[0];
        EXPECT_FALSE(log.contains("SECRETID"));
    }
}

TEST_F(VXConfigTest, ComplaintsNameLineAndColumnAndOnlyPlainUnknownNames) {
    // The warning is held without the prefix that every line of load carries; the loop below adds
    // it.
    struct Case {
        const char* text;
        const char* warning;
    };
    const Case cases[] = {
        {"{\n \"pushDebugAppSecret\": \"SECRETVALUE1\x01\"}",
         "zuu.conf is not valid JSON (a syntax error at line 2, column 37); it is ignored"},
        {"{\"pushDebugAppSecret\": SECRETVALUE1}",
         "zuu.conf is not valid JSON (a syntax error at line 1, column 24); it is ignored"},
        {"{\"pushDebugAppSecret\": 1e+9999}",
         "zuu.conf is not valid JSON (a number out of range at line 1, column 30); it is ignored"},
        {"{\"SECRET-VALUE-2=x\": \"y\"}",
         "zuu.conf holds 1 name of no known setting (not shown); it is ignored"},
        // A token pasted in a key's place looks like a plain name: it is counted, never printed.
        {"{\"SECRETghp16C7e42F292c6912E7710c8\": \"fbAppId\", \"SECRETsk_live_4eC39HqLyjWD\": \"\"}",
         "zuu.conf holds 2 names of no known setting (not shown); they are ignored"},
        // A near miss of a setting's name is named with the setting that was meant.
        {"{\"promoURL\": \"x\"}",
         "zuu.conf names no known setting 'promoURL' (did you mean 'promoUrl'?); it is ignored"},
        {"{\"fbApId\": \"x\"}",
         "zuu.conf names no known setting 'fbApId' (did you mean 'fbAppId'?); it is ignored"},
    };
    for (const auto& c : cases) {
        // Without this the lines of earlier cases would stay, and the comparison with a single
        // expected line would fail from the second case on.
        log.clear();
        writeConf(c.text);
        (void)config::VXConfig::load();
        EXPECT_EQ(log.lines(),
                  (std::vector<std::string>{std::string("WARNING : VXConfig : load - ") + c.warning}))
            << c.text;
        EXPECT_FALSE(log.contains("SECRET"));
    }
}

TEST_F(VXConfigTest, TablesHoldTheLibraryConfiguration) {
    (void)config::VXConfig::load();
    auto vx = requireGlobalTable("configVX");
    EXPECT_EQ(vx->get("debug"), Value(false));
    EXPECT_EQ(vx->get("libPath"), Value("vxlibrary."));
    EXPECT_FALSE(vx->has("nookAppEAN"));
    EXPECT_EQ(requireGlobalTable("VXStore")->get("google"), Value(true));
    EXPECT_EQ(requireGlobalTable("VXRequireConfig")->get("VXProducts"), Value("VXProductsDB"));

    auto version = requireGlobalTable("configVXVersion");
    EXPECT_EQ(version->get("version"), Value(7));
    // Lists in these tables count from 1, so at(1) is the first setup step.
    EXPECT_EQ(version->get("initialSetup").asTable()->at(1).asTable()->get("init"), Value("copyDB"));
    auto fixtures = version->get("fixtures").asTable();
    // The fixtures are keyed by number with gaps: 2 and 7 have an entry while 1 has none.
    EXPECT_EQ(fixtures->get(2).asTable()->get("load"), Value("copyDB"));
    EXPECT_EQ(fixtures->get(7).asTable()->get("module"), Value("Fixtures.ApplicationFixtures"));
    EXPECT_FALSE(fixtures->has(1));

    auto levels =
        requireGlobalTable("configVXRating")->get("customEvents").asTable()->get("levelUp").asTable();
    // ASSERT rather than EXPECT, because the next line reads the twelfth element and needs it to
    // be there.
    ASSERT_EQ(levels->length(), 12u);
    EXPECT_EQ(levels->at(12), Value(48));

    auto notifications = requireGlobalTable("configVXLocalNotifications");
    // The notifications are keyed by name, so they are counted with size, while the list of levels
    // above uses length.
    EXPECT_EQ(notifications->size(), 12u);
    EXPECT_EQ(notifications->get("SickLocalNotification").asTable()->get("sound"),
              Value("snd_localnotification_sick.caf"));

    auto credits = requireGlobalTable("configVXCredits");
    EXPECT_EQ(credits->size(), 58u);  // coins, the three needs, the eight potions and the 46 foods
    EXPECT_EQ(credits->get("kCreditCoins"), Value(1000));
    EXPECT_EQ(requireGlobalTable("configVXHighScoresManager")
                  ->get("categories")
                  .asTable()
                  ->get("kHighScoreCategoryMinigameSlidePuzzle")
                  .asTable()
                  ->get("sort"),
              Value("kSortDescending"));
    EXPECT_EQ(requireGlobalTable("configVXSettingsFile")->get("didShowIdentification"), Value(false));
}

// Inherits the file writing, log capture and environment clean-up, and differs only in the options
// its runtime is made with.
class VXConfigDebugTest : public VXConfigTest {
  protected:
    void customise(platform::RuntimeOptions& o) override { o.debug = true; }
};

TEST_F(VXConfigDebugTest, DebugBuildTakesTheDebugPushPair) {
    // Both keys are given so that the result shows which one was chosen; with one alone, a
    // fallback could pass unnoticed.
    writeConf(R"({"pushDebugAppKey": "debug-key", "pushReleaseAppKey": "release-key"})");
    (void)config::VXConfig::load();
    EXPECT_EQ(requireGlobalTable("configVX")->get("debug"), Value(true));
    EXPECT_EQ(requireGlobalTable("configVXPush")->get("appKey"), Value("debug-key"));
}

TEST_F(VXConfigTest, PushAndProbeAddressesAreSettings) {
    writeConf(R"({"pushServiceUrl": "https://push.example", "pushLinkBaseUrl": "https://go.example/",
                  "internetProbeUrl": "https://www.example/"})");
    (void)config::VXConfig::load();
    EXPECT_EQ(requireGlobalTable("configVXPush")->get("serviceURL"), Value("https://push.example"));
    EXPECT_EQ(requireGlobalTable("configVXPush")->get("defaultLinkBaseURL"), Value("https://go.example/"));
    // The configured base goes in as the default only; linkBaseURL itself stays nil after the
    // load.
    EXPECT_TRUE(requireGlobalTable("configVXPush")->get("linkBaseURL").isNil());
    EXPECT_EQ(requireGlobalTable("configVXInternet")->get("probeURL"), Value("https://www.example/"));
    // An unknown name would be logged, so an empty log also shows that these three names are known
    // settings.
    EXPECT_TRUE(log.lines().empty()) << log.text();
}

class ConstantsTest : public test::RuntimeFixture {};

TEST_F(ConstantsTest, PrefixesSceneFilesResourceFoldersAndOwnNames) {
    (void)config::Constants::load();
    // The minigames' names are published by a call of their own, so both calls must run before the
    // table below is checked.
    Screens::publishMinigameConstants();
    // Folder values end in their separator so that a name can be appended: "Screens.ScreenRoom1."
    // plus "ScreenRoom1" gives the value of screenRoom1LuaFile. The Whack resources have two
    // forms, with slashes and with dots. Status, action and activity constants hold their own
    // names.
    const std::pair<const char*, const char*> expected[] = {
        {"applicationPath", "Application."},
        {"utilsPath", "Utils."},
        {"screenRoom1Folder", "Screens.ScreenRoom1."},
        {"screenRoom1LuaFile", "Screens.ScreenRoom1.ScreenRoom1"},
        {"minigamesScreenLuaFile", "Screens.ScreenRoom1.ScreenMinigames"},
        {"screenRoom5OverlayLuaFile", "Screens.ScreenRoom5.ScreenRoom5Overlay"},
        {"tutorialScreenPath", "Screens.ScreenTutorial."},
        {"minigameJump2ScreenFolder", "Screens.ScreenMinigameJump2."},
        {"minigameWhackResourcesFolder", "assets/Minigames/MinigameWhack/"},
        {"minigameWhackResourcesPath", "assets.Minigames.MinigameWhack."},
        {"foodResourcesPath", "assets.Food."},
        {"kStatusTired", "kStatusTired"},
        {"kActionFeed", "kActionFeed"},
        {"kPlaygroundActivity3", "kPlaygroundActivity3"},
    };
    for (const auto& [name, value] : expected) EXPECT_EQ(global(name), Value(value)) << name;
    // The expected literal stops at 14 decimals, so the comparison needs a tolerance.
    EXPECT_NEAR(global("kPi").asNumber(), 3.14159265358979, 1e-12);
    EXPECT_EQ(global("kMinutesToSeconds"), Value(60));
}

TEST_F(ConstantsTest, ContentConfiguration) {
    (void)config::config::load();
    auto content = requireGlobalTable("application")->get("content").asTable();
    EXPECT_EQ(content->get("width"), Value(320));
    EXPECT_EQ(content->get("height"), Value(480));
    EXPECT_EQ(content->get("scale"), Value("letterbox"));
    // The suffixes key two separate tables, and one value of each is sampled.
    EXPECT_EQ(content->get("imageSuffix").asTable()->get("-ipadhd"), Value(4));
    EXPECT_EQ(content->get("imageFactor").asTable()->get("-ipad"), Value(2));
}

}  // namespace
