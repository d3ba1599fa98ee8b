/*
 * Builds grids of image tiles on a 320 x 480 screen and checks which cells hold a tile, which wait
 * in the buffer, and how both change when the group moves. Cells are numbered from 1, column
 * before row, and a looping grid repeats its pattern beyond those numbers. Tests build an image
 * pattern, hand it to make(), move the group and call update(), then compare sets of cells. Hooks,
 * offsets, the frames around the screen and the refusal of an empty pattern are covered as well.
 */
#include "vxlibrary/VXGridController.hpp"

#include <gtest/gtest.h>

#include <set>

#include "platform/LibraryError.hpp"
#include "vxlibrary/support/StyleImagesFixture.hpp"

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::display::Group;
using platform::display::GroupRef;
using vxlibrary::GridController;
using vxlibrary::VXGridController;

namespace {

using Cells = std::set<std::pair<std::int64_t, std::int64_t>>;  // (column, row)

// The screen is 320 x 480.
class VXGridControllerTest : public test::StyleImagesFixture {
  protected:
    void SetUp() override {
        StyleImagesFixture::SetUp();
        group = Group::create();
        rt().stage().root()->insert(group);
    }
    // A pattern of rows x columns whose every cell is a w x h image; the next make uses w x h cells.
    TableRef pattern(int rows, int columns, double w, double h) {
        // Remembered for make(), so the pattern has to be built first. In make(pattern(...)) that
        // holds, since arguments are evaluated before the function body runs.
        cellW = w;
        cellH = h;
        auto images = Table::make();
        for (int r = 0; r < rows; ++r) {
            // The outer list holds the rows and each inner list the columns of that row.
            auto row = Table::make();
            for (int c = 0; c < columns; ++c) row->append(Table::record({{"image", rectImage(w, h)}}));
            images->append(row);
        }
        return images;
    }
    std::shared_ptr<GridController> make(TableRef images,
                                         std::initializer_list<std::pair<Value, Value>> more = {}) {
        auto p = Table::record({{"group", group}, {"images", images}, {"width", cellW}, {"height", cellH}});
        // These entries come after the defaults and replace them. A test that builds its images
        // without pattern() passes width and height here, as the stored size would not fit.
        for (const auto& [k, v] : more) p->set(k, v);
        return VXGridController::newGridController(p);
    }
    // The cells waiting for a tile, as a set, so that the order of the buffer does not matter.
    static Cells buffered(const GridController& grid) {
        Cells out;
        for (const auto& r : grid.itemParamsBuffer())
            out.emplace(static_cast<std::int64_t>(r->get("column").asNumber()),
                        static_cast<std::int64_t>(r->get("row").asNumber()));
        return out;
    }
    static Cells tiled(const GridController& grid) {
        Cells out;
        for (const auto& tile : grid.items()) {
            // The cell is worked out from where the tile stands, which is right as long as an
            // offset does not push the tile out of its cell.
            auto c = grid.indexForPosition(tile->x(), tile->y());
            out.emplace(c.column, c.row);
        }
        return out;
    }
    GroupRef group;
    double cellW = 320, cellH = 480;
};

TEST_F(VXGridControllerTest, OneScreenSizedCellGrowsItsEightNeighboursAtTheNextUpdate) {
    auto grid = make(pattern(1, 1, 320, 480));
    ASSERT_EQ(grid->items().size(), 1u);
    // Tiles are placed by their centre: cell 1, 1 spans 0 to 320 by 0 to 480.
    EXPECT_DOUBLE_EQ(grid->items()[0]->x(), 160);
    EXPECT_DOUBLE_EQ(grid->items()[0]->y(), 240);
    grid->update();
    EXPECT_EQ(tiled(*grid), (Cells{{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}}));
    // The cells beyond wait in the buffer.
    const Cells waiting = buffered(*grid);
    // The update turned the first ring into tiles and buffered the next one, columns -1 and 3
    // among it.
    EXPECT_TRUE(waiting.count({3, 1}));
    EXPECT_TRUE(waiting.count({-1, 1}));
    for (const auto& cell : tiled(*grid)) EXPECT_FALSE(waiting.count(cell));
}

TEST_F(VXGridControllerTest, LoadingBuffersTheScreenSizedAreaAtThePoint) {
    auto grid = make(pattern(1, 1, 320, 480));
    // Removes the tiles first, because a cell that holds one would not be buffered.
    grid->finish();
    EXPECT_TRUE(grid->items().empty());
    grid->loadCoordinate(100, 0);
    // The area spans x from 100 to 420, which touches column 1 (0 to 320) and column 2 (320 to
    // 640). Its lower edge at 480 only meets row 2 and does not bring it in.
    EXPECT_EQ(buffered(*grid), (Cells{{1, 1}, {2, 1}}));
    grid->loadCoordinate(0, 0);
    // At 0, 0 the area is exactly one cell. Column 2 is gone again, so each load replaces what the
    // last one buffered.
    EXPECT_EQ(buffered(*grid), (Cells{{1, 1}}));
}

TEST_F(VXGridControllerTest, CellsMapOntoThePatternByLooping) {
    auto loops = make(pattern(2, 3, 100, 100));
    auto fixed = make(pattern(2, 3, 100, 100), {{"loops", false}});
    struct Case {
        std::int64_t column, row;
        std::optional<std::int64_t> imageColumn, imageRow, fixedColumn, fixedRow;
    };
    // With loops an index wraps from 1: column 4 of 3 gives (4 - 1) mod 3 + 1 = 1, column 0 gives
    // 3, and column -5 gives 1. Row 0 of 2 gives 2. Without loops each axis is judged by itself,
    // so 4, 1 has no column but keeps row 1.
    for (const Case& c :
         {Case{4, 1, 1, 1, std::nullopt, 1}, Case{0, 2, 3, 2, std::nullopt, 2},
          Case{2, -1, 2, 1, 2, std::nullopt}, Case{3, 2, 3, 2, 3, 2}, Case{-5, 0, 1, 2, {}, {}}}) {
        auto i = loops->imageIndexForIndex(c.column, c.row);
        EXPECT_EQ(i.column, c.imageColumn) << c.column << "," << c.row;
        EXPECT_EQ(i.row, c.imageRow) << c.column << "," << c.row;
        auto f = fixed->imageIndexForIndex(c.column, c.row);
        EXPECT_EQ(f.column, c.fixedColumn) << c.column << "," << c.row;
        EXPECT_EQ(f.row, c.fixedRow) << c.column << "," << c.row;
    }
    // Position -1 lies left of the first cell and gives column 0. A point on a border belongs to
    // the cell after it, so y = 100 is row 2.
    EXPECT_EQ(loops->indexForPosition(-1, 100).column, 0);
    EXPECT_EQ(loops->indexForPosition(-1, 100).row, 2);
    // The centre of a cell: (0 - 0.5) * 100 = -50 and (2 - 0.5) * 100 = 150.
    EXPECT_DOUBLE_EQ(loops->positionForIndex(0, 2).x, -50);
    EXPECT_DOUBLE_EQ(loops->positionForIndex(0, 2).y, 150);
}

TEST_F(VXGridControllerTest, WithoutLoopsNothingOutsideThePatternIsEverBuffered) {
    auto grid = make(pattern(2, 3, 100, 100), {{"loops", false}});
    // Moves the grid both ways on each axis, far enough for the screen to show space beyond the
    // pattern on different sides.
    for (double x : {0.0, -150.0, -250.0, 120.0, 400.0}) {
        group->setPosition(x, -x / 2);
        grid->update();
        for (const Cells& cells : {buffered(*grid), tiled(*grid)})
            for (const auto& [column, row] : cells) {
                EXPECT_TRUE(column >= 1 && column <= 3) << column;
                EXPECT_TRUE(row >= 1 && row <= 2) << row;
            }
    }
    group->setPosition(0, 0);
    grid->update();
    grid->update();
    // Back at the start the whole pattern fits on the screen, so all six cells hold tiles again.
    EXPECT_EQ(tiled(*grid), (Cells{{1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}, {3, 2}}));
}

TEST_F(VXGridControllerTest, LoopingOnXOnlyRepeatsSidewaysAndSkipsCornersOutsideThePattern) {
    auto grid = make(pattern(8, 3, 100, 100), {{"loops", Table::record({{"x", true}, {"y", false}})}});
    // The screen's cells 1 .. 4 by 1 .. 5 hold tiles; column 4 shows pattern column 1.
    Cells screen;
    // 320 / 100 needs four columns and 480 / 100 needs five rows, the last of each only partly
    // visible.
    for (int c = 1; c <= 4; ++c)
        for (int r = 1; r <= 5; ++r) screen.emplace(c, r);
    EXPECT_EQ(tiled(*grid), screen);
    const Cells ring = buffered(*grid);
    EXPECT_TRUE(ring.count({0, 5}));
    EXPECT_TRUE(ring.count({5, 1}));
    EXPECT_TRUE(ring.count({1, 6}));
    EXPECT_FALSE(ring.count({0, 6}));  // a corner whose column is outside 1 .. 3
    EXPECT_FALSE(ring.count({1, 0}));  // no row 0 without y loops
    // Columns 0 and 5 over rows 1 to 5 make 10, and row 6 under columns 1 to 4 makes 4. The
    // corners of row 6 and the whole of row 0 are left out.
    EXPECT_EQ(ring.size(), 14u);
}

TEST_F(VXGridControllerTest, ACellWithATileIsBufferedAgainOnlyOnceTheTileHasGone) {
    auto grid = make(pattern(1, 1, 320, 480));
    // Empties the buffer so that anything found in it afterwards comes from the add below.
    grid->clearBuffer();
    grid->addBufferParamsForColumnRow(1, 1);
    EXPECT_TRUE(grid->itemParamsBuffer().empty());
    EXPECT_TRUE(grid->getOccupiedForColumnRow(1, 1));

    std::vector<std::string> phases;
    // Stage events of other grids would arrive here too, hence the check of the target.
    auto listener = rt().events().addEventListener("stage", [&](const TableRef& e) {
        if (e->get("target").asObjectOf<GridController>() == grid)
            phases.push_back(e->get("phase").asString());
        return false;
    });
    // Takes the tile's centre from 160 to -1840, far off the left of the screen, so the update
    // removes it and frees the cell.
    group->setPosition(-2000, 0);
    grid->update();
    EXPECT_FALSE(grid->getOccupiedForColumnRow(1, 1));
    EXPECT_TRUE(std::count(phases.begin(), phases.end(), "remove") >= 1);
    grid->addBufferParamsForColumnRow(1, 1);
    EXPECT_EQ(grid->itemParamsBuffer().front()->get("column"), Value(1));
}

TEST_F(VXGridControllerTest, TheZIndexHookPutsEachNewTileAtTheBottom) {
    auto grid = make(pattern(2, 2, 100, 100),
                     {{"getZIndexForItem", Value(platform::makeFunction([](const platform::Values& a) {
                           // The second argument of the hook is the tile being placed.
                           EXPECT_TRUE(a.at(1).asObjectOf<platform::display::DisplayObject>());
                           return Value(1);
                       }))}});
    ASSERT_GT(grid->items().size(), 1u);
    // The hook's index counts from 1 and child() from 0. As each new tile takes the lowest place,
    // the newest is child 0 and the first one made ends on top.
    EXPECT_EQ(group->child(0), grid->lastItem());
    EXPECT_EQ(group->child(group->numChildren() - 1), grid->firstItem());
}

TEST_F(VXGridControllerTest, HooksGiveThePatternAndCellsWithoutImageHoldUndrawnPlaceholders) {
    std::vector<std::pair<double, double>> asked;
    // No images are given: the two hooks supply the size and the content of the pattern instead.
    auto grid = VXGridController::newGridController(Table::record(
        {{"group", group},
         {"width", 100},
         {"height", 100},
         {"getGridDimensions", Value(platform::makeFunction([](const platform::Values&) {
              // Columns come first, then rows.
              return platform::Values{Value(2), Value(1)};
          }))},
         {"getImageForCoordinates", Value(platform::makeFunction([&](const platform::Values& a) {
              asked.emplace_back(a.at(1).asNumber(), a.at(2).asNumber());
              // Column 1 has an image with an offset; column 2 none.
              if (a.at(1).asNumber() == 2) return Value(Table::make());
              return Value(Table::record({{"image", rectImage(100, 100)}, {"offsetX", 10}, {"offsetY", -5}}));
          }))}}));
    EXPECT_EQ(grid->columns(), 2);
    EXPECT_EQ(grid->rows(), 1);
    ASSERT_FALSE(asked.empty());
    // An offset of 10, -5 is small against half a cell, 50, so the cell can still be found from
    // the tile's position.
    for (const auto& tile : grid->items()) {
        auto c = grid->indexForPosition(tile->x(), tile->y());
        const auto centre = grid->positionForIndex(c.column, c.row);
        // Odd columns show pattern column 1. The added 2 keeps the remainder from being negative:
        // column 0 gives (-1 + 2) % 2 = 1, so it shows column 2 and has no image.
        const bool image = ((c.column - 1) % 2 + 2) % 2 == 0;
        EXPECT_EQ(tile->isVisible(), image) << c.column;
        EXPECT_DOUBLE_EQ(tile->x(), centre.x + (image ? 10 : 0));
        EXPECT_DOUBLE_EQ(tile->y(), centre.y + (image ? -5 : 0));
        // A placeholder occupies its cell like a tile; otherwise the cell would be buffered again
        // and again.
        EXPECT_TRUE(grid->getOccupiedForColumnRow(c.column, c.row));
    }
    // Placeholders leave like tiles.
    group->setPosition(0, 5000);
    grid->update();
    EXPECT_TRUE(grid->items().empty());
    EXPECT_EQ(group->numChildren(), 0u);
}

TEST_F(VXGridControllerTest, OffsetVariationStaysWithinItsRange) {
    auto images = Table::list({Table::list({Table::record(
        {{"image", rectImage(100, 100)}, {"offsetXVariation", 20}, {"offsetYVariation", 30}})})});
    auto grid = make(images, {{"width", 100}, {"height", 100}});
    std::set<double> seen;
    // The variation is added to the centre and never reaches its limit. At most it leads to just
    // under 50 + 30 = 80 within a cell of 100, so every tile can still be matched to its cell.
    for (const auto& tile : grid->items()) {
        auto c = grid->indexForPosition(tile->x(), tile->y());
        const auto centre = grid->positionForIndex(c.column, c.row);
        EXPECT_GE(tile->x() - centre.x, 0);
        EXPECT_LT(tile->x() - centre.x, 20);
        EXPECT_GE(tile->y() - centre.y, 0);
        EXPECT_LT(tile->y() - centre.y, 30);
        seen.insert(tile->x() - centre.x);
    }
    EXPECT_GT(seen.size(), 1u);  // drawn anew for every tile
}

TEST_F(VXGridControllerTest, TheFramesReachTheGivenCellsBeyondTheScreen) {
    auto grid =
        make(pattern(1, 1, 100, 100), {{"offsetLeft", 1}, {"offsetBottom", 2}, {"exitOffsetLeft", 3}});
    // Offsets are counted in cells and point outwards: left is 0 - 1 * 100, bottom is 480 + 2 *
    // 100 = 680, and the right side, not given, stays at the screen's edge.
    EXPECT_DOUBLE_EQ(grid->stageOffsetLeft(), -100);
    EXPECT_DOUBLE_EQ(grid->stageOffsetRight(), 320);
    EXPECT_DOUBLE_EQ(grid->stageOffsetBottom(), 680);
    // The exit offset has its own value on the left, 3 cells. At the bottom none is given, so it
    // follows the entry frame's 680.
    EXPECT_DOUBLE_EQ(*grid->stageExitOffsetLeft(), -300);
    EXPECT_DOUBLE_EQ(*grid->stageExitOffsetBottom(), 680);
}

TEST_F(VXGridControllerTest, AGridNeedsAPattern) {
    // Two ways to be empty: no rows at all, and one row without columns.
    for (const TableRef& images : {Table::make(), Table::list({Table::make()})}) {
        try {
            make(images);
            ADD_FAILURE() << "no error";
        } catch (const platform::LibraryError& e) {
            // Searching backwards from position 0 can match only at the very start, so this
            // compares the beginning of the message and leaves the reported size open.
            EXPECT_EQ(std::string(e.what()).rfind(
                          "ERROR : VXGridController : new - the pattern needs at least one row and "
                          "one column, got ",
                          0),
                      0u)
                << e.what();
        }
    }
}

}  // namespace
