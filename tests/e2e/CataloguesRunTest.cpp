// The wardrobe and the decoration catalogue as a player meets them: the bedroom's closet, a locked
// category, remove-all cancelled and confirmed, a hat tried on and bought, an early unlock, the
// back buttons; a rug bought and worn from the header's edit-background button, the back key; and
// after a restart the pet still wears the hat.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "e2e/support/ZuuRun.hpp"
#include "platform/support/TestRuntime.hpp"
#include "support/FirstRun.hpp"

namespace {

using platform::Value;

constexpr const char* kScript =
    "wait 1000\n"
    "tap 298 238\n"  // the header's right arrow: the bedroom
    "wait 1000\n"
    "tap 59 425\n"  // the closet
    "wait 1200\n"
    "screenshot wardrobe\n"
    "drag 300 340 20 340 2000\n"
    "wait 1500\n"
    "drag 300 340 20 340 2000\n"
    "wait 1500\n"
    "drag 300 340 20 340 2000\n"
    "wait 1500\n"
    "drag 300 340 20 340 2000\n"
    "wait 1500\n"
    "drag 300 340 20 340 2000\n"
    "wait 1500\n"
    "tap 41 341\n"  // Tail, locked at level 20
    "wait 500\n"
    "screenshot locked-tail\n"
    "tap 160 341\n"
    "wait 800\n"
    "screenshot remove-all\n"
    "tap 95 285\n"  // CANCEL
    "wait 800\n"
    "tap 160 341\n"
    "wait 800\n"
    "tap 225 285\n"  // OK
    "wait 800\n"
    "tap 291 279\n"  // close
    "wait 1200\n"
    "tap 59 425\n"  // the closet
    "wait 1200\n"
    "drag 300 340 20 340 2000\n"
    "wait 1500\n"
    "drag 300 340 20 340 2000\n"
    "wait 1500\n"
    "drag 300 340 20 340 2000\n"
    "wait 1500\n"
    "tap 279 341\n"
    "wait 800\n"
    "screenshot hat-groups\n"
    "tap 160 426\n"
    "wait 800\n"
    "screenshot hat-list\n"
    "tap 160 426\n"
    "wait 500\n"
    "screenshot buy-button\n"
    "tap 260 95\n"  // the buy button
    "wait 800\n"
    "screenshot bought\n"
    "tap 28 279\n"  // back
    "wait 800\n"
    "screenshot worn-group\n"
    "tap 279 341\n"
    "wait 800\n"
    "tap 279 341\n"
    "wait 500\n"
    "screenshot unlock-buttons\n"
    "tap 73 95\n"  // the unlock button
    "wait 800\n"
    "screenshot unlocked\n"
    "tap 28 279\n"  // back
    "wait 800\n"
    "tap 28 279\n"  // back
    "wait 800\n"
    "screenshot back-to-categories\n"
    "tap 291 279\n"  // close
    "wait 1200\n"
    "screenshot closed\n"
    "tap 292 82\n"  // the header's edit-background button
    "wait 1200\n"
    "screenshot decoration\n"
    "drag 300 340 20 340 2000\n"
    "wait 1500\n"
    "tap 160 341\n"
    "wait 800\n"
    "tap 160 426\n"
    "wait 800\n"
    "tap 160 426\n"
    "wait 500\n"
    "screenshot rug-trial\n"
    "tap 260 95\n"  // the buy button
    "wait 800\n"
    "screenshot rug-bought\n"
    "key back\n"  // the back key closes the whole catalogue
    "wait 1200\n"
    "screenshot rug-room\n"
    "print-doc VXCreditsFile.json\n"
    "print-doc CharacterConfiguration.json\n"
    "print-doc BackgroundScreenRoom2.json\n"
    "print-doc ProductManagerNewItems.json\n"
    "exit\n"
    "exit\n";

TEST(CataloguesRun, BuysAHatAndARugThroughTheCataloguesAndThePetStillWearsTheHatAfterARestart) {
    const auto dir = test::freshFolder("catalogues");
    std::filesystem::create_directories(dir / "data");
    test::seedFirstRunSeen(dir / "data");
    // Two hats newly unlocked: the one tried on leaves the list.
    std::ofstream(dir / "data" / "ProductManagerNewItems.json")
        << R"({"kSkinCategoryHat": {"kHat2Color01": {"id": "kHat2Color01", "group": "kHat2", )"
           R"("category": "kSkinCategoryHat"}, "kHat3Color01": {"id": "kHat3Color01", "group": "kHat3", )"
           R"("category": "kSkinCategoryHat"}}})";
    std::ofstream(dir / "script.txt") << kScript;
    auto run = test::runScriptAtScale2(dir, "--clock 1767225600");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("ERROR"), std::string::npos) << run.output;
    for (const char* shot :
         {"wardrobe", "locked-tail", "remove-all", "hat-groups", "buy-button", "bought", "worn-group",
          "unlock-buttons", "unlocked", "decoration", "rug-trial", "rug-room"})
        EXPECT_GT(std::filesystem::file_size(dir / "shots" / (std::string(shot) + ".png")), 1000u) << shot;

    auto docs = test::printedDocuments(run.output);
    ASSERT_EQ(docs.size(), 4u) << run.output;
    // 1000 coins less the hat (120), its neighbour's early unlock (50) and the rug (150).
    EXPECT_EQ((*docs[0])["kCreditCoins"], Value(680));
    EXPECT_EQ((*docs[0])["kHat2Color01"], Value(1));
    EXPECT_EQ((*docs[0])["kHat1Color02Unlock"], Value(1));
    EXPECT_EQ((*docs[0])["kRug1Color02"], Value(1));
    auto items = (*docs[1])["items"].asTable();
    EXPECT_EQ((*items)["kHat2Color01"], Value(true));
    EXPECT_TRUE((*items)["kHat1Color02"].isNil());  // unlocked, tried on, never bought
    EXPECT_EQ((*(*docs[2])["items"].asTable())["kRug1Color02"], Value(true));
    auto hats = (*docs[3])["kSkinCategoryHat"].asTable();
    EXPECT_TRUE((*hats)["kHat2Color01"].isNil());
    EXPECT_FALSE((*hats)["kHat3Color01"].isNil());

    // A new start: the pet comes back wearing the hat, the bedroom its rug.
    std::ofstream(dir / "script.txt") << "wait 1000\n"
                                         "screenshot restarted\n"
                                         "print-doc CharacterConfiguration.json\n"
                                         "dump-tree\n"
                                         "exit\n";
    run = test::runScriptAtScale2(dir, "--clock 1767229200");
    ASSERT_EQ(run.status, 0) << run.output;
    docs = test::printedDocuments(run.output);
    ASSERT_EQ(docs.size(), 1u) << run.output;
    EXPECT_EQ((*(*docs[0])["items"].asTable())["kHat2Color01"], Value(true));
    // The pet's Hat path holds the hat's picture.
    const auto hat = run.output.find("group name=\"Hat\"");
    ASSERT_NE(hat, std::string::npos) << run.output;
    const auto next = run.output.find('\n', hat) + 1;
    const std::string child = run.output.substr(next, run.output.find('\n', next) - next);
    EXPECT_NE(child.find("image"), std::string::npos) << child;
}

}  // namespace
