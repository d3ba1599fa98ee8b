#pragma once

// The decoration catalogue's item list: try on, buy and wear decorations on the room's background.

#include "Game/Context.hpp"

namespace platform {
class ModuleRegistry;
}

namespace Screens::ScreenBackgroundSkinList {

void registerScene(platform::ModuleRegistry& registry, const ::Game::ContextRef& context);

}  // namespace Screens::ScreenBackgroundSkinList
