#pragma once

// A tile grid: a scrolling stage whose item records are the cells of an endless grid of equal
// cells. Only the cells on or next to the screen get tiles; tiles that have moved out of both
// frames go, and their cells are free again. The pattern (rows of cell records) may repeat on
// either axis. Columns and rows count from 1; cell (1, 1) spans (0, 0) to (width, height) of the
// group.
//
// Parameters: group (required), images (rows of cell records) or getImageForCoordinates (grid,
// image column, image row -> cell record) with getGridDimensions (-> columns, rows),
// getZIndexForItem (grid, tile, column, row -> position in the group, 1 the bottom), width 320,
// height 480, offsetLeft/Right/Top/Bottom 0 (cells the insert frame reaches beyond the screen),
// exitOffsetLeft/Right/Top/Bottom (the remove frame; each absent one the insert offset), xInitial 0,
// yInitial 0, loops true (or {x, y}). A cell record: image (an image descriptor of VXStyle; absent:
// the cell holds an undrawn placeholder of the cell's size), offsetX, offsetY, offsetXVariation,
// offsetYVariation.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <utility>

#include "platform/Value.hpp"
#include "vxlibrary/VXStage.hpp"

namespace vxlibrary {

class GridController : public ScrollingStage {
  public:
    struct ImageIndex {
        std::optional<std::int64_t> column, row;
        bool complete() const { return column && row; }
    };
    struct Cell {
        std::int64_t column = 0, row = 0;
    };

    std::string typeName() const override { return "gridController"; }

    std::pair<bool, bool> getLoops() const { return {loopX_, loopY_}; }
    Cell indexForPosition(double x, double y) const;
    // The cell's centre.
    platform::display::Point positionForIndex(std::int64_t column, std::int64_t row) const;
    // Per axis: wrapped into the pattern when it loops, else absent outside 1 .. count.
    ImageIndex imageIndexForIndex(std::int64_t column, std::int64_t row) const;
    // Empties the buffer and buffers the screen-sized area whose top-left corner is (x, y).
    void loadCoordinate(double x, double y);
    // Nothing for a cell that holds a tile or has no image index.
    void addBufferParamsForColumnRow(std::int64_t column, std::int64_t row);
    void setOccupiedForColumnRow(bool occupied, std::int64_t column, std::int64_t row);
    bool getOccupiedForColumnRow(std::int64_t column, std::int64_t row) const;
    void addIndexToBoundary(std::int64_t column, std::int64_t row);
    void updateBoundary();
    void updateBoundaryBuffer();

    platform::display::DisplayObjectRef addItem(const platform::TableRef& record) override;
    void removeItem(const platform::display::DisplayObjectRef& item) override;
    // The stage's pass, then the boundary and the buffer around it.
    void update(std::optional<double> tick = std::nullopt) override;

    const platform::TableRef& images() const { return images_; }
    double width() const { return width_; }
    double height() const { return height_; }
    std::int64_t rows() const { return rows_; }
    std::int64_t columns() const { return columns_; }
    const std::optional<std::int64_t>& minCol() const { return minCol_; }
    const std::optional<std::int64_t>& maxCol() const { return maxCol_; }
    const std::optional<std::int64_t>& minRow() const { return minRow_; }
    const std::optional<std::int64_t>& maxRow() const { return maxRow_; }

    // The share of a parallax's movement this grid's layer follows.
    std::pair<double, double> velocityFactor() const { return velocityFactor_; }
    void setVelocityFactor(double x, double y) { velocityFactor_ = {x, y}; }

  protected:
    GridController() = default;
    friend class VXGridController;

  private:
    platform::TableRef cellSpec(std::int64_t imageColumn, std::int64_t imageRow);

    platform::TableRef images_;
    platform::Value getImageForCoordinates_, getZIndexForItem_;
    double width_ = 320, height_ = 480;
    std::int64_t rows_ = 0, columns_ = 0;
    bool loopX_ = true, loopY_ = true;
    std::map<std::pair<std::int64_t, std::int64_t>, bool> state_;  // (row, column) -> holds a tile
    std::optional<std::int64_t> minCol_, maxCol_, minRow_, maxRow_;
    std::pair<double, double> velocityFactor_{1, 1};
};

class VXGridController {
  public:
    // `newGridController`: made, loaded around (xInitial, yInitial) and updated once. Needs VXStage
    // and VXStyle loaded.
    static std::shared_ptr<GridController> newGridController(const platform::TableRef& params);
};

}  // namespace vxlibrary
