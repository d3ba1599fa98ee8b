#pragma once

// Two pages of the style gallery for the minigame kits that no screen shows yet.
//
// "kits": a power bar at rest and one run by RUN (six legs, then it settles at 70), a timed button
// that a tap disables for three seconds while its fill slides in, and an objectives display whose
// marks SHOW pops. "small pets": a field of 170 small pets in six colours that idle, blink and
// squash by themselves; a tap on one explodes it into a burst of its colour, and a new one takes its
// place a moment later.

#include <cstddef>

#include "Game/Context.hpp"

namespace platform::display {
class Group;
}

namespace Galleries {

inline constexpr std::size_t kSmallPetFieldSize = 170;

// Each builds its page into `page` inside the box given in content units.
void buildMinigameKitsPage(const ::Game::Context& context, platform::display::Group& page, double left,
                           double top, double width, double height);
void buildSmallPetsPage(platform::display::Group& page, double left, double top, double width, double height);

}  // namespace Galleries
