/*
 * Registers the minigame's sounds from static lists: a sound gets a new key, its entry goes into
 * configVXAudio under that key, and a list's keys are published under the list's global name. The
 * group's own global is published last and doubles as the mark that makes a later load return at
 * once. The resource folder and the catalogue must exist beforehand, as both are required globals.
 */
#include "Screens/ScreenMinigameBasketball/AudioConfig.hpp"

#include <string>

#include "Screens/ScreenMinigameBasketball/BasketballSounds.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXUtil.hpp"

namespace Screens::ScreenMinigameBasketball::AudioConfig {

using platform::Table;
using platform::Value;
namespace S = BasketballSounds;

Value load() {
    if (vxlibrary::hasGlobal(std::string(S::kMinigameBasketballSoundGroup))) return Value(true);
    const std::string folder = vxlibrary::requireGlobal("soundsResourcesFolder").asString();
    const std::string minigames = vxlibrary::global("kMinigamesSoundGroup").stringOr("minigamesSoundGroup");
    const std::string basketball(S::kMinigameBasketballSoundGroup);
    const std::string bowling =
        vxlibrary::global("kMinigameDucksSoundGroup").stringOr(std::string(S::kMinigameDucksSoundGroup));
    auto catalogue = vxlibrary::requireGlobalTable("configVXAudio");
    for (const auto* list : S::kAllLists) {
        auto keys = Table::make();
        const std::string& group = list->group == S::Group::Bowling ? bowling : basketball;
        for (std::size_t i = 0; i < list->count; ++i) {
            const auto& sound = list->sounds[i];
            Value key = vxlibrary::VXUtil::newKey(sound.keyName);
            auto entry = Table::record({{"file", folder + std::string(sound.file)},
                                        {"groups", Table::list({Value(minigames), Value(group)})}});
            if (list->effect) entry->set("mediaAPIType", "sfx");
            catalogue->set(key, entry);
            keys->append(key);
        }
        // A single-sound list publishes the bare key instead of a table; tables count from 1, so
        // at(1) is the first key.
        vxlibrary::publish(list->global, list->single ? keys->at(1) : Value(keys));
    }
    vxlibrary::publish(basketball, basketball);
    return Value(true);
}

}  // namespace Screens::ScreenMinigameBasketball::AudioConfig
