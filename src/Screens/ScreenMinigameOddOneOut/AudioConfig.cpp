#include "Screens/ScreenMinigameOddOneOut/AudioConfig.hpp"

#include <string>

#include "Screens/MinigameSoundLoader.hpp"
#include "Screens/ScreenMinigameOddOneOut/GameConstants.hpp"
#include "Screens/ScreenMinigameOddOneOut/OddOneOutSounds.hpp"
#include "platform/Runtime.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXAudio.hpp"
#include "vxlibrary/VXUtil.hpp"

namespace Screens::ScreenMinigameOddOneOut {

using platform::Table;
using platform::Value;

SoundKeys& soundKeys() {
    return *platform::Runtime::current().cache<SoundKeys>();
}

void playSound(const Value& keyOrList) {
    auto audio = vxlibrary::global("VXAudio").asObjectOf<vxlibrary::VXAudio>();
    if (audio && !keyOrList.isNil()) (void)audio->playSound(keyOrList);
}

Value AudioConfig::load() {
    const std::string group = kMinigameSoundGroup;
    auto add = [&group](const OddOneOutSounds::Sound& sound) { return addMinigameSound(sound, group); };
    SoundKeys& keys = soundKeys();
    if (!keys.kSFXGameOver.isNil()) return Value(true);
    keys.kSFXCorrect = addMinigameSounds(OddOneOutSounds::kCorrect, group);
    keys.kSFXIncorrect = addMinigameSounds(OddOneOutSounds::kIncorrect, group);
    keys.kSFXCountdownEndTick = add(OddOneOutSounds::kCountdownEndTick);
    keys.kSFXCountdownEndHurry = add(OddOneOutSounds::kCountdownEndHurry);
    // The HUD's clock plays its ticks by global name; these names are the folder's own.
    vxlibrary::publish(OddOneOutSounds::kCountdownEndTick.keyName, keys.kSFXCountdownEndTick);
    vxlibrary::publish(OddOneOutSounds::kCountdownEndHurry.keyName, keys.kSFXCountdownEndHurry);
    keys.kSFXGameOver = add(OddOneOutSounds::kGameOver);
    return Value(true);
}

}  // namespace Screens::ScreenMinigameOddOneOut
