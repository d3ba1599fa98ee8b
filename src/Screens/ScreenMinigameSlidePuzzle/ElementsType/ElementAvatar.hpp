#pragma once

// The star: an avatar of "icestar_color" (the layer "colorLayer", filled with the star's colour) under
// "icestar_lineart".

#include "Screens/ScreenMinigameSlidePuzzle/Element.hpp"

namespace Screens::ScreenMinigameSlidePuzzle::ElementAvatar {

ElementRef create(int kind, const ColorRef& color);

}  // namespace Screens::ScreenMinigameSlidePuzzle::ElementAvatar
