#include "Screens/ScreenMinigameBubble/AudioConfigBubble.hpp"

#include <string>

#include "Screens/ScreenMinigameBubble/BubbleSounds.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXUtil.hpp"

namespace Screens::ScreenMinigameBubble::AudioConfigBubble {

using platform::Table;
using platform::Value;

Value load() {
    const std::string group(BubbleSounds::kMinigameBubbleSoundGroup);
    if (vxlibrary::hasGlobal(group)) return Value(true);
    const std::string folder = vxlibrary::requireGlobal("soundsResourcesFolder").asString();
    const std::string minigames = vxlibrary::global("kMinigamesSoundGroup").stringOr("minigamesSoundGroup");
    auto catalogue = vxlibrary::requireGlobalTable("configVXAudio");
    for (const auto& entry : BubbleSounds::kEntries) {
        auto keys = Table::make();
        for (std::size_t i = 0; i < entry.count; ++i) {
            const auto& sound = entry.sounds[i];
            Value key = vxlibrary::VXUtil::newKey(sound.keyName);
            catalogue->set(key, Table::record({{"file", folder + std::string(sound.file)},
                                               {"groups", Table::list({Value(minigames), Value(group)})}}));
            keys->append(key);
        }
        if (entry.count > 1) keys->set("mode", "sequentialLoop");
        vxlibrary::publish(entry.global, entry.count == 1 ? keys->at(1) : Value(keys));
    }
    vxlibrary::publish(group, group);
    return Value(true);
}

}  // namespace Screens::ScreenMinigameBubble::AudioConfigBubble
