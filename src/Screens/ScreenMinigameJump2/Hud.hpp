#pragma once

// The HUD of "ZUU HOP" is Jumping's as it is: the top bar, the score panel with the even scores the
// game posts, and the pause button.

#include "Screens/ScreenMinigameJump/Hud.hpp"

namespace Screens::ScreenMinigameJump2 {

using Hud = Screens::ScreenMinigameJump::Hud;

}  // namespace Screens::ScreenMinigameJump2
