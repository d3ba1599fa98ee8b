// Runs of the desktop program: without a display it says so and fails instead of running unseen, and
// `make run`'s script prints a headless command that works as printed (a tour of the game); with one (a
// virtual display), a window run under the sanitizers ends without leak reports from the desktop's libraries.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "e2e/support/ZuuRun.hpp"
#include "platform/Files.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/support/TestRuntime.hpp"

namespace {

// No display of any kind, and no video driver asked for.
const std::string kNoDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ";

test::ZuuRun runShell(const std::string& command) {
    test::ZuuRun run;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
    int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

}  // namespace

TEST(DesktopRun, TheWindowModeFailsWithAHint) {
    auto dir = test::freshFolder("nodisplay");
    // The time-out only guards the test against a window that would run for ever.
    auto run = runShell(kNoDisplay + "timeout 60 '" + ZUU_BINARY + "' --data-dir '" + dir.string() + "'");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("there is no display"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("xvfb-run -a make run"), std::string::npos) << run.output;
}

TEST(DesktopRun, TheRunScriptPrintsAHeadlessCommandThatWorks) {
    auto dir = test::freshFolder("nodisplay");
    auto run = runShell(kNoDisplay + "TMPDIR='" + dir.string() + "' bash '" + ZUU_SOURCE_DIR +
                        "/scripts/run.sh' '" + ZUU_BINARY + "'");
    EXPECT_EQ(run.status, 1) << run.output;
    std::istringstream lines(run.output);
    std::string line, command;
    while (std::getline(lines, line))
        if (line.find("--headless") != std::string::npos) command = line;
    ASSERT_FALSE(command.empty()) << run.output;
    auto headless = runShell("SDL_AUDIODRIVER=dummy " + command);
    EXPECT_EQ(headless.status, 0) << command << "\n" << headless.output;
    // It wrote into the temporary folder, not the player's own documents.
    // The tour of the game itself: its last room is photographed.
    EXPECT_TRUE(std::filesystem::exists(dir / "zuu-headless" / "shots" / "07-room.png")) << headless.output;
    EXPECT_TRUE(std::filesystem::is_directory(dir / "zuu-headless" / "data"));
}

TEST(DesktopRun, AnInstalledGameRunsFromAnotherFolder) {
    auto dir = test::freshFolder("install");
    const auto prefix = dir / "prefix";
    auto install =
        runShell("cmake --install '" + std::string(ZUU_BUILD_DIR) + "' --prefix '" + prefix.string() + "'");
    ASSERT_EQ(install.status, 0) << install.output;
    for (const char* file : {"bin/zuu", "share/zuu/art-files.txt", "share/zuu/assets/productsDB.db",
                             "share/applications/zuu.desktop", "share/icons/hicolor/128x128/apps/zuu.png"})
        EXPECT_TRUE(std::filesystem::is_regular_file(prefix / file)) << file;
    const auto entry = platform::Files::read(prefix / "share/applications/zuu.desktop").value_or("");
    EXPECT_NE(entry.find("Exec=" + (prefix / "bin" / "zuu").string() + "\n"), std::string::npos) << entry;
    ASSERT_TRUE(platform::Files::writeAtomic(dir / "script.txt", "wait 3000\nscreenshot first\n"));
    std::filesystem::create_directories(dir / "elsewhere");
    auto run =
        runShell("cd '" + (dir / "elsewhere").string() +
                 "' && env -u ZUU_RESOURCE_DIR SDL_AUDIODRIVER=dummy '" + (prefix / "bin" / "zuu").string() +
                 "' --headless --no-adverts --script ../script.txt" + " --screenshots shots --data-dir data");
    EXPECT_EQ(run.status, 0) << run.output;
    auto shot = platform::display::Bitmap::readFile(dir / "elsewhere" / "shots" / "first.png");
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width(), 320);
    EXPECT_TRUE(std::filesystem::exists(dir / "elsewhere" / "data" / "VXSettingsFile.json"));
}

TEST(DesktopRun, AWindowRunEndsCleanlyUnderTheSanitizers) {
    if (std::system("command -v Xvfb >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "needs a virtual display: Xvfb is not installed (Debian package xvfb)";
    auto dir = test::freshFolder("window");
    auto run = runShell("bash '" + std::string(ZUU_SOURCE_DIR) +
                        "/tests/e2e/with-virtual-display.sh' env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy "
                        "timeout --preserve-status -s INT 4 '" +
                        std::string(ZUU_BINARY) + "' --demo --data-dir '" + dir.string() + "'");
    EXPECT_EQ(run.status, 128 + 2) << run.output;  // ended by the interrupt, after saving
    EXPECT_EQ(run.output.find("LeakSanitizer"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("ERROR"), std::string::npos) << run.output;
}
