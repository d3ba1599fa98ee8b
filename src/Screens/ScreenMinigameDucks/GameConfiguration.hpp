#pragma once

// Bowling's configuration: one table per runtime, the same on every call, whose gameChronometer is
// set afresh at each call (a 60 s countdown updated every 500 ms). The other fields are carried for
// the frame's shared shape and read by nothing in this minigame. The params are not read.

#include <string>

#include "platform/Value.hpp"

namespace Screens::ScreenMinigameDucks::GameConfiguration {

inline constexpr double kTick = 500;         // ms between clock updates
inline constexpr double kRoundSeconds = 60;  // the game's length

platform::TableRef newConfiguration(const platform::TableRef& params = nullptr);

// kHighScoreCategoryTimeAttack for kGameModeTimeAttack, kHighScoreCategoryClassic for anything else.
// The live game never asks.
std::string highScoreCategoryForGameMode(const std::string& mode);

}  // namespace Screens::ScreenMinigameDucks::GameConfiguration
