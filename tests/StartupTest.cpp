/*
 * Runs the application's start-up on a test runtime and checks what it prints, which globals it
 * leaves behind and where a failure stops it. Tests of a sound start call zuu::startup, while
 * those of a failing one register the code modules themselves, put a throwing factory in place of
 * one of them and only then run the steps. The fixture's log capture gathers the printed lines,
 * and most checks compare them whole and in order, so one extra warning fails a test. A debug
 * variant of the fixture turns on the start-up trace and checks its order against the step and
 * loader tables.
 */
#include "Startup.hpp"

#include <algorithm>

#include <gtest/gtest.h>

#include "platform/widget/Widget.hpp"

#include "Application/Application.hpp"
#include "platform/LibraryError.hpp"
#include "platform/Log.hpp"
#include "platform/scenes/SceneManager.hpp"
#include "platform/support/TestRuntime.hpp"
#include "support/DesktopStartNotes.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXDebug.hpp"
#include "vxlibrary/VXLibrary.hpp"
#include "vxlibrary/VXLoader2.hpp"
#include "vxlibrary/VXParticles.hpp"

using platform::Table;
using platform::Value;
using vxlibrary::global;

namespace {

class StartupTest : public test::RuntimeFixture {
  protected:
    std::shared_ptr<Application::Application> application() {
        return vxlibrary::requireGlobalObject<Application::Application>("Application");
    }
    // What start-up printed besides the first run's notes on the documents it had to create and
    // what the desktop lacks (a registration address, the +1 plug-in).
    std::vector<std::string> printed() const {
        // Searching backwards from position 0 can only match at the very start, so rfind here
        // means "begins with". Only the notes on missing documents are dropped by it; any other
        // file warning stays in the result and fails the caller's comparison.
        std::vector<std::string> out;
        for (const auto& l : log.lines())
            if (l.rfind("WARNING : VXTableToFile : read - File ", 0) != 0) out.push_back(l);
        return test::withoutDesktopStartNotes(out);
    }
    // As a member it is built before SetUp runs, so it is already there when the fixture sets up
    // its runtime.
    platform::log::Capture log;
};

TEST_F(StartupTest, RunsEveryStepSilentlyAndHandsTheLaunchArgumentsOn) {
    // The table is kept in a variable because the test later asks whether the controller holds
    // these very arguments.
    auto arguments =
        Table::record({{"notification", Table::record({{"alert", "Zuu-zuu! Let's play together!"}})}});
    zuu::startup(rt(), arguments);

    // Besides the first run's notes, what the desktop lacks: a registration address and the +1 plug-in.
    const std::vector<std::string>& lacking = test::desktopStartNotes();
    // The order counts too: each missing document's warning comes before one of the desktop's
    // notes, settings first and credits second.
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{
                  "WARNING : VXTableToFile : read - File VXSettingsFile.json does not exist.", lacking[0],
                  "WARNING : VXTableToFile : read - File VXCreditsFile.json does not exist.", lacking[1]}));
    EXPECT_TRUE(platform::Files::exists(dataDir() / "data.db"));
    // A second start on the same documents prints only those two.
    log.clear();
    {
        // The first runtime is still alive here, which is why the sound device is taken. The block
        // ends the second one before the globals are checked: the launch arguments found below are
        // those of the first start, and the second was given none.
        platform::Runtime second(rt().options());
        zuu::startup(second);
    }
    // The second engine of this process finds the device taken by the first when the house music
    // first plays, and says so, as does the play it fails. Nothing else is printed.
    std::vector<std::string> printedAgain;
    for (const auto& line : log.lines())
        if (line.rfind("Audio: the sound device is in use", 0) != 0 &&
            line.rfind("WARNING : VXAudio : playSound - the platform could not play", 0) != 0)
            printedAgain.push_back(line);
    // Both documents exist by now, so their warnings must be gone without any filter for them
    // here.
    EXPECT_EQ(printedAgain, lacking) << log.text();
    for (const char* name :
         {"spritesPath", "kStatusTired", "application", "configVX", "VXRequireConfig", "configVXCredits",
          "stringSplit", "centerX", "screenBottom", "platform", "unrequire", "VXStyle", "VXUI",
          "VXStateButton", "configVXStyle", "configVXTextStyle", "widget"})
        EXPECT_TRUE(vxlibrary::hasGlobal(name)) << name;
    EXPECT_EQ(global("screenWidth"), Value(320));  // the runtime's default window has the content's shape
    EXPECT_TRUE(rt().modules().hasInstalledLoader());
    // Step 9: the control library's older copy, with the picker wheel's theme.
    EXPECT_TRUE(rt().modules().isLoaded("vxlibrary.old.widget-legacy"));
    auto widget = global("widget").asObjectOf<platform::widget::Widget>();
    ASSERT_TRUE(widget);
    EXPECT_EQ(widget->theme()->get("pickerWheel").asTable()->get("width"), Value(296));
    ASSERT_TRUE(application()->initialised());
    EXPECT_EQ(application()->launchArguments(), arguments);
    EXPECT_TRUE(rt().modules().isLoaded("Application.Application"));
    EXPECT_TRUE(vxlibrary::requireGlobalObject<vxlibrary::VXParticles>("VXParticles")->autoUpdating());
}

TEST_F(StartupTest, LaunchWithoutArgumentsPassesNone) {
    // The second parameter is left out, and the controller must then hold a null table, not an
    // empty one.
    zuu::startup(rt());
    ASSERT_TRUE(application()->initialised());
    EXPECT_EQ(application()->launchArguments(), nullptr);
}

// Start-up goes on past the failed loader, but its own call on the particle engine (step 13) then
// finds no engine and stops it.
TEST_F(StartupTest, SecondLoaderThatFailsIsPrintedAndStartUpGoesOnUntilTheParticleEngineIsNeeded) {
    // Registering first and replacing one factory afterwards matters: the later registration under
    // a name is the one that counts, so in the reverse order the real module would load.
    zuu::registerCodeModules(rt().modules(), ::Game::Context::of(rt()));
    rt().modules().registerFactory("vxlibrary.VX", []() -> Value { throw platform::LibraryError("broken"); });
    try {
        zuu::runStartupSteps(rt(), nullptr);
        ADD_FAILURE() << "start-up went on without the particle engine";
    } catch (const platform::LibraryError& e) {
        // The error that ends start-up names the missing global, not the broken module. The
        // module's own failure was caught and printed earlier.
        EXPECT_STREQ(e.what(), "global 'VXParticles' is not loaded");
    }
    EXPECT_EQ(printed(), std::vector<std::string>{"error loading module 'vxlibrary.VX': broken"});
    // The second loader would have published this global, and the controller comes later than the
    // stop, so neither may exist.
    EXPECT_FALSE(vxlibrary::hasGlobal("unrequire"));
    EXPECT_FALSE(vxlibrary::hasGlobal("Application"));
}

// Unlike the second loader, these three modules are not optional: their error leaves
// runStartupSteps instead of being printed. Each pass gets a fresh runtime, so that nothing loaded
// or replaced for one path carries over to the next.
TEST_F(StartupTest, FailureOfTheConfigurationOrTheFirstLoaderStopsStartUp) {
    for (const char* path : {"Constants", "VXConfig", "vxlibrary.VXLibrary"}) {
        SCOPED_TRACE(path);
        platform::Runtime fresh(rt().options());
        zuu::registerCodeModules(fresh.modules(), ::Game::Context::of(fresh));
        fresh.modules().registerFactory(path, []() -> Value { throw platform::LibraryError("broken"); });
        EXPECT_THROW(zuu::runStartupSteps(fresh, nullptr), platform::LibraryError);
        EXPECT_FALSE(vxlibrary::hasGlobal("Application"));
    }
}

// A loader treats each of its lines separately. Losing VXDevices costs only the global that line
// publishes, "platform", while the second loader and the controller still do their work.
TEST_F(StartupTest, LineOfTheFirstLoaderThatFailsIsPrintedAndSkipped) {
    zuu::registerCodeModules(rt().modules(), ::Game::Context::of(rt()));
    rt().modules().registerFactory("vxlibrary.VXDevices",
                                   []() -> Value { throw platform::LibraryError("broken"); });
    zuu::runStartupSteps(rt(), nullptr);
    EXPECT_EQ(printed(), std::vector<std::string>{"error loading module 'vxlibrary.VXDevices': broken"});
    EXPECT_FALSE(vxlibrary::hasGlobal("platform"));
    EXPECT_TRUE(vxlibrary::hasGlobal("unrequire"));
    EXPECT_TRUE(application()->initialised());
}

// The failed load is only printed. Start-up ends one step further on, when it asks for the global
// the controller should have published, so the exception and the printed line carry different
// texts.
TEST_F(StartupTest, ControllerThatDoesNotLoadStopsStartUpAtItsInit) {
    zuu::registerCodeModules(rt().modules(), ::Game::Context::of(rt()));
    rt().modules().registerFactory("Application.Application",
                                   []() -> Value { throw platform::LibraryError("x"); });
    try {
        zuu::runStartupSteps(rt(), nullptr);
        ADD_FAILURE() << "start-up went on without the controller";
    } catch (const platform::LibraryError& e) {
        EXPECT_STREQ(e.what(), "global 'Application' is not loaded");
    }
    EXPECT_EQ(printed(), std::vector<std::string>{"error loading module 'Application.Application': x"});
}

class StartupDebugTest : public StartupTest {
  protected:
    void customise(platform::RuntimeOptions& o) override { o.debug = true; }
};

// The expected trace is built from the program's own step and loader tables, so a new step or
// loader line needs no change here. The loaders' lines are inserted after the steps named
// "VXLibrary" and "VX", and the two desktop remarks after theirs.
TEST_F(StartupDebugTest, TraceListsTheStepsAndTheLoadersLinesInTableOrder) {
    zuu::startup(rt());

    std::vector<std::string> expected;
    for (const auto& step : zuu::startupSteps()) {
        expected.push_back("start-up: " + step.name);
        auto lines = [&](const std::string& loader, const std::vector<vxlibrary::LoaderLine>& table) {
            for (const auto& line : table) {
                std::string s = loader + ": vxlibrary." + line.module;
                // The arrow stands before the first global and commas before the others: VXDevices
                // with "platform" gives "VXLibrary: vxlibrary.VXDevices -> platform", and a module
                // without globals gets no arrow.
                for (std::size_t i = 0; i < line.globals.size(); ++i)
                    s += (i ? ", " : " -> ") + line.globals[i];
                expected.push_back(s);
            }
        };
        if (step.name == "VXLibrary") lines("VXLibrary", vxlibrary::VXLibrary::lines());
        if (step.name == "VX") lines("VX", vxlibrary::VXLoader2::lines());
        if (step.name == "status bar") expected.push_back("start-up: no status bar to hide on a desktop");
        if (step.name == "idle timer")
            expected.push_back("start-up: no idle timer to switch off on a desktop");
    }
    // Modules may print traces of their own in debug; the start-up trace keeps its order among them.
    std::size_t at = 0;
    // The index moves on only when a line equals the next expected one, so foreign lines are
    // passed over. It reaches the end only if every expected line was found in the right order.
    for (const auto& line : log.lines())
        if (at < expected.size() && line == expected[at]) ++at;
    // When the check fails, the index points at the first line not found; the size test keeps the
    // message from reading past the end when it passes.
    EXPECT_EQ(at, expected.size()) << "missing from the trace: " << (at < expected.size() ? expected[at] : "")
                                   << "\n"
                                   << log.text();
    EXPECT_EQ(log.count("no status bar"), 1u);
    EXPECT_TRUE(log.contains("VXLibrary: vxlibrary.VXDevices -> platform"));
    // The loading screen comes right after the device description, the meter right after the pools.
    auto position = [&](const std::string& line) {
        // Gives the index of the first line equal to the whole text, so the arrow and globals must
        // match as well.
        const auto& lines = log.lines();
        return std::find(lines.begin(), lines.end(), line) - lines.begin();
    };
    EXPECT_EQ(position("VXLibrary: vxlibrary.VXLoadingScreen"),
              position("VXLibrary: vxlibrary.VXDevices -> platform") + 1);
    EXPECT_EQ(position("VXLibrary: vxlibrary.VXDebug -> VXDebug"),
              position("VXLibrary: vxlibrary.VXCache -> VXCache") + 1);
}

// The two modules differ in how they are reached: the meter through a global, the loading screen
// only through operations it adds to the scene manager.
TEST_F(StartupTest, TheMeterIsPublishedAndTheLoadingScreenOnlyAddsSceneOperations) {
    zuu::startup(rt());
    EXPECT_TRUE(global("VXDebug").asObjectOf<vxlibrary::VXDebug>());
    EXPECT_FALSE(vxlibrary::hasGlobal("VXLoadingScreen"));
    for (const char* op : {"gotoSceneWithLoading", "showLoadingScreen", "hideLoadingScreen"})
        EXPECT_TRUE(rt().scenes().operation(op)) << op;
    // Nothing calls them: no meter and no splash.
    EXPECT_EQ(vxlibrary::VXDebug::meter(), nullptr);
}

}  // namespace
