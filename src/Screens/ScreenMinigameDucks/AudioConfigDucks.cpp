#include "Screens/ScreenMinigameDucks/AudioConfigDucks.hpp"

#include <string>

#include "Screens/MinigameFrame.hpp"
#include "Screens/ScreenMinigameDucks/DucksSounds.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXUtil.hpp"

namespace Screens::ScreenMinigameDucks::AudioConfigDucks {

using platform::Table;
using platform::Value;

Value load() {
    const std::string group(DucksSounds::kMinigameDucksSoundGroup);
    if (vxlibrary::hasGlobal(group)) return Value(true);
    vxlibrary::publish(group, group);
    const std::string folder = vxlibrary::requireGlobal("soundsResourcesFolder").asString();
    const std::string minigames = constantNamed("kMinigamesSoundGroup");
    auto catalogue = vxlibrary::requireGlobalTable("configVXAudio");
    for (const auto& entry : DucksSounds::kEntries) {
        auto keys = Table::make();
        for (std::size_t i = 0; i < entry.count; ++i) {
            const auto& sound = entry.sounds[i];
            Value key = vxlibrary::VXUtil::newKey(sound.keyName);
            auto groups = Table::make();
            groups->append(minigames);
            groups->append(group);
            catalogue->set(key,
                           Table::record({{"file", folder + std::string(sound.file)}, {"groups", groups}}));
            keys->append(key);
        }
        vxlibrary::publish(entry.global, entry.count == 1 ? keys->at(1) : Value(keys));
    }
    return Value(true);
}

}  // namespace Screens::ScreenMinigameDucks::AudioConfigDucks
