#pragma once

// The wardrobe's category level, over the bedroom: the categories of the pet's items.

namespace platform {
class ModuleRegistry;
}

namespace Screens::ScreenSkinCategory {

void registerScene(platform::ModuleRegistry& registry);

}  // namespace Screens::ScreenSkinCategory
