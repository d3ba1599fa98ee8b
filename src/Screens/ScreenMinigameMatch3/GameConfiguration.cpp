/*
 * Builds the settings of a round from the struct's defaults, four block types, the stored buffs
 * and a global mode.
 */
#include "Screens/ScreenMinigameMatch3/GameConfiguration.hpp"

#include "Screens/MinigameFrame.hpp"
#include "Screens/ScreenMinigameMatch3/Match3Names.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXSettingsFile.hpp"

namespace Screens::ScreenMinigameMatch3 {

GameConfiguration GameConfiguration::create(const platform::TableRef&) {
    GameConfiguration c;
    for (const char* type : {kBlockType1, kBlockType2, kBlockType3, kBlockType4})
        c.level.blockConfiguration.push_back({type, 0});
    // Without a settings file or a table under this key, buffsEnabled stays empty; entries that
    // aren't strings are skipped.
    if (auto settings = vxlibrary::VXSettingsFile::current())
        if (platform::TableRef buffs = settings->read(constantNamed("kCurrentBuffs")).tableOr())
            for (const auto& b : buffs->listPart())
                if (b.isString()) c.buffsEnabled.push_back(b.asString());
    c.mode = vxlibrary::global("gameMode");
    return c;
}

}  // namespace Screens::ScreenMinigameMatch3
