// The rating prompt and the special offer as a headless player meets them.
//
// A headless player at level 7 drinks level potions in the bathroom: level 8 brings the rating
// prompt over the level-up overlay, "Not now." and a resume bring nothing until level 12, whose
// prompt is answered "No, thanks."; after a restart level 16 brings no prompt at all.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "e2e/support/ZuuRun.hpp"
#include "platform/Files.hpp"
#include "platform/Json.hpp"
#include "platform/support/TestRuntime.hpp"
#include "support/FirstRun.hpp"
#include "support/LocalServer.hpp"

namespace {

using platform::TableRef;
using platform::Value;

constexpr const char* kPrompt = "text=\"My Zuu - Rating\"";

// From the game room two rooms back to the bathroom, whose selector then shows the one potion owned.
constexpr const char* kToBathroom = "wait 3000\ntap 20 240\nwait 1500\ntap 20 240\nwait 1500\n";
// The level potion onto the pet; the level-up overlay (and any prompt) is up 1.5 s later.
constexpr const char* kDrink = "drag 163 420 160 250 600\nwait 1500\n";
constexpr const char* kLevelUpOk = "tap 160 404\nwait 1000\n";

void writeDocuments(const std::filesystem::path& data, const std::string& settings, int potions) {
    std::ofstream(data / "VXSettingsFile.json") << settings;
    std::ofstream(data / "VXCreditsFile.json")
        << R"({"kCreditCoins": 1000, "kPotionAffection": 0, "kPotionEnergy": 0, "kPotionHungry": 0,)"
        << R"( "kPotionRemedy": 0, "kPotionLvlup": )" << potions << "}";
}

bool prompts(const std::string& tree) {
    return tree.find(kPrompt) != std::string::npos;
}

TEST(RatingRun, ThePromptComesAtListedLevelsWaitsAfterNotNowAndEndsAfterNoThanks) {
    const auto dir = test::freshFolder("rating-run");
    std::filesystem::create_directories(dir / "shots");
    std::filesystem::create_directories(dir / "data");
    writeDocuments(dir / "data",
                   R"({"firstPlay": false, "didShowIdentification": true, "didShowUnlockCharacter": true,)"
                   R"( "playerLevelManager": {"currentLevel": 7}})",
                   5);

    std::ostringstream script;
    script << kToBathroom << kDrink << "screenshot rating-level-8\ndump-tree\n"
           << "answer Not now.\nwait 300\n"
           << kLevelUpOk << "suspend\nresume\nwait 1000\ndump-tree\n";
    for (int level = 9; level <= 11; ++level) script << kDrink << "dump-tree\n" << kLevelUpOk;
    script << kDrink << "screenshot rating-level-12\ndump-tree\nanswer No, thanks.\nwait 300\n"
           << kLevelUpOk << "screenshot rating-answered\nsuspend\nprint-doc VXSettingsFile.json\nexit\n";
    std::ofstream(dir / "script.txt") << script.str();
    auto first = test::runScriptAtScale2(dir, "");
    ASSERT_EQ(first.status, 0) << first.output;

    auto trees = test::printedTrees(first.output);
    ASSERT_EQ(trees.size(), 6u) << first.output;
    EXPECT_TRUE(prompts(trees[0])) << "level 8 is a listed level";
    EXPECT_FALSE(prompts(trees[1])) << "a resume after Not now. asks nothing";
    for (int i = 2; i <= 4; ++i) EXPECT_FALSE(prompts(trees[i])) << "level " << 7 + i << " is not listed";
    EXPECT_TRUE(prompts(trees[5])) << "level 12 is the next listed level";
    EXPECT_NE(trees[0].find("text=\"LEVEL UP!\""), std::string::npos) << "the prompt is over the overlay";

    auto docs = test::printedDocuments(first.output);
    ASSERT_EQ(docs.size(), 1u) << first.output;
    EXPECT_EQ((*(*docs[0])["playerLevelManager"].asTable())["currentLevel"], Value(12));
    TableRef rating = (*docs[0])["kVXRatingStatus"].tableOr();
    ASSERT_TRUE(rating) << "No, thanks. stores the record";
    EXPECT_EQ((*rating)["kRatingCanceled"], Value(true));
    for (const char* shot : {"rating-level-8", "rating-level-12", "rating-answered"})
        EXPECT_GT(std::filesystem::file_size(dir / "shots" / (std::string(shot) + ".png")), 1000u) << shot;

    // A restart, which opens in the bathroom where the player left: the stored answer holds, so
    // level 16 (listed) brings no prompt.
    auto text = platform::Files::read(dir / "data" / "VXSettingsFile.json");
    ASSERT_TRUE(text);
    auto settings = platform::json::decode(*text).value.asTable();
    (*settings)["playerLevelManager"].asTable()->set("currentLevel", 15);
    writeDocuments(dir / "data", platform::json::encode(Value(settings)), 1);
    std::ofstream(dir / "script.txt") << "wait 3000\n"
                                      << kDrink << "screenshot rating-level-16\ndump-tree\n"
                                      << "suspend\nprint-doc VXSettingsFile.json\nexit\n";
    auto second = test::runScriptAtScale2(dir, "");
    ASSERT_EQ(second.status, 0) << second.output;
    trees = test::printedTrees(second.output);
    ASSERT_EQ(trees.size(), 1u) << second.output;
    EXPECT_NE(trees[0].find("text=\"LEVEL UP!\""), std::string::npos) << "level 16 was reached";
    EXPECT_FALSE(prompts(trees[0])) << "No, thanks. ends the prompting after a restart";
    docs = test::printedDocuments(second.output);
    ASSERT_EQ(docs.size(), 1u);
    TableRef kept = (*docs[0])["kVXRatingStatus"].tableOr();
    ASSERT_TRUE(kept);
    EXPECT_EQ((*kept)["kRatingCanceled"], Value(true));
    EXPECT_EQ((*kept)["levelUp"], Value(16)) << "the level is still logged; only the prompt has ended";
}

// The offers document on a local server: the start shows "Special Offer", "Yes!" buys two pizzas
// for 100 coins, and a resume shows nothing more (one show by default).
TEST(PromoRun, AStartShowsTheOfferAndAcceptingItPaysCoinsForTheProduct) {
    const auto dir = test::freshFolder("promo-run");
    std::filesystem::create_directories(dir / "shots");
    std::filesystem::create_directories(dir / "data");
    test::seedFirstRunSeen(dir / "data");
    test::LocalServer server;
    server.answer("/promo", {200,
                             R"({"InitPromotion": {"product": {"name": "kPromoPizza", "consumable": true,)"
                             R"( "purchaseCredits": [{"name": "kFoodPizza", "quantity": 2}],)"
                             R"( "chargeCredits": [{"name": "kCreditCoins", "quantity": 100}]},)"
                             R"( "alertText": "Two pizzas for 100 coins!", "id": "pizza-1"}})",
                             "application/json"});
    std::ofstream(dir / "data" / "zuu.conf") << "{\"promoUrl\": \"" << server.url("/promo") << "\"}";
    std::ofstream(dir / "script.txt")
        << "wait 3000\nscreenshot promo-offer\ndump-tree\nanswer Yes!\nwait 500\n"
           "screenshot promo-bought\nsuspend\nprint-doc VXCreditsFile.json\n"
           "print-doc VXPromo.json\nresume\nwait 2000\ndump-tree\nexit\n";
    auto run = test::runScriptAtScale2(dir, "");
    ASSERT_EQ(run.status, 0) << run.output;

    auto trees = test::printedTrees(run.output);
    ASSERT_EQ(trees.size(), 2u) << run.output;
    EXPECT_NE(trees[0].find("text=\"Special Offer\""), std::string::npos) << trees[0];
    EXPECT_NE(trees[0].find("text=\"Two pizzas for 100 coins!\""), std::string::npos);
    EXPECT_EQ(trees[1].find("text=\"Special Offer\""), std::string::npos) << "the limit is one show";
    auto docs = test::printedDocuments(run.output);
    ASSERT_EQ(docs.size(), 2u) << run.output;
    EXPECT_EQ((*docs[0])["kCreditCoins"], Value(900));
    EXPECT_EQ((*docs[0])["kFoodPizza"], Value(2));
    TableRef counted = (*docs[1])["pizza-1"].tableOr();
    ASSERT_TRUE(counted) << run.output;
    EXPECT_EQ((*counted)["showCount"], Value(1));
    EXPECT_EQ(server.requests().size(), 2u) << "a fetch at the start and one at the resume";
}

}  // namespace
