#pragma once

// Sprite elements: the snowman, with the single-frame sequences "kElementIdleSequence" ("snowman1")
// and "kElementTouchSequence" ("snowman2") for its initial and touched states.

#include "Screens/ScreenMinigameSlidePuzzle/Element.hpp"

namespace Screens::ScreenMinigameSlidePuzzle::ElementSprite {

inline constexpr const char* kElementIdleSequence = "kElementIdleSequence";
inline constexpr const char* kElementTouchSequence = "kElementTouchSequence";

// Null for a kind without frames in the game's sheet.
ElementRef create(int kind);

}  // namespace Screens::ScreenMinigameSlidePuzzle::ElementSprite
