#pragma once

// The configuration the scene hands to the game and the HUD (which does not read it).

#include "platform/Value.hpp"

namespace Screens::ScreenMinigameBasketball::GameConfiguration {

// {highscoreCategory, chronometer = {tick 10, countdown, initialTime 60, minTime 0, maxTime inf}},
// a fresh table each call.
platform::TableRef create();

}  // namespace Screens::ScreenMinigameBasketball::GameConfiguration
