#pragma once

// Whether a pug may take one step, as a pure rule over what stands on the two cells, so that the
// board and the level solver judge every step alike. Checked in order: off the board; a pug on (or
// stepping into) the target; neither cell holding an element; a wall corner of the target closing the
// side the pug enters through; a wall corner of the source closing the side it leaves through; a solid
// element on the target. Stars never block.

#include <optional>

namespace Screens::ScreenMinigameSlidePuzzle {

enum class StepVerdict { Allowed, OffBoard, Occupied, EntersWall, LeavesWall, Solid };

// sourceKind, targetKind: the tile id of the element on each cell (0: none); no target: off the board.
// One of columnStep and rowStep is -1 or 1, the other 0.
StepVerdict judgeStep(int sourceKind, std::optional<int> targetKind, bool targetOccupied, int columnStep,
                      int rowStep);

}  // namespace Screens::ScreenMinigameSlidePuzzle
