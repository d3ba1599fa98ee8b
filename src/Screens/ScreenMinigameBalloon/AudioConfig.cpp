#include "Screens/ScreenMinigameBalloon/AudioConfig.hpp"

#include <string>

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

namespace {

// Short effects carry mediaAPIType "sfx"; the inflating and bee sounds have a group of their own
// instead, so they can be stopped by it and report their end.
Value add(const BalloonSounds::Sound& sound, const char* extraGroup) {
    const std::string folder = vxlibrary::requireGlobal("soundsResourcesFolder").asString();
    auto groups =
        Table::list({Value(constantNamed("kMinigamesSoundGroup")), Value(kMinigameBalloonSoundGroup)});
    auto entry = Table::record({{"file", folder + std::string(sound.file)}, {"groups", groups}});
    if (extraGroup)
        groups->append(Value(extraGroup));
    else
        entry->set("mediaAPIType", "sfx");
    Value key = vxlibrary::VXUtil::newKey(sound.keyName);
    vxlibrary::requireGlobalTable("configVXAudio")->set(key, entry);
    return key;
}

template <std::size_t N>
Value addList(const std::array<BalloonSounds::Sound, N>& sounds, const char* extraGroup) {
    auto keys = Table::make();
    for (const auto& s : sounds) keys->append(add(s, extraGroup));
    return Value(keys);
}

}  // namespace

Value AudioConfig::load() {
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
