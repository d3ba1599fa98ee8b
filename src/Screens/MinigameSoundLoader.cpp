#include "Screens/MinigameSoundLoader.hpp"

#include <string>

#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXUtil.hpp"

namespace Screens {

using platform::Table;
using platform::Value;

Value addMinigameSound(const MinigameSoundTable::Sound& sound, const std::string& group, bool sfx,
                       const char* extraGroup) {
    const std::string folder = vxlibrary::requireGlobal("soundsResourcesFolder").asString();
    const std::string minigames = vxlibrary::global("kMinigamesSoundGroup").stringOr("minigamesSoundGroup");
    auto groups = Table::list({Value(minigames), Value(group)});
    if (extraGroup) groups->append(Value(extraGroup));
    auto entry = Table::record({{"file", folder + std::string(sound.file)}, {"groups", groups}});
    if (sfx) entry->set("mediaAPIType", "sfx");
    Value key = vxlibrary::VXUtil::newKey(sound.keyName);
    vxlibrary::requireGlobalTable("configVXAudio")->set(key, entry);
    return key;
}

Value loadSoundTable(std::string_view groupName, const std::vector<SoundTableEntry>& entries,
                     const char* listMode) {
    const std::string group(groupName);
    if (vxlibrary::hasGlobal(group)) return Value(true);
    // Checked before anything is added, so a failed load adds nothing.
    (void)vxlibrary::requireGlobal("soundsResourcesFolder");
    (void)vxlibrary::requireGlobalTable("configVXAudio");
    for (const auto& entry : entries) {
        auto keys = Table::make();
        for (std::size_t i = 0; i < entry.count; ++i) keys->append(addMinigameSound(entry.sounds[i], group));
        if (listMode && entry.count > 1) keys->set("mode", listMode);
        vxlibrary::publish(entry.global, entry.count == 1 ? keys->at(1) : Value(keys));
    }
    vxlibrary::publish(group, group);
    return Value(true);
}

}  // namespace Screens
