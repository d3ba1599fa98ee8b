#pragma once

// A styled image from the ImageDescriptor in image (a sheet frame or an image file).
// Its params (null counts as empty) are completed in place with the common defaults.

#include "platform/Value.hpp"
#include "platform/display/DisplayObject.hpp"

namespace Avatar::AvatarElementImage {

platform::display::DisplayObjectRef create(platform::TableRef params);

}  // namespace Avatar::AvatarElementImage
