// The style gallery's minigame pages run as the program, headless at scale 2: the power bars, the timed
// button and the objectives display driven by taps, and the field of small pets that a tap bursts.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "e2e/support/ZuuRun.hpp"
#include "platform/support/TestRuntime.hpp"

namespace {

std::size_t count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// The dumped trees of a run, in order.
std::vector<std::string> trees(const std::string& output) {
    std::vector<std::string> out;
    for (auto at = output.find("stage x="); at != std::string::npos;) {
        const auto next = output.find("stage x=", at + 1);
        out.push_back(output.substr(at, next == std::string::npos ? std::string::npos : next - at));
        at = next;
    }
    return out;
}

// The lines of the dump from the one holding `start`, `n` of them.
std::vector<std::string> linesFrom(const std::string& tree, const std::string& start, int n) {
    std::vector<std::string> out;
    std::istringstream in(tree.substr(std::min(tree.size(), tree.find(start))));
    for (std::string line; n-- > 0 && std::getline(in, line);) out.push_back(line);
    return out;
}

void expectCleanRun(const test::ZuuRun& run) {
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("ERROR"), std::string::npos) << run.output;
    std::istringstream in(run.output);
    for (std::string line; std::getline(in, line);)
        if (line.find("WARNING") != std::string::npos) {
            // The first start's documents, and the registration address the desktop lacks.
            EXPECT_TRUE(line.find("VXTableToFile : read - File") != std::string::npos ||
                        line == "WARNING : VXRegister : register - no url found!")
                << line;
        }
}

void expectPicture(const std::filesystem::path& file) {
    auto b = platform::display::Bitmap::readFile(file);
    ASSERT_TRUE(b) << file;
    EXPECT_EQ(b->width(), 640);
    EXPECT_GT(test::colours(*b), 200u) << file << " is not blank";
}

TEST(StyleGalleryMinigames, TheKitsPageRunsItsBarTimedButtonAndObjectives) {
    auto dir = test::freshFolder("style-gallery-kits");
    std::ofstream(dir / "script.txt")
        << "frames 2\nkey left\nkey left\nkey left\nframes 2\nscreenshot kits-rest\n"
           "dump-tree\ntap 270 112\ntap 160 176\ntap 160 398\nwait 900\n"
           "screenshot kits-running\ndump-tree\nexit\n";
    auto run = test::runScriptAtScale2(dir, "--style-gallery");
    expectCleanRun(run);
    const auto dumped = trees(run.output);
    ASSERT_EQ(dumped.size(), 2u) << run.output;
    const auto& before = dumped[0];
    const auto& after = dumped[1];
    EXPECT_NE(before.find("Minigame kits: power bar, timed button, objectives"), std::string::npos);

    // At rest both markers stand at the start of their run; RUN moved the second one on.
    const auto resting = linesFrom(after, "name=\"powerBarAtRest\"", 3);
    const auto running = linesFrom(after, "name=\"powerBarRunning\"", 3);
    ASSERT_EQ(running.size(), 3u);
    EXPECT_EQ(linesFrom(before, "name=\"powerBarRunning\"", 3)[2], resting[2]);
    EXPECT_NE(running[2], resting[2]) << "the running bar's marker moved";

    // The timed button is disabled with its masked fill shown part-way.
    const auto timed = linesFrom(after, "name=\"timedButton\"", 16);
    ASSERT_EQ(timed.size(), 16u);
    EXPECT_NE(timed[2].find("hidden"), std::string::npos) << "the enabled state is hidden: " << timed[2];
    EXPECT_NE(timed[8].find("visible"), std::string::npos) << "the disabled one shows: " << timed[8];
    EXPECT_NE(timed[14].find("visible masked"), std::string::npos) << timed[14];
    EXPECT_NE(timed[15].find("image x=-"), std::string::npos) << "the fill is on its way: " << timed[15];
    EXPECT_NE(linesFrom(before, "name=\"timedButton\"", 16)[14].find("hidden masked"), std::string::npos);

    // The first and third objectives are completed: their marks show, the second's does not.
    const auto cells = linesFrom(after, "AchievementCell", 12);
    ASSERT_EQ(cells.size(), 12u);
    EXPECT_NE(cells[3].find("visible"), std::string::npos) << cells[3];
    EXPECT_NE(cells[7].find("hidden"), std::string::npos) << cells[7];
    EXPECT_NE(cells[11].find("visible"), std::string::npos) << cells[11];
    EXPECT_EQ(count(before, "height=84 hidden"), 3u);

    expectPicture(dir / "shots" / "kits-rest.png");
    expectPicture(dir / "shots" / "kits-running.png");
}

TEST(StyleGalleryMinigames, TheSmallPetsAnimateAndATapBurstsOneThatComesBack) {
    auto dir = test::freshFolder("style-gallery-pets");
    std::ofstream(dir / "script.txt")
        << "frames 2\nkey left\nkey left\nframes 30\nscreenshot pets-idle\n"
           "tap 21 38\ntap 52 38\ntap 83 38\ntap 114 38\ntap 144 38\ntap 175 38\n"
           "wait 250\nscreenshot pets-bursts\ndump-tree\nwait 1600\ndump-tree\nexit\n";
    auto run = test::runScriptAtScale2(dir, "--style-gallery");
    expectCleanRun(run);
    const auto dumped = trees(run.output);
    ASSERT_EQ(dumped.size(), 2u) << run.output;
    // Six went off in bursts of their colours; the rest idle, some mid-blink or mid-squash.
    EXPECT_EQ(count(dumped[0], "MiniCharacter "), 164u);
    EXPECT_EQ(count(dumped[0], "MiniCharacterExplosion "), 6u);
    EXPECT_GT(count(dumped[0], "sequence=\"kBlink\"") + count(dumped[0], "sequence=\"kSquash"), 10u);
    EXPECT_GT(count(dumped[0], "playing"), 10u);
    // The bursts removed themselves and new pets took the empty places.
    EXPECT_EQ(count(dumped[1], "MiniCharacter "), 170u);
    EXPECT_EQ(count(dumped[1], "MiniCharacterExplosion "), 0u);
    expectPicture(dir / "shots" / "pets-idle.png");
    expectPicture(dir / "shots" / "pets-bursts.png");
}

}  // namespace

namespace {

TEST(StyleGalleryMinigames, TheControlsPagePrintsWhatThePadTheButtonAndTheTiltSend) {
    auto dir = test::freshFolder("style-gallery-controls");
    // The pad stands at (110, 156) with its arrows 48 apart; the A button at (250, 156).
    std::ofstream(dir / "script.txt")
        << "frames 2\nkey left\nkey left\nkey left\nkey left\nframes 2\n"
           "touch 1 began 110 120\ntouch 1 moved 150 156\nscreenshot controls-pad\n"
           "touch 1 ended 150 156\nframes 2\ntap 250 156\nframes 2\n"
           "tilt 0.05 0 0\nframes 5\nscreenshot controls-tilt\nexit\n";
    auto run = test::runScriptAtScale2(dir, "--style-gallery");
    expectCleanRun(run);
    std::vector<std::string> lines;
    std::istringstream in(run.output);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("GameControl: ", 0) == 0) lines.push_back(line.substr(13));
    // The first frame reports the tilt at rest.
    ASSERT_GE(lines.size(), 9u) << run.output;
    EXPECT_EQ(lines.front().substr(0, 13), "control x 160");
    lines.erase(lines.begin());
    const std::vector<std::string> pad(lines.begin(), lines.begin() + 7);
    // The control passes each press on while the pad's event goes out, before the page hears it.
    EXPECT_EQ(pad, (std::vector<std::string>{"dPadAndButtons pressed kDPadUp", "dPad pressed kDPadUp",
                                             "dPad released kDPadUp", "dPadAndButtons pressed kDPadRight",
                                             "dPad pressed kDPadRight", "dPad released kDPadRight",
                                             "dPadAndButtons release aButton"}));
    // A tilt of 0.05 at the default gain moves the marker a quarter of its range right of the centre.
    EXPECT_EQ(lines.back().substr(0, 15), "control x 227.0") << run.output;
    expectPicture(dir / "shots" / "controls-pad.png");
    expectPicture(dir / "shots" / "controls-tilt.png");
}

}  // namespace
