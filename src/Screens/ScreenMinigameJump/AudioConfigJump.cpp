/*
 * Registers the jump sounds in the shared audio catalogue and publishes, list by list, the global
 * through which they are played. The catalogue and the sounds folder must already be published
 * when load runs.
 */
#include "Screens/ScreenMinigameJump/AudioConfigJump.hpp"

#include <string>

#include "Screens/ScreenMinigameJump/JumpSounds.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXUtil.hpp"

namespace Screens::ScreenMinigameJump::AudioConfigJump {

using platform::Table;
using platform::Value;

namespace {

void addList(const JumpSounds::SoundList& list) {
    const std::string global(list.global);
    // The list's global doubles as its loaded mark. Without this test a second load would make new
    // keys and catalogue entries.
    if (vxlibrary::hasGlobal(global)) return;
    const std::string folder = vxlibrary::requireGlobal("soundsResourcesFolder").asString();
    const std::string minigames = vxlibrary::global("kMinigamesSoundGroup").stringOr("minigamesSoundGroup");
    auto catalogue = vxlibrary::requireGlobalTable("configVXAudio");
    auto keys = Table::make();
    for (std::size_t i = 0; i < list.count; ++i) {
        const auto& sound = list.sounds[i];
        // Fixed keys use the sound's own name; the others are generated, so they are reachable
        // only through the published global.
        Value key =
            list.fixedKeys ? Value(std::string(sound.keyName)) : vxlibrary::VXUtil::newKey(sound.keyName);
        auto groups = Table::make();
        groups->append(minigames);
        groups->append(std::string(JumpSounds::kMinigameJumpSoundGroup));
        catalogue->set(key, Table::record({{"file", folder + std::string(sound.file)}, {"groups", groups}}));
        keys->append(key);
    }
    if (list.kind == JumpSounds::Kind::Single) {
        // Tables count from 1, so this publishes the first key itself, not a list.
        vxlibrary::publish(global, keys->at(1));
        return;
    }
    if (list.kind == JumpSounds::Kind::Sequential) keys->set("mode", "sequentialLoop");
    vxlibrary::publish(global, keys);
}

}  // namespace

Value load() {
    const std::string group(JumpSounds::kMinigameJumpSoundGroup);
    if (!vxlibrary::hasGlobal(group)) vxlibrary::publish(group, group);
    for (const auto* list : JumpSounds::kAllLists) addList(*list);
    return Value(true);
}

}  // namespace Screens::ScreenMinigameJump::AudioConfigJump
