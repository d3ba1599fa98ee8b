#pragma once

// A review screen for the art: every frame of the named sheets in a grid, each with its name.
// Reached as `zuu --sheet-gallery assets.Avatar.Mouth-sheet[,assets.Avatar.Eye-sheet...]`.

#include <string>
#include <vector>

namespace platform {
class Runtime;
}

namespace Galleries {

// False (with a printed error) when a sheet cannot be loaded.
bool showSheetGallery(platform::Runtime& runtime, const std::vector<std::string>& modulePaths);

}  // namespace Galleries
