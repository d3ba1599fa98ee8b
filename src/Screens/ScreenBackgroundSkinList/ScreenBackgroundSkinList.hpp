#pragma once

// The decoration catalogue's item list: try on, buy and wear decorations on the room's background.

namespace platform {
class ModuleRegistry;
}

namespace Screens::ScreenBackgroundSkinList {

void registerScene(platform::ModuleRegistry& registry);

}  // namespace Screens::ScreenBackgroundSkinList
