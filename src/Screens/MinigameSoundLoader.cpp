/*
 * Turns a constant sound table into catalogue records and the keys that play them. loadSoundTable
 * looks in a per-runtime cache, and on a miss reads its globals, registers one record per sound
 * and caches the finished result. Loading requires soundsResourcesFolder and configVXAudio to be
 * set beforehand, while playMinigameSound does without a loaded VXAudio.
 */
#include "Screens/MinigameSoundLoader.hpp"

#include <map>
#include <string>

#include "platform/Runtime.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXAudio.hpp"
#include "vxlibrary/VXUtil.hpp"

namespace Screens {

using platform::Table;
using platform::Value;

namespace {

// The keys each loaded group was given in this runtime.
struct LoadedTables {
    // The transparent std::less<> lets find take the table's string_view without building a
    // std::string.
    std::map<std::string, std::vector<Value>, std::less<>> keys;
};

}  // namespace

std::vector<Value> loadSoundTable(const MinigameSoundTable::Table& table) {
    auto loaded = platform::Runtime::current().cache<LoadedTables>();
    if (auto it = loaded->keys.find(table.group); it != loaded->keys.end()) return it->second;
    // Checked before anything is added, so a failed load adds nothing.
    const std::string folder = vxlibrary::requireGlobal("soundsResourcesFolder").asString();
    auto catalogue = vxlibrary::requireGlobalTable("configVXAudio");
    const std::string minigames = vxlibrary::global("kMinigamesSoundGroup").stringOr("minigamesSoundGroup");
    const std::string group(table.group);
    std::vector<Value> result;
    result.reserve(table.entries.size());
    for (const auto& entry : table.entries) {
        const auto& options = entry.options;
        auto keys = Table::make();
        for (const auto& sound : entry.list()) {
            auto groups = Table::list(
                {Value(minigames), Value(options.group.empty() ? group : std::string(options.group))});
            if (!options.ownGroup.empty()) groups->append(Value(std::string(options.ownGroup)));
            auto record = Table::record({{"file", folder + std::string(sound.file)}, {"groups", groups}});
            if (options.sfx) record->set("mediaAPIType", "sfx");
            Value key = options.fixedKeys ? Value(std::string(sound.keyName))
                                          : vxlibrary::VXUtil::newKey(sound.keyName);
            catalogue->set(key, record);
            keys->append(key);
        }
        if (options.sequential) keys->set("mode", "sequentialLoop");
        // Lists count from 1, so at(1) is the key of a one-sound entry. Its list is dropped here,
        // so a sequential mode matters only with two or more sounds.
        Value published = entry.isList() ? Value(keys) : keys->at(1);
        if (!entry.global.empty()) vxlibrary::publish(entry.global, published);
        result.push_back(std::move(published));
    }
    vxlibrary::publish(group, group);
    // Reached only when nothing above threw, so a failed load leaves no cache entry to be mistaken
    // for a finished one.
    loaded->keys.emplace(group, result);
    return result;
}

void playMinigameSound(const Value& keyOrList) {
    auto audio = vxlibrary::global("VXAudio").asObjectOf<vxlibrary::VXAudio>();
    if (audio && !keyOrList.isNil()) (void)audio->playSound(keyOrList);
}

}  // namespace Screens
