/*
 * Builds the default configuration table that the game reads when it is built: category,
 * chronometer settings and show-time multipliers.
 */
#include "Screens/ScreenMinigameWhack/GameConfiguration.hpp"

#include "Screens/ScreenMinigameWhack/GameConstants.hpp"
#include "Screens/ScreenMinigameWhack/ScreenMinigameWhack.hpp"

namespace Screens::ScreenMinigameWhack::GameConfiguration {

using platform::Table;

platform::TableRef create() {
    auto multipliers = Table::make();
    // One entry per possible target count: 1 gives 1, 2 gives 1.5, 9 gives 5.
    for (int k = 1; k <= 9; ++k) multipliers->append(1 + 0.5 * (k - 1));
    return Table::record({{"highscoreCategory", GameConstants::kHighscoreCategory},
                          {"chronometer", timedArcadeChronometer(whackVariant())},
                          {"spawnDurationAmountMultipliers", multipliers}});
}

}  // namespace Screens::ScreenMinigameWhack::GameConfiguration
