#pragma once

// A style-gallery page for Bubble Pop's dormant player controls: a direction pad with an extra A
// button (the pad-and-buttons control) and a tilt control steering a marker. Every "dPad",
// "dPadAndButtons" and "control" event is printed as one line ("GameControl: ...") and the last one
// is shown on the page, so a headless script can drive both and read what they send.

#include "Game/Context.hpp"

namespace platform::display {
class Group;
}

namespace Galleries {

void buildGameControlsPage(const ::Game::Context& context, platform::display::Group& page, double left,
                           double top, double width, double height);

}  // namespace Galleries
