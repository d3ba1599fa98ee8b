/*
 * Adds the whack sounds to the shared audio catalogue and publishes their keys as globals, once
 * per runtime. Each list becomes a table of new keys, and each key gets a catalogue record with
 * its file and two groups.
 */
#include "Screens/ScreenMinigameWhack/AudioConfig.hpp"

#include <string>

#include "Screens/ScreenMinigameWhack/WhackSounds.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXUtil.hpp"

namespace Screens::ScreenMinigameWhack::AudioConfig {

using platform::Table;
using platform::Value;

Value load() {
    // Keys are made once per runtime: a second visit finds the table in place.
    if (vxlibrary::hasGlobal(std::string(WhackSounds::kMinigameWhackSoundGroup))) return Value(true);
    const std::string folder = vxlibrary::requireGlobal("soundsResourcesFolder").asString();
    const std::string minigames = vxlibrary::global("kMinigamesSoundGroup").stringOr("minigamesSoundGroup");
    const std::string whack(WhackSounds::kMinigameWhackSoundGroup);
    auto catalogue = vxlibrary::requireGlobalTable("configVXAudio");
    for (const auto* list : WhackSounds::kAllLists) {
        auto keys = Table::make();
        for (std::size_t i = 0; i < list->count; ++i) {
            const auto& sound = list->sounds[i];
            Value key = vxlibrary::VXUtil::newKey(sound.keyName);
            catalogue->set(key, Table::record({{"file", folder + std::string(sound.file)},
                                               {"groups", Table::list({Value(minigames), Value(whack)})}}));
            keys->append(key);
        }
        // Set on the key table itself, beside its numbered entries.
        if (list->sequentialLoop) keys->set("mode", "sequentialLoop");
        // A single sound is published as its bare key, the others as the table of keys.
        vxlibrary::publish(list->global, list->single ? keys->at(1) : Value(keys));
    }
    // Published last, because the check at the top takes this global as the sign that the lists
    // are in.
    vxlibrary::publish(whack, whack);
    return Value(true);
}

}  // namespace Screens::ScreenMinigameWhack::AudioConfig
