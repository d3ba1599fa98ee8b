// The pet viewer run as the program, headless: the default pet, then dressed and undressed by keys.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "e2e/support/ZuuRun.hpp"
#include "platform/Files.hpp"
#include "platform/support/TestRuntime.hpp"

namespace {

// The number of times the text occurs in the output.
std::size_t occurrences(const std::string& text, const std::string& of) {
    std::size_t n = 0;
    for (auto at = text.find(of); at != std::string::npos; at = text.find(of, at + 1)) ++n;
    return n;
}

}  // namespace

TEST(PetViewer, ShowsTheDefaultPetAndPutsItemsOnAndOffByKey) {
    auto dir = test::freshFolder("pet-viewer");
    std::ofstream(dir / "script.txt")
        << "frames 2\nscreenshot default\n"
           "key 1\nkey 2\nkey 3\nkey 4\nframes 2\nscreenshot dressed\ndump-tree\n"
           "key 0\nframes 1\ndump-tree\nkey h\nframes 1\ndump-tree\nexit\n";
    auto run = test::runZuu("--headless --scale 2 --script '" + (dir / "script.txt").string() +
                            "' --screenshots '" + (dir / "shots").string() + "' --data-dir '" +
                            (dir / "data").string() + "' --pet-viewer");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("ERROR"), std::string::npos) << run.output;
    // The three trees: dressed, undressed, then hungry.
    std::vector<std::string> trees;
    for (auto at = run.output.find("stage x=0"); at != std::string::npos;) {
        const auto next = run.output.find("stage x=0", at + 1);
        trees.push_back(run.output.substr(at, next == std::string::npos ? std::string::npos : next - at));
        at = next;
    }
    ASSERT_EQ(trees.size(), 3u) << run.output;
    const std::string &dressed = trees[0], &undressed = trees[1];
    EXPECT_NE(undressed.find("took off 4, refused 2"), std::string::npos)
        << "the body and eye colours stay on";
    EXPECT_NE(dressed.find("wears: kBody1Color01 kCloth1Color01 kEyeColor1Color01 kGlasses1Color01 "
                           "kHat1Color01 kTail2Color01"),
              std::string::npos)
        << dressed;
    EXPECT_NE(undressed.find("wears: kBody1Color01 kEyeColor1Color01\""), std::string::npos) << undressed;
    EXPECT_NE(trees[2].find("inputs: Hungry"), std::string::npos) << trees[2];
    // Each wearable level holds its item's look while worn, and nothing once taken off.
    for (const char* level : {"Hat", "Glasses", "Clothes", "Tail"}) {
        const std::string line = std::string("group name=\"") + level + "\"";
        EXPECT_EQ(occurrences(dressed, line), 1u) << level;
        const auto at = dressed.find(line);
        EXPECT_EQ(dressed.substr(at, dressed.find('\n', at) - at).find("width=0 height=0"), std::string::npos)
            << level << " holds a look while worn";
        const auto bare = undressed.find(line);
        ASSERT_NE(bare, std::string::npos) << level;
        EXPECT_NE(undressed.substr(bare, undressed.find('\n', bare) - bare).find("width=0 height=0"),
                  std::string::npos)
            << level << " is empty once taken off";
    }
    // The viewer has a document of its own: the player's pet is never written.
    EXPECT_TRUE(platform::Files::exists(dir / "data" / "PetViewerCharacter.json"));
    EXPECT_FALSE(platform::Files::exists(dir / "data" / "CharacterConfiguration.json"));

    auto plain = platform::display::Bitmap::readFile(dir / "shots" / "default.png");
    auto worn = platform::display::Bitmap::readFile(dir / "shots" / "dressed.png");
    ASSERT_TRUE(plain && worn);
    EXPECT_EQ(plain->width(), 640);
    EXPECT_GT(test::colours(*plain), 200u);
    // At scale 2 the cap sits on the top of the head: blue body before, red cap after.
    const auto body = plain->pixel(290, 430), cap = worn->pixel(290, 430);
    EXPECT_GT(body.b, body.r) << "the body is blue";
    EXPECT_GT(cap.r, cap.b + 60) << "the cap is red";
}
