#include "Screens/MinigameSoundLoader.hpp"

#include <string>

#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXUtil.hpp"

namespace Screens {

using platform::Table;
using platform::Value;

Value loadSoundTable(std::string_view groupName, const std::vector<SoundTableEntry>& entries,
                     const char* listMode) {
    const std::string group(groupName);
    if (vxlibrary::hasGlobal(group)) return Value(true);
    const std::string folder = vxlibrary::requireGlobal("soundsResourcesFolder").asString();
    const std::string minigames = vxlibrary::global("kMinigamesSoundGroup").stringOr("minigamesSoundGroup");
    auto catalogue = vxlibrary::requireGlobalTable("configVXAudio");
    for (const auto& entry : entries) {
        auto keys = Table::make();
        for (std::size_t i = 0; i < entry.count; ++i) {
            const auto& sound = entry.sounds[i];
            Value key = vxlibrary::VXUtil::newKey(sound.keyName);
            catalogue->set(key, Table::record({{"file", folder + std::string(sound.file)},
                                               {"groups", Table::list({Value(minigames), Value(group)})}}));
            keys->append(key);
        }
        if (listMode && entry.count > 1) keys->set("mode", listMode);
        vxlibrary::publish(entry.global, entry.count == 1 ? keys->at(1) : Value(keys));
    }
    vxlibrary::publish(group, group);
    return Value(true);
}

}  // namespace Screens
