#include "Screens/ScreenMinigameSlidePuzzle/AudioConfig.hpp"

#include <string>

#include "Screens/MinigameSoundLoader.hpp"
#include "Screens/ScreenMinigameSlidePuzzle/GameConstants.hpp"
#include "Screens/ScreenMinigameSlidePuzzle/SlidePuzzleSounds.hpp"
#include "platform/Runtime.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXAudio.hpp"
#include "vxlibrary/VXUtil.hpp"

namespace Screens::ScreenMinigameSlidePuzzle {

using platform::Table;
using platform::Value;

SoundKeys& soundKeys() {
    return *platform::Runtime::current().cache<SoundKeys>();
}

void playSound(const Value& keyOrList) {
    auto audio = vxlibrary::global("VXAudio").asObjectOf<vxlibrary::VXAudio>();
    if (audio && !keyOrList.isNil()) (void)audio->playSound(keyOrList);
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
    return kSideLeft;
}

const std::array<ColorRef, 4>& kGameColors() {
    using platform::display::Color;
    static const std::array<ColorRef, 4> colors{std::make_shared<const Color>(Color{255, 91, 91, 255}),
                                                std::make_shared<const Color>(Color{58, 123, 255, 255}),
                                                std::make_shared<const Color>(Color{43, 255, 113, 255}),
                                                std::make_shared<const Color>(Color{255, 211, 37, 255})};
    return colors;
}

Value AudioConfig::load() {
    const std::string group = kMinigameSlidePuzzleSoundGroup;
    // Every sound of the folder is a short effect.
    auto add = [&group](const SlidePuzzleSounds::Sound& sound) {
        return addMinigameSound(sound, group, true);
    };
    auto addList = [&group](const auto& sounds) { return addMinigameSounds(sounds, group, true); };
    SoundKeys& keys = soundKeys();
    if (!keys.kSFXCountdownEndHurry.isNil()) return Value(true);
    keys.kSFXPugCollide = addList(SlidePuzzleSounds::kHitWall);
    keys.kSFXMovePug = addList(SlidePuzzleSounds::kSlide);
    keys.kSFXGiftBox = addList(SlidePuzzleSounds::kStar);
    keys.kSFXCountdownEndTick = add(SlidePuzzleSounds::kCountdownEndTick);
    keys.kSFXCountdownEndHurry = add(SlidePuzzleSounds::kCountdownEndHurry);
    // The HUD's clock plays its ticks by global name; these names are the folder's own.
    vxlibrary::publish(SlidePuzzleSounds::kCountdownEndTick.keyName, keys.kSFXCountdownEndTick);
    vxlibrary::publish(SlidePuzzleSounds::kCountdownEndHurry.keyName, keys.kSFXCountdownEndHurry);
    vxlibrary::publish(kMinigameSlidePuzzleSoundGroup, Value(kMinigameSlidePuzzleSoundGroup));
    return Value(true);
}

}  // namespace Screens::ScreenMinigameSlidePuzzle
