/*
 * Turns the constant sound lists into entries of the shared audio catalogue, then publishes each
 * list's keys as a global that doubles as its "already loaded" mark. The globals
 * soundsResourcesFolder and configVXAudio must exist before the first load.
 */
#include "Screens/ScreenRoom1/AudioConfigActivity.hpp"

#include <string>

#include "Screens/ScreenRoom1/ActivitySounds.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXUtil.hpp"

namespace Screens::ScreenRoom1 {

using platform::Table;
using platform::Value;

namespace {

void addList(const ActivitySounds::SoundList& list) {
    const std::string global(list.global);
    if (vxlibrary::hasGlobal(global)) return;
    const std::string folder = vxlibrary::requireGlobal("soundsResourcesFolder").asString();
    auto catalogue = vxlibrary::requireGlobalTable("configVXAudio");
    auto keys = Table::make();
    // Goes by count, not the array's size: kRopeAir fills 2 of its 3 slots, and the empty third
    // must not become an entry.
    for (std::size_t i = 0; i < list.count; ++i) {
        const auto& sound = list.sounds[i];
        Value key = vxlibrary::VXUtil::newKey(sound.keyName);
        auto groups = Table::make();
        groups->append(std::string(list.group));
        catalogue->set(key, Table::record({{"file", folder + std::string(sound.file)}, {"groups", groups}}));
        // The published list holds the same key the catalogue entry was stored under.
        keys->append(key);
    }
    vxlibrary::publish(global, keys);
    vxlibrary::publish(std::string(list.group), std::string(list.group));
}

}  // namespace

Value AudioConfigActivity1::load() {
    addList(ActivitySounds::kKeepieUppie);
    return Value(true);
}

Value AudioConfigActivity2::load() {
    addList(ActivitySounds::kRopeHitGround);
    addList(ActivitySounds::kRopeAir);
    return Value(true);
}

Value AudioConfigActivity3::load() {
    addList(ActivitySounds::kBounce);
    return Value(true);
}

}  // namespace Screens::ScreenRoom1
