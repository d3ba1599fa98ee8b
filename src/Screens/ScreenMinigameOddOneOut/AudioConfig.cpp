/*
 * Loads the odd-one-out sound table into a set of keys kept per runtime, which soundKeys() hands
 * out for playSound to play. Table entries and the members they fill are matched by position
 * alone.
 */
#include "Screens/ScreenMinigameOddOneOut/AudioConfig.hpp"

#include <iterator>
#include <string_view>

#include "Screens/MinigameSoundLoader.hpp"
#include "Screens/ScreenMinigameOddOneOut/GameConstants.hpp"
#include "Screens/ScreenMinigameOddOneOut/OddOneOutSounds.hpp"
#include "platform/Runtime.hpp"

namespace Screens::ScreenMinigameOddOneOut {

using platform::Value;

static_assert(OddOneOutSounds::kTable.group == std::string_view(kMinigameSoundGroup));

// The members the table's entries fill, in its order.
constexpr Value SoundKeys::*kKeyMembers[] = {&SoundKeys::kSFXCorrect, &SoundKeys::kSFXIncorrect,
                                             &SoundKeys::kSFXCountdownEndTick,
                                             &SoundKeys::kSFXCountdownEndHurry, &SoundKeys::kSFXGameOver};
// Only the counts are compared here. When the table's entries change order, the member list must
// follow, or keys land in the wrong members.
static_assert(std::size(kKeyMembers) == std::size(OddOneOutSounds::kEntries));

SoundKeys& soundKeys() {
    return *platform::Runtime::current().cache<SoundKeys>();
}

void playSound(const Value& keyOrList) {
    playMinigameSound(keyOrList);
}

Value AudioConfig::load() {
    loadSoundKeys(OddOneOutSounds::kTable, soundKeys(), kKeyMembers);
    return Value(true);
}

}  // namespace Screens::ScreenMinigameOddOneOut
