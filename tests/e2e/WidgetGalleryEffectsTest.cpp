// The widget gallery's effects page run as the program, headless at scale 2: labels floated by taps
// (one set paused and resumed), the colour panel half-way between two colours, a pop-up that keeps a
// tap off the button below it, and the backgrounds run both ways.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "e2e/support/ZuuRun.hpp"
#include "platform/support/TestRuntime.hpp"

namespace {

// The direct children of the group named `name` in a dump-tree, counted by their indentation; -1
// when no group has that name.
int childrenOf(const std::string& dump, const std::string& name) {
    std::istringstream in(dump);
    std::string line;
    auto indent = [](const std::string& l) { return l.find_first_not_of(' '); };
    std::size_t outer = std::string::npos;
    int count = -1;
    while (std::getline(in, line)) {
        if (outer == std::string::npos) {
            if (line.find("name=\"" + name + "\"") != std::string::npos) outer = indent(line), count = 0;
            continue;
        }
        if (indent(line) <= outer) break;
        if (indent(line) == outer + 2) ++count;
    }
    return count;
}

// Pixels of the gallery's own background colour in the page area (an uncovered screen shows it).
int uncovered(const platform::display::Bitmap& b) {
    int n = 0;
    for (int y = 60; y < 760; y += 3)
        for (int x = 0; x < b.width(); x += 3) {
            auto p = b.pixel(x, y);
            n += p.r == 236 && p.g == 232 && p.b == 244;
        }
    return n;
}

}  // namespace

TEST(WidgetGalleryEffects, LabelsColoursPopUpAndBackgrounds) {
    auto dir = test::freshFolder("widget-gallery-effects");
    std::ofstream script(dir / "script.txt");
    // The effects page is the gallery's last: one page back.
    script << "frames 2\nkey left\nframes 2\ndump-tree\n"
              "tap 100 200\ntap 220 260\nwait 200\nscreenshot labels\n"
              "tap 160 320\nwait 100\ntap 160 400\nwait 2000\nscreenshot paused\ntap 160 400\nwait 600\n"
              "screenshot resumed\n"
              // The panel's tweens take 1200 ms each from the page's start.
              "wait 1100\nscreenshot colour\n"
              "tap 64 400\nwait 100\nscreenshot popup\ntap 256 400\nwait 100\ndump-tree\n"
              "tap 160 296\nwait 200\nscreenshot closed\n"
              "wait 4000\nscreenshot forward\ntap 256 400\nwait 4000\nscreenshot reversed\ndump-tree\nexit\n";
    script.close();
    auto run = test::runScriptAtScale2(dir, "--widget-gallery");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("ERROR"), std::string::npos) << run.output;
    // The first start on a fresh documents folder warns of its two documents and of the registration
    // address the desktop lacks, nothing else does.
    std::size_t warnings = 0;
    for (auto at = run.output.find("WARNING"); at != std::string::npos;
         at = run.output.find("WARNING", at + 1))
        ++warnings;
    EXPECT_EQ(warnings, 3u) << run.output;
    EXPECT_NE(run.output.find("WARNING : VXRegister : register - no url found!"), std::string::npos);
    ASSERT_NE(run.output.find("name=\"effects\""), std::string::npos) << run.output;
    // The tap onto the reverse button under the open pop-up did nothing; the one after it did.
    EXPECT_NE(run.output.find("Pop-up open"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Backgrounds reversed"), std::string::npos) << run.output;
    const auto last = run.output.rfind("name=\"skyBackground\"");
    ASSERT_NE(last, std::string::npos);
    const std::string finalDump = run.output.substr(run.output.rfind("name=\"widgetGallery\"", last));
    EXPECT_GT(childrenOf(finalDump, "skyBackground"), 0);
    EXPECT_LE(childrenOf(finalDump, "skyBackground"), 6) << finalDump;
    EXPECT_GT(childrenOf(finalDump, "hillsBackground"), 0);
    EXPECT_LE(childrenOf(finalDump, "hillsBackground"), 8) << finalDump;
    EXPECT_EQ(childrenOf(finalDump, "labels"), 0) << "every label removed itself";
    for (const char* shot :
         {"labels", "paused", "resumed", "colour", "popup", "closed", "forward", "reversed"}) {
        auto b = platform::display::Bitmap::readFile(dir / "shots" / (std::string(shot) + ".png"));
        ASSERT_TRUE(b) << shot;
        EXPECT_EQ(b->width(), 640);
        EXPECT_GT(test::colours(*b), 200u) << shot << " is not blank";
        EXPECT_EQ(uncovered(*b), 0) << shot;
    }
}
