#pragma once

// A tiled image from the newTiledImage parameters in tiledImage; color tints every tile.
// Its params (null counts as empty) are completed in place with the common defaults.

#include "platform/Value.hpp"
#include "platform/display/DisplayObject.hpp"

namespace Avatar::AvatarElementTiledImage {

platform::display::DisplayObjectRef create(platform::TableRef params);

}  // namespace Avatar::AvatarElementTiledImage
