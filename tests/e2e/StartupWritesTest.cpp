// The documents a start writes wait for its first frame. The zuu program is started headless on an
// empty folder with its first-frame stamp file a FIFO: the game shows its first frame, then waits to
// open the FIFO, before it writes what it held. Killed there, the folder holds none of the documents
// and the next start is a first start, ending with the same documents as an unbroken one.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "e2e/support/ZuuRun.hpp"
#include "platform/Files.hpp"
#include "platform/support/TestRuntime.hpp"

namespace {

namespace fs = std::filesystem;

const std::string kOptions = "--seed 3 --clock 1767225600 --no-adverts";

// The JSON documents under the folder, by name, with their bytes.
std::map<std::string, std::string> documents(const fs::path& folder) {
    std::map<std::string, std::string> found;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.is_regular_file() && e.path().extension() == ".json")
            found[e.path().filename().string()] = platform::Files::read(e.path()).value_or("");
    return found;
}

// What the main thread of process pid waits in, as the kernel names it.
std::string waitChannel(pid_t pid) {
    return platform::Files::read("/proc/" + std::to_string(pid) + "/wchan").value_or("");
}

}  // namespace

TEST(StartupWrites, AKillBetweenTheFirstFrameAndTheWritesLeavesAFolderThatStartsAsAFirstStart) {
    const fs::path dir = test::freshFolder("startup-writes");
    std::ofstream(dir / "script.txt") << "frames 2\nexit\n";
    const fs::path stamp = dir / "first-frame";
    ASSERT_EQ(::mkfifo(stamp.c_str(), 0600), 0);
    const fs::path killed = dir / "killed";
    const std::string script = (dir / "script.txt").string();

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        ::setenv("ZUU_FIRST_FRAME_STAMP", stamp.c_str(), 1);
        ::execl(ZUU_BINARY, ZUU_BINARY, "--headless", "--no-adverts", "--seed", "3", "--clock", "1767225600",
                "--script", script.c_str(), "--data-dir", killed.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // The first frame is shown once the game waits to open the FIFO (no reader yet).
    int status = 0;
    bool waiting = false;
    while (!waiting) {
        if (::waitpid(child, &status, WNOHANG) == child) break;
        waiting = waitChannel(child).find("wait_for_partner") != std::string::npos;
        if (!waiting) ::sched_yield();
    }
    ASSERT_TRUE(waiting) << "the game ended before its first frame, status " << status;
    // Shown, and nothing the start wrote is on disk yet but the product database it opened.
    EXPECT_TRUE(documents(killed).empty());
    EXPECT_TRUE(fs::exists(killed / "data.db"));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    EXPECT_TRUE(documents(killed).empty());

    // Started again, it is a first start: the same documents as a start that was never killed.
    const fs::path unbroken = dir / "unbroken";
    for (const fs::path& folder : {killed, unbroken}) {
        auto run = test::runZuu("--headless " + kOptions + " --script '" + script + "' --data-dir '" +
                                folder.string() + "'");
        ASSERT_EQ(run.status, 0) << run.output;
    }
    const auto again = documents(killed);
    const auto expected = documents(unbroken);
    EXPECT_TRUE(expected.count("VXSettingsFile.json") && expected.count("VXCreditsFile.json"));
    // What the first start leaves for after its first frame is there too.
    EXPECT_TRUE(expected.count("ProductManagerNewItems.json"));
    EXPECT_NE(expected.at("VXSettingsFile.json").find("\"firstPlay\":false"), std::string::npos);
    EXPECT_EQ(again, expected);
}
