// The pet viewer run as the program, headless: the default pet, then dressed and undressed by keys.

#include <gtest/gtest.h>

#include <cstdlib>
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
    auto run = test::runScriptAtScale2(dir, "--pet-viewer");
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
    // The first item of each category, by id.
    EXPECT_NE(dressed.find("wears: kBody1Color01 kCloth12Color01 kEyeColor1Color01 kGlasses12Color01 "
                           "kHat11Color01 kTail1Color01"),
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
    // At scale 2 the hat sits on the top of the head: its outline and shading change the picture there.
    EXPECT_GT(plain->pixel(290, 430).b, plain->pixel(290, 430).r) << "the body is blue";
    int changed = 0;
    for (int y = 330; y < 470; ++y)
        for (int x = 220; x < 420; ++x) {
            const auto a = plain->pixel(x, y), b = worn->pixel(x, y);
            changed += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 60;
        }
    EXPECT_GT(changed, 500) << "the hat is drawn on the head";
}

TEST(PetViewer, ShowsEveryConditionLookAndDroppings) {
    auto dir = test::freshFolder("pet-viewer-looks");
    std::ofstream(dir / "script.txt") << "frames 2\nscreenshot rest\n"
                                         "key h\nframes 30\nscreenshot hungry\nkey h\n"
                                         "key t\nframes 30\nscreenshot tired\nkey t\n"
                                         "key s\nframes 150\nscreenshot asleep\nkey s\n"
                                         "key d\nframes 30\nscreenshot dirty\nkey d\n"
                                         "key k\nframes 30\nscreenshot sick\nkey k\n"
                                         "key y\nframes 30\nscreenshot happy\nkey y\n"
                                         "key p\nframes 120\nkey o\nkey o\nkey o\nframes 30\n"
                                         "screenshot droppings\ndump-tree\nexit\n";
    auto run = test::runScriptAtScale2(dir, "--pet-viewer");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("ERROR"), std::string::npos) << run.output;
    // The animated poop and the three at once: four droppings lie on the floor.
    const auto level = run.output.find("group name=\"Poop\"");
    ASSERT_NE(level, std::string::npos) << run.output;
    EXPECT_EQ(occurrences(run.output.substr(level), "sprite name=\"Body\""), 4u) << run.output.substr(level);

    auto rest = platform::display::Bitmap::readFile(dir / "shots" / "rest.png");
    ASSERT_TRUE(rest);
    // The face (eyes and mouth) sits in this box at scale 2; each look changes it.
    auto faceDiffers = [&](const platform::display::Bitmap& look) {
        int differing = 0;
        for (int y = 500; y < 640; y += 2)
            for (int x = 200; x < 440; x += 2) {
                const auto a = rest->pixel(x, y), b = look.pixel(x, y);
                if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 60) ++differing;
            }
        return differing;
    };
    for (const char* look : {"hungry", "tired", "asleep", "dirty", "sick", "happy"}) {
        auto shot = platform::display::Bitmap::readFile(dir / "shots" / (std::string(look) + ".png"));
        ASSERT_TRUE(shot) << look;
        EXPECT_GT(faceDiffers(*shot), 40) << look << " shows on the face";
    }
    // The droppings lie on the floor beside the pet.
    auto droppings = platform::display::Bitmap::readFile(dir / "shots" / "droppings.png");
    ASSERT_TRUE(droppings);
    int brownish = 0;
    for (int y = 700; y < 800; y += 2)
        for (int x = 0; x < 640; x += 2) {
            const auto p = droppings->pixel(x, y), floor = rest->pixel(x, y);
            if (std::abs(p.r - floor.r) + std::abs(p.g - floor.g) + std::abs(p.b - floor.b) > 80) ++brownish;
        }
    EXPECT_GT(brownish, 100);
}
