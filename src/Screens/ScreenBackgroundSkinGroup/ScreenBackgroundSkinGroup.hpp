#pragma once

// The decoration catalogue's group level: the groups of one category on the room's background.

#include "Game/Context.hpp"

namespace platform {
class ModuleRegistry;
}

namespace Screens::ScreenBackgroundSkinGroup {

void registerScene(platform::ModuleRegistry& registry, const ::Game::ContextRef& context);

}  // namespace Screens::ScreenBackgroundSkinGroup
