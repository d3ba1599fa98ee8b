#pragma once

// A minigame's copy of one of the player's pets: built from a pet slot drawn uniformly, at the
// current pet's level, showing the current pet's conditions, scaled and without its shadow. The
// copy reads its slot's document and never writes it; the controller's rules ignore what it posts.

#include <memory>

#include "Game/Context.hpp"

namespace Character {
class Character;
}

namespace Screens {

std::shared_ptr<::Character::Character> newMinigamePetCopy(const ::Game::Context& context, double scale);

}  // namespace Screens
