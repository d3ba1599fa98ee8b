#pragma once

// Every screen and overlay of the game registers its scene module here, under the scene file that
// its NAME "LuaFile" global gives (config/Constants.cpp).

namespace platform {
class ModuleRegistry;
}

namespace Screens {

void registerScreens(platform::ModuleRegistry& registry);

}  // namespace Screens
