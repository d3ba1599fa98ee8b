#pragma once

// Every screen and overlay of the game registers its scene module here, under the scene file that
// its NAME "LuaFile" global gives (config/Constants.cpp, or the minigames' registry rows). Every factory
// captures context and hands it to the screen it makes.

#include "Game/Context.hpp"

namespace platform {
class ModuleRegistry;
}

namespace Screens {

void registerScreens(platform::ModuleRegistry& registry, const ::Game::ContextRef& context);

// Publishes the minigames' constants from their registry rows: each scene-file global (and folder
// global where a row has one) and the resource folder pair of those with art of their own.
void publishMinigameConstants();

}  // namespace Screens
