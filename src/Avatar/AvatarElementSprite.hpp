#pragma once

// A sprite of the sheet imageSheet / sheetInfo playing the sequences of sequenceData (frames, or frameNames
// turned into frame indexes); built stopped, its first sequence current. Sequence names are texts (a
// number 1 names the sequence "1").
// Its params (null counts as empty) are completed in place with the common defaults.

#include "platform/Value.hpp"
#include "platform/display/DisplayObject.hpp"

namespace Avatar::AvatarElementSprite {

platform::display::DisplayObjectRef create(platform::TableRef params);

}  // namespace Avatar::AvatarElementSprite
