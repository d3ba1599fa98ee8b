#pragma once

// The hint hand of the first level: frames "hand1" to "hand6" of the minigame's HandSprite-sheet,
// one sequence "tutorialSprite" of 1000 ms, repeating forever.

#include <memory>

#include "platform/display/Sprite.hpp"

namespace Screens::ScreenMinigameBalloon::HandSprite {

inline constexpr const char* kSequence = "tutorialSprite";

// A new hand set to its sequence, not yet playing.
std::shared_ptr<platform::display::Sprite> getSprite();

}  // namespace Screens::ScreenMinigameBalloon::HandSprite
