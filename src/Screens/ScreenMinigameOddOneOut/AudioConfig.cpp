#include "Screens/ScreenMinigameOddOneOut/AudioConfig.hpp"

#include <string_view>

#include "Screens/MinigameSoundLoader.hpp"
#include "Screens/ScreenMinigameOddOneOut/GameConstants.hpp"
#include "Screens/ScreenMinigameOddOneOut/OddOneOutSounds.hpp"
#include "platform/Runtime.hpp"

namespace Screens::ScreenMinigameOddOneOut {

using platform::Value;

static_assert(OddOneOutSounds::kTable.group == std::string_view(kMinigameSoundGroup));

SoundKeys& soundKeys() {
    return *platform::Runtime::current().cache<SoundKeys>();
}

void playSound(const Value& keyOrList) {
    playMinigameSound(keyOrList);
}

Value AudioConfig::load() {
    const auto k = loadSoundTable(OddOneOutSounds::kTable);
    SoundKeys& keys = soundKeys();
    keys.kSFXCorrect = k.at(0);
    keys.kSFXIncorrect = k.at(1);
    keys.kSFXCountdownEndTick = k.at(2);
    keys.kSFXCountdownEndHurry = k.at(3);
    keys.kSFXGameOver = k.at(4);
    return Value(true);
}

}  // namespace Screens::ScreenMinigameOddOneOut
