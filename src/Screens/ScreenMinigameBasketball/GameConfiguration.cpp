#include "Screens/ScreenMinigameBasketball/GameConfiguration.hpp"

#include "Screens/ScreenMinigameBasketball/GameConstants.hpp"

namespace Screens::ScreenMinigameBasketball::GameConfiguration {

platform::TableRef create() {
    return platform::Table::record({{"highscoreCategory", GameConstants::kHighscoreCategory},
                                    {"chronometer", timedArcadeChronometer()}});
}

}  // namespace Screens::ScreenMinigameBasketball::GameConfiguration
