// Runs the zuu program on the demo script and looks at what it wrote and printed.

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "platform/display/Bitmap.hpp"
#include "platform/support/TestRuntime.hpp"

namespace {

struct ZuuRun {
    int status = -1;
    std::string output;
};

ZuuRun runZuu(const std::string& arguments) {
    ZuuRun run;
    std::string command = std::string("'") + ZUU_BINARY + "' " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
    int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

std::size_t colours(const platform::display::Bitmap& b) {
    std::set<std::uint32_t> seen;
    for (int y = 0; y < b.height(); y += 2)
        for (int x = 0; x < b.width(); x += 2) {
            auto p = b.pixel(x, y);
            seen.insert(p.r << 16 | p.g << 8 | p.b);
        }
    return seen.size();
}

}  // namespace

TEST(Demo, TheDemoScriptShowsTheSceneAndTheTap) {
    auto dir = test::freshFolder("demo");
    auto shots = dir / "shots";
    ZuuRun run =
        runZuu("--headless --demo --script '" + std::string(ZUU_SOURCE_DIR) + "/tests/e2e/demo.txt'" +
               " --screenshots '" + shots.string() + "' --data-dir '" + (dir / "data").string() + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    for (const char* name : {"demo-start", "demo-tap", "demo-end"}) {
        auto shot = platform::display::Bitmap::readFile(shots / (std::string(name) + ".png"));
        ASSERT_TRUE(shot) << name;
        EXPECT_EQ(shot->width(), 320);
        EXPECT_EQ(shot->height(), 480);
        EXPECT_GT(colours(*shot), 20u) << name << " is nearly one colour";
    }
    // The tap reached the pet: the counter counts it and the ring shows mid-hop.
    EXPECT_NE(run.output.find("text name=\"counter\""), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("visible text=\"Taps: 1\""), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("circle name=\"burst\" x=0"), std::string::npos);
    const auto burst = run.output.substr(run.output.find("circle name=\"burst\""));
    EXPECT_LT(burst.find(" visible"), burst.find('\n'));
}

TEST(Demo, ABadScriptLineIsReportedWithItsNumber) {
    auto dir = test::freshFolder("demo");
    std::FILE* f = std::fopen((dir / "bad.txt").c_str(), "w");
    ASSERT_TRUE(f);
    std::fputs("frames 1\n\ntap 10\n", f);
    std::fclose(f);
    ZuuRun run = runZuu("--headless --demo --script '" + (dir / "bad.txt").string() + "' --data-dir '" +
                        (dir / "data").string() + "'");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("bad.txt:3: tap takes 2 arguments: tap X Y"), std::string::npos) << run.output;
}
