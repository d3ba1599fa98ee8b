#pragma once

// A filled rectangle of width x height (0 x 0 by default), its reference point at its centre.
// Its params (null counts as empty) are completed in place with the common defaults.

#include "platform/Value.hpp"
#include "platform/display/DisplayObject.hpp"

namespace Avatar::AvatarElementRect {

platform::display::DisplayObjectRef create(platform::TableRef params);

}  // namespace Avatar::AvatarElementRect
