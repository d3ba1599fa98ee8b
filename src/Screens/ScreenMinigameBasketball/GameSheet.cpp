/*
 * Loads the minigame's image sheet on first use, keeps it in the current runtime's cache and cuts
 * named images from it.
 */
#include "Screens/ScreenMinigameBasketball/GameSheet.hpp"

#include "platform/Runtime.hpp"
#include "platform/display/SheetModule.hpp"
#include "vxlibrary/Globals.hpp"

namespace Screens::ScreenMinigameBasketball {

namespace {

struct SheetSlot {
    platform::display::ImageSheetRef sheet;
};

}  // namespace

platform::display::ImageSheetRef gameSheet() {
    auto slot = platform::Runtime::current().cache<SheetSlot>();
    // An empty slot means nothing is loaded yet; a load that yields null leaves it empty, so the
    // next call tries again.
    if (!slot->sheet)
        slot->sheet =
            platform::display::loadSheetModule(vxlibrary::global("minigameBasketballResourcesPath")
                                                   .stringOr("assets.Minigames.MinigameBasketball.") +
                                               "Game-sheet");
    return slot->sheet;
}

std::shared_ptr<platform::display::Image> gameImage(const std::string& frame) {
    auto image = platform::display::Image::fromSheet(gameSheet(), frame);
    // The image can be null, and callers have to check for it.
    if (image) image->setName(frame);
    return image;
}

}  // namespace Screens::ScreenMinigameBasketball
