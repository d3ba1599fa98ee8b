// The food shop from the kitchen and the potion shop from the bathroom, played headless at scale 2
// as a player does: the back key at both levels of the food shop, a fruit bought, the way back to
// the categories, a locked sweet unlocked early, a potion bought and one refused for want of coins.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "e2e/support/ZuuRun.hpp"
#include "platform/support/TestRuntime.hpp"
#include "support/FirstRun.hpp"

namespace {

using platform::Value;

TEST(ShopRun, BuysAFruitUnlocksASweetAndBuysAPotionWithCoins) {
    const auto dir = test::freshFolder("shop");
    std::filesystem::create_directories(dir / "data");
    test::seedFirstRunSeen(dir / "data");
    std::ofstream(dir / "data" / "VXCreditsFile.json") << R"({"kCreditCoins": 150})";
    std::ofstream(dir / "script.txt") << "wait 1000\n"
                                         "tap 298 238\n"  // the header's right arrow: bedroom
                                         "wait 1000\n"
                                         "tap 298 238\n"  // kitchen
                                         "wait 1200\n"
                                         "tap 60 420\n"  // the kitchen's buy button
                                         "wait 800\n"
                                         "key back\n"  // closes the categories
                                         "wait 800\n"
                                         "tap 60 420\n"
                                         "wait 800\n"
                                         "screenshot shop-categories\n"
                                         "tap 96 290\n"  // fruits
                                         "wait 800\n"
                                         "screenshot shop-fruits\n"
                                         "tap 252 304\n"  // the banana's buy button (20 coins)
                                         "wait 500\n"
                                         "tap 28 84\n"  // back to the categories
                                         "wait 800\n"
                                         "tap 228 406\n"  // sweets
                                         "wait 800\n"
                                         "screenshot shop-sweets-locked\n"
                                         "tap 255 414\n"  // the gingerbread's unlock button (50 coins)
                                         "wait 500\n"
                                         "screenshot shop-sweets-unlocked\n"
                                         "key back\n"  // closes the whole shop
                                         "wait 800\n"
                                         "dump-tree\n"
                                         "tap 298 238\n"  // bathroom
                                         "wait 1200\n"
                                         "tap 45 425\n"  // the bathroom's buy button
                                         "wait 800\n"
                                         "screenshot shop-potions\n"
                                         "tap 252 188\n"  // a hunger potion (60 coins)
                                         "wait 400\n"
                                         "tap 252 420\n"  // an energy potion: 20 coins left, refused
                                         "wait 400\n"
                                         "dump-tree\n"
                                         "drag 160 420 160 120 300\n"
                                         "wait 1500\n"
                                         "screenshot shop-potions-scrolled\n"
                                         "key back\n"
                                         "wait 800\n"
                                         "print-doc VXCreditsFile.json\n"
                                         "suspend\n"
                                         "print-doc ApplicationData.json\n"
                                         "exit\n";
    auto run = test::runScriptAtScale2(dir, "--clock 1767225600");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("sound not found"), std::string::npos) << run.output;
    for (const char* shot : {"shop-categories", "shop-fruits", "shop-sweets-locked", "shop-sweets-unlocked",
                             "shop-potions", "shop-potions-scrolled"})
        EXPECT_GT(std::filesystem::file_size(dir / "shots" / (std::string(shot) + ".png")), 1000u) << shot;
    // Back in the kitchen, whose selector offers the banana bought.
    auto trees = test::printedTrees(run.output);
    ASSERT_EQ(trees.size(), 2u);
    EXPECT_NE(trees[0].find("text=\"KITCHEN\""), std::string::npos);
    EXPECT_NE(trees[0].find("text=\"banana (1)\""), std::string::npos) << trees[0];
    // The refused potion shows no alert: the list asks before it buys.
    EXPECT_NE(trees[1].find("text=\"POTIONS\""), std::string::npos);
    EXPECT_EQ(trees[1].find("Not enough credits"), std::string::npos) << trees[1];

    auto docs = test::printedDocuments(run.output);
    ASSERT_EQ(docs.size(), 2u) << run.output;
    const auto& wallet = docs[0];
    EXPECT_EQ((*wallet)["kCreditCoins"], Value(20));
    EXPECT_EQ((*wallet)["kFoodBanana"], Value(1));
    EXPECT_EQ((*wallet)["kFoodGingerbreadUnlock"], Value(1));
    EXPECT_EQ((*wallet)["kFoodGingerbread"], Value(0));
    EXPECT_EQ((*wallet)["kPotionHungry"], Value(2));
    EXPECT_EQ((*wallet)["kPotionEnergy"], Value(1));
    auto counts = (*(*docs[1])["session"].asTable())["actionCount"].asTable();
    EXPECT_EQ((*counts)["kActionPurchaseFood"], Value(1));
    EXPECT_EQ((*counts)["kActionUnlockFood"], Value(1));
    EXPECT_EQ((*counts)["kActionPurchaseItem"], Value(1));
}

}  // namespace
