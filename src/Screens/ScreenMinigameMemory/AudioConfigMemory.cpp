/*
 * Registers Memory's sounds in the shared audio catalogue and publishes their keys as globals. The
 * group name is published first, then each entry of kAllKeys is added by one helper. The globals
 * soundsResourcesFolder and configVXAudio must exist before the first load.
 */
#include "Screens/ScreenMinigameMemory/AudioConfigMemory.hpp"

#include <string>

#include "Screens/MinigameFrame.hpp"
#include "Screens/ScreenMinigameMemory/MemorySounds.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXUtil.hpp"

namespace Screens::ScreenMinigameMemory::AudioConfigMemory {

using platform::Table;
using platform::Value;

namespace {

void addKey(const MemorySounds::SoundKey& entry) {
    const std::string global(entry.global);
    // An entry whose global exists is skipped, so a repeated load makes no second set of keys.
    if (vxlibrary::hasGlobal(global)) return;
    const std::string folder = vxlibrary::requireGlobal("soundsResourcesFolder").asString();
    auto catalogue = vxlibrary::requireGlobalTable("configVXAudio");
    const std::string group(MemorySounds::kMinigameMemorySoundGroup);
    auto keys = Table::make();
    for (std::size_t i = 0; i < entry.count; ++i) {
        const auto& sound = entry.sounds[i];
        Value key = vxlibrary::VXUtil::newKey(sound.keyName);
        auto groups = Table::make();
        groups->append(constantNamed("kMinigamesSoundGroup"));
        groups->append(group);
        catalogue->set(key, Table::record({{"file", folder + std::string(sound.file)}, {"groups", groups}}));
        keys->append(key);
    }
    // A list entry publishes the whole table, even with one sound; otherwise the first key stands
    // alone. Tables count from 1.
    vxlibrary::publish(global, entry.list ? Value(keys) : keys->at(1));
}

}  // namespace

Value load() {
    const std::string group(MemorySounds::kMinigameMemorySoundGroup);
    vxlibrary::publish(group, group);
    for (const auto* key : MemorySounds::kAllKeys) addKey(*key);
    return Value(true);
}

}  // namespace Screens::ScreenMinigameMemory::AudioConfigMemory
