/*
 * Judges a single step through tests in a fixed order, where the first that applies gives the
 * verdict: an occupied target is reported as such even behind a wall.
 */
#include "Screens/ScreenMinigameSlidePuzzle/MoveRules.hpp"

#include "Screens/ScreenMinigameSlidePuzzle/Element.hpp"

namespace Screens::ScreenMinigameSlidePuzzle {

StepVerdict judgeStep(int sourceKind, std::optional<int> targetKind, bool targetOccupied, int columnStep,
                      int rowStep) {
    if (!targetKind) return StepVerdict::OffBoard;
    if (targetOccupied) return StepVerdict::Occupied;
    if (sourceKind == kElementTypeNothing && *targetKind == kElementTypeNothing) return StepVerdict::Allowed;
    // A row step overrides a column step, and no step at all is allowed.
    std::optional<Side> side;
    if (columnStep > 0) side = Side::Right;
    if (columnStep < 0) side = Side::Left;
    if (rowStep > 0) side = Side::Bottom;
    if (rowStep < 0) side = Side::Top;
    if (!side) return StepVerdict::Allowed;
    // A step to the right enters through the target's left side, hence the complementary side here
    // and the plain one for the source.
    if (blockedSidesOf(*targetKind).contains(complementarySide(*side))) return StepVerdict::EntersWall;
    if (blockedSidesOf(sourceKind).contains(*side)) return StepVerdict::LeavesWall;
    if (isSolidElement(*targetKind)) return StepVerdict::Solid;
    return StepVerdict::Allowed;
}

}  // namespace Screens::ScreenMinigameSlidePuzzle
