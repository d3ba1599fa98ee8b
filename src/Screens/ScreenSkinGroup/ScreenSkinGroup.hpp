#pragma once

// The wardrobe's group level: the item groups of one category, worn groups selected.

#include "Game/Context.hpp"

namespace platform {
class ModuleRegistry;
}

namespace Screens::ScreenSkinGroup {

void registerScene(platform::ModuleRegistry& registry, const ::Game::ContextRef& context);

}  // namespace Screens::ScreenSkinGroup
