#pragma once

// A review screen for the art: the frames of the named sheets in a grid on a chequered ground, each
// with its name; a page a sheet (a screenful a page for big sheets), turned with the arrow keys (or
// `key right` / `key left` in a script). Reached as
// `zuu --sheet-gallery assets.Avatar.Mouth-sheet[,assets.Avatar.Eye-sheet...]`.

#include <string>
#include <vector>

namespace platform {
class Runtime;
}

namespace Galleries {

// False (with a printed error) when a sheet cannot be loaded.
bool showSheetGallery(platform::Runtime& runtime, const std::vector<std::string>& modulePaths);

}  // namespace Galleries
