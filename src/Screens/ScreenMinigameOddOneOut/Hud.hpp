#pragma once

// The odd-one-out look of the counting-score HUD: the app's top bar, the folder's score text and
// pause button, Odd Zuu Out's end-of-time sounds, and the score's counting held by a pause.

#include "Screens/CountingScoreHud.hpp"

namespace Screens::ScreenMinigameOddOneOut {

CountingScoreHud::Look hudLook();

}  // namespace Screens::ScreenMinigameOddOneOut
