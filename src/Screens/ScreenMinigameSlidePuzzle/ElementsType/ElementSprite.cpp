/*
 * Builds the snowman: a sprite with one sequence per state, cut from the game's sheet, which is
 * loaded on first use and then kept in the runtime's cache.
 */
#include "Screens/ScreenMinigameSlidePuzzle/ElementsType/ElementSprite.hpp"

#include "platform/Runtime.hpp"
#include "platform/display/SheetModule.hpp"
#include "vxlibrary/Globals.hpp"

namespace Screens::ScreenMinigameSlidePuzzle::ElementSprite {

using platform::display::Sprite;
using platform::display::SpriteSequence;

namespace {

// A type of its own, since the cache is asked for its slot by type.
struct SheetSlot {
    platform::display::ImageSheetRef sheet;
};

platform::display::ImageSheetRef gameSheet() {
    auto slot = platform::Runtime::current().cache<SheetSlot>();
    // A load that gave null leaves the slot empty, so the next call tries again.
    if (!slot->sheet)
        slot->sheet =
            platform::display::loadSheetModule(vxlibrary::global("minigameSlidePuzzleResourcesPath")
                                                   .stringOr("assets.Minigames.MinigameSlidePuzzle.") +
                                               "Game-sheet");
    return slot->sheet;
}

}  // namespace

ElementRef create(int kind) {
    if (kind != kElementTypeSnowMan) return nullptr;
    auto sprite =
        Sprite::create(gameSheet(), {SpriteSequence{kElementIdleSequence, {}, {"snowman1"}, 0, 1, {}},
                                     SpriteSequence{kElementTouchSequence, {}, {"snowman2"}, 0, 1, {}}});
    if (!sprite) return nullptr;
    auto e = Element::make(kind);
    sprite->setName("snowman");
    e->insert(sprite);
    // The names must match the sequences declared above, as showSequence passes them to this
    // sprite.
    e->setSprite(sprite, kElementIdleSequence, kElementTouchSequence);
    return e;
}

}  // namespace Screens::ScreenMinigameSlidePuzzle::ElementSprite
