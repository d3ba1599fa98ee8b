#pragma once

// The five waves of "ZUU HOP" (`GameWaves`), in the form of Jumping's (no drift, a goal counted from
// the score the wave begins at, the weights of easy, medium, hard and reward patterns). Jumping's
// waves manager plays them.

#include "platform/Value.hpp"

namespace Screens::ScreenMinigameJump2::GameWaves {

// A fresh list of the five wave records.
platform::TableRef waves();

}  // namespace Screens::ScreenMinigameJump2::GameWaves
