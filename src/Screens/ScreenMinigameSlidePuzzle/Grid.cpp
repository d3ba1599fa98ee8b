/*
 * Stores blocks column first and converts between cells counted from 1 and positions. configure
 * must run before cells are used; a touch goes from content to local coordinates, then to a cell,
 * then through getBlock.
 */
#include "Screens/ScreenMinigameSlidePuzzle/Grid.hpp"

#include <cmath>

namespace Screens::ScreenMinigameSlidePuzzle {

// The sizes are set first because initializeMatrix reads them. Blocks held before are dropped.
void Grid::configure(int columns, int rows, double blockSide) {
    columns_ = columns;
    rows_ = rows;
    blockWidth_ = blockHeight_ = blockSide;
    initializeMatrix();
}

void Grid::initializeMatrix() {
    matrix_.assign(static_cast<std::size_t>(columns_),
                   std::vector<BlockRef>(static_cast<std::size_t>(rows_)));
}

// Empty cells are visited too, so f must accept a null block.
void Grid::loopMatrix(const std::function<void(const BlockRef&, int, int)>& f) const {
    for (int r = 1; r <= rows_; ++r)
        for (int c = 1; c <= columns_; ++c) f(matrix_[c - 1][r - 1], c, r);
}

std::pair<double, double> Grid::positionForCoordinates(int column, int row) const {
    return {(column - 1) * blockWidth_ + blockWidth_ / 2, (row - 1) * blockHeight_ + blockHeight_ / 2};
}

// With 40-unit cells, x = 100 gives column 3 and x = 40 still column 1. x = 0 gives column 0,
// which getBlock answers with null.
std::pair<int, int> Grid::coordinatesForPosition(double x, double y) const {
    return {static_cast<int>(std::ceil(x / blockWidth_)), static_cast<int>(std::ceil(y / blockHeight_))};
}

BlockRef Grid::getBlock(int column, int row) const {
    if (column < 1 || column > columns_ || row < 1 || row > rows_) return nullptr;
    return matrix_[column - 1][row - 1];
}

// Coordinates outside the matrix are ignored without notice.
void Grid::setBlock(int column, int row, BlockRef block) {
    if (column < 1 || column > columns_ || row < 1 || row > rows_) return;
    matrix_[column - 1][row - 1] = std::move(block);
}

BlockRef Grid::getBlockForTouch(const platform::TableRef& event) const {
    if (!event) return nullptr;
    auto local = contentToLocal({event->get("x").numberOr(0), event->get("y").numberOr(0)});
    if (!local) return nullptr;
    auto [c, r] = coordinatesForPosition(local->x, local->y);
    return getBlock(c, r);
}

}  // namespace Screens::ScreenMinigameSlidePuzzle
