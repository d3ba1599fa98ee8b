// The game's whole start-up on a fresh and on a used documents folder, run as the program.

#include <gtest/gtest.h>

#include <fstream>

#include "e2e/support/ZuuRun.hpp"
#include "platform/Files.hpp"
#include "platform/Json.hpp"
#include "platform/support/TestRuntime.hpp"

namespace {

// A failed read and a failed decode both come back as null instead of failing the test, so the
// caller decides whether that matters.
platform::TableRef readDocument(const std::filesystem::path& file) {
    auto text = platform::Files::read(file);
    if (!text) return nullptr;
    auto decoded = platform::json::decode(*text);
    return decoded.ok() ? decoded.value.tableOr() : nullptr;
}

// Each call of start() in a test runs the program on the same data folder. What one start leaves
// in the documents is what the next one finds, and a test may change them in between.
struct GameStart : ::testing::Test {
    std::filesystem::path dir = test::freshFolder("start");
    std::filesystem::path data = dir / "data";
    std::filesystem::path script = dir / "script.txt";

    // Returns after the program has ended, so the documents can be read and rewritten afterwards.
    // The clock argument is the same for each start: a second start does not begin at a later time
    // than the first.
    test::ZuuRun start() {
        return test::runZuu("--headless --script '" + script.string() + "' --screenshots '" +
                            (dir / "shots").string() + "' --data-dir '" + data.string() +
                            "' --clock 1767225600");
    }
    // The stream is a temporary that is closed at the end of the statement, so the script is
    // complete on disk before start() hands its path to the program.
    void SetUp() override { std::ofstream(script) << "wait 1000\nscreenshot start\nexit\n"; }
};

TEST_F(GameStart, FirstStartWritesTheDefaultsAndALaterStartKeepsStoredValues) {
    auto first = start();
    ASSERT_EQ(first.status, 0) << first.output;
    auto settings = readDocument(data / "VXSettingsFile.json");
    auto wallet = readDocument(data / "VXCreditsFile.json");
    ASSERT_TRUE(settings && wallet) << first.output;
    // The first start opened the tutorial, which takes the first play.
    EXPECT_EQ(settings->get("firstPlay"), platform::Value(false));
    EXPECT_EQ(settings->get("VXVersionNumber"), platform::Value(7));
    EXPECT_EQ(wallet->get("kCreditCoins"), platform::Value(1000));
    EXPECT_TRUE(platform::Files::exists(data / "data.db"));

    // 12 differs from the default of 1000, so a start that wrote its defaults over the stored
    // wallet would be noticed. The change is made in the decoded table, which keeps the other keys
    // of the document as the program wrote them.
    wallet->set("kCreditCoins", 12);
    ASSERT_TRUE(platform::Files::writeAtomic(data / "VXCreditsFile.json",
                                             platform::json::encode(platform::Value(wallet))));
    auto second = start();
    ASSERT_EQ(second.status, 0) << second.output;
    // The output is compared whole, so a single extra line from the second start fails the test.
    EXPECT_EQ(second.output,
              "WARNING : VXRegister : register - no url found!\nNimbo Enterprise: VXNGooglePlus missing.\n")
        << "a later start prints only what the desktop lacks";
    EXPECT_EQ(readDocument(data / "VXCreditsFile.json")->get("kCreditCoins"), platform::Value(12));
}

TEST_F(GameStart, ACorruptDocumentIsKeptAsideAndReplacedByItsDefault) {
    ASSERT_EQ(start().status, 0);
    // The text stops after a comma with no closing brace, so it cannot be decoded. The same
    // characters have to turn up unchanged in the file kept aside.
    ASSERT_TRUE(platform::Files::writeAtomic(data / "VXCreditsFile.json", "{\"kCreditCoins\": 5,"));
    auto run = start();
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(platform::Files::read(data / "VXCreditsFile.json.corrupt"),
              std::optional<std::string>("{\"kCreditCoins\": 5,"));
    EXPECT_NE(run.output.find("VXCreditsFile.json could not be decoded"), std::string::npos) << run.output;
    // 1000 and not 5: nothing is salvaged from the readable beginning of the broken text.
    EXPECT_EQ(readDocument(data / "VXCreditsFile.json")->get("kCreditCoins"), platform::Value(1000));
}

TEST(SheetGallery, ShowsTheFramesOfASheetWithTheirNamesAPageAtATime) {
    auto dir = test::freshFolder("gallery");
    // 48 mouths: two pages, turned with the arrow keys.
    std::ofstream(dir / "script.txt")
        << "frames 2\nscreenshot gallery\ndump-tree\nkey right\nframes 1\n"
           "screenshot gallery-2\ndump-tree\nkey right\nframes 1\ndump-tree\nexit\n";
    auto run = test::runZuu("--headless --script '" + (dir / "script.txt").string() + "' --screenshots '" +
                            (dir / "shots").string() + "' --data-dir '" + (dir / "data").string() +
                            "' --sheet-gallery assets.Avatar.Mouth-sheet");
    ASSERT_EQ(run.status, 0) << run.output;
    // The script dumps the tree three times, and positions in the output stand for the order of
    // the dumps: page 1, page 2, page 1 again. A find without a start gives the earliest match.
    const auto first = run.output.find("assets.Avatar.Mouth-sheet 1/2");
    const auto second = run.output.find("assets.Avatar.Mouth-sheet 2/2");
    ASSERT_NE(first, std::string::npos) << run.output;
    ASSERT_NE(second, std::string::npos) << run.output;
    const auto frame48 = run.output.find("image name=\"mouth1_1_48\"");
    EXPECT_NE(run.output.find("image name=\"mouth1_1_01\""), std::string::npos);
    EXPECT_GT(frame48, second);  // on the second page only
    // The search starts at the title of page 2, so the title from the first dump cannot satisfy
    // it.
    EXPECT_NE(run.output.find("assets.Avatar.Mouth-sheet 1/2", second),
              std::string::npos);  // and round again
    for (const char* name : {"gallery.png", "gallery-2.png"}) {
        auto shot = platform::display::Bitmap::readFile(dir / "shots" / name);
        ASSERT_TRUE(shot);
        EXPECT_GT(test::colours(*shot), 20u);
    }

    // This script is valid and ends with exit, so the status of 1 comes from the sheet name that
    // cannot be found.
    std::ofstream(dir / "plain.txt") << "frames 2\nexit\n";
    auto missing = test::runZuu("--headless --script '" + (dir / "plain.txt").string() + "' --data-dir '" +
                                (dir / "data").string() + "' --sheet-gallery assets.Avatar.Nothing-sheet");
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.output.find("module 'assets.Avatar.Nothing-sheet' not found"), std::string::npos)
        << missing.output;
}

}  // namespace
