#pragma once

#include "platform/Value.hpp"

namespace Screens::ScreenMinigameSlidePuzzle::GameStyleSheet {

// The folder's style sheet {text, background, border}: gamePointsLabel (kronika 30, white, with the
// black gamePointsLabelShadow one unit down and right), gameBackground (71, 221, 255, the screen's
// size), gameAreaBorder (the Tile-sheet's ice sides, tiled, and corners) and hudBorder (the app's
// border style 10). Built from the app's style tables, which must be published.
platform::TableRef get();

}  // namespace Screens::ScreenMinigameSlidePuzzle::GameStyleSheet
