// The widget gallery's level page run as the program, headless at scale 2: the sample level's items
// and links, the physics group swinging its items together while it stays at the origin, and the
// page's buttons pausing, resuming and restarting the items and the swing through the notifications.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "e2e/support/ZuuRun.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/support/TestRuntime.hpp"

namespace {

struct Place {
    double x = NAN, y = NAN;
};

Place placeOf(const std::string& dump, const std::string& name) {
    std::smatch m;
    if (!std::regex_search(dump, m, std::regex("name=\"" + name + "\" x=(-?[0-9.]+) y=(-?[0-9.]+)")))
        return {};
    return {std::stod(m[1].str()), std::stod(m[2].str())};
}

int count(const std::string& dump, const std::string& text) {
    int n = 0;
    for (auto at = dump.find(text); at != std::string::npos; at = dump.find(text, at + 1)) ++n;
    return n;
}

}  // namespace

TEST(WidgetGalleryLevelEditor, TheLevelItsLinksTheSwingAndTheEntityButtons) {
    auto dir = test::freshFolder("widget-gallery-level");
    std::ofstream script(dir / "script.txt");
    // The page is the gallery's eighth; Pause, Resume and Restart at 58, 160 and 262 x 402.
    script << "frames 2\n";
    for (int i = 0; i < 7; ++i) script << "key right\nframes 2\n";
    script << "wait 200\ndump-tree\nscreenshot level\nwait 600\ndump-tree\n"
              "tap 58 402\nwait 400\ndump-tree\nwait 600\ndump-tree\nscreenshot level-paused\n"
              "tap 160 402\nwait 300\ndump-tree\ntap 262 402\nwait 50\ndump-tree\nscreenshot "
              "level-restarted\nexit\n";
    script.close();
    auto run = test::runScriptAtScale2(dir, "--widget-gallery");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("ERROR"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("WARNING : VXDameReader"), std::string::npos) << run.output;
    const auto d = test::printedTrees(run.output);
    ASSERT_EQ(d.size(), 6u) << run.output;

    // Eight items and eight links (the repeated link drawn twice, the self-link as a ring).
    EXPECT_NE(d[0].find("text=\"8 items, 8 links\""), std::string::npos) << d[0];
    EXPECT_EQ(count(d[0], "line name=\"link") + count(d[0], "circle name=\"link"), 8);
    EXPECT_EQ(count(d[0], "circle name=\"link"), 1);
    // The group stays at the origin while its children move together.
    for (const auto& dump : d)
        EXPECT_NE(dump.find("physicsGroup name=\"physicsGroup\" x=0 y=0"), std::string::npos);
    const auto shift = [&](int a, int b, const char* item) {
        return placeOf(d[b], item).x - placeOf(d[a], item).x;
    };
    EXPECT_GT(std::abs(shift(0, 1, "carrot")), 5);
    for (const char* item : {"bread", "pizza", "pear"})
        EXPECT_NEAR(shift(0, 1, item), shift(0, 1, "carrot"), 1e-6) << item;
    EXPECT_NEAR(placeOf(d[1], "carrot").y, placeOf(d[0], "carrot").y, 1e-6);
    // Paused: nothing moves; resumed: the swing goes on.
    EXPECT_NEAR(shift(2, 3, "carrot"), 0, 1e-6);
    EXPECT_GT(std::abs(shift(3, 4, "carrot")), 1);
    // Restarted: the swing begins again from its start, 30 units left of the level's place.
    EXPECT_NEAR(placeOf(d[5], "carrot").x, 6 + 60 - 30, 4);
    for (const char* shot : {"level", "level-paused", "level-restarted"})
        EXPECT_TRUE(platform::display::Bitmap::readFile(dir / "shots" / (std::string(shot) + ".png")))
            << shot;
}
