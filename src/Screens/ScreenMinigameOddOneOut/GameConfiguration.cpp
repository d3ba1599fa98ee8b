/*
 * Turns the clock settings into the keyed table from which Game::create makes its chronometer; the
 * key names must match what newChronometer reads, and the values pass through unchanged.
 */
#include "Screens/ScreenMinigameOddOneOut/GameConfiguration.hpp"

namespace Screens::ScreenMinigameOddOneOut {

platform::TableRef GameConfiguration::chronometerParams() const {
    return platform::Table::record({{"tick", chronometer.tick},
                                    {"countdown", chronometer.countdown},
                                    {"initialTime", chronometer.initialTime},
                                    {"minTime", chronometer.minTime},
                                    {"maxTime", chronometer.maxTime}});
}

}  // namespace Screens::ScreenMinigameOddOneOut
