/*
 * Keeps figures in a matrix whose size includes the offset margins, and turns touch points into
 * cells. Reads outside the matrix give an empty cell and writes there are dropped. The matrix must
 * be filled by configure or initializeMatrix before cell is used, because the default sizes
 * already pass the range check while it has no storage.
 */
#include "Screens/ScreenMinigameMatch3/Grid.hpp"

#include <cmath>

namespace Screens::ScreenMinigameMatch3 {

void Grid::configure(const GridParams& p) {
    columns_ = p.columns;
    rows_ = p.rows;
    offset_ = p.offset;
    totalColumns_ = columns_ + offset_.left + offset_.right;
    totalRows_ = rows_ + offset_.top + offset_.bottom;
    blockWidth_ = p.blockWidth;
    blockHeight_ = p.blockHeight;
    blockTypes_ = p.blockTypes;
    initializeMatrix();
}

Grid::Cell Grid::cell(int column, int row) const {
    if (!inMatrix(column, row)) return nullptr;
    return matrix_[static_cast<std::size_t>(column - 1)][static_cast<std::size_t>(row - 1)];
}

void Grid::setCell(int column, int row, Cell figure) {
    if (!inMatrix(column, row)) return;
    matrix_[static_cast<std::size_t>(column - 1)][static_cast<std::size_t>(row - 1)] = std::move(figure);
}

void Grid::initializeMatrix() {
    matrix_.assign(static_cast<std::size_t>(totalColumns_),
                   std::vector<Cell>(static_cast<std::size_t>(totalRows_)));
}

void Grid::loopMatrix(const std::function<void(const Cell&, int, int)>& f) const {
    // The callback gets a copy of the cell's pointer, so it may empty or refill that cell during
    // the walk.
    for (int c = totalColumns_; c >= 1; --c)
        for (int r = totalRows_; r >= 1; --r) f(cell(c, r), c, r);
}

std::pair<double, double> Grid::positionForCoordinates(int column, int row) const {
    return {(column - 1) * blockWidth_, (row - 1) * blockHeight_};
}

std::pair<int, int> Grid::coordinatesForPosition(double x, double y) const {
    // With cells 25 wide, x = 25 gives column 1 and x = 26 gives column 2. x = 0 gives column 0,
    // which cell answers with no figure.
    return {static_cast<int>(std::ceil(x / blockWidth_)), static_cast<int>(std::ceil(y / blockHeight_))};
}

Grid::Cell Grid::getBlockForTouch(const platform::TableRef& event) const {
    if (!event) return nullptr;
    const auto local = contentToLocal({(*event)["x"].numberOr(0), (*event)["y"].numberOr(0)});
    if (!local) return nullptr;
    const auto [c, r] = coordinatesForPosition(local->x, local->y);
    return cell(c, r);
}

}  // namespace Screens::ScreenMinigameMatch3
