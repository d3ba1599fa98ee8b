#pragma once

// The wardrobe's item list: try on, buy and wear the items of one group on the pet.

#include "Game/Context.hpp"

namespace platform {
class ModuleRegistry;
}

namespace Screens::ScreenSkinList {

void registerScene(platform::ModuleRegistry& registry, const ::Game::ContextRef& context);

}  // namespace Screens::ScreenSkinList
