/*
 * Loads the hand's sheet through the minigame's resource path and makes a sprite with one sequence
 * of six frames.
 */
#include "Screens/ScreenMinigameBalloon/HandSprite.hpp"

#include "platform/display/SheetModule.hpp"
#include "vxlibrary/Globals.hpp"

namespace Screens::ScreenMinigameBalloon::HandSprite {

std::shared_ptr<platform::display::Sprite> getSprite() {
    const std::string path =
        vxlibrary::global("minigameBalloonResourcesPath").stringOr("assets.Minigames.MinigameBalloon.");
    auto sheet = platform::display::loadSheetModule(path + "HandSprite-sheet");
    auto hand = platform::display::Sprite::create(
        sheet, {platform::display::SpriteSequence{
                   kSequence, {}, {"hand1", "hand2", "hand3", "hand4", "hand5", "hand6"}, 1000, 0, {}}});
    // Naming and choosing the sequence are skipped when no sprite was made, and the caller gets
    // the null pointer.
    if (hand) {
        hand->setName("handSprite");
        hand->setSequence(kSequence);
    }
    return hand;
}

}  // namespace Screens::ScreenMinigameBalloon::HandSprite
