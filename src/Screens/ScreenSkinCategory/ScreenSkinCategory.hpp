#pragma once

// The wardrobe's category level, over the bedroom: the categories of the pet's items.

#include "Game/Context.hpp"

namespace platform {
class ModuleRegistry;
}

namespace Screens::ScreenSkinCategory {

void registerScene(platform::ModuleRegistry& registry, const ::Game::ContextRef& context);

}  // namespace Screens::ScreenSkinCategory
