#include "Screens/ScreenMinigameBalloon/AudioConfig.hpp"

#include <string>

#include "Screens/MinigameSoundLoader.hpp"
#include "Screens/ScreenMinigameBalloon/BalloonSounds.hpp"
#include "Screens/ScreenMinigameBalloon/GameConstants.hpp"
#include "platform/Runtime.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXAudio.hpp"
#include "vxlibrary/VXUtil.hpp"

namespace Screens::ScreenMinigameBalloon {

using platform::Table;
using platform::Value;

SoundKeys& soundKeys() {
    return *platform::Runtime::current().cache<SoundKeys>();
}

void playSound(const Value& keyOrList) {
    auto audio = vxlibrary::global("VXAudio").asObjectOf<vxlibrary::VXAudio>();
    if (audio && !keyOrList.isNil()) (void)audio->playSound(keyOrList);
}

// Short effects carry mediaAPIType "sfx"; the inflating and bee sounds have a group of their own
// instead, so they can be stopped by it and report their end.
Value AudioConfig::load() {
    const std::string group = kMinigameBalloonSoundGroup;
    auto add = [&group](const BalloonSounds::Sound& sound, const char* extraGroup) {
        return addMinigameSound(sound, group, !extraGroup, extraGroup);
    };
    auto addList = [&group](const auto& sounds, const char* extraGroup) {
        return addMinigameSounds(sounds, group, !extraGroup, extraGroup);
    };
    SoundKeys& keys = soundKeys();
    if (!keys.kSFXBee.isNil()) return Value(true);
    keys.kSFXCompleteBalloon = addList(BalloonSounds::kCompleteBalloon, nullptr);
    keys.kSFXPopBalloon = addList(BalloonSounds::kPopBalloon, nullptr);
    keys.kSFXInflate = addList(BalloonSounds::kInflate, kInflateSoundGroup);
    keys.kSFXGameOver = add(BalloonSounds::kGameOver, nullptr);
    keys.kSFXCompleteBar = add(BalloonSounds::kCompleteBar, nullptr);
    keys.kSFXFillBar = add(BalloonSounds::kFillBar, nullptr);
    keys.kSFXRescue = add(BalloonSounds::kRescue, nullptr);
    keys.kSFXBee = addList(BalloonSounds::kBee, kBeeSoundGroup);
    return Value(true);
}

}  // namespace Screens::ScreenMinigameBalloon
