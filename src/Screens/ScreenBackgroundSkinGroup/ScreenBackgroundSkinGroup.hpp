#pragma once

// The decoration catalogue's group level: the groups of one category on the room's background.

namespace platform {
class ModuleRegistry;
}

namespace Screens::ScreenBackgroundSkinGroup {

void registerScene(platform::ModuleRegistry& registry);

}  // namespace Screens::ScreenBackgroundSkinGroup
