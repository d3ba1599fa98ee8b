#pragma once

// Wall corners: "wall_topleft" (mirrored for the top-right corner) and "wall_botright" (mirrored for
// the bottom-left one), each closing the two sides its picture covers.

#include "Screens/ScreenMinigameSlidePuzzle/Element.hpp"

namespace Screens::ScreenMinigameSlidePuzzle::ElementWall {

// An empty element for a kind that is not a wall corner.
ElementRef create(int kind);

}  // namespace Screens::ScreenMinigameSlidePuzzle::ElementWall
