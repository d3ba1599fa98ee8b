#pragma once

// The program's entry: parses the launch options, builds the runtime (virtual time headless, real
// in a window) with its window or headless surface, calls the start callback, then runs the window
// loop or the script. The system events frame the run: "applicationStart" after the start
// callback, "applicationExit" at the end, whatever ended it (the script, the window, a signal).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Runtime;

struct LaunchOptions {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool demo = false;
    bool openLinks = false;                 // addresses outside the game open in the desktop's browser
    bool listNotifications = false;         // print what is scheduled and end
    std::vector<std::string> sheetGallery;  // descriptor modules to show instead of the game
    bool styleGallery = false;              // the style sheet's review pages instead of the game
    bool petViewer = false;                 // the assembled pet, dressed and driven by keys
    bool widgetGallery = false;             // the library widgets' review pages instead of the game
    bool adsGallery = false;                // the advert review page instead of the game
    bool debug = false;                     // the runtime's debug switch (configVX.debug)
    bool noAdverts = false;                 // no house adverts (end-to-end runs that are not about them)
    std::filesystem::path script;
    std::filesystem::path screenshots;
    std::filesystem::path dataDir;      // empty: the default documents folder
    std::optional<std::uint64_t> seed;  // absent: the library seeds from the wall clock at start-up
    std::optional<double> clock;        // the wall clock at start, Unix seconds
    int scale = 1;                      // pixels per content unit (1, 2 or 4): of the screenshots
                                        // headless, of the window's size otherwise
    bool scaleGiven = false;            // a window without --scale opens at its default size
};

struct ParsedLaunch {
    LaunchOptions options;
    std::string error;  // set when the arguments are bad
    bool ok() const { return error.empty(); }
};

// args without the program name.
ParsedLaunch parseLaunchOptions(const std::vector<std::string>& args);
std::string launchHelpText();

// Builds the game on the running engine; false ends the program with status 1.
using StartCallback = std::function<bool(Runtime& runtime, const LaunchOptions& options)>;

// The exit status: 0 after a normal end, 1 for a failure, 2 for bad arguments or a bad script,
// 128 + the signal when SIGINT or SIGTERM ended the run.
int launch(int argc, char** argv, const StartCallback& start);

}  // namespace platform
