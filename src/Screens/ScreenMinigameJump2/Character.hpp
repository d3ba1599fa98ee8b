#pragma once

// The pet body of "ZUU HOP" is Jumping's as it is (scale 0.33, no shadow, the "character" circle of
// Game-shapes, fixed rotation, its small machine), built from the configuration's character record.

#include "Screens/ScreenMinigameJump/Character.hpp"

namespace Screens::ScreenMinigameJump2 {

using Character = Screens::ScreenMinigameJump::Character;

}  // namespace Screens::ScreenMinigameJump2
