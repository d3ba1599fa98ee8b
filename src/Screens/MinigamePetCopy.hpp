#pragma once

// A fresh copy of one of the player's pets for a minigame: the pet of a slot drawn at random, given
// the current pet's level and conditions. It is never saved; the caller places, scales and owns it.

#include <memory>

namespace Character {
class Character;
}

namespace Screens {

std::shared_ptr<::Character::Character> newMinigamePetCopy();

}  // namespace Screens
