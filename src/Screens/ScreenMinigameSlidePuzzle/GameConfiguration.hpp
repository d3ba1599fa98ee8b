#pragma once

// The game's configuration: its clock (ticks every 500 ms, counting down from 60 s to 0, no upper
// bound) and its one wave, in which every level comes from the easy list. No game mode is set.

#include <limits>
#include <string>
#include <vector>

#include "Screens/ScreenMinigameSlidePuzzle/GameConstants.hpp"
#include "platform/Value.hpp"

namespace Screens::ScreenMinigameSlidePuzzle {

struct PatternDistribution {
    std::string number;  // a level list's name
    double freq = 0;
};

struct Wave {
    double floorLimit = 3;
    std::vector<PatternDistribution> patternDistributions;
};

namespace GameWaves {
inline std::vector<Wave> get() {
    return {Wave{3, {{kEasyPatterns, 1}, {kMediumPatterns, 0}, {kHardPatterns, 0}}}};
}
}  // namespace GameWaves

struct GameConfiguration {
    struct Chronometer {
        double tick = 500;
        bool countdown = true;
        double initialTime = 60;
        double minTime = 0;
        double maxTime = std::numeric_limits<double>::infinity();
    };
    Chronometer gameChronometer;
    std::string gameMode;  // none: no "glowHint" is ever posted

    platform::TableRef chronometerParams() const {
        return platform::Table::record({{"tick", gameChronometer.tick},
                                        {"countdown", gameChronometer.countdown},
                                        {"initialTime", gameChronometer.initialTime},
                                        {"minTime", gameChronometer.minTime},
                                        {"maxTime", gameChronometer.maxTime}});
    }
};

}  // namespace Screens::ScreenMinigameSlidePuzzle
