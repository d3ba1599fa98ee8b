/*
 * Fills the shared SoundKeys from the folder's sound table, and supplies the side names and
 * colours that the puzzle's other code asks for.
 */
#include "Screens/ScreenMinigameSlidePuzzle/AudioConfig.hpp"

#include <iterator>
#include <string_view>

#include "Screens/MinigameSoundLoader.hpp"
#include "Screens/ScreenMinigameSlidePuzzle/GameConstants.hpp"
#include "Screens/ScreenMinigameSlidePuzzle/SlidePuzzleSounds.hpp"
#include "platform/Runtime.hpp"

namespace Screens::ScreenMinigameSlidePuzzle {

using platform::Value;

static_assert(SlidePuzzleSounds::kTable.group == std::string_view(kMinigameSlidePuzzleSoundGroup));

// The members the table's entries fill, in its order.
constexpr Value SoundKeys::*kKeyMembers[] = {&SoundKeys::kSFXPugCollide, &SoundKeys::kSFXMovePug,
                                             &SoundKeys::kSFXGiftBox, &SoundKeys::kSFXCountdownEndTick,
                                             &SoundKeys::kSFXCountdownEndHurry};
// Entries and members are paired by position, so this catches a missing or extra one at compile
// time, but not two in the wrong order.
static_assert(std::size(kKeyMembers) == std::size(SlidePuzzleSounds::kEntries));

// The keys live in the current Runtime's cache, so load() and later readers in one runtime share
// them.
SoundKeys& soundKeys() {
    return *platform::Runtime::current().cache<SoundKeys>();
}

void playSound(const Value& keyOrList) {
    playMinigameSound(keyOrList);
}

const char* sideName(Side s) {
    switch (s) {
        case Side::Left:
            return kSideLeft;
        case Side::Top:
            return kSideTop;
        case Side::Right:
            return kSideRight;
        case Side::Bottom:
            return kSideBottom;
    }
    // Reached only by a value outside the four enumerators, which is named as the left side.
    return kSideLeft;
}

const std::array<ColorRef, 4>& kGameColors() {
    using platform::display::Color;
    // Built once, on the first call, so copies of an entry point to one Color and compare equal as
    // pointers.
    static const std::array<ColorRef, 4> colors{std::make_shared<const Color>(Color{255, 91, 91, 255}),
                                                std::make_shared<const Color>(Color{58, 123, 255, 255}),
                                                std::make_shared<const Color>(Color{43, 255, 113, 255}),
                                                std::make_shared<const Color>(Color{255, 211, 37, 255})};
    return colors;
}

Value AudioConfig::load() {
    loadSoundKeys(SlidePuzzleSounds::kTable, soundKeys(), kKeyMembers);
    return Value(true);
}

}  // namespace Screens::ScreenMinigameSlidePuzzle
