#pragma once

// Image sheets named by their descriptor module ("assets.Avatar.Body-sheet"): the descriptor from
// the resource folder and the picture beside it ("assets/Avatar/Body-sheet.png").

#include <memory>
#include <string_view>

#include "platform/SheetDescriptor.hpp"
#include "platform/display/ImageSheet.hpp"

namespace platform::display {

SheetFrames framesOf(const SheetDescriptor& descriptor);

// The sheet of a descriptor module at the current runtime's content scale; throws LibraryError
// naming the module when it is not there.
std::shared_ptr<const ImageSheet> loadSheetModule(std::string_view modulePath);

}  // namespace platform::display
