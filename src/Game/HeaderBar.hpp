#pragma once

// The header bar over the rooms as the screens see it: where its controls take the touches. The
// interface layer's header implements it; the composition root hands it to the context.

#include <vector>

#include "platform/display/DisplayObject.hpp"
#include "platform/display/Geometry.hpp"

namespace Game {

class HeaderBar {
  public:
    virtual ~HeaderBar() = default;
    // Where the header, its bars and buttons and the two room arrows take the touches, on the
    // content area.
    virtual std::vector<platform::display::Bounds> controlAreas() const = 0;
};

}  // namespace Game
