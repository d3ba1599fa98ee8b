// Each minigame and the care loop played by the zuu program headless at scale 2 from one short script
// of tests/e2e/replay/, twice with the same seed and clock: the screenshots, the printed documents and
// the documents left in the folder are the same byte for byte, and another seed deals another board
// in the games that draw theirs. One frame of each, and the screens of screens.txt, are reference
// pictures (tests/reference/). A page fed by a local server looks the same twice as well.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/support/ReferencePictures.hpp"
#include "e2e/support/ZuuRun.hpp"
#include "platform/Files.hpp"
#include "platform/support/TestRuntime.hpp"
#include "support/FirstRun.hpp"
#include "support/LocalServer.hpp"

namespace {

namespace fs = std::filesystem;

constexpr const char* kClock = "1767225600";  // 2026-01-01 00:00 UTC

enum class Start { RoomReady, FirstStart, OnePointShortOfLevel2 };

struct Played {
    fs::path dir;
    test::ZuuRun run;
};

// Plays tests/e2e/replay/SCRIPT into a folder of its own, with the documents the start asks for.
Played play(const std::string& script, const std::string& label, const std::string& options,
            Start start = Start::RoomReady, const std::string& conf = "") {
    Played p{test::freshFolder(script + "-" + label), {}};
    fs::create_directories(p.dir / "shots");
    fs::create_directories(p.dir / "data");
    if (start == Start::OnePointShortOfLevel2)
        std::ofstream(p.dir / "data" / "VXSettingsFile.json")
            << R"({"firstPlay": false, "didShowIdentification": true, "didShowUnlockCharacter": true,
                  "playerLevelManager": {"currentLevel": 1, "currentExperience": 29,
                  "currentExperienceDelta": 29, "experienceDeltaToLevelUp": 1,
                  "experienceForLevel": {"1": 0, "2": 30}}})";
    else if (start == Start::RoomReady)
        test::seedFirstRunSeen(p.dir / "data");
    if (!conf.empty()) std::ofstream(p.dir / "data" / "zuu.conf") << conf;
    fs::copy_file(fs::path(ZUU_SOURCE_DIR) / "tests/e2e/replay" / (script + ".txt"), p.dir / "script.txt");
    p.run = test::runScriptAtScale2(p.dir, options);
    return p;
}

std::string seedAndClock(int seed, const std::string& clock = kClock) {
    return "--seed " + std::to_string(seed) + " --clock " + clock;
}

// Every file under the folder by its path there, with its bytes.
std::map<std::string, std::string> filesUnder(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file())
            files[fs::relative(e.path(), folder).string()] = platform::Files::read(e.path()).value_or("");
    return files;
}

std::vector<std::string> printedDocumentLines(const std::string& output) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line.front() == '{') lines.push_back(line);
    return lines;
}

std::string shot(const Played& p, const std::string& name) {
    return platform::Files::read(p.dir / "shots" / (name + ".png")).value_or("");
}

// Two runs gave the same screenshots and documents, byte for byte.
void expectAlike(const Played& a, const Played& b) {
    const auto shotsA = filesUnder(a.dir / "shots"), shotsB = filesUnder(b.dir / "shots");
    ASSERT_FALSE(shotsA.empty());
    for (const auto& [name, bytes] : shotsA) {
        auto other = shotsB.find(name);
        ASSERT_NE(other, shotsB.end()) << name << " is missing from the second run";
        EXPECT_TRUE(bytes == other->second) << name << " differs between two runs: " << a.dir << " " << b.dir;
    }
    EXPECT_EQ(shotsA.size(), shotsB.size());
    const auto printed = printedDocumentLines(a.run.output);
    EXPECT_FALSE(printed.empty()) << "the script prints documents";
    EXPECT_EQ(printed, printedDocumentLines(b.run.output));
    const auto docsA = filesUnder(a.dir / "data"), docsB = filesUnder(b.dir / "data");
    for (const auto& [name, bytes] : docsA) {
        auto other = docsB.find(name);
        ASSERT_NE(other, docsB.end()) << name << " is missing from the second run's documents";
        EXPECT_TRUE(bytes == other->second) << "the document " << name << " differs between two runs";
    }
    EXPECT_EQ(docsA.size(), docsB.size());
}

struct Game {
    const char* script;
    const char* frame;   // kept as a reference picture
    bool drawsItsBoard;  // another seed starts it differently
};

void PrintTo(const Game& g, std::ostream* out) {
    *out << g.script;
}

class Replay : public ::testing::TestWithParam<Game> {};

TEST_P(Replay, TheSameSeedAndClockPlayAlikeAndAnotherSeedDealsAnotherBoard) {
    const Game& g = GetParam();
    const Start start = std::string(g.script) == "care" ? Start::FirstStart : Start::RoomReady;
    const Played a = play(g.script, "a", seedAndClock(7), start);
    ASSERT_EQ(a.run.status, 0) << a.run.output;
    const Played b = play(g.script, "b", seedAndClock(7), start);
    ASSERT_EQ(b.run.status, 0) << b.run.output;
    expectAlike(a, b);
    test::expectReference(a.dir / "shots" / (std::string(g.frame) + ".png"),
                          std::string(g.script) + "-" + g.frame);
    if (!g.drawsItsBoard) return;
    const Played other = play(g.script, "seed8", seedAndClock(8), start);
    ASSERT_EQ(other.run.status, 0) << other.run.output;
    EXPECT_TRUE(shot(a, "start") != shot(other, "start")) << "seeds 7 and 8 start the same board";
}

const Game kGames[] = {
    {"hop", "start", true},         {"basketball", "start", true}, {"oddoneout", "start", true},
    {"slidepuzzle", "start", true}, {"balloon", "bee", true},      {"whack", "start", true},
    {"bowling", "start", true},     {"jumping", "start", true},    {"sorting", "start", true},
    {"memory", "start", true},      {"matching", "start", true},   {"bubble", "start", true},
    {"care", "gift", false},
};

INSTANTIATE_TEST_SUITE_P(Games, Replay, ::testing::ValuesIn(kGames),
                         [](const ::testing::TestParamInfo<Game>& info) {
                             return std::string(info.param.script);
                         });

// Without --seed the draws follow the wall clock at start-up, which headless is --clock's (the seed
// is made of its lowest millisecond digits: a second later is another seed).
TEST(ReplaySeed, WithoutASeedTheClockDecidesTheBoard) {
    const Played a = play("memory", "clock-a", std::string("--clock ") + kClock);
    const Played b = play("memory", "clock-b", std::string("--clock ") + kClock);
    const Played later = play("memory", "clock-later", "--clock 1767225601");
    for (const Played* p : {&a, &b, &later}) ASSERT_EQ(p->run.status, 0) << p->run.output;
    EXPECT_TRUE(shot(a, "start") == shot(b, "start")) << "one clock dealt two boards";
    EXPECT_TRUE(shot(a, "start") != shot(later, "start")) << "clocks a second apart dealt one board";
}

// The first room with its pet, a shop list, the level-up overlay and a game-over screen.
TEST(ReferenceScreens, TheRoomAShopListTheLevelUpAndTheGameOverScreen) {
    const Played p = play("screens", "a", seedAndClock(7), Start::OnePointShortOfLevel2);
    ASSERT_EQ(p.run.status, 0) << p.run.output;
    for (const char* name : {"room", "shop-fruits", "levelup", "gameover"})
        test::expectReference(p.dir / "shots" / (std::string(name) + ".png"), std::string("screens-") + name);
}

// The menu's More Games page, its address on a local server: the same pictures twice, while the
// page loads and once it shows.
TEST(ReplayNetwork, TheMoreGamesPageFromALocalServerLooksTheSameTwice) {
    test::LocalServer server;
    server.answer("/more", {.body = "<html><head><title>More games</title></head><body><h2>More games from "
                                    "the makers of Zuu</h2><p>Zuu Hop: jump from cloud to cloud.</p>"
                                    "<a href=\"/more/news\">What's new</a></body></html>",
                            .contentType = "text/html"});
    server.answer("/more/news", {.body = "<html><body><p>Two new games every spring.</p></body></html>",
                                 .contentType = "text/html"});
    const std::string conf = "{\"moreGamesUrl\": \"" + server.url("/more?game=myzuu") + "\"}";
    const Played a = play("more-games", "a", seedAndClock(7), Start::RoomReady, conf);
    ASSERT_EQ(a.run.status, 0) << a.run.output;
    const Played b = play("more-games", "b", seedAndClock(7), Start::RoomReady, conf);
    ASSERT_EQ(b.run.status, 0) << b.run.output;
    ASSERT_EQ(server.requests().size(), 4u) << "the page and its link, twice";
    for (const char* name : {"loading", "page", "link"}) {
        EXPECT_FALSE(shot(a, name).empty()) << name;
        EXPECT_TRUE(shot(a, name) == shot(b, name)) << name << " differs between two runs";
    }
}

}  // namespace
