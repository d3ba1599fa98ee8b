// The entry: the launcher parses the arguments, builds the engine and runs it; this only says what
// to start on it.

#include "Demo/Demo.hpp"
#include "platform/Launcher.hpp"
#include "platform/Log.hpp"

int main(int argc, char** argv) {
    return platform::launch(
        argc, argv, [](platform::Runtime& runtime, const platform::LaunchOptions& options) {
            // Until the game is built, the demo is what there is to show.
            if (!options.demo) platform::log::warning("zuu: the game is not built yet; showing the demo");
            return Demo::start(runtime);
        });
}
