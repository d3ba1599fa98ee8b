#include "Screens/ScreenMinigameOddOneOut/AudioConfig.hpp"

#include <string>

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

namespace {

Value add(const OddOneOutSounds::Sound& sound) {
    const std::string folder = vxlibrary::requireGlobal("soundsResourcesFolder").asString();
    auto groups = Table::list({Value(constantNamed("kMinigamesSoundGroup")), Value(kMinigameSoundGroup)});
    Value key = vxlibrary::VXUtil::newKey(sound.keyName);
    vxlibrary::requireGlobalTable("configVXAudio")
        ->set(key, Table::record({{"file", folder + std::string(sound.file)}, {"groups", groups}}));
    return key;
}

Value addList(const std::array<OddOneOutSounds::Sound, 3>& sounds) {
    auto keys = Table::make();
    for (const auto& s : sounds) keys->append(add(s));
    return Value(keys);
}

}  // namespace

Value AudioConfig::load() {
    SoundKeys& keys = soundKeys();
    if (!keys.kSFXGameOver.isNil()) return Value(true);
    keys.kSFXCorrect = addList(OddOneOutSounds::kCorrect);
    keys.kSFXIncorrect = addList(OddOneOutSounds::kIncorrect);
    keys.kSFXCountdownEndTick = add(OddOneOutSounds::kCountdownEndTick);
    keys.kSFXCountdownEndHurry = add(OddOneOutSounds::kCountdownEndHurry);
    // The HUD's clock plays its ticks by global name; these names are the folder's own.
    vxlibrary::publish(OddOneOutSounds::kCountdownEndTick.keyName, keys.kSFXCountdownEndTick);
    vxlibrary::publish(OddOneOutSounds::kCountdownEndHurry.keyName, keys.kSFXCountdownEndHurry);
    keys.kSFXGameOver = add(OddOneOutSounds::kGameOver);
    return Value(true);
}

}  // namespace Screens::ScreenMinigameOddOneOut
