#pragma once

// The wardrobe's group level: the item groups of one category, worn groups selected.

namespace platform {
class ModuleRegistry;
}

namespace Screens::ScreenSkinGroup {

void registerScene(platform::ModuleRegistry& registry);

}  // namespace Screens::ScreenSkinGroup
