#pragma once

// The decoration catalogue's category level, over a room: the categories of its background.

#include "Game/Context.hpp"

namespace platform {
class ModuleRegistry;
}

namespace Screens::ScreenBackgroundSkinCategory {

void registerScene(platform::ModuleRegistry& registry, const ::Game::ContextRef& context);

}  // namespace Screens::ScreenBackgroundSkinCategory
