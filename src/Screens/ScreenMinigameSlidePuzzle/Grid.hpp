#pragma once

// The slide-puzzle board's cell matrix and its geometry: columns from 1 at the left, rows from 1 at
// the top, square cells with no margin; the grid's origin is the top-left corner of cell (1, 1).

#include <functional>
#include <utility>
#include <vector>

#include "Screens/ScreenMinigameSlidePuzzle/Block.hpp"
#include "platform/Value.hpp"
#include "platform/display/Group.hpp"

namespace Screens::ScreenMinigameSlidePuzzle {

class Grid : public platform::display::Group {
  public:
    int columns() const { return columns_; }
    int rows() const { return rows_; }
    int totalColumns() const { return columns_; }
    int totalRows() const { return rows_; }
    double blockWidth() const { return blockWidth_; }
    double blockHeight() const { return blockHeight_; }
    double gridWidth() const { return columns_ * blockWidth_; }
    double gridHeight() const { return rows_ * blockHeight_; }

    void initializeMatrix();
    // Row by row from the top, each row from column 1.
    void loopMatrix(const std::function<void(const BlockRef&, int column, int row)>& f) const;
    // The cell centre in the grid's coordinates.
    std::pair<double, double> positionForCoordinates(int column, int row) const;
    // (ceil(x / blockWidth), ceil(y / blockHeight)).
    std::pair<int, int> coordinatesForPosition(double x, double y) const;
    // Null outside the matrix or on an empty entry.
    BlockRef getBlock(int column, int row) const;
    BlockRef getBlockForTouch(const platform::TableRef& event) const;
    void setBlock(int column, int row, BlockRef block);

  protected:
    void configure(int columns, int rows, double blockSide);

  private:
    int columns_ = 0, rows_ = 0;
    double blockWidth_ = 0, blockHeight_ = 0;
    std::vector<std::vector<BlockRef>> matrix_;
};

}  // namespace Screens::ScreenMinigameSlidePuzzle
