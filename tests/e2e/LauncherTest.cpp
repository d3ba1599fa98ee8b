/*
 * Checks the launcher from its command line to its exit status. The parsing test calls
 * parseLaunchOptions directly; the others go through a local helper that builds an argv and runs
 * the whole launch with a start callback of the test's own. That callback often sets a flag, which
 * shows whether a refusal came before the game was started. Scripts and documents are written to a
 * fresh folder for each test, and messages are read back through a log capture. Status 0 is
 * success, 2 a command line, script or screenshots folder refused up front, 1 a failed start, run
 * or listing or an unusable documents folder, and 128 plus the number an end by signal.
 */
#include "platform/Launcher.hpp"

#include <gtest/gtest.h>

#include <csignal>

#include "platform/Files.hpp"
#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "platform/support/TestRuntime.hpp"

using platform::parseLaunchOptions;

TEST(Launcher, ParsesTheLaunchOptions) {
    auto p = parseLaunchOptions({"--headless", "--script", "s.txt", "--screenshots", "shots", "--data-dir",
                                 "d", "--seed", "42", "--clock", "1767225600", "--scale", "2", "--demo"});
    ASSERT_TRUE(p.ok()) << p.error;
    EXPECT_TRUE(p.options.headless);
    EXPECT_TRUE(p.options.demo);
    EXPECT_EQ(p.options.script, "s.txt");
    EXPECT_EQ(p.options.screenshots, "shots");
    EXPECT_EQ(p.options.dataDir, "d");
    EXPECT_EQ(p.options.seed, 42u);
    EXPECT_EQ(p.options.clock, 1767225600.0);
    EXPECT_EQ(p.options.scale, 2);
    // Tells whether the option was there at all, whatever its value, so even "--scale 1" sets it.
    EXPECT_TRUE(p.options.scaleGiven);
    // In a window --scale sizes it; without it the window keeps its own size.
    EXPECT_TRUE(parseLaunchOptions({"--scale", "1"}).options.scaleGiven);
    EXPECT_FALSE(parseLaunchOptions({}).options.scaleGiven);

    // A command line and the exact error it must give; the whole text is compared, not a part of
    // it.
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // One message serves every clash of these options, whichever two meet and in whichever order,
    // so it names all six.
    const char* kTogether =
        "--demo, --sheet-gallery, --style-gallery, --widget-gallery, --pet-viewer and --ads-gallery cannot "
        "go together";
    // The value errors quote the argument as it was typed. The last clock row is one second past
    // the limit, 253402300800 against 253402300799, and so pins the upper bound exactly.
    const Case bad[] = {
        {{"--scale", "3"}, "--scale takes 1, 2 or 4, not \"3\""},
        {{"--seed", "-1"}, "--seed takes a whole number 0 or more, not \"-1\""},
        {{"--clock", "soon"}, "--clock takes Unix seconds from 0 to 253402300799, not \"soon\""},
        // Beyond what the clock holds the times made from it would overflow their integers.
        {{"--clock", "1e300"}, "--clock takes Unix seconds from 0 to 253402300799, not \"1e300\""},
        {{"--clock", "253402300800"},
         "--clock takes Unix seconds from 0 to 253402300799, not \"253402300800\""},
        {{"--headless"}, "--headless needs --script FILE"},
        {{"--script", "s.txt"}, "--script and --screenshots need --headless"},
        {{"--data-dir"}, "--data-dir needs a value"},
        {{"--fly"}, "unknown option \"--fly\""},
        {{"--demo", "--style-gallery"}, kTogether},
        {{"--pet-viewer", "--ads-gallery"}, kTogether},
        {{"--sheet-gallery", "a", "--demo"}, kTogether},
        {{"--widget-gallery", "--style-gallery"}, kTogether},
        {{"--demo", "--widget-gallery"}, kTogether},
        {{"--pet-viewer", "--demo"}, kTogether},
    };
    for (const auto& c : bad) EXPECT_EQ(parseLaunchOptions(c.args).error, c.error);
    EXPECT_TRUE(parseLaunchOptions({"--help"}).options.help);
    EXPECT_TRUE(parseLaunchOptions({"--version"}).options.version);
}

namespace {

// Takes its own copy of the arguments because argv needs writable characters. The program name
// goes in before any pointer is taken: inserting moves the strings, and pointers taken earlier
// would be left dangling.
int launch(std::vector<std::string> args, const platform::StartCallback& start) {
    std::vector<char*> argv;
    args.insert(args.begin(), "zuu");
    for (auto& a : args) argv.push_back(a.data());
    return platform::launch(static_cast<int>(argv.size()), argv.data(), start);
}

}  // namespace

TEST(Launcher, SystemEventsFrameTheRunAndExitHandlersRunOnASignal) {
    auto dir = test::freshFolder("launch");
    // The second wait is far longer than the 1000 ms until the signal, so the script cannot reach
    // its end first. The clock is virtual, so none of this is waited out in real time.
    ASSERT_TRUE(platform::Files::writeAtomic(dir / "script.txt", "wait 10\nwait 100000000\n"));
    std::vector<std::string> events;
    double wall = 0;
    // Held outside the callback, so that the listener is still subscribed when the exit event is
    // sent, long after start has returned.
    std::vector<platform::Subscription> keep;
    auto start = [&](platform::Runtime& rt, const platform::LaunchOptions& o) {
        EXPECT_TRUE(rt.clock().isVirtual());
        wall = rt.clock().wallSeconds();
        keep.push_back(rt.events().addEventListener("system", [&](const platform::TableRef& e) {
            events.push_back(e->get("type").asString());
            return false;
        }));
        // Fires on the runtime's clock in the middle of the second wait, so the signal arrives
        // while the script is running.
        rt.timers().schedule(1000, [](const platform::TimerEvent&) { std::raise(SIGINT); });
        return true;
    };
    int status = launch({"--headless", "--script", (dir / "script.txt").string(), "--data-dir",
                         (dir / "data").string(), "--clock", "1000"},
                        start);
    keep.clear();
    // The shell's convention for a program ended by a signal: with SIGINT as 2 this is 130.
    EXPECT_EQ(status, 128 + SIGINT);
    // The full list is compared, so each event must come exactly once and in this order. The
    // listener is added inside the start callback and still hears applicationStart, which is
    // therefore sent after the callback returns.
    EXPECT_EQ(events, (std::vector<std::string>{"applicationStart", "applicationExit"}));
    EXPECT_EQ(wall, 1000);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "data"));
}

TEST(Launcher, BadScriptsAndFailedStartsEndWithAStatus) {
    auto dir = test::freshFolder("launch");
    // The first line is good and the second is not, so the message has to carry the right line
    // number, bad.txt:2.
    ASSERT_TRUE(platform::Files::writeAtomic(dir / "bad.txt", "wait 1\nfly away\n"));
    // This one parses without error and fails only when played, because the document it prints
    // does not exist.
    ASSERT_TRUE(platform::Files::writeAtomic(dir / "good.txt", "frames 1\nprint-doc none.json\n"));
    bool started = false;
    // Sets the flag and returns true in one expression: the start is noted and also succeeds.
    auto start = [&](platform::Runtime&, const platform::LaunchOptions&) { return started = true; };
    platform::log::Capture log;
    const std::string data = (dir / "data").string();
    EXPECT_EQ(launch({"--headless", "--script", (dir / "bad.txt").string(), "--data-dir", data}, start), 2);
    EXPECT_FALSE(started);  // the script is checked before anything starts
    EXPECT_TRUE(log.contains("bad.txt:2: unknown command \"fly\"")) << log.text();
    // Status 1 and not 2, since the script was accepted and the failure came during the run. The
    // flag is now true and has to be cleared before the next check of it.
    EXPECT_EQ(launch({"--headless", "--script", (dir / "good.txt").string(), "--data-dir", data}, start), 1);
    EXPECT_TRUE(log.contains("good.txt:2: print-doc: no document \"none.json\" in the documents folder"));
    // The same script, but here the start callback answers false, which alone is enough for status
    // 1.
    EXPECT_EQ(launch({"--headless", "--script", (dir / "good.txt").string(), "--data-dir", data},
                     [](platform::Runtime&, const platform::LaunchOptions&) { return false; }),
              1);
    // A screenshot with nowhere to go is refused before anything starts.
    started = false;
    ASSERT_TRUE(platform::Files::writeAtomic(dir / "shot.txt", "frames 1\nscreenshot a\n"));
    // The command needs a folder given by another option, so this is found by checking the script
    // against the command line, and reported with the script's line like a syntax error.
    EXPECT_EQ(launch({"--headless", "--script", (dir / "shot.txt").string(), "--data-dir", data}, start), 2);
    EXPECT_FALSE(started);
    EXPECT_TRUE(log.contains("shot.txt:2: screenshot needs --screenshots DIR")) << log.text();
    EXPECT_EQ(launch({"--fly"}, start), 2);
    EXPECT_EQ(launch({"--version"}, start), 0);
    EXPECT_TRUE(log.contains("zuu 0.1.0"));
}

TEST(Launcher, RefusesADocumentsFolderItCannotUse) {
    auto dir = test::freshFolder("launch");
    ASSERT_TRUE(platform::Files::writeAtomic(dir / "script.txt", "frames 1\n"));
    ASSERT_TRUE(platform::Files::writeAtomic(dir / "a-file", "x"));
    bool started = false;
    auto start = [&](platform::Runtime&, const platform::LaunchOptions&) { return started = true; };
    platform::log::Capture log;
    // A file, a folder that cannot be made, and one that is there but takes no file.
    for (const auto& folder : {dir / "a-file", std::filesystem::path("/proc/zuu-no-such-folder"),
                               std::filesystem::path("/proc")}) {
        // Cleared on each round, so that a start in one round cannot be mistaken for one in the
        // next.
        started = false;
        EXPECT_EQ(
            launch({"--headless", "--script", (dir / "script.txt").string(), "--data-dir", folder.string()},
                   start),
            1);
        EXPECT_FALSE(started);
        // The message is matched up to the colon only, because the reason after it differs between
        // the three folders.
        EXPECT_TRUE(log.contains("zuu: the documents folder " + folder.string() + " cannot be used: "))
            << log.text();
    }
    // A missing folder is made, and nothing of the check is left in it.
    EXPECT_EQ(launch({"--headless", "--script", (dir / "script.txt").string(), "--data-dir",
                      (dir / "new" / "data").string()},
                     start),
              0);
    // Both levels, "new" and "data" inside it, were missing, so the parents are made too.
    EXPECT_TRUE(started);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "new" / "data"));
    // The name of the file used to try out writing; it must be gone again after the run.
    EXPECT_FALSE(std::filesystem::exists(dir / "new" / "data" / ".zuu-write-check"));
}

TEST(Launcher, ListingAnUnreadableNotificationsDocumentFails) {
    auto dir = test::freshFolder("launch");
    auto start = [](platform::Runtime&, const platform::LaunchOptions&) { return true; };
    platform::log::Capture log;
    // No document yet means nothing to list, which is a success; only a document that is there but
    // does not decode is an error.
    EXPECT_EQ(launch({"--list-notifications", "--data-dir", dir.string()}, start), 0);  // none yet
    ASSERT_TRUE(platform::Files::writeAtomic(dir / "LocalNotifications.json", "{not json"));
    EXPECT_EQ(launch({"--list-notifications", "--data-dir", dir.string()}, start), 1);
    EXPECT_TRUE(log.contains("cannot be read")) << log.text();
}

TEST(Launcher, ListingRefusesADocumentsFolderThatIsAFileOrMissing) {
    auto dir = test::freshFolder("launch");
    ASSERT_TRUE(platform::Files::writeAtomic(dir / "a-file", "x"));
    auto start = [](platform::Runtime&, const platform::LaunchOptions&) { return true; };
    platform::log::Capture log;
    // Here the reason is part of the check, so a file and a missing folder must be told apart in
    // the message.
    struct Case {
        std::filesystem::path folder;
        const char* why;
    };
    for (const Case& c :
         {Case{dir / "a-file", "it is not a folder"}, Case{dir / "missing", "it does not exist"}}) {
        EXPECT_EQ(launch({"--list-notifications", "--data-dir", c.folder.string()}, start), 1);
        EXPECT_TRUE(
            log.contains("zuu: the documents folder " + c.folder.string() + " cannot be used: " + c.why))
            << log.text();
    }
    // A headless run makes a missing documents folder; a listing must report it and leave the disk
    // as it was.
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));  // listing only reads
}

TEST(Launcher, AScreenshotsFolderItCannotUseIsRefusedBeforeTheRun) {
    auto dir = test::freshFolder("launch");
    ASSERT_TRUE(platform::Files::writeAtomic(dir / "script.txt", "frames 1\nscreenshot a\n"));
    ASSERT_TRUE(platform::Files::writeAtomic(dir / "a-file", "x"));
    bool started = false;
    auto start = [&](platform::Runtime&, const platform::LaunchOptions&) { return started = true; };
    platform::log::Capture log;
    const std::string data = (dir / "data").string();
    // Status 2 here, while a documents folder that cannot be used gives 1.
    EXPECT_EQ(launch({"--headless", "--script", (dir / "script.txt").string(), "--screenshots",
                      (dir / "a-file").string(), "--data-dir", data},
                     start),
              2);
    EXPECT_FALSE(started);
    EXPECT_TRUE(log.contains("zuu: the screenshots folder " + (dir / "a-file").string() +
                             " cannot be used: it is not a folder"))
        << log.text();
    // A missing one is made before the run.
    EXPECT_EQ(launch({"--headless", "--script", (dir / "script.txt").string(), "--screenshots",
                      (dir / "shots").string(), "--data-dir", data},
                     start),
              0);
    // Shows that the new folder was really used: the script's "screenshot a" becomes a.png in it.
    EXPECT_TRUE(std::filesystem::exists(dir / "shots" / "a.png"));
}
