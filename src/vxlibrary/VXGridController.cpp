/*
 * Turns a pattern of images into a grid of tiles on a scrolling stage, keeping track of which
 * cells hold one. Records for free cells go into the stage's buffer; addItem turns a record into a
 * tile and marks its cell, and removeItem frees it. Each update runs the stage's pass, measures
 * the range of cells covered by the insert frame and the tiles, and refills the buffer with the
 * free cells of that range and the ring around it. Cell indices are unbounded and are mapped to
 * the pattern only when an image is looked up.
 */
#include "vxlibrary/VXGridController.hpp"

#include <cmath>

#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Rect.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXStyle.hpp"
#include "vxlibrary/VXTable.hpp"
#include "vxlibrary/VXUtil.hpp"

namespace vxlibrary {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;
using platform::display::DisplayObjectRef;
using platform::display::Point;

namespace {

constexpr const char* kModule = "VXGridController";

// GridController's constructor is protected, which std::make_shared can't call; this derived
// struct has a public one of its own.
struct MakeGrid : GridController {};

struct Screen {
    double left = 0, right = 320, top = 0, bottom = 480, width = 320, height = 480;
};

// Published screen globals win over the content area. A missing right or bottom edge follows from
// the other values: left -20 and width 360 give right 340.
Screen screen() {
    auto& area = platform::Runtime::current().contentArea();
    Screen s;
    s.width = global("screenWidth").numberOr(area.contentWidth);
    s.height = global("screenHeight").numberOr(area.contentHeight);
    s.left = global("screenLeft").numberOr(0);
    s.top = global("screenTop").numberOr(0);
    s.right = global("screenRight").numberOr(s.left + s.width);
    s.bottom = global("screenBottom").numberOr(s.top + s.height);
    return s;
}

// floor(v) as an index; frames are finite here, but an unbounded edge must not reach the cast.
std::optional<std::int64_t> indexOf(double v, double size) {
    const double i = 1 + std::floor(v / size);
    // Casting NaN, an infinity or a value beyond the integer's range is undefined. The 1e15 limit
    // also leaves ample room for the steps of one that updateBoundaryBuffer takes past the edges.
    if (!std::isfinite(i) || std::abs(i) > 1e15) return std::nullopt;
    return static_cast<std::int64_t>(i);
}

// Maps a grid index to a pattern index from 1 to count. With count 3 and looping, index 4 gives 3
// % 3 = 0 and so 1. Without looping, an index outside the pattern has no image.
std::optional<std::int64_t> wrap(std::int64_t index, std::int64_t count, bool loops) {
    if (count <= 0) return std::nullopt;
    if (loops) {
        std::int64_t m = (index - 1) % count;
        // The remainder takes the sign of the dividend, so indices below 1 need the shift: index 0
        // with count 3 gives -1, then 2, and returns 3.
        if (m < 0) m += count;
        return 1 + m;
    }
    if (index < 1 || index > count) return std::nullopt;
    return index;
}

// Stretches the range to take in v. An empty range becomes v at both ends, so the ends are set
// together.
void widen(std::optional<std::int64_t>& low, std::optional<std::int64_t>& high, std::int64_t v) {
    if (!low || v < *low) low = v;
    if (!high || v > *high) high = v;
}

}  // namespace

// Rounds down rather than toward zero, so cells left of or above the origin get indices of 0 and
// less. With width 320, x = 319 is column 1, x = 320 is column 2 and x = -1 is column 0. A shared
// edge belongs to the later cell.
GridController::Cell GridController::indexForPosition(double x, double y) const {
    return {1 + static_cast<std::int64_t>(std::floor(x / width_)),
            1 + static_cast<std::int64_t>(std::floor(y / height_))};
}

// The inverse of indexForPosition as far as the cell goes: with width 320, column 2 has its centre
// at 320 + 160 = 480, which maps back to column 2.
Point GridController::positionForIndex(std::int64_t column, std::int64_t row) const {
    return {static_cast<double>(column - 1) * width_ + width_ / 2,
            static_cast<double>(row - 1) * height_ + height_ / 2};
}

GridController::ImageIndex GridController::imageIndexForIndex(std::int64_t column, std::int64_t row) const {
    return {wrap(column, columns_, loopX_), wrap(row, rows_, loopY_)};
}

void GridController::loadCoordinate(double x, double y) {
    clearBuffer();
    const Cell c = indexForPosition(x, y);
    const Point centre = positionForIndex(c.column, c.row);
    // How far the point lies inside its cell, from the cell's left and top edges; at least 0 and
    // below the cell's size, apart from rounding.
    const double ox = x - (centre.x - width_ / 2);
    const double oy = y - (centre.y - height_ / 2);
    const Screen s = screen();
    // One cell, plus as many as it takes to cover what sticks out past it. With screen and cell
    // both 320 wide, x = 0 needs 1 + ceil(0) = 1 column. At x = -50 the cell is column 0, ox is
    // 270 and 1 + ceil(270 / 320) = 2 columns are needed, spanning -320 to 320.
    const auto nc = static_cast<std::int64_t>(1 + std::ceil((s.width - width_ + ox) / width_));
    const auto nr = static_cast<std::int64_t>(1 + std::ceil((s.height - height_ + oy) / height_));
    for (std::int64_t col = c.column; col < c.column + nc; ++col)
        for (std::int64_t row = c.row; row < c.row + nr; ++row) addBufferParamsForColumnRow(col, row);
}

// The callers pass whole ranges without checking them, so this is where taken cells and cells
// outside a pattern that doesn't loop are dropped.
void GridController::addBufferParamsForColumnRow(std::int64_t column, std::int64_t row) {
    if (getOccupiedForColumnRow(column, row)) return;
    const ImageIndex image = imageIndexForIndex(column, row);
    if (!image.complete()) return;
    const Point centre = positionForIndex(column, row);
    // The record carries both the grid cell, which addItem marks as occupied, and the pattern
    // cell, which picks the image. They differ wherever the pattern repeats. The trigger area is
    // the whole cell around its centre.
    addParamsToBuffer(Table::record({{"column", static_cast<double>(column)},
                                     {"row", static_cast<double>(row)},
                                     {"imageColumn", static_cast<double>(*image.column)},
                                     {"imageRow", static_cast<double>(*image.row)},
                                     {"x", centre.x},
                                     {"y", centre.y},
                                     {"triggerX", centre.x},
                                     {"triggerY", centre.y},
                                     {"triggerWidth", width_},
                                     {"triggerHeight", height_}}));
}

// Freed cells are erased rather than set to false, because getOccupiedForColumnRow tests only
// whether the key exists. This also keeps the map as small as the set of taken cells. Keys are
// (row, column), the reverse of the parameter order.
void GridController::setOccupiedForColumnRow(bool occupied, std::int64_t column, std::int64_t row) {
    if (occupied)
        state_[{row, column}] = true;
    else
        state_.erase({row, column});
}

bool GridController::getOccupiedForColumnRow(std::int64_t column, std::int64_t row) const {
    return state_.count({row, column}) != 0;
}

void GridController::addIndexToBoundary(std::int64_t column, std::int64_t row) {
    widen(minCol_, maxCol_, column);
    widen(minRow_, maxRow_, row);
}

// Starts from nothing each time, so the range can shrink again once tiles are gone. Two opposite
// corners of the insert frame are enough to span it; an edge that gives no index adds nothing.
// Tiles outside the frame widen the range further.
void GridController::updateBoundary() {
    minCol_ = maxCol_ = minRow_ = maxRow_ = std::nullopt;
    const VXMath::Rect frame = getInsertFrame();
    for (const auto& [x, y] : {std::pair{frame.left, frame.top}, std::pair{frame.right, frame.bottom}}) {
        if (auto c = indexOf(x, width_)) widen(minCol_, maxCol_, *c);
        if (auto r = indexOf(y, height_)) widen(minRow_, maxRow_, *r);
    }
    for (const auto& tile : items()) {
        const Cell c = indexForPosition(tile->x(), tile->y());
        addIndexToBoundary(c.column, c.row);
    }
}

void GridController::updateBoundaryBuffer() {
    // Without a complete range the buffer stays as it was. This happens when an axis gets no index
    // from the frame and there are no tiles.
    if (!minCol_ || !maxCol_ || !minRow_ || !maxRow_) return;
    clearBuffer();
    const std::int64_t c0 = *minCol_, c1 = *maxCol_, r0 = *minRow_, r1 = *maxRow_;
    for (std::int64_t row = r0; row <= r1; ++row)
        for (std::int64_t col = c0; col <= c1; ++col) addBufferParamsForColumnRow(col, row);

    auto columnIn = [&](std::int64_t col) { return col >= 1 && col <= columns_; };
    auto rowIn = [&](std::int64_t row) { return row >= 1 && row <= rows_; };
    // The ring lies one cell outside the range, so the next cells are ready before scrolling
    // reaches them. The test on the column only spares a pass whose cells would all lack an image
    // index.
    for (std::int64_t col : {c0 - 1, c1 + 1})
        if (loopX_ || columnIn(col))
            for (std::int64_t row = r0; row <= r1; ++row) addBufferParamsForColumnRow(col, row);
    for (std::int64_t row : {r1 + 1, r0 - 1})
        if (loopY_ || rowIn(row))
            for (std::int64_t col = c0; col <= c1; ++col) addBufferParamsForColumnRow(col, row);
    const std::pair<std::int64_t, std::int64_t> corners[] = {
        {c0 - 1, r1 + 1}, {c0 - 1, r0 - 1}, {c1 + 1, r1 + 1}, {c1 + 1, r0 - 1}};
    for (const auto& [col, row] : corners)
        if ((loopX_ && loopY_) || (columnIn(col) && rowIn(row))) addBufferParamsForColumnRow(col, row);
}

// Finds the record for a pattern cell, row first and then column, from the images table if there
// is one and otherwise from the callback. Null means that there is no record, and addItem then
// makes a placeholder.
TableRef GridController::cellSpec(std::int64_t imageColumn, std::int64_t imageRow) {
    if (images_) {
        const TableRef row = images_->get(static_cast<double>(imageRow)).tableOr();
        return row ? row->get(static_cast<double>(imageColumn)).tableOr() : nullptr;
    }
    if (!getImageForCoordinates_.isFunction()) return nullptr;
    Values out = (*getImageForCoordinates_.asFunction())(
        {Value(shared_from_this()), static_cast<double>(imageColumn), static_cast<double>(imageRow)});
    return out.empty() ? nullptr : out.front().tableOr();
}

// Makes the display object for a buffered record. The cell is marked before the callbacks run, so
// a callback that asks the grid about this cell finds it taken.
DisplayObjectRef GridController::addItem(const TableRef& record) {
    const auto column = static_cast<std::int64_t>(record->get("column").numberOr(0));
    const auto row = static_cast<std::int64_t>(record->get("row").numberOr(0));
    addIndexToBoundary(column, row);
    setOccupiedForColumnRow(true, column, row);
    const double x = record->get("x").numberOr(0), y = record->get("y").numberOr(0);

    const TableRef def = cellSpec(static_cast<std::int64_t>(record->get("imageColumn").numberOr(0)),
                                  static_cast<std::int64_t>(record->get("imageRow").numberOr(0)));
    const Value image = def ? def->get("image") : Value();
    if (image.isNil()) {
        // Not drawn, but with the cell's bounds, so the stage's removal test lets it go like a tile.
        auto placeholder = platform::display::Rect::create(0, 0, width_, height_);
        placeholder->setVisible(false);
        placeholder->setPosition(x, y);
        group()->insert(placeholder);
        return placeholder;
    }
    DisplayObjectRef tile = VXStyle::current()->newImage(image);
    if (!tile)
        platform::raise(kModule, "addItem",
                        "the cell's image gives no display object: " + VXUtil::injectiveToString(image));
    auto& random = platform::Runtime::current().random();
    auto number = [&](const char* key) { return def->get(key).numberOr(0); };
    // Missing offsets count as 0. The random share is drawn each time a tile is made, so a cell
    // that is left and entered again can get a different shift.
    const double dx = number("offsetX") + random.uniform() * number("offsetXVariation");
    const double dy = number("offsetY") + random.uniform() * number("offsetYVariation");
    tile->setPosition(x + dx, y + dy);

    std::optional<double> position;
    if (getZIndexForItem_.isFunction()) {
        Values out = (*getZIndexForItem_.asFunction())(
            {Value(shared_from_this()), Value(tile), static_cast<double>(column), static_cast<double>(row)});
        if (!out.empty() && out.front().isNumber()) position = out.front().asNumber();
    }
    // The callback counts from 1 and the group's insert from 0: position 3 becomes 2. Positions
    // below 1 are raised to 0, since a negative number can't be cast to an unsigned index. Without
    // a number the tile goes in with no index given.
    if (position)
        group()->insert(static_cast<std::size_t>(std::max(0.0, *position - 1)), tile);
    else
        group()->insert(tile);
    return tile;
}

// Takes the tile out of its group and frees the cell its position falls in, so that
// updateBoundaryBuffer can offer that cell again. A null item is ignored.
void GridController::removeItem(const DisplayObjectRef& item) {
    if (!item) return;
    item->removeSelf();
    const Cell c = indexForPosition(item->x(), item->y());
    setOccupiedForColumnRow(false, c.column, c.row);
}

void GridController::update(std::optional<double> tick) {
    ScrollingStage::update(tick);
    // The range must be measured after the stage's pass, so that it reflects the tiles now
    // present, and before the buffer, which is filled from it.
    updateBoundary();
    updateBoundaryBuffer();
}

std::shared_ptr<GridController> VXGridController::newGridController(const TableRef& params) {
    if (!params)
        platform::raise(kModule, "new", "the parameters are nil; a group and a pattern are required");
    // The exit offsets have no default here: with one, has(key) would be true below and they would
    // no longer follow the insert offsets. The default for loops matters, as it is read further
    // down without a fallback and nil would mean no looping.
    VXTable::insertDefaultKeys(params, Table::record({{"width", 320},
                                                      {"height", 480},
                                                      {"offsetLeft", 0},
                                                      {"offsetRight", 0},
                                                      {"offsetTop", 0},
                                                      {"offsetBottom", 0},
                                                      {"xInitial", 0},
                                                      {"yInitial", 0},
                                                      {"loops", true}}));
    auto grid = std::make_shared<MakeGrid>();
    grid->images_ = params->get("images").tableOr();
    grid->getImageForCoordinates_ = params->get("getImageForCoordinates");
    grid->getZIndexForItem_ = params->get("getZIndexForItem");
    grid->width_ = params->get("width").numberOr(320);
    grid->height_ = params->get("height").numberOr(480);
    // Written as a negated test so that NaN fails too. The index calculations divide by both
    // sizes.
    if (!(grid->width_ > 0) || !(grid->height_ > 0))
        platform::raise(kModule, "new",
                        "the cell size must be above 0, got " +
                            VXUtil::injectiveToString(params->get("width")) + " x " +
                            VXUtil::injectiveToString(params->get("height")));
    const Value loops = params->get("loops");
    // In the table form an axis that is left out doesn't loop: {x = true} repeats columns only.
    if (loops.isTable()) {
        grid->loopX_ = loops.asTable()->get("x").truthy();
        grid->loopY_ = loops.asTable()->get("y").truthy();
    } else {
        grid->loopX_ = grid->loopY_ = loops.truthy();
    }

    // The images table wins over getGridDimensions. Its first row sets the column count for the
    // whole pattern; a shorter row yields no record for its missing cells, which become
    // placeholders.
    if (grid->images_) {
        grid->rows_ = static_cast<std::int64_t>(grid->images_->length());
        const TableRef first = grid->images_->get(1).tableOr();
        grid->columns_ = grid->rows_ > 0 && first ? static_cast<std::int64_t>(first->length()) : 0;
    } else if (Value dimensions = params->get("getGridDimensions"); dimensions.isFunction()) {
        // The callback returns columns first, then rows. Fractions are cut off, and a missing or
        // non-numeric result counts as 0, which the check below rejects.
        Values out = (*dimensions.asFunction())({});
        grid->columns_ = out.size() > 0 ? static_cast<std::int64_t>(out[0].numberOr(0)) : 0;
        grid->rows_ = out.size() > 1 ? static_cast<std::int64_t>(out[1].numberOr(0)) : 0;
    }
    if (grid->rows_ < 1 || grid->columns_ < 1)
        platform::raise(kModule, "new",
                        "the pattern needs at least one row and one column, got " +
                            std::to_string(grid->rows_) + " x " + std::to_string(grid->columns_));

    const Screen s = screen();
    auto number = [&](const char* key) { return params->get(key).numberOr(0); };
    // Tests for presence, not value, so an explicit exit offset of 0 stays 0 instead of taking the
    // insert offset.
    auto exit = [&](const char* key, const char* insertKey) {
        return params->has(key) ? number(key) : number(insertKey);
    };
    // Offsets are given in cells and turned into distances outward from the screen. With a right
    // edge of 320 and cells 320 wide, offsetRight 1 puts the insert edge at 640, and
    // exitOffsetRight 2 puts the remove edge at 960.
    auto configuration = Table::record({
        {"stageOffsetLeft", s.left - number("offsetLeft") * grid->width_},
        {"stageOffsetRight", s.right + number("offsetRight") * grid->width_},
        {"stageOffsetTop", s.top - number("offsetTop") * grid->height_},
        {"stageOffsetBottom", s.bottom + number("offsetBottom") * grid->height_},
        {"stageExitOffsetLeft", s.left - exit("exitOffsetLeft", "offsetLeft") * grid->width_},
        {"stageExitOffsetRight", s.right + exit("exitOffsetRight", "offsetRight") * grid->width_},
        {"stageExitOffsetTop", s.top - exit("exitOffsetTop", "offsetTop") * grid->height_},
        {"stageExitOffsetBottom", s.bottom + exit("exitOffsetBottom", "offsetBottom") * grid->height_},
    });
    grid->setUp(Table::record({{"group", params->get("group")}, {"configuration", configuration}}));

    // Must come before update, which ends by clearing the buffer and refilling it around the range
    // it measured.
    grid->loadCoordinate(number("xInitial"), number("yInitial"));
    grid->update();
    return grid;
}

}  // namespace vxlibrary
