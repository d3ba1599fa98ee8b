// The entry: the launcher parses the arguments, builds the engine and runs it; this only says what
// to start on it: the game's start-up, or the engine demo with --demo.

#include "Demo/Demo.hpp"
#include "Galleries/AdsGallery.hpp"
#include "Galleries/PetViewer.hpp"
#include "Galleries/SheetGallery.hpp"
#include "Galleries/StyleGallery.hpp"
#include "Galleries/WidgetGallery.hpp"
#include "Startup.hpp"
#include "platform/Launcher.hpp"
#include "platform/LibraryError.hpp"
#include "platform/Log.hpp"
#include "platform/Runtime.hpp"

int main(int argc, char** argv) {
    return platform::launch(
        argc, argv, [](platform::Runtime& runtime, const platform::LaunchOptions& options) {
            if (options.demo) return Demo::start(runtime);
            if (!options.sheetGallery.empty())
                return Galleries::showSheetGallery(runtime, options.sheetGallery);
            if (options.styleGallery) return Galleries::showStyleGallery(runtime);
            if (options.petViewer) return Galleries::showPetViewer(runtime);
            if (options.widgetGallery) return Galleries::showWidgetGallery(runtime);
            if (options.adsGallery) return Galleries::showAdsGallery(runtime);
            try {
                zuu::startup(runtime);
            } catch (const platform::LibraryError& e) {
                runtime.events().dispatchEvent(platform::makeEvent(
                    "unhandledError", {{"errorMessage", std::string(e.what())}, {"stackTrace", ""}}));
                platform::log::error(e.what());
                return false;
            }
            return true;
        });
}
