#pragma once

// Searches a level's positions of pugs with the board's own move rules (MoveRules), one slide at a
// time from the start, and tells whether play can always go on: from every position play reaches,
// every cell a star may be laid on (off every pug's row and column, no solid element) can still be
// swept by a pug of each colour. Stars are laid at rest and, after a collection, while the collecting
// pug is still sliding; both are checked.
//
// A board whose positions are too many to search (four pugs give millions) is searched up to
// maxPositions, and each position reached is checked with only the pugs of the star's colour moving
// (stricter: a cell they miss may still be swept once the other pugs have moved).
//
// Pugs get their colours as the board gives them (the k-th pug placed takes list entry k mod the
// number of colours). The count goes on from board to board, but another start of it only renames
// the colours: the pugs that share one stay the same.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "Screens/ScreenMinigameSlidePuzzle/GameLevels.hpp"

namespace Screens::ScreenMinigameSlidePuzzle::Solver {

// The element kind the board builds on a cell (0 for bare ice, start and spawn tiles).
int elementKind(const Level& level, int column, int row);

struct Slide {
    int cell = 0;             // where the pug comes to rest, (row - 1) * width + column - 1
    std::vector<int> passed;  // every cell it arrives on, the last one included
};
// One slide of pug `mover` from the positions given (cells as above), the others standing still.
Slide slide(const Level& level, const std::vector<int>& positions, std::size_t mover, int columnStep,
            int rowStep);

// The cells of the level's start tiles, in the board's filling order.
std::vector<int> startCells(const Level& level);

struct Report {
    std::size_t positions = 0;  // positions reached
    // False when the search stopped at maxPositions (see above).
    bool complete = true;
    // Each problem once: "colour C cannot sweep column X, row Y (from N positions)".
    std::vector<std::string> problems;
};
Report analyse(const Level& level, std::size_t maxPositions = 1000000);

}  // namespace Screens::ScreenMinigameSlidePuzzle::Solver
