// The widget gallery's stored-state page run as the program, headless at scale 2: reaction rounds
// (early, paused, timed out), levels stepped with and without lifting a lock, and trials refilled
// across a clock jump and a suspend; both records end up in the settings document.

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>

#include "e2e/support/ZuuRun.hpp"
#include "platform/support/TestRuntime.hpp"

TEST(WidgetGalleryLevels, ReactionRoundsLevelStepsAndTrialRefills) {
    auto dir = test::freshFolder("widget-gallery-levels");
    std::ofstream script(dir / "script.txt");
    // The page is the gallery's third. Points: the signal (160, 77), pause (160, 136), previous,
    // next and unlock (50/160/270, 258), the trial button (160, 356).
    script << "frames 2\nkey right\nframes 2\nkey right\nframes 2\n"
              // Early: stopped half a second into the wait of 1.5 s.
              "tap 160 77\nwait 500\ntap 160 77\nwait 100\ndump-tree\nscreenshot early\n"
              // Paused for 2 s during the wait, then stopped 0.3 s after the signal.
              "tap 160 77\nwait 500\ntap 160 136\nwait 2000\nscreenshot paused\ntap 160 136\nwait 1000\n"
              "screenshot goal\nwait 300\ntap 160 77\nwait 100\ndump-tree\n"
              // No stop at all: the time-out of 3 s ends the round.
              "tap 160 77\nwait 5000\ndump-tree\nscreenshot timedout\n"
              // Levels 3 to 5 start locked.
              "tap 160 258\nwait 100\ntap 160 258\nwait 100\ndump-tree\ntap 270 258\nwait 100\ndump-tree\n"
              "tap 50 258\nwait 100\nscreenshot levels\n"
              // Trials: none at first, two after a jump of 130 s, full after a suspend of 200 s.
              "wait 600\ndump-tree\nclock +130\nwait 600\ndump-tree\n"
              "suspend\nclock +200\nresume\nwait 600\ndump-tree\ntap 160 356\nwait 600\nscreenshot trials\n"
              "dump-tree\nprint-doc VXSettingsFile.json\nexit\n";
    script.close();
    auto run = test::runScriptAtScale2(dir, "--widget-gallery");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("ERROR"), std::string::npos) << run.output;
    const std::string& out = run.output;
    auto after = [&](const std::string& text, std::size_t from = 0) { return out.find(text, from); };

    // About 1000 ms early (the signal was due at 1500 ms).
    const auto early = after("Too early by ");
    ASSERT_NE(early, std::string::npos) << out;
    const int earlyMs = std::stoi(out.substr(early + 13));
    EXPECT_NEAR(earlyMs, 1000, 40);
    // The pause did not count: about 300 ms after the signal.
    std::smatch m;
    const std::string rest = out.substr(early);
    ASSERT_TRUE(std::regex_search(rest, m, std::regex("\"Reaction ([0-9]+) ms\""))) << out;
    EXPECT_NEAR(std::stoi(m[1].str()), 300, 40);
    const auto timed = early + static_cast<std::size_t>(m.position(0));
    EXPECT_NE(after("Timed out after 30", timed), std::string::npos) << out;

    const auto locked = after("Level 2 of 5 - Next is locked or the last");
    ASSERT_NE(locked, std::string::npos) << out;
    EXPECT_NE(after("Level 3 of 5", locked), std::string::npos) << out;

    const auto none = after("Trials 0 / 5, next in");
    ASSERT_NE(none, std::string::npos) << out;
    const auto two = after("Trials 2 / 5", none);
    ASSERT_NE(two, std::string::npos) << out;
    const auto full = after("\"Trials 5 / 5\"", two);
    ASSERT_NE(full, std::string::npos) << out;
    EXPECT_NE(after("Trials 4 / 5", full), std::string::npos) << out;

    EXPECT_NE(after("kTrialsManagerKey"), std::string::npos) << out;
    EXPECT_NE(after("widgetGalleryLevels"), std::string::npos) << out;
    for (const char* shot : {"early", "paused", "goal", "timedout", "levels", "trials"})
        EXPECT_TRUE(platform::display::Bitmap::readFile(dir / "shots" / (std::string(shot) + ".png")))
            << shot;
}
