/*
 * Runs a hexagonal bubble-shooter field: a touch aims and fires, the frame listener flies the
 * shot, and landing gathers a path of connected bubbles that pops or stays. Cells are a matrix of
 * 1-based columns and rows, row 1 lowest, with firstRow to lastRow as the window in play; their
 * geometry is in blocksGroup_ coordinates. After a landing or a lost shot, update() drops what no
 * longer hangs from the window's top row, adds waves above and slides the layer down while the
 * window's row numbers rise. That slide clears canShoot, so callers set it again only after
 * update().
 */
#include "Screens/ScreenMinigameBubble/Grid.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "Screens/MiniCharacter/MiniCharacter.hpp"
#include "Screens/MinigameFrame.hpp"
#include "Screens/ScreenMinigameBubble/BubbleConstants.hpp"
#include "Screens/ScreenMinigameBubble/BubbleMessages.hpp"
#include "Screens/ScreenMinigameBubble/Shooter.hpp"
#include "Screens/ScreenMinigameBubble/Waves.hpp"
#include "platform/EventDispatcher.hpp"
#include "platform/Runtime.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXGameLivesManager.hpp"
#include "vxlibrary/VXNotification.hpp"
#include "vxlibrary/VXTransitionImproved.hpp"

namespace Screens::ScreenMinigameBubble {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;

// Cells store the address of one of these two shared markers. kOccupied is written with a null
// block, to hold the target cell of a glide until its bubble arrives.
const CellMarker kEmpty{"kEmpty", false};
const CellMarker kOccupied{"kOccupied", true};

namespace {

// Falls back when the named global is not a number, so layout code still gets a usable coordinate.
double screen(const char* name, double fallback) {
    return vxlibrary::global(name).numberOr(fallback);
}

// Built once on first use and then shared by all grids, so it must stay immutable. An ordinary
// landing goes from default to editing and back; BeginPath is accepted only in the default state,
// so a path has to be ended before the next one begins.
vxlibrary::MachineDefinitionRef gridMachine() {
    static const auto definition = [] {
        auto d = std::make_shared<vxlibrary::MachineDefinition>();
        d->initialState = Value(kGridStateDefault);
        auto state = [&d](const char* name, std::vector<std::pair<const char*, const char*>> table) {
            vxlibrary::StateDefinition s;
            for (auto [input, next] : table)
                s.transitionTable.emplace(Value(input), vxlibrary::Transition(Value(next)));
            d->states.emplace(Value(name), std::move(s));
        };
        state(kGridStateDefault, {{kGridInputBeginPath, kGridStateEditingPath}});
        state(kGridStateEditingPath,
              {{kGridInputBeginJoining, kGridStateJoiningPath}, {kGridInputEndPath, kGridStateDefault}});
        state(kGridStateJoiningPath,
              {{kGridInputEndJoining, kGridStateDefault}, {kGridInputStartUpdate, kGridStateUpdating}});
        state(kGridStateUpdating,
              {{kGridInputFinishUpdate, kGridStateDefault}, {kGridInputStartFill, kGridStateUpdating}});
        state(kGridStateFilling, {{kGridInputFinishFill, kGridStateDefault}});
        return vxlibrary::MachineDefinitionRef(d);
    }();
    return definition;
}

// Nearest whole number, halves upward.
int roundUp(double v) {
    // Adding 0.5 and flooring gives 2.5 -> 3, 2.4 -> 2 and -2.5 -> -2. A plain cast would turn a
    // quotient such as 2.9999 into 2 and lose a row.
    return static_cast<int>(std::floor(v + 0.5));
}

}  // namespace

GridParams GridParams::game() {
    GridParams p;
    p.columns = 9;
    p.rows = 19;
    // The minimum drives the feeding and sliding of rows. The maximum sets how far below the top a
    // lone shot may stay: with lastRow 19, one resting in row 7 (19 - 12) or lower bursts.
    p.minNumberOfRows = 9;
    p.maxNumberOfRows = 12;
    p.minLines = 3;
    p.maxLines = 13;
    p.insertLines = 7;
    return p;
}

// Callbacks capture this weak reference instead of a shared one, so a pending timer, transition or
// listener does not keep the grid alive.
std::weak_ptr<Grid> Grid::weakGrid() {
    return std::static_pointer_cast<Grid>(shared_from_this());
}

// init() runs after make_shared and not in the constructor, because it registers listeners through
// weakGrid(), and shared_from_this() throws until a shared_ptr owns the object.
std::shared_ptr<Grid> Grid::create(const GridParams& params) {
    auto grid = std::make_shared<Grid>(Private{});
    grid->setName("grid");
    grid->init(params);
    return grid;
}

void Grid::init(const GridParams& p) {
    // At least one column and one row are kept, so a zero or negative parameter cannot produce an
    // empty matrix.
    columns = std::max(1, p.columns);
    rows = std::max(1, p.rows);
    columnsOffset = p.columnsOffset;
    rowsOffset = p.rowsOffset;
    minNumberOfRows = p.minNumberOfRows.value_or(0);
    maxNumberOfRows = p.maxNumberOfRows.value_or(rows);
    // The cell pitch differs from the given block size: 3 wider, and 5 lower so that the staggered
    // rows nest into each other. Geometry, walls and scrolling all use the pitch.
    blockWidth = p.blockSizeWidth + 3;
    blockHeight = p.blockSizeHeight - 5;
    gridWidth = columns * blockWidth;
    gridHeight = rows * blockHeight;
    blocksInMatch = p.blocksInMatch;
    moveAnimationDelay = p.moveAnimationDelay;
    moveAnimationTime = p.moveAnimationTime;
    fullGridTime = p.fullGridTime;
    matchTimeStopMove = p.matchTimeStopMove;
    minLines = p.minLines;
    maxLines = p.maxLines;
    insertLines = p.insertLines;
    // Starts at 0 and counts popped groups. Reaching maxLives starts fever, and two misses in a
    // row put it back to 0.
    feverCounter = vxlibrary::VXGameLivesManager::create(
        Table::record({{"lives", 0}, {"minLives", 0}, {"maxLives", kFeverCounter}}));

    area_ = platform::display::Rect::create(-20, 0, gridWidth + 20, (rows - 1) * blockHeight);
    area_->setFillColor(0, 0, 0, 0);  // transparent in its fill, so it still takes touches
    area_->setName("area");
    insert(area_);
    blocksGroup_ = platform::display::Group::create();
    blocksGroup_->setName("blocksGroup");
    insert(blocksGroup_);
    // Needs columns and rows from above. It also sets the first window and the zero offset that
    // match a layer still at its starting position.
    resetMatrix();
    vxlibrary::VXStateMachine::addStateMachine(*this, gridMachine());
    resetState();
    addEventListeners();
}

// Each starting cell is written as an empty Cell, not left as nullopt. The difference matters: an
// empty cell exists and can be landed in, while a nullopt one counts as never written.
void Grid::resetMatrix() {
    matrix_.assign(static_cast<std::size_t>(columns),
                   std::vector<std::optional<Cell>>(static_cast<std::size_t>(rows), Cell{}));
    firstRow = 1;
    lastRow = rows;
    lastInsertedRow = rows;
    lowestRowWithBlocks = rows;
    offset = 0;
}

// ---------------------------------------------------------------- geometry

Position Grid::positionForCoordinates(int column, int row) const {
    // Odd rows sit half a cell to the right, and y falls as the row number grows. With 19 rows and
    // a pitch of 40 by 35, gridHeight is 665, so column 2, row 3 lies at x = 40 + 20 = 60, y = 665
    // - 70 = 595.
    double x = (column - 1) * blockWidth;
    if (row % 2 != 0) x += blockWidth / 2;
    return {x, gridHeight - (row - 1) * blockHeight};
}

// Inverse of positionForCoordinates, rounding to the nearest cell centre. The row comes first
// because its parity decides the half-cell shift. With the same 40 by 35 pitch, (70, 600) gives
// row 1 + floor(1.86 + 0.5) = 3 and then column 1 + floor(50 / 40 + 0.5) = 2. The result is not
// clamped and may lie outside the matrix, so pass it through cellAt() or writeCell().
CellCoordinates Grid::coordinatesForPosition(double x, double y) const {
    const int r = 1 + static_cast<int>(std::floor((gridHeight - y) / blockHeight + 0.5));
    const double shifted = r % 2 == 0 ? x : x - blockWidth / 2;
    const int c = 1 + static_cast<int>(std::floor(shifted / blockWidth + 0.5));
    return {c, r};
}

// The two touching cells in the rows above and below depend on the stagger: an odd row touches
// columns c and c + 1, an even one c and c - 1. Cell (2, 3) therefore touches (2, 2), (3, 2), (1,
// 3), (3, 3), (2, 4) and (3, 4). Cells outside the grid are returned too; callers filter them
// through blockAtCell().
std::vector<CellCoordinates> Grid::neighbours(int c, int r) const {
    const int d = r % 2 != 0 ? 1 : -1;
    return {{c, r - 1}, {c + d, r - 1}, {c - 1, r}, {c + 1, r}, {c, r + 1}, {c + d, r + 1}};
}

// Null means either out of range or never written; the two are not told apart. The pointer goes
// into the column's vector, so do not keep it across a writeCell(), which may replace the cell or
// reallocate the column.
const Cell* Grid::cellAt(int column, int row) const {
    if (column < 1 || column > columns || row < 1) return nullptr;
    const auto& col = matrix_[static_cast<std::size_t>(column - 1)];
    if (static_cast<std::size_t>(row) > col.size()) return nullptr;
    const auto& cell = col[static_cast<std::size_t>(row - 1)];
    return cell ? &*cell : nullptr;
}

// Limited to the window, unlike cellAt(). Rows waiting above lastRow are therefore invisible to
// path building and cannot pop or hold anything up before they scroll in.
BlockRef Grid::blockAtCell(int column, int row) const {
    if (row < firstRow || row > lastRow) return nullptr;
    const Cell* cell = cellAt(column, row);
    return cell ? cell->block : nullptr;
}

bool Grid::exists(CellCoordinates c) const {
    return cellAt(c.column, c.row) != nullptr;
}

// False for a never-written cell as well as an occupied one, so "occupied" has to be asked as
// exists() together with !emptyAt().
bool Grid::emptyAt(CellCoordinates c) const {
    const Cell* cell = cellAt(c.column, c.row);
    return cell && cell->isEmpty();
}

// Writes outside the columns or below row 1 are ignored. There is no upper limit: the column grows
// to the row, and any rows skipped on the way become nullopt.
void Grid::writeCell(int column, int row, Cell cell) {
    if (column < 1 || column > columns || row < 1) return;
    auto& col = matrix_[static_cast<std::size_t>(column - 1)];
    if (static_cast<std::size_t>(row) > col.size()) col.resize(static_cast<std::size_t>(row));
    col[static_cast<std::size_t>(row - 1)] = std::move(cell);
}

// ---------------------------------------------------------------- cells

void Grid::storeBlock(const BlockRef& block) {
    // The cell is derived from where the bubble stands, so its position must be set in layer
    // coordinates before this call.
    const auto c = coordinatesForPosition(block->x(), block->y());
    writeCell(c.column, c.row, Cell{&kEmpty, block});
    block->col = c.column;
    block->row = c.row;
    blocksGroup_->insert(block);
}

void Grid::setBlockCoordinates(const BlockRef& block, int column, int row, bool animated,
                               std::function<void()> onDone, double timeFactor) {
    // Frees the cell the bubble came from, but only if that cell still holds this bubble;
    // otherwise a stale col and row would wipe out another one.
    if (block->col && block->row) {
        const Cell* old = cellAt(*block->col, *block->row);
        if (old && old->block == block) writeCell(*block->col, *block->row, Cell{});
    }
    const Position p = positionForCoordinates(column, row);
    if (!animated) {
        block->setPosition(p.x, p.y);
        block->col = column;
        block->row = row;
        writeCell(column, row, Cell{&kEmpty, block});
        if (onDone) onDone();
        return;
    }
    // The animated placement (not used in play): the cell is held while the bubble glides there.
    writeCell(column, row, Cell{&kOccupied, nullptr});
    block->animating = true;
    // Must come before col and row change, because the travel time is measured from the bubble's
    // old cell. They are updated only when the glide completes.
    const auto [time, delay] = calculateGridAnimationTime(block, column, row, timeFactor);
    vxlibrary::TweenParams glide;
    glide.x = p.x;
    glide.y = p.y;
    glide.time = time;
    glide.delay = delay;
    std::weak_ptr<Grid> weak = weakGrid();
    std::weak_ptr<Block> weakBlock = block;
    glide.onComplete = [weak, weakBlock, column, row, onDone](const Value&) {
        auto g = weak.lock();
        auto b = weakBlock.lock();
        if (!g || !b) return;
        b->animating = false;
        b->col = column;
        b->row = row;
        g->writeCell(column, row, Cell{&kEmpty, b});
        if (onDone) onDone();
    };
    (void)startTransition(vxlibrary::VXTransitionImproved::shared()->to(
        Value(std::static_pointer_cast<platform::Object>(block)), std::move(glide)));
}

BlockRef Grid::newBlock(const std::string& type) {
    return Block::create(type, blockWidth, blockHeight);
}

// ---------------------------------------------------------------- the shot

std::vector<std::string> Grid::presentBlockTypes() const {
    // Lists each colour once, so a later draw gives equal odds however many bubbles have it: with
    // twenty of one colour and one of another, each comes up half the time. Special kinds and rows
    // above the window are left out.
    std::vector<std::string> present;
    for (int c = 1; c <= columns; ++c)
        for (int r = lastRow; r >= firstRow; --r) {
            const Cell* cell = cellAt(c, r);
            if (!cell || !cell->block || !isColourBlock(cell->block->type())) continue;
            if (std::find(present.begin(), present.end(), cell->block->type()) == present.end())
                present.push_back(cell->block->type());
        }
    return present;
}

namespace {

// A kind drawn from those present; with none in the window, one of the eight colours.
std::string drawKind(const std::vector<std::string>& present) {
    auto& random = platform::Runtime::current().random();
    if (present.empty())
        return std::string(kBlockTypes[static_cast<std::size_t>(random.range(0, kBlockTypes.size() - 1))]);
    return present[static_cast<std::size_t>(random.range(0, static_cast<std::int64_t>(present.size()) - 1))];
}

}  // namespace

void Grid::placeCurrent(const BlockRef& block) {
    // Half a cell left of the middle, which is midway between the flight limits 0 and gridWidth -
    // blockWidth / 2.
    block->setPosition(gridWidth / 2 - blockWidth / 2, screen("screenBottom", 480) - 38);
}

void Grid::insertNextBlocks() {
    // The waiting bubble was hidden when the shot was fired; it becomes the current one here and a
    // new one takes its place. Only the very first call has to draw both.
    if (nextBlock) {
        nextBlock->setVisible(true);
        currentBlock = nextBlock;
    } else {
        currentBlock = newBlock(drawKind(presentBlockTypes()));
        insert(currentBlock);
    }
    placeCurrent(currentBlock);
    if (shooter) shooter->rotateShooter(shooter->cannon()->rotation(), currentBlock->color());
    nextBlock = newBlock(drawKind(presentBlockTypes()));
    insert(nextBlock);
    // Outside the visible screen: the player never sees the next bubble.
    const double width = nextBlock->contentBounds().width();
    double x = screen("screenLeft", 0) - width;
    if (auto local = contentToLocal({x, 0})) x = local->x;
    nextBlock->setPosition(x - width, screen("screenBottom", 480) - 38);
    // If the last shot is still flying, firing stays off, and comeToRest() or loseShot() turns it
    // on when the shot ends. Whichever of reload and shot finishes last enables the next one.
    if (!movingBlock) canShoot = true;
    // Bubbles just inserted lie above the touch area, so it is raised over them again.
    area_->toFront();
}

void Grid::changeCurrentBlockTo(const std::string& type) {
    if (movingBlock) changeNextBlockTo(type);
    if (!currentBlock) return;
    const double x = currentBlock->x(), y = currentBlock->y();
    // After firing and until the reload, currentBlock and movingBlock are the same bubble. It must
    // not be removed then, since it is still in flight.
    if (currentBlock != movingBlock) {
        currentBlock->finishFigure();
        currentBlock->removeSelf();
    }
    currentBlock = newBlock(type);
    currentBlock->setPosition(x, y);
    insert(currentBlock);
    if (shooter) shooter->rotateShooter(shooter->cannon()->rotation(), currentBlock->color());
    area_->toFront();
}

void Grid::changeNextBlockTo(const std::string& type) {
    if (nextBlock) {
        nextBlock->finishFigure();
        nextBlock->removeSelf();
    }
    nextBlock = newBlock(type);
    nextBlock->setPosition(gridWidth / 4 - blockWidth / 2 + 20, screen("screenBottom", 480) - 38);
    insert(nextBlock);
    area_->toFront();
}

// Degrees from straight up, positive to the right. 50 right and 50 up gives 45; 30 left at the
// same height gives -90 before the clamp. Taking dy as an absolute value means a touch below the
// bubble aims upward as well.
double Grid::aimFor(double x, double y, double fallback) const {
    const double dx = x - currentBlock->x();
    const double dy = std::fabs(y - currentBlock->y());
    // At the bubble's very centre there is no direction: the aim stays.
    if (dx == 0 && dy == 0) return fallback;
    const double angle = std::atan2(dx, dy) * 180 / std::numbers::pi;
    return std::clamp(angle, -kMaxAim, kMaxAim);
}

bool Grid::touchEventListener(const TableRef& event) {
    if (!currentBlock || !shooter) return true;
    const std::string phase = (*event)["phase"].stringOr("");
    if (phase != "began" && phase != "moved" && phase != "ended") return true;
    const double cx = (*event)["x"].numberOr(0), cy = (*event)["y"].numberOr(0);
    const double bottom = area_->contentBounds().yMax;
    // Dragging into the band above the bottom edge hides the shooter, and releasing there does not
    // fire, which lets the player cancel a shot.
    if (phase == "moved") shooter->setVisible(cy < bottom - kDeadBand);
    auto local = contentToLocal({cx, cy});
    if (!local) return true;
    const double angle = aimFor(local->x, local->y, shooter->cannon()->rotation());
    if (canShoot) shooter->rotateShooter(angle, currentBlock->color());
    if (phase == "ended" && canShoot && cy <= bottom - kDeadBand) {
        playSoundNamed("kSFXBubblepopLaunch");
        if (shooter->traceGroup()) shooter->traceGroup()->setVisible(false);
        movingBlock = currentBlock;
        // Turns the aim into a velocity of length kShotSpeed. y grows downward, hence the minus: 0
        // degrees gives (0, -kShotSpeed), straight up. comeToRest() relies on this length to take
        // steps of one unit.
        const double rad = angle * std::numbers::pi / 180;
        movingBlock->xSpeed = kShotSpeed * std::sin(rad);
        movingBlock->ySpeed = -kShotSpeed * std::cos(rad);
        // Into the bubble layer, where it stands on the screen.
        const auto content = localToContent({movingBlock->x(), movingBlock->y()});
        blocksGroup_->insert(movingBlock);
        if (auto inLayer = blocksGroup_->contentToLocal(content))
            movingBlock->setPosition(inLayer->x, inLayer->y);
        // Hidden until the reload ends. This visibility doubles as the "reload finished" flag that
        // comeToRest() and loseShot() test before enabling fire.
        if (nextBlock) nextBlock->setVisible(false);
        canShoot = false;
        std::weak_ptr<Grid> weak = weakGrid();
        std::weak_ptr<Shooter> weakShooter = shooter;
        // The reload is the shooter's animation, then a timer of kReloadTime, then
        // insertNextBlocks(). The timer belongs to the shooter, so stopping the grid's own timers
        // does not stop it.
        shooter->animationReload([weak, weakShooter] {
            auto s = weakShooter.lock();
            if (!s) return;
            s->startTimer(Value(kReloadTimer), kReloadTime, [weak](const vxlibrary::TimerEvent&) {
                if (auto g = weak.lock()) g->insertNextBlocks();
            });
        });
    }
    return true;
}

void Grid::enterFrame() {
    // A local reference is kept because loseShot() and comeToRest() reset movingBlock while this
    // bubble is still in use.
    const BlockRef block = movingBlock;
    if (!block) return;
    const double x = block->x(), y = block->y();
    double nx = x + block->xSpeed, ny = y + block->ySpeed;
    // The centre of the last bubble in an odd row: with 9 columns of 40, 360 - 20 = 340, which
    // equals 8 * 40 + 20. The left limit 0 is likewise the centre of column 1 in an even row.
    const double rightWall = gridWidth - blockWidth / 2;
    if (nx <= 0 || nx >= rightWall) {
        playSoundNamed("kSFXBubblepopHitWall");
        block->xSpeed = -block->xSpeed;
        nx = x + block->xSpeed;
    }
    const CellCoordinates cell = coordinatesForPosition(nx, ny);
    // The row just above the window acts as a ceiling. Only ny is recomputed and the cell is kept,
    // so no hit test takes place in the frame of the bounce.
    if (cell.row == lastRow + 1) {
        playSoundNamed("kSFXBubblepopHitWall");
        block->ySpeed = -block->ySpeed;
        ny = y + block->ySpeed;
    }
    // Counts only while falling, because a shot fired from the bottom has to climb through these
    // low rows first.
    if (cell.row <= firstRow + 2 && block->ySpeed > 0) {
        loseShot(block);
        return;
    }
    if (block->type() == kSpecialBlockType4) {
        // A spike passes through bubbles, taking each it meets on its own.
        if (cell.row <= lastRow) {
            const Cell* hit = cellAt(cell.column, cell.row);
            if (hit && hit->block && !hit->block->removing) {
                BlockRef victim = hit->block;
                victim->removing = true;
                // The cell is emptied at once, while the bubble itself stays until its collect
                // animation ends. The next frame therefore no longer finds it there, and the
                // removal is posted once the animation is done.
                writeCell(cell.column, cell.row, Cell{});
                std::weak_ptr<Block> weakVictim = victim;
                victim->collect([weakVictim] {
                    auto v = weakVictim.lock();
                    if (!v) return;
                    post(kGridRemovedBlocksNotification, {removedBlocksMessage({v})});
                    v->finishFigure();
                    v->removeSelf();
                });
            }
        }
        // The shot advances only in the default state; during any other state it waits where it
        // is.
        if (isStateDefault()) block->setPosition(nx, ny);
        return;
    }
    if (cell.row <= lastRow) {
        const Cell* hit = cellAt(cell.column, cell.row);
        // A cell never written is not a bubble: the shot flies on through it.
        if (hit && !hit->isEmpty()) {
            comeToRest(block);
            return;
        }
    }
    if (isStateDefault()) block->setPosition(nx, ny);
}

void Grid::loseShot(const BlockRef& block) {
    if (!block->removing) {
        block->removing = true;
        std::weak_ptr<Block> weakBlock = block;
        block->collect([weakBlock] {
            if (auto b = weakBlock.lock()) {
                b->finishFigure();
                b->removeSelf();
            }
        });
    }
    // Drops bubbles left hanging, for example after a spike cut through. It has to come before
    // canShoot is set, since move() clears that flag when it glides the layer.
    update();
    movingBlock = nullptr;
    if (nextBlock && nextBlock->isVisible()) canShoot = true;
    applyMissRule();
    post(kComboChangedNotification, {comboMessage(chainCount)});
}

void Grid::applyMissRule() {
    // The first miss after a pop only ends the chain; a second in a row finds chainCount at 0 and
    // empties the fever counter. During fever the counter is left alone.
    if (chainCount == 0 && !inFever)
        feverCounter->setLives(0);
    else
        chainCount = 0;
}

void Grid::comeToRest(const BlockRef& block) {
    const double x = block->x(), y = block->y();
    double vx = block->xSpeed, vy = block->ySpeed;
    const double rightWall = gridWidth - blockWidth / 2;
    // The velocity has length kShotSpeed, so dividing by it gives a step of one unit. A whole
    // frame's step could jump past the cell where the shot first touches a bubble.
    double px = x + vx / kShotSpeed, py = y + vy / kShotSpeed;
    CellCoordinates c = coordinatesForPosition(px, py);
    // One unit a sub-step: the walk never needs more steps than the window is high, so a shot that
    // keeps finding empty cells between the ceiling and the walls stops there.
    const int bound = static_cast<int>((lastRow - firstRow + 2) * blockHeight) + 1;
    for (int steps = 0; exists(c) && emptyAt(c) && steps < bound; ++steps) {
        px += vx / kShotSpeed;
        if (px <= 0 || px >= rightWall) {
            vx = -vx;
            px = x + vx / kShotSpeed;
        }
        if (c.row == lastRow + 1) {
            vy = -vy;
            py = y + vy / kShotSpeed;
        }
        py += vy / kShotSpeed;
        c = coordinatesForPosition(px, py);
    }
    // The walk ended in a cell that is occupied or does not exist, so go back one unit, and then
    // further for as long as the cell is occupied.
    px -= vx / kShotSpeed;
    py -= vy / kShotSpeed;
    for (int steps = 0; exists(c) && !emptyAt(c) && steps < bound; ++steps) {
        px -= vx / kShotSpeed;
        py -= vy / kShotSpeed;
        c = coordinatesForPosition(px, py);
    }
    c = coordinatesForPosition(px, py);
    // This enters the bubble at its last flight position and moves it into the layer. The next
    // call snaps it to the resting cell and, using the col and row stored here, frees the
    // temporary one.
    storeBlock(block);
    setBlockCoordinates(block, c.column, c.row);
    movingBlock = nullptr;
    // Marks the shot itself. removeBlocks() hands out a rainbow or bomb as the next bubble only
    // when it was not the one fired.
    block->firstInPath = true;
    beginPath(block);
    if (block->type() == kSpecialBlockType2)
        rainbowInsertAdjacentsBlocksToPathOfSameTypeWithMorePossibilities();
    else if (block->type() == kSpecialBlockType3)
        bombInsertAdjacentsBlocksToPathOfAnyTypeInARange();
    else
        insertAdjacentsBlocksToPathOfSameType();
    // Set last, because the path functions above finish in endPath() and update(), which may clear
    // it. If the reload is still running, insertNextBlocks() sets it instead.
    if (nextBlock && nextBlock->isVisible()) canShoot = true;
}

// ---------------------------------------------------------------- clusters

bool Grid::isInPath(const BlockRef& block) const {
    return path && std::find(path->blocks.begin(), path->blocks.end(), block) != path->blocks.end();
}

void Grid::beginPath(const BlockRef& block) {
    transitionWithInput(Value(kGridInputBeginPath));
    // Replaces any earlier path. The type is that of the starting bubble, which decides what
    // insertAdjacentsBlocksToPathOfSameType() accepts.
    path = Path{block->type(), {block}, block};
    checkPath();
}

void Grid::addBlockToPath(const BlockRef& block) {
    // The duplicate check is what ends the searches: they loop until the path stops growing, and a
    // bubble added twice would keep them going.
    if (!path || isInPath(block)) return;
    path->blocks.push_back(block);
    path->lastBlock = block;
    checkPath();
}

void Grid::checkPath() {
    if (!path) return;
    const int n = static_cast<int>(path->blocks.size());
    bool incomplete = false;
    for (const auto& b : path->blocks)
        if (b->number && *b->number != n) incomplete = true;
    const Value input(incomplete ? kBlockInputSelectIncomplete : kBlockInputSelect);
    // Bubble machines have no such input: nothing happens in this game.
    for (const auto& b : std::vector<BlockRef>(path->blocks)) b->transitionWithInput(input);
}

void Grid::insertAdjacentsBlocksToPathOfSameType() {
    if (!path) return;
    // Breadth-first search with the path itself as the queue. It goes by index and copies each
    // reference, because addBlockToPath() appends to the vector and may reallocate it.
    for (std::size_t i = 0; i < path->blocks.size(); ++i) {
        const BlockRef b = path->blocks[i];
        if (!b->col || !b->row) continue;
        for (const auto& n : neighbours(*b->col, *b->row)) {
            BlockRef other = blockAtCell(n.column, n.row);
            if (!other || isInPath(other)) continue;
            // A special bubble joins any path and the search continues from it, so it can link two
            // groups of the same type.
            if (other->type() == path->type || other->isSpecial()) addBlockToPath(other);
        }
    }
    endPath();
}

// Unlike the other searches, this one does not call endPath(). update() uses it to find what hangs
// from the top, and endPath() would pop that path and call update() again.
void Grid::insertAdjacentsBlocksToPathOfAnyType() {
    if (!path) return;
    for (std::size_t i = 0; i < path->blocks.size(); ++i) {
        const BlockRef b = path->blocks[i];
        if (!b->col || !b->row) continue;
        for (const auto& n : neighbours(*b->col, *b->row)) {
            BlockRef other = blockAtCell(n.column, n.row);
            if (other && !isInPath(other)) addBlockToPath(other);
        }
    }
}

void Grid::rainbowInsertAdjacentsBlocksToPathOfSameTypeWithMorePossibilities() {
    if (!path) return;
    const BlockRef rainbow = path->blocks.front();
    std::string best;
    std::size_t bestLength = 0;
    // Tries each colour as if the rainbow had it and keeps the longest group. The comparison is
    // strict, so on a tie the earlier colour in kBlockTypes wins.
    for (auto type : kBlockTypes) {
        std::vector<BlockRef> list{rainbow};
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (!list[i]->col || !list[i]->row) continue;
            for (const auto& n : neighbours(*list[i]->col, *list[i]->row)) {
                BlockRef other = blockAtCell(n.column, n.row);
                if (other && other->type() == type &&
                    std::find(list.begin(), list.end(), other) == list.end())
                    list.push_back(other);
            }
        }
        if (list.size() > bestLength) {
            bestLength = list.size();
            best = std::string(type);
        }
    }
    // The length includes the rainbow, so at least two bubbles of one colour are needed. The path
    // then takes that colour and is gathered again, this time with special bubbles too; otherwise
    // endPath() bursts the rainbow alone.
    if (bestLength > 2) {
        path->type = best;
        insertAdjacentsBlocksToPathOfSameType();
    } else {
        endPath();
    }
}

void Grid::bombInsertAdjacentsBlocksToPathOfAnyTypeInARange() {
    if (!path) return;
    const BlockRef bomb = path->blocks.front();
    for (std::size_t i = 0; i < path->blocks.size(); ++i) {
        const BlockRef b = path->blocks[i];
        if (!b->col || !b->row || !bomb->col || !bomb->row) continue;
        // Only bubbles closer than kBombRange in both row and column pass the blast on. Their
        // neighbours are still added, so the blast reaches one cell past that limit, and gaps with
        // no bubbles can stop it.
        if (std::abs(*b->row - *bomb->row) >= kBombRange || std::abs(*b->col - *bomb->col) >= kBombRange)
            continue;
        for (const auto& n : neighbours(*b->col, *b->row))
            if (BlockRef other = blockAtCell(n.column, n.row)) addBlockToPath(other);
    }
    endPath();
}

void Grid::burstAlone(const BlockRef& block, bool emptyCell) {
    if (emptyCell && block->col && block->row) {
        const Cell* cell = cellAt(*block->col, *block->row);
        if (cell && cell->block == block) writeCell(*block->col, *block->row, Cell{});
    }
    // The cell is freed before this test, so a bubble that is already going still gives up its
    // place. A second collect() is not started.
    if (block->removing) return;
    block->removing = true;
    std::weak_ptr<Block> weakBlock = block;
    block->collect([weakBlock] {
        if (auto b = weakBlock.lock()) {
            b->finishFigure();
            b->removeSelf();
        }
    });
}

void Grid::endPath() {
    if (!path) return;
    // A copy, because the path is reset below while the list and its first bubble are still in
    // use.
    const std::vector<BlockRef> blocks = path->blocks;
    const int n = static_cast<int>(blocks.size());
    const BlockRef first = blocks.front();
    const bool bomb = first->type() == kSpecialBlockType3;
    const bool rainbow = first->type() == kSpecialBlockType2;
    // A bomb counts as a hit whatever it catches. A pop raises both the chain and the fever
    // counter by one.
    if (n >= kPopSize || bomb) {
        removeBlocks(blocks);
        ++chainCount;
        feverCounter->increaseLives(1);
    } else {
        applyMissRule();
    }
    // With lastRow 28 and a maximum of 12, a lone shot in row 16 or lower does not stay. A rainbow
    // without a match never stays. A bomb was already taken by removeBlocks(), so burstAlone()
    // returns early for it.
    if (n < kPopSize && ((first->row && *first->row <= lastRow - maxNumberOfRows) || rainbow || bomb)) {
        // Too far down to stay: it bursts on its own, unscored.
        burstAlone(first, true);
        if (movingBlock == first) movingBlock = nullptr;
    }
    // The inFever test keeps pops made during fever from restarting its timer.
    if (!inFever && feverCounter->lives() >= feverCounter->maxLives()) enterFeverMode();
    post(kComboChangedNotification, {comboMessage(chainCount)});
    // The path and the state are both cleared before update(), which begins its own path from the
    // default state.
    path.reset();
    transitionWithInput(Value(kGridInputEndPath));
    update();
}

void Grid::removeBlock(const BlockRef& block) {
    if (block->removing) return;
    block->removing = true;
    std::weak_ptr<Grid> weak = weakGrid();
    std::weak_ptr<Block> weakBlock = block;
    // The callback holds the bubble weakly: a strong reference stored with its own animation could
    // keep it alive for good.
    block->collect([weak, weakBlock] {
        auto b = weakBlock.lock();
        if (!b) return;
        auto g = weak.lock();
        if (g && b->color()) {
            // The burst shows where the bubble was, not where its falling figure ends.
            if (auto burst = MiniCharacter::newExplosion(*b->color())) {
                const auto content = b->localToContent({g->blockWidth / 2, g->blockHeight / 2});
                if (auto at = g->contentToLocal(content)) burst->setPosition(at->x, at->y);
                g->insert(burst);
            }
        }
        b->removing = false;
        b->finishFigure();
        b->removeSelf();
    });
}

void Grid::removeBlocks(const std::vector<BlockRef>& list) {
    // Returns before posting, so a pass that drops nothing sends no removal message.
    if (list.empty()) return;
    // Praise for more than 20, 15 or 10 bubbles: the three types hold no value in this game.
    if (list.size() > 10) post(kMessageNotification, {hudMessage()});
    for (const auto& block : list) {
        if ((block->type() == kSpecialBlockType2 || block->type() == kSpecialBlockType3) &&
            !block->firstInPath)
            changeNextBlockTo(block->type());
        block->shouldRemove = true;
        if (block->col && block->row) {
            // Cells are emptied here, ahead of the animations, so update() already treats these
            // places as free when endPath() calls it.
            const Cell* cell = cellAt(*block->col, *block->row);
            if (cell && cell->block == block) writeCell(*block->col, *block->row, Cell{});
        }
        removeBlock(block);
    }
    post(kGridRemovedBlocksNotification, {removedBlocksMessage(list)});
}

// ---------------------------------------------------------------- the update pass

void Grid::update() {
    // A cell held for a glide has no bubble yet, and what hangs from it would look unsupported, so
    // the pass is skipped.
    if (numberOfBlocksAnimating() > 0) return;
    bool anchored = false;
    for (int c = 1; c <= columns; ++c) {
        const Cell* cell = cellAt(c, lastRow);
        if (!cell || !cell->block || cell->block->removing) continue;
        if (!anchored) {
            // All bubbles in the window's top row are anchors and share one path. Whatever the
            // search reaches from them stays; the rest of the window falls.
            beginPath(cell->block);
            anchored = true;
        } else {
            addBlockToPath(cell->block);
        }
    }
    // Bubbles that lost their cell go, unreported.
    const auto children = blocksGroup_->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto block = std::dynamic_pointer_cast<Block>(*it);
        // A shot in flight has no coordinates until it lands, and bubbles in their removal
        // animation have already given up their cell. Neither counts as lost.
        if (!block || !block->col || !block->row || block->removing) continue;
        const Cell* cell = cellAt(*block->col, *block->row);
        if (cell && cell->block == block) continue;
        block->finishFigure();
        block->removeSelf();
    }
    if (anchored) insertAdjacentsBlocksToPathOfAnyType();
    std::vector<BlockRef> drop;
    for (int c = 1; c <= columns; ++c)
        for (int r = lastRow; r >= firstRow; --r) {
            const Cell* cell = cellAt(c, r);
            if (!cell || cell->isEmpty() || !cell->block) continue;
            // With no bubble in the top row there is no anchor, so everything in the window is
            // dropped.
            if (anchored && isInPath(cell->block)) continue;
            drop.push_back(cell->block);
        }
    removeBlocks(drop);
    path.reset();
    transitionWithInput(Value(kGridInputEndPath));
    // addLines() decides by the lowest filled row, so it is found after the drop. It is searched
    // again below, because the new rows may change it, and move() computes its shift from it.
    findLowestRowWithBlocks();
    std::vector<std::string> kinds(kBlockTypes.begin(), kBlockTypes.end());
    auto& random = platform::Runtime::current().random();
    // Fisher-Yates shuffle: range(1, i) - 1 picks an index from 0 to i - 1. Waves hold numbers
    // that index this list, so one pattern appears in different colours from pass to pass.
    for (std::size_t i = kinds.size(); i >= 2; --i)
        std::swap(kinds[i - 1],
                  kinds[static_cast<std::size_t>(random.range(1, static_cast<std::int64_t>(i)) - 1)]);
    addLines(0, kinds);
    findLowestRowWithBlocks();
    move();
    area_->toFront();
}

void Grid::findLowestRowWithBlocks() {
    // Looks one row past the window, where the first new row may start. On an empty field with
    // lastRow 19, the first wave begins in row 20, which a search ending at lastRow would miss.
    for (int r = firstRow; r <= lastRow + 1; ++r)
        for (int c = 1; c <= columns; ++c) {
            const Cell* cell = cellAt(c, r);
            if (cell && !cell->isEmpty()) {
                lowestRowWithBlocks = r;
                return;
            }
        }
    lowestRowWithBlocks = lastRow;
}

void Grid::addLines(double, std::vector<std::string> kinds) {
    if (kinds.empty()) kinds.assign(kBlockTypes.begin(), kBlockTypes.end());
    // Feeding starts when the stock falls below the minimum and goes on until it exceeds it. With
    // a minimum of 9 and both values at 19, a wave of 6 rows makes lastInsertedRow 25 (difference
    // 6); the next, with its connector, makes it 32 (difference 13), and the loop ends.
    if (minNumberOfRows <= lastInsertedRow - lowestRowWithBlocks) return;
    auto& random = platform::Runtime::current().random();
    auto kindOf = [&kinds](int v) {
        return v >= 1 && static_cast<std::size_t>(v) <= kinds.size() ? kinds[static_cast<std::size_t>(v - 1)]
                                                                     : std::string();
    };
    while (minNumberOfRows + 1 > lastInsertedRow - lowestRowWithBlocks) {
        const Waves::Pattern& pattern = Waves::randomAWave();
        const Waves::Pattern connector = Waves::randomAConnector();
        const int h = static_cast<int>(pattern.size());
        // From the second wave on, one connector row goes between the old top and the new wave.
        // The first wave on an empty field needs none.
        const int gap = lastInsertedRow != lowestRowWithBlocks ? 1 : 0;
        // A feed that would add no row would never end.
        if (h + gap == 0) break;
        for (int c = 1; c <= columns; ++c) {
            for (int k = 1; k <= h; ++k) {
                // The pattern's first line becomes the highest row. With lastInsertedRow 25, h 6
                // and gap 1, k = 1 lands in row 32 and k = 6 in row 27, leaving row 26 for the
                // connector.
                const int row = lastInsertedRow + h + gap - (k - 1);
                const int v = c <= Waves::kColumns
                                  ? pattern[static_cast<std::size_t>(k - 1)][static_cast<std::size_t>(c - 1)]
                                  : 0;
                if (v <= 0) {
                    writeCell(c, row, Cell{});
                    continue;
                }
                // When no listener answers with a number, the time left counts as infinite.
                double secondsLeft = std::numeric_limits<double>::infinity();
                if (auto answers = vxlibrary::VXNotification::shared()->notify(kGetTimeRemaining);
                    answers && !answers->empty() && (*answers)[0].isNumber())
                    secondsLeft = (*answers)[0].asNumber();
                // A draw from 1 to 100 makes the function's result a percentage: 5 succeeds for
                // the draws 1 to 5, and 0 never does.
                const bool clock =
                    kPercentageOfSpecialBlockType1(secondsLeft) >= static_cast<double>(random.range(1, 100));
                BlockRef block = newBlock(clock ? std::string(kSpecialBlockType1) : kindOf(v));
                // setBlockCoordinates() must come first: it places the bubble, and storeBlock()
                // reads the cell back from that position and adds the bubble to the layer.
                setBlockCoordinates(block, c, row);
                storeBlock(block);
            }
            if (gap == 1) {
                const int v = c <= Waves::kColumns ? connector.front()[static_cast<std::size_t>(c - 1)] : 0;
                // A gap in the connector is left unwritten, whereas a gap in the wave is written
                // as an empty cell.
                if (v > 0) {
                    BlockRef block = newBlock(kindOf(v));
                    setBlockCoordinates(block, c, lastInsertedRow + 1);
                    storeBlock(block);
                }
            }
        }
        lastInsertedRow += h + gap;
    }
}

void Grid::move(bool force) {
    // Rows in the window from the lowest bubble to the top. When there are fewer than the minimum,
    // the layer comes down by the difference: after the first feed, lastRow 19 and lowest row 20
    // give span 0 and, with a minimum of 9, a shift of nine rows.
    const int span = lastRow - lowestRowWithBlocks + 1;
    const double shift = span < minNumberOfRows ? (minNumberOfRows - span) * blockHeight : 0;
    const double now = platform::Runtime::current().clock().nowMs();
    if (force || !lastMatchTime || *lastMatchTime + matchTimeStopMove < now) {
        // The opening shift is applied at once, so the field starts filled; later ones glide. Only
        // the layer moves, and bubbles keep their cells and their positions inside it.
        if (!movedFirstTime) {
            blocksGroup_->setY(blocksGroup_->y() + shift);
            movedFirstTime = true;
        } else {
            canShoot = false;
            vxlibrary::TweenParams glide;
            glide.y = blocksGroup_->y() + shift;
            glide.time = kGlideTime;
            glide.transition = "inOutExpo";
            startTransition(
                kGlideTransition,
                vxlibrary::VXTransitionImproved::shared()->to(
                    Value(std::static_pointer_cast<platform::Object>(blocksGroup_)), std::move(glide)));
        }
        offset += shift;
    }
    if (offset >= blockHeight) {
        // Both ends rise together, so the window keeps its height: a shift of nine rows turns 1-19
        // into 10-28. The rise must match the layer's movement, or cells and screen would no
        // longer agree.
        const int rowsUp = roundUp(shift / blockHeight);
        firstRow += rowsUp;
        lastRow += rowsUp;
    }
}

// ---------------------------------------------------------------- fever

void Grid::enterFeverMode() {
    inFever = true;
    post(kFeverChangedNotification, {Value(true)});
    std::weak_ptr<Grid> weak = weakGrid();
    // Fever ends by this timer alone, not by misses.
    startTimer(Value(kFeverTimer), kFeverTime, [weak](const vxlibrary::TimerEvent&) {
        if (auto g = weak.lock()) g->exitFeverMode();
    });
    if (shooter) shooter->animationFever();
    post(kMessageNotification, {hudMessage()});
}

void Grid::exitFeverMode() {
    inFever = false;
    post(kFeverChangedNotification, {Value(false)});
    if (shooter) shooter->animationIdle();
    // The counter was full on entry, so it has to be emptied here; otherwise the next landing
    // would start fever again.
    feverCounter->setLives(0);
    // kSFXFeverLoop and kSFXFireLoop are stopped here, but the sound catalogue holds neither.
}

// ---------------------------------------------------------------- what play never calls

bool Grid::checkIfFull() const {
    for (int c = 1; c <= columns; ++c) {
        const Cell* cell = cellAt(c, firstRow);
        if (cell && !cell->isEmpty()) return true;
    }
    return false;
}

int Grid::checkLine(const std::vector<std::string>& matches, int column, int row, int dc, int dr,
                    int extraRows) const {
    auto counts = [&](int c, int r) {
        if (c < 1 || c > columns || r < firstRow || r > lastRow + extraRows) return false;
        const Cell* cell = cellAt(c, r);
        if (!cell || !cell->block || cell->block->animating || cell->block->removing) return false;
        return std::find(matches.begin(), matches.end(), cell->block->type()) != matches.end();
    };
    // The given cell counts as one without being looked at, so this also answers "what if a bubble
    // were here". For column 5 with matches in 3, 4 and 6, the result is 1 + 1 + 2 = 4. Diagonals
    // step through the indices and ignore the half-cell stagger.
    int n = 1;
    for (int c = column + dc, r = row + dr; counts(c, r); c += dc, r += dr) ++n;
    for (int c = column - dc, r = row - dr; counts(c, r); c -= dc, r -= dr) ++n;
    return n;
}

int Grid::checkHorizontal(const BlockRef& block, int column, int row, int extraRows) const {
    return checkLine(block->matches(), column, row, 1, 0, extraRows);
}
int Grid::checkVertical(const BlockRef& block, int column, int row, int extraRows) const {
    return checkLine(block->matches(), column, row, 0, 1, extraRows);
}
int Grid::checkDiagonal(const BlockRef& block, int column, int row) const {
    return checkLine(block->matches(), column, row, 1, 1, 0);
}
int Grid::checkAntiDiagonal(const BlockRef& block, int column, int row) const {
    return checkLine(block->matches(), column, row, 1, -1, 0);
}
int Grid::checkHorizontal(const std::string& type, int column, int row, int extraRows) const {
    return checkLine(blockMatchForType(type), column, row, 1, 0, extraRows);
}
int Grid::checkVertical(const std::string& type, int column, int row, int extraRows) const {
    return checkLine(blockMatchForType(type), column, row, 0, 1, extraRows);
}

std::pair<bool, bool> Grid::shouldJoinPath() const {
    if (!path) return {false, false};
    const int n = static_cast<int>(path->blocks.size());
    bool numbered = false, mismatch = false;
    for (const auto& b : path->blocks)
        if (b->number) {
            numbered = true;
            if (*b->number != n) mismatch = true;
        }
    // The first value needs a set minimum length, a path that reaches it, and no numbered bubble
    // whose number differs from the path's length. The second only tells whether any bubble is
    // numbered.
    return {minPathLength && n >= *minPathLength && !mismatch, numbered};
}

void Grid::joinPath() {
    // The merge into a double or triple bubble needs operations this grid does not have: only the
    // state input is given.
    transitionWithInput(Value(kGridInputBeginJoining));
}

bool Grid::canMoveBlock(const BlockRef& block, double dx, double dy) const {
    if (block->x() + dx < 0) return false;
    const auto c = coordinatesForPosition(block->x() + dx, block->y() + dy);
    const Cell* cell = cellAt(c.column, c.row);
    // A cell that was never written or lies outside the grid counts as free. Only the left edge is
    // checked by position.
    return !cell || cell->isEmpty();
}

std::pair<double, double> Grid::calculateGridAnimationTime(const BlockRef& block, int column, int row,
                                                           double factor) const {
    // Distance as a fraction of the grid: three columns of nine and no rows gives a third of
    // moveAnimationTime, times the factor. A bubble without a cell counts as already there and
    // gets time 0.
    const double dc = (block->col.value_or(column) - column) / static_cast<double>(columns);
    const double dr = (block->row.value_or(row) - row) / static_cast<double>(rows);
    return {moveAnimationTime * std::sqrt(dc * dc + dr * dr) * factor, moveAnimationDelay};
}

int Grid::numberOfBlocksAnimating() const {
    int n = 0;
    for (const auto& col : matrix_)
        for (const auto& cell : col)
            if (cell && cell->animating()) ++n;
    return n;
}

// ---------------------------------------------------------------- lifecycle

void Grid::pause() {
    pauseAllTimers();
    pauseAllTransitions();
    if (shooter) shooter->pause();
}

void Grid::resume() {
    resumeAllTimers();
    resumeAllTransitions();
    if (shooter) shooter->play();
}

void Grid::stop() {
    stopAllTimers();
    cancelAllTransitions();
    if (shooter) {
        // The pending reload is a timer on the shooter, so it has to be stopped separately, or it
        // would still insert the next bubble.
        shooter->pause();
        shooter->stopAllTimers();
    }
}

void Grid::addEventListeners() {
    // The runtime's dispatcher outlives the grid, and the touch listener is stored on the grid
    // itself. A strong capture would keep the grid alive in both cases.
    std::weak_ptr<Grid> weak = weakGrid();
    touchListener_ = addEventListener("touch", [weak](const TableRef& e) {
        auto g = weak.lock();
        return g ? g->touchEventListener(e) : false;
    });
    frameListener_ =
        platform::Runtime::current().events().addEventListener("enterFrame", [weak](const TableRef&) {
            if (auto g = weak.lock()) g->enterFrame();
            return false;
        });
}

void Grid::removeEventListeners() {
    touchListener_.reset();
    frameListener_.reset();
    stopAllTimers();
    cancelAllTransitions();
}

void Grid::clear() {
    for (auto& col : matrix_)
        for (auto& cell : col)
            if (cell && cell->block) {
                // finishFigure() comes before removeSelf() here, as it does wherever a bubble is
                // taken away.
                cell->block->finishFigure();
                cell->block->removeSelf();
            }
    for (auto* b : {&currentBlock, &nextBlock})
        if (*b) {
            (*b)->finishFigure();
            (*b)->removeSelf();
        }
    // The layer goes with whatever it still holds: a bubble in flight, falling bubbles.
    for (const auto& child : blocksGroup_->children())
        if (auto block = std::dynamic_pointer_cast<Block>(child)) block->finishFigure();
    // The old layer has been slid down, so a new one replaces it. It starts unshifted, which fits
    // the first window and zero offset that resetMatrix() restores.
    blocksGroup_->removeSelf();
    blocksGroup_ = platform::display::Group::create();
    blocksGroup_->setName("blocksGroup");
    insert(blocksGroup_);
    resetMatrix();
    isFullTime.reset();
    chainCount = 0;
    inFever = false;
    feverCounter->setLives(0);
}

}  // namespace Screens::ScreenMinigameBubble
