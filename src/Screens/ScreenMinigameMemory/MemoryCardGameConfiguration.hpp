#pragma once

// Memory's configuration: one table per runtime, which every `create` hands out again after setting
// its clock record anew. Only gameChronometer is read (by the game's clock, which never starts); the
// other fields are carried as the frame's configurations carry them and nothing reads them.

#include <string>

#include "platform/Value.hpp"

namespace Screens::ScreenMinigameMemory::MemoryCardGameConfiguration {

// params: not read. Sets gameChronometer to {tick 500, countdown true, initialTime 60, minTime 0,
// maxTime unbounded} and gives the configuration.
platform::TableRef create(const platform::TableRef& params);

// kHighScoreCategoryClassic for kGameModeClassic, kHighScoreCategoryTimeAttack for
// kGameModeTimeAttack, kHighScoreCategoryClassic otherwise. The game never asks.
std::string highScoreCategoryForGameMode(const platform::Value& mode);

}  // namespace Screens::ScreenMinigameMemory::MemoryCardGameConfiguration
