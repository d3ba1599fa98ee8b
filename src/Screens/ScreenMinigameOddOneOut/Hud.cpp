/*
 * Describes to the shared counting-score HUD how to present this round, tying it to the
 * notification the game posts its score on. The style sheet is built during the call, so the app's
 * style tables must exist by then.
 */
#include "Screens/ScreenMinigameOddOneOut/Hud.hpp"

#include "Screens/ScreenMinigameOddOneOut/GameConstants.hpp"
#include "Screens/ScreenMinigameOddOneOut/GameStyleSheet.hpp"
#include "Screens/ScreenMinigameOddOneOut/OddOneOutSounds.hpp"

namespace Screens::ScreenMinigameOddOneOut {

CountingScoreHud::Look hudLook() {
    CountingScoreHud::Look look;
    look.typeName = "OddOneOutHud";
    look.gameNotification = kGameNotification;
    look.barStyle = platform::Value(10);
    look.styleSheet = GameStyleSheet::get();
    look.tickSound = OddOneOutSounds::kCountdownEndTick.keyName;
    look.hurrySound = OddOneOutSounds::kCountdownEndHurry.keyName;
    look.scorePauses = true;
    return look;
}

}  // namespace Screens::ScreenMinigameOddOneOut
