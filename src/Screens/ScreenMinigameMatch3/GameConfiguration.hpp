#pragma once

// The configuration of a round of "Matching": a new record on every call, its parameters ignored.

#include <limits>
#include <string>
#include <vector>

#include "Screens/ScreenMinigameMatch3/BlockGrid.hpp"
#include "platform/Value.hpp"

namespace Screens::ScreenMinigameMatch3 {

struct ChronometerConfiguration {
    double tick = 500;  // ms
    bool countdown = true;
    double initialTime = 50, minTime = 0;  // s
    double maxTime = std::numeric_limits<double>::infinity();
};

struct LevelConfiguration {
    bool locked = false;
    double threeStarsScore = 20000;
    double chanceToBlockEqualToBelow = 20;
    std::vector<BlockConfiguration> blockConfiguration;
    // Absent in the live configuration; the game and board read them and find nothing.
    std::vector<std::vector<std::string>> gridConfiguration;
    std::optional<Block6Configuration> block6Configuration;
};

struct GameConfiguration {
    ChronometerConfiguration chronometer;
    LevelConfiguration level;
    double blockWidth = 40, blockHeight = 40;
    double numberOfBlocksToSpellCast = 140;
    std::vector<std::string> buffsEnabled;  // the settings key kCurrentBuffs, which nothing writes
    double blocksInMatch = 3;
    double extraMatchPoints = 10;
    double maxCombo = 0, comboMultiplier = 2, freezeTime = 10000, freezeRefreshTime = 15000;
    int gridColumns = 6, gridRows = 9, gridRowsOffset = 0;  // read by nothing
    platform::Value mode;                                   // the global gameMode, which nothing sets
    platform::Value gridBlockLevels;

    // `new`: reads kCurrentBuffs from the settings document.
    static GameConfiguration create(const platform::TableRef& params = nullptr);
};

}  // namespace Screens::ScreenMinigameMatch3
