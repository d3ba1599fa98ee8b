#pragma once

// The matching board's cell matrix and its geometry: columns of cells, row 1 at the top, indexed
// column first. A cell holds a figure or is empty (nullptr stands for kEmpty). Cells are
// blockWidth x blockHeight; the grid's origin is the top-left corner of cell (1, 1).

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "Screens/ScreenMinigameMatch3/Block.hpp"
#include "platform/Value.hpp"
#include "platform/display/Group.hpp"

namespace Screens::ScreenMinigameMatch3 {

struct GridOffset {
    int left = 0, top = 0, right = 0, bottom = 0;
};

struct GridParams {
    int columns = 6, rows = 15;
    GridOffset offset;
    double blockWidth = 25, blockHeight = 25;
    std::vector<std::string> blockTypes;  // stored, not read
};

class Grid : public platform::display::Group {
  public:
    using Cell = std::shared_ptr<Block>;

    std::string typeName() const override { return "Grid"; }

    int columns() const { return columns_; }
    int rows() const { return rows_; }
    const GridOffset& offset() const { return offset_; }
    int totalColumns() const { return totalColumns_; }
    int totalRows() const { return totalRows_; }
    double blockWidth() const { return blockWidth_; }
    double blockHeight() const { return blockHeight_; }
    double gridWidth() const { return totalColumns_ * blockWidth_; }
    double gridHeight() const { return totalRows_ * blockHeight_; }

    bool inMatrix(int column, int row) const {
        return column >= 1 && column <= totalColumns_ && row >= 1 && row <= totalRows_;
    }
    // Rows below the top offset and not past rows + top.
    bool isVisibleRow(int row) const { return row > offset_.top && row <= rows_ + offset_.top; }
    // Empty outside the matrix.
    Cell cell(int column, int row) const;
    void setCell(int column, int row, Cell figure);

    void initializeMatrix();
    // Columns from the last to the first, rows from the bottom up.
    void loopMatrix(const std::function<void(const Cell&, int column, int row)>& f) const;
    // The top-left corner of the cell in the grid's coordinates.
    std::pair<double, double> positionForCoordinates(int column, int row) const;
    // (ceil(x / blockWidth), ceil(y / blockHeight)): a point on a border belongs to the cell left of
    // or above it.
    std::pair<int, int> coordinatesForPosition(double x, double y) const;
    // The figure under a touch event's content point; none outside the matrix or on an empty cell.
    Cell getBlockForTouch(const platform::TableRef& event) const;

  protected:
    void configure(const GridParams& params);

    int columns_ = 6, rows_ = 15;
    GridOffset offset_;
    int totalColumns_ = 6, totalRows_ = 15;
    double blockWidth_ = 25, blockHeight_ = 25;
    std::vector<std::string> blockTypes_;
    std::vector<std::vector<Cell>> matrix_;
};

}  // namespace Screens::ScreenMinigameMatch3
