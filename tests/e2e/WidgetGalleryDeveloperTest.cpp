// The widget gallery's developer page run as the program, headless at scale 2: the meter, the
// loading screen half filled and hidden by a touch, and the next page through the loading screen's
// scene change, which a desktop makes at once.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "e2e/support/ZuuRun.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/support/TestRuntime.hpp"

TEST(WidgetGalleryDeveloper, MeterLoadingScreenAndAChangeWithLoading) {
    auto dir = test::freshFolder("widget-gallery-developer");
    std::ofstream script(dir / "script.txt");
    // The page is the gallery's seventh; its buttons at 160 x 106 (meter), 166 (loading), 226 (next).
    script << "frames 2\n";
    for (int i = 0; i < 6; ++i) script << "key right\nframes 2\n";
    script << "tap 160 106\nwait 400\ndump-tree\nscreenshot developer-meter\n"
              "tap 160 166\nwait 1500\ndump-tree\nscreenshot developer-loading\n"
              "tap 160 300\nwait 100\ndump-tree\nscreenshot developer-hidden\n"
              "tap 160 226\nwait 100\ndump-tree\nscreenshot developer-next\nexit\n";
    script.close();
    auto run = test::runScriptAtScale2(dir, "--widget-gallery");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("ERROR"), std::string::npos) << run.output;
    const auto d = test::printedTrees(run.output);
    ASSERT_EQ(d.size(), 4u) << run.output;

    // The meter's three lines, on top of everything.
    for (const char* line : {"text=\"FPS: ", "text=\"Tex: ", "text=\"Mem: "})
        EXPECT_NE(d[0].find(line), std::string::npos) << line << "\n" << d[0];
    EXPECT_NE(d[0].find("text=\"Meter shown\""), std::string::npos) << d[0];
    // The splash half way through its 3 s fill: the bar's fill near 105 of 200 units.
    EXPECT_NE(d[1].find("name=\"loadingSplash\""), std::string::npos) << d[1];
    EXPECT_NE(d[1].find("text=\"Loading...\""), std::string::npos) << d[1];
    // A tap hides it.
    EXPECT_EQ(d[2].find("name=\"loadingSplash\""), std::string::npos) << d[2];
    EXPECT_NE(d[2].find("text=\"Loading screen hidden\""), std::string::npos) << d[2];
    // The change with loading turned the gallery at once, without a splash.
    EXPECT_EQ(d[3].find("name=\"developer\""), std::string::npos) << d[3];
    EXPECT_EQ(d[3].find("name=\"loadingSplash\""), std::string::npos) << d[3];
    EXPECT_NE(d[3].find("text=\"8 / "), std::string::npos) << d[3];
    for (const char* shot : {"developer-meter", "developer-loading", "developer-hidden", "developer-next"})
        EXPECT_TRUE(platform::display::Bitmap::readFile(dir / "shots" / (std::string(shot) + ".png")))
            << shot;
}
