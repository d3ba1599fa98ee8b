/*
 * Fills the balloon game's sound keys from its sound table and plays sounds through the shared
 * minigame player. Compile-time checks tie the table to the group constants and to the list of key
 * members.
 */
#include "Screens/ScreenMinigameBalloon/AudioConfig.hpp"

#include <iterator>
#include <string_view>

#include "Screens/MinigameSoundLoader.hpp"
#include "Screens/ScreenMinigameBalloon/BalloonSounds.hpp"
#include "Screens/ScreenMinigameBalloon/GameConstants.hpp"
#include "platform/Runtime.hpp"

namespace Screens::ScreenMinigameBalloon {

using platform::Value;

// Comparing through string_view checks the text; two const char pointers would compare addresses.
static_assert(BalloonSounds::kTable.group == std::string_view(kMinigameBalloonSoundGroup));
// Entries 2 and 7 are the inflate and bee sounds in the member list below, so moving either in the
// table stops the build.
static_assert(BalloonSounds::kEntries[2].options.ownGroup == std::string_view(kInflateSoundGroup));
static_assert(BalloonSounds::kEntries[7].options.ownGroup == std::string_view(kBeeSoundGroup));

// The members the table's entries fill, in its order.
constexpr Value SoundKeys::*kKeyMembers[] = {&SoundKeys::kSFXCompleteBalloon, &SoundKeys::kSFXPopBalloon,
                                             &SoundKeys::kSFXInflate,         &SoundKeys::kSFXGameOver,
                                             &SoundKeys::kSFXCompleteBar,     &SoundKeys::kSFXFillBar,
                                             &SoundKeys::kSFXRescue,          &SoundKeys::kSFXBee};
// Only the lengths are checked; the order must be kept by hand.
static_assert(std::size(kKeyMembers) == std::size(BalloonSounds::kEntries));

// The object comes from the current runtime's cache, and load fills this same one.
SoundKeys& soundKeys() {
    return *platform::Runtime::current().cache<SoundKeys>();
}

void playSound(const Value& keyOrList) {
    playMinigameSound(keyOrList);
}

Value AudioConfig::load() {
    loadSoundKeys(BalloonSounds::kTable, soundKeys(), kKeyMembers);
    return Value(true);
}

}  // namespace Screens::ScreenMinigameBalloon
