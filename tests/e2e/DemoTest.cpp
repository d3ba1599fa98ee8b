// Runs the zuu program on the demo script and looks at what it wrote and printed.

#include <gtest/gtest.h>

#include <string>

#include "e2e/support/ZuuRun.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/support/TestRuntime.hpp"

using test::colours;
using test::runZuu;
using test::ZuuRun;

TEST(Demo, TheDemoScriptShowsTheSceneAndTheTap) {
    auto dir = test::freshFolder("demo");
    auto shots = dir / "shots";
    ZuuRun run =
        runZuu("--headless --demo --script '" + std::string(ZUU_SOURCE_DIR) + "/tests/e2e/demo.txt'" +
               " --screenshots '" + shots.string() + "' --data-dir '" + (dir / "data").string() + "'");
    // Everything below reads the run's output and its screenshots, so a failed run stops the test
    // here and prints what the program said.
    ASSERT_EQ(run.status, 0) << run.output;
    for (const char* name : {"demo-start", "demo-tap", "demo-end"}) {
        auto shot = platform::display::Bitmap::readFile(shots / (std::string(name) + ".png"));
        ASSERT_TRUE(shot) << name;
        // The command passes no scale option, so a shot has one pixel for each unit of the 320 by
        // 480 stage.
        EXPECT_EQ(shot->width(), 320);
        EXPECT_EQ(shot->height(), 480);
        EXPECT_GT(colours(*shot), 20u) << name << " is nearly one colour";
    }
    // The tap reached the pet: the counter counts it and the ring shows mid-hop.
    EXPECT_NE(run.output.find("text name=\"counter\""), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("visible text=\"Taps: 1\""), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("circle name=\"burst\" x=0"), std::string::npos);
    const auto burst = run.output.substr(run.output.find("circle name=\"burst\""));
    // The first " visible" must come before the first line break, so it belongs to the burst's own
    // line and not to a later object. If the word is missing, find gives npos, the largest value,
    // and the check fails.
    EXPECT_LT(burst.find(" visible"), burst.find('\n'));
}

TEST(Demo, ABadScriptLineIsReportedWithItsNumber) {
    auto dir = test::freshFolder("demo");
    std::FILE* f = std::fopen((dir / "bad.txt").c_str(), "w");
    ASSERT_TRUE(f);
    std::fputs("frames 1\n\ntap 10\n", f);
    // Closing flushes the buffered text, so the program started next finds the whole script.
    std::fclose(f);
    ZuuRun run = runZuu("--headless --demo --script '" + (dir / "bad.txt").string() + "' --data-dir '" +
                        (dir / "data").string() + "'");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("bad.txt:3: tap takes 2 arguments: tap X Y"), std::string::npos) << run.output;
}
