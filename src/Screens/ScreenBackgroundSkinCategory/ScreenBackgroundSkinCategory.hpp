#pragma once

// The decoration catalogue's category level, over a room: the categories of its background.

namespace platform {
class ModuleRegistry;
}

namespace Screens::ScreenBackgroundSkinCategory {

void registerScene(platform::ModuleRegistry& registry);

}  // namespace Screens::ScreenBackgroundSkinCategory
