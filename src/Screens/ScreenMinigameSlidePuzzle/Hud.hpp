#pragma once

// The slide puzzle's look of the counting-score HUD: the slide puzzle's top bar and end-of-time
// sounds, the balloon minigame's score text and pause button, and the score's counting going on
// through a pause.

#include "Screens/CountingScoreHud.hpp"

namespace Screens::ScreenMinigameSlidePuzzle {

CountingScoreHud::Look hudLook();

}  // namespace Screens::ScreenMinigameSlidePuzzle
