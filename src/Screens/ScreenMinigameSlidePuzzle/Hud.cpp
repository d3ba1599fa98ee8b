/*
 * Fills in the Look from two style sheets and the slide puzzle's sound names. GameStyleSheet::get
 * runs inside, so the app's style tables must be published before hudLook is called.
 */
#include "Screens/ScreenMinigameSlidePuzzle/Hud.hpp"

#include "Screens/ScreenMinigameBalloon/GameStyleSheet.hpp"
#include "Screens/ScreenMinigameSlidePuzzle/GameConstants.hpp"
#include "Screens/ScreenMinigameSlidePuzzle/GameStyleSheet.hpp"
#include "Screens/ScreenMinigameSlidePuzzle/SlidePuzzleSounds.hpp"

namespace Screens::ScreenMinigameSlidePuzzle {

CountingScoreHud::Look hudLook() {
    CountingScoreHud::Look look;
    look.typeName = "SlidePuzzleHud";
    look.gameNotification = kGameNotification;
    // Names an entry of the border table in barStyleSheet, so the two must change together.
    look.barStyle = platform::Value("hudBorder");
    look.barStyleSheet = GameStyleSheet::get();
    // The score text and the pause button are the balloon minigame's.
    look.styleSheet = ScreenMinigameBalloon::GameStyleSheet::get();
    look.tickSound = SlidePuzzleSounds::kCountdownEndTick.keyName;
    look.hurrySound = SlidePuzzleSounds::kCountdownEndHurry.keyName;
    return look;
}

}  // namespace Screens::ScreenMinigameSlidePuzzle
