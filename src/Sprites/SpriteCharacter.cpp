/*
 * Builds the figure from one sheet, turning short lists of frame numbers into frame names for the
 * sprite's five sequences.
 */
#include "Sprites/SpriteCharacter.hpp"

#include <vector>

#include "platform/display/SheetModule.hpp"
#include "vxlibrary/Globals.hpp"

namespace Sprites::SpriteCharacter {

using platform::display::SpriteSequence;

std::shared_ptr<platform::display::Sprite> create(const std::string&) {
    auto sheet = platform::display::loadSheetModule(
        vxlibrary::global("minigamesResourcesPath").stringOr("assets.Minigames.") + "MiniCharacter-sheet");
    // frames({1, 9}) gives "minigame_zuubody1" and "minigame_zuubody9", names the sheet has to
    // contain.
    auto frames = [](std::vector<int> numbers) {
        std::vector<std::string> names;
        for (int n : numbers) names.push_back("minigame_zuubody" + std::to_string(n));
        return names;
    };
    // The duration covers a whole pass, so the moving sequences share one pace: 400 over four
    // frames and 500 over five are both 100 a frame.
    return platform::display::Sprite::create(
        sheet, {SpriteSequence{kCharacterSequenceIdle, {}, frames({1}), 1000, 0, {}},
                SpriteSequence{kCharacterSequenceHappy, {}, frames({1, 9, 10, 9}), 400, 0, {}},
                SpriteSequence{kCharacterSequenceCasting, {}, frames({1, 5, 6, 5}), 400, 0, {}},
                SpriteSequence{kCharacterSequenceDistress, {}, frames({1, 7, 8, 7}), 400, 0, {}},
                SpriteSequence{kCharacterSequenceBlink, {}, frames({1, 3, 2, 4, 2}), 500, 0, {}}});
}

}  // namespace Sprites::SpriteCharacter
