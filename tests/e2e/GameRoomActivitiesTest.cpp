// The game room's three activities played headless with the pet at level 15: the ball kicked from
// below (a tap beside it does nothing) until it falls back and the attempt restarts, the rope
// cleared twice and then missed, the trampoline raised by two timed releases and an early one
// that changes nothing, then left to run down. Screenshots of each, checked by the display tree
// and the documents.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "e2e/support/ZuuRun.hpp"
#include "platform/Json.hpp"
#include "platform/support/TestRuntime.hpp"
#include "support/FirstRun.hpp"

namespace {

namespace fs = std::filesystem;

constexpr const char* kOptions = "--seed 5 --clock 1767225600";

void write(const fs::path& file, const std::string& text) {
    std::ofstream(file) << text;
}

// A first start makes the documents; the highest level reached is then set to 15, so that every
// activity is unlocked.
void prepare(const fs::path& dir) {
    fs::create_directories(dir / "shots");
    write(dir / "script.txt", "wait 100\nexit\n");
    fs::create_directories(dir / "data");
    test::seedFirstRunSeen(dir / "data");
    auto first = test::runScriptAtScale2(dir, kOptions);
    ASSERT_EQ(first.status, 0) << first.output;
    const fs::path settings = dir / "data" / "VXSettingsFile.json";
    std::ifstream in(settings);
    std::stringstream text;
    text << in.rdbuf();
    auto decoded = platform::json::decode(text.str());
    ASSERT_TRUE(decoded.ok() && decoded.value.isTable());
    auto doc = decoded.value.asTable();
    auto slots = (*doc)["kCharacterManagerSaveKey"].tableOr();
    ASSERT_TRUE(slots);
    slots->set("highestLevel", 15);
    write(settings, platform::json::encode(platform::Value(doc)));
}

// The ball's centre in the last dump of the tree.
bool ballAt(const std::string& output, double& x, double& y) {
    std::smatch m;
    std::string rest = output;
    bool found = false;
    static const std::regex ball(R"(image name="ball" x=([-0-9.]+) y=([-0-9.]+))");
    while (std::regex_search(rest, m, ball)) {
        x = std::stod(m[1]);
        y = std::stod(m[2]);
        found = true;
        rest = m.suffix();
    }
    return found;
}

std::size_t count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(GameRoomActivitiesRun, TheBallIsKickedFromBelowFallsAndTheAttemptRestarts) {
    const auto dir = test::freshFolder("game-room-ball");
    prepare(dir);
    // Where the ball comes to rest on the floor (the same in every run of this seed).
    write(dir / "script.txt", "wait 3000\ntap 210 430\nwait 2500\ndump-tree\nexit\n");
    auto look = test::runScriptAtScale2(dir, kOptions);
    ASSERT_EQ(look.status, 0) << look.output;
    double x = 0, y = 0;
    ASSERT_TRUE(ballAt(look.output, x, y)) << look.output;
    EXPECT_NEAR(y, 480 - 100 - 18, 3) << "it lies on the floor";

    prepare(dir);
    std::ostringstream s;
    s << "wait 3000\ntap 210 430\nwait 2500\n"
      << "screenshot ball-resting\n"
      << "tap " << (x > 160 ? x - 120 : x + 120) << " " << y << "\n"  // too far: nothing
      << "wait 300\ndump-tree\n"
      << "tap " << x << " " << y + 12 << "\n"  // from below: straight up
      << "wait 250\nscreenshot ball-kicked\ndump-tree\n"
      << "wait 6000\nscreenshot ball-restarted\ndump-tree\n"
      // It may come back a little aside after the ceiling: one of two taps finds it.
      << "tap " << x - 45 << " " << y + 12 << "\ntap " << x + 45 << " " << y + 12 << "\n"
      << "wait 250\nscreenshot ball-kicked-again\ndump-tree\n"
      << "exit\n";
    write(dir / "script.txt", s.str());
    auto run = test::runScriptAtScale2(dir, kOptions);
    ASSERT_EQ(run.status, 0) << run.output;
    for (const char* shot : {"ball-resting", "ball-kicked", "ball-restarted", "ball-kicked-again"})
        EXPECT_GT(fs::file_size(dir / "shots" / (std::string(shot) + ".png")), 1000u) << shot;

    // Four dumps: the far tap left it on the floor, the kick sent it up, it came back to rest.
    std::vector<double> heights;
    std::string rest = run.output;
    for (auto at = rest.find("image name=\"ball\""); at != std::string::npos;
         at = rest.find("image name=\"ball\"", at + 1)) {
        double bx = 0, by = 0;
        ASSERT_TRUE(ballAt(rest.substr(at, 80), bx, by));
        heights.push_back(by);
    }
    ASSERT_EQ(heights.size(), 4u) << run.output;
    EXPECT_NEAR(heights[0], y, 3);
    EXPECT_LT(heights[1], y - 100);
    EXPECT_NEAR(heights[2], y, 3);
    EXPECT_LT(heights[3], y - 100);
    EXPECT_EQ(count(run.output, "Activity1"), 4u) << "the activity runs throughout";
}

TEST(GameRoomActivitiesRun, TheRopeIsClearedTwiceThenMissedAndTheTrampolineRisesAndRunsDown) {
    const auto dir = test::freshFolder("game-room-rope");
    prepare(dir);
    // The rope: the first pass comes 3000 to 3200 ms after its button, the second 1790 to 1990 ms
    // later; a jump lasts about 500 ms. The third pass is let go.
    // The trampoline: the first release bounces 105 high; a release as it lands (850 ms later)
    // raises the next to 150, one 1750 ms after the first raises it to 195; one 1200 ms after the
    // first comes too early.
    write(dir / "script.txt",
          "wait 3000\n"
          "tap 280 430\nwait 300\ntap 210 430\n"
          "wait 1500\nscreenshot rope-swinging\n"
          "wait 1350\ntap 160 150\n"
          "wait 200\nscreenshot rope-cleared\n"
          "wait 1700\ntap 160 150\n"
          "wait 4000\nscreenshot rope-missed\ndump-tree\n"
          "tap 280 430\nwait 300\ntap 210 430\n"
          "wait 300\ntap 160 150\n"
          "wait 850\ntap 160 150\n"
          "wait 350\ntap 160 150\n"
          "wait 550\ntap 160 150\n"
          "wait 450\nscreenshot trampoline-high\ndump-tree\n"
          "wait 6000\nscreenshot trampoline-ended\n"
          "suspend\nprint-doc ApplicationData.json\nresume\n"
          "exit\n");
    auto run = test::runScriptAtScale2(dir, kOptions);
    ASSERT_EQ(run.status, 0) << run.output;
    for (const char* shot :
         {"rope-swinging", "rope-cleared", "rope-missed", "trampoline-high", "trampoline-ended"})
        EXPECT_GT(fs::file_size(dir / "shots" / (std::string(shot) + ".png")), 1000u) << shot;
    EXPECT_NE(run.output.find("Activity2"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("BouncingBed"), std::string::npos) << run.output;

    // Two clear passes and three raised bounces (the first release of an attempt always counts)
    // earned the activity action five times.
    auto docs = test::printedDocuments(run.output);
    ASSERT_EQ(docs.size(), 1u) << run.output;
    auto actions = (*docs[0])["actions"].tableOr();
    ASSERT_TRUE(actions) << run.output;
    auto activity = (*actions)["kActionActivity"].tableOr();
    ASSERT_TRUE(activity) << run.output;
    EXPECT_EQ((*activity)["currentCount"].numberOr(-1), 5) << run.output;
}

}  // namespace
