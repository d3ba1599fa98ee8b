#pragma once

// The round's configuration: a fresh copy of the waves and the clock (100 ms updates, counting down
// from 60 s to 0, no upper bound).

#include <limits>
#include <vector>

#include "Screens/ScreenMinigameOddOneOut/GameWaves.hpp"
#include "platform/Value.hpp"

namespace Screens::ScreenMinigameOddOneOut {

struct GameConfiguration {
    struct Chronometer {
        double tick = 100;
        bool countdown = true;
        double initialTime = 60;
        double minTime = 0;
        double maxTime = std::numeric_limits<double>::infinity();
    };

    std::vector<Wave> waves = GameWaves::get();
    Chronometer chronometer;

    // The params of VXChronometer::newChronometer.
    platform::TableRef chronometerParams() const;
};

}  // namespace Screens::ScreenMinigameOddOneOut
