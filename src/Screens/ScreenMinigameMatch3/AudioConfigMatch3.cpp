/*
 * Registers the match game's sounds in the shared audio catalogue and publishes their keys as
 * globals. The globals soundsResourcesFolder and configVXAudio must exist before load() runs.
 */
#include "Screens/ScreenMinigameMatch3/AudioConfigMatch3.hpp"

#include <string>

#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXUtil.hpp"

namespace Screens::ScreenMinigameMatch3::AudioConfigMatch3 {

using platform::Table;
using platform::Value;

platform::Value load() {
    const std::string group(kMinigameMatch3SoundGroup);
    // The first plain sound's global stands for the whole load; without this check a second load
    // would make new keys for the same files.
    if (vxlibrary::hasGlobal(std::string(kSounds.front().global))) return Value(true);
    vxlibrary::publish(group, group);
    const std::string folder = vxlibrary::requireGlobal("soundsResourcesFolder").asString();
    const std::string shared = vxlibrary::global("kMinigamesSoundGroup").stringOr("minigamesSoundGroup");
    auto catalogue = vxlibrary::requireGlobalTable("configVXAudio");
    auto entry = [&](const Sound& s) {
        Value key = vxlibrary::VXUtil::newKey(s.keyName);
        catalogue->set(key, Table::record({{"file", folder + std::string(s.file)},
                                           {"groups", Table::list({Value(shared), Value(group)})}}));
        return key;
    };
    // This table holds the five keys in playing order, plus a named mode field beside them.
    auto explode = Table::make();
    for (const auto& s : kExplodeSounds) explode->append(entry(s));
    explode->set("mode", "sequentialLoop");
    // The five entries share one global name, so the list is published once, under the first
    // entry's name.
    vxlibrary::publish(std::string(kExplodeSounds.front().global), explode);
    for (const auto& s : kSounds) vxlibrary::publish(std::string(s.global), entry(s));
    return Value(true);
}

}  // namespace Screens::ScreenMinigameMatch3::AudioConfigMatch3
