/*
 * Pairs the minigame's highscore category with the chronometer settings that the shared arcade
 * frame derives from the basketball variant, so the clock's values are not set here.
 */
#include "Screens/ScreenMinigameBasketball/GameConfiguration.hpp"

#include "Screens/ScreenMinigameBasketball/GameConstants.hpp"
#include "Screens/ScreenMinigameBasketball/ScreenMinigameBasketball.hpp"

namespace Screens::ScreenMinigameBasketball::GameConfiguration {

platform::TableRef create() {
    return platform::Table::record({{"highscoreCategory", GameConstants::kHighscoreCategory},
                                    {"chronometer", timedArcadeChronometer(basketballVariant())}});
}

}  // namespace Screens::ScreenMinigameBasketball::GameConfiguration
