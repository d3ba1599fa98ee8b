#include "Screens/ScreenMinigameBalloon/AudioConfig.hpp"

#include <string_view>

#include "Screens/MinigameSoundLoader.hpp"
#include "Screens/ScreenMinigameBalloon/BalloonSounds.hpp"
#include "Screens/ScreenMinigameBalloon/GameConstants.hpp"
#include "platform/Runtime.hpp"

namespace Screens::ScreenMinigameBalloon {

using platform::Value;

static_assert(BalloonSounds::kTable.group == std::string_view(kMinigameBalloonSoundGroup));
static_assert(BalloonSounds::kEntries[2].options.ownGroup == std::string_view(kInflateSoundGroup));
static_assert(BalloonSounds::kEntries[7].options.ownGroup == std::string_view(kBeeSoundGroup));

SoundKeys& soundKeys() {
    return *platform::Runtime::current().cache<SoundKeys>();
}

void playSound(const Value& keyOrList) {
    playMinigameSound(keyOrList);
}

Value AudioConfig::load() {
    const auto k = loadSoundTable(BalloonSounds::kTable);
    SoundKeys& keys = soundKeys();
    keys.kSFXCompleteBalloon = k.at(0);
    keys.kSFXPopBalloon = k.at(1);
    keys.kSFXInflate = k.at(2);
    keys.kSFXGameOver = k.at(3);
    keys.kSFXCompleteBar = k.at(4);
    keys.kSFXFillBar = k.at(5);
    keys.kSFXRescue = k.at(6);
    keys.kSFXBee = k.at(7);
    return Value(true);
}

}  // namespace Screens::ScreenMinigameBalloon
