#pragma once

// Bubble Pop's play field: a hexagonal grid of bubbles hanging from the top of the field, the bubble
// about to be shot and the hidden next one, aiming by touch, the flight of the shot bubble with its
// bounces, the cell it comes to rest in, then the cluster search (three pop; special kinds join any
// cluster), chains and fever, the drop of bubbles that no longer hang from the top row of the window,
// the feed of new rows from the wave patterns above the window and the glide of the bubble layer.
//
// Rows are numbered upward from 1 at the bottom of the layer; the feed writes rows above `rows`
// without limit. The window firstRow ... lastRow (always 18 apart) is what takes part in clusters,
// drops and anchoring; lastRow is the ceiling every bubble must hang from. Cell positions are in the
// bubble layer's coordinates: cell (c, r) is at x = (c - 1) * 32 (+16 on odd rows), y = 475 - (r - 1) * 25.
//
// The grid reports through the notification centre: kGridRemovedBlocksNotification (every removed
// list, in order: a cluster by its flood from the shot bubble, a drop column by column from the left,
// each column from the top row down), kComboChangedNotification (the chain count after every settled
// or lost shot), kMessageNotification (large removals and fever: types without a value), and
// kFeverChangedNotification; it asks kGetTimeRemaining for every bubble of a fed pattern row. It never
// ends the game. A bubble in flight goes on, lands and is reported while the grid is paused.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Screens/ScreenMinigameBubble/Block.hpp"
#include "platform/Subscription.hpp"
#include "platform/Value.hpp"
#include "platform/display/Group.hpp"
#include "platform/display/Rect.hpp"
#include "vxlibrary/ImprovedTransitionControls.hpp"
#include "vxlibrary/TimerControls.hpp"
#include "vxlibrary/VXStateMachine.hpp"

namespace vxlibrary {
class VXGameLivesManager;
}

namespace Screens::ScreenMinigameBubble {

class Shooter;

inline constexpr const char* kGridStateDefault = "kGridStateDefault";
inline constexpr const char* kGridStateEditingPath = "kGridStateEditingPath";
inline constexpr const char* kGridStateJoiningPath = "kGridStateJoiningPath";
inline constexpr const char* kGridStateUpdating = "kGridStateUpdating";
inline constexpr const char* kGridStateFilling = "kGridStateFilling";
inline constexpr const char* kGridInputBeginPath = "kGridInputBeginPath";
inline constexpr const char* kGridInputEndPath = "kGridInputEndPath";
inline constexpr const char* kGridInputBeginJoining = "kGridInputBeginJoining";
inline constexpr const char* kGridInputEndJoining = "kGridInputEndJoining";
inline constexpr const char* kGridInputStartUpdate = "kGridInputStartUpdate";
inline constexpr const char* kGridInputFinishUpdate = "kGridInputFinishUpdate";
inline constexpr const char* kGridInputStartFill = "kGridInputStartFill";
inline constexpr const char* kGridInputFinishFill = "kGridInputFinishFill";
inline constexpr const char* kGridUpdateDelayTimer = "kGridUpdateDelayTimer";
inline constexpr const char* kFeverTimer = "fever";
inline constexpr const char* kGlideTransition = "gridMove";

inline constexpr double kShotSpeed = 20;     // units per frame
inline constexpr double kDeadBand = 60;      // lowest units of the touch area that do not fire
inline constexpr double kMaxAim = 60;        // degrees from vertical
inline constexpr double kFeverTime = 10000;  // ms
inline constexpr double kGlideTime = 500;    // ms
inline constexpr int kPopSize = 3;           // the pop threshold (blocksInMatch is not consulted)

// The shared cell markers, compared by identity.
struct CellMarker {
    const char* name;
    bool animating;
};
extern const CellMarker kEmpty;
extern const CellMarker kOccupied;

// A cell: a bubble, or a marker. A cell not written yet does not exist (see Grid::cellAt).
struct Cell {
    const CellMarker* marker = &kEmpty;
    BlockRef block;
    bool isEmpty() const { return !block && marker == &kEmpty; }
    bool animating() const { return block ? block->animating : marker->animating; }
};

struct GridParams {
    int columns = 6, rows = 16, columnsOffset = 0, rowsOffset = 0;
    std::optional<int> minNumberOfRows, maxNumberOfRows;
    double blockSizeWidth = 29, blockSizeHeight = 30;
    int blocksInMatch = 3;
    double moveAnimationDelay = 0, moveAnimationTime = 900, fullGridTime = 7000, matchTimeStopMove = 1500;
    std::optional<double> minLines, maxLines, insertLines;
    // What the game passes: 9 x 19, rows kept between 9 and 12, lines 3, 13, 7.
    static GridParams game();
};

struct CellCoordinates {
    int column = 0, row = 0;
    bool operator==(const CellCoordinates&) const = default;
};
struct Position {
    double x = 0, y = 0;
};

class Grid : public platform::display::Group,
             public vxlibrary::TimerControls,
             public vxlibrary::ImprovedTransitionControls,
             public vxlibrary::StateMachine {
    struct Private {
        explicit Private() = default;
    };

  public:
    explicit Grid(Private) {}
    std::string typeName() const override { return "BubbleGrid"; }

    // Empty and listening to touches and frames.
    static std::shared_ptr<Grid> create(const GridParams& params = {});

    // ---- geometry
    Position positionForCoordinates(int column, int row) const;
    CellCoordinates coordinatesForPosition(double x, double y) const;
    // The six neighbours in their fixed order (it decides the order lists are scored in).
    std::vector<CellCoordinates> neighbours(int column, int row) const;
    // The cell, or nothing when its column is outside 1 ... columns or its row was never written.
    const Cell* cellAt(int column, int row) const;
    // The bubble of a window cell, or nothing.
    BlockRef blockAtCell(int column, int row) const;

    // ---- cells
    void storeBlock(const BlockRef& block);
    void setBlockCoordinates(const BlockRef& block, int column, int row, bool animated = false,
                             std::function<void()> onDone = {}, double timeFactor = 1);
    void writeCell(int column, int row, Cell cell);

    // ---- the shot
    void insertNextBlocks();
    void changeCurrentBlockTo(const std::string& type);
    void changeNextBlockTo(const std::string& type);
    bool touchEventListener(const platform::TableRef& event);
    void enterFrame();
    std::vector<std::string> presentBlockTypes() const;

    // ---- clusters, drops and the feed
    void beginPath(const BlockRef& block);
    void addBlockToPath(const BlockRef& block);
    void checkPath();
    void insertAdjacentsBlocksToPathOfSameType();
    void insertAdjacentsBlocksToPathOfAnyType();
    void rainbowInsertAdjacentsBlocksToPathOfSameTypeWithMorePossibilities();
    void bombInsertAdjacentsBlocksToPathOfAnyTypeInARange();
    void endPath();
    void removeBlocks(const std::vector<BlockRef>& list);
    void update();
    void addLines(double ignored, std::vector<std::string> kinds);
    void move(bool force = false);
    void findLowestRowWithBlocks();
    void enterFeverMode();
    void exitFeverMode();

    // ---- what play never calls
    bool checkIfFull() const;
    int checkHorizontal(const BlockRef& block, int column, int row, int extraRows = 0) const;
    int checkVertical(const BlockRef& block, int column, int row, int extraRows = 0) const;
    int checkDiagonal(const BlockRef& block, int column, int row) const;
    int checkAntiDiagonal(const BlockRef& block, int column, int row) const;
    int checkHorizontal(const std::string& type, int column, int row, int extraRows = 0) const;
    int checkVertical(const std::string& type, int column, int row, int extraRows = 0) const;
    std::pair<bool, bool> shouldJoinPath() const;
    void joinPath();
    bool canMoveBlock(const BlockRef& block, double dx, double dy) const;
    std::pair<double, double> calculateGridAnimationTime(const BlockRef& block, int column, int row,
                                                         double factor = 1) const;
    int numberOfBlocksAnimating() const;

    // ---- lifecycle
    void pause();
    void resume();
    void stop();
    void addEventListeners();
    void removeEventListeners();
    void clear();

    // ---- fields
    int columns = 9, rows = 19, columnsOffset = 0, rowsOffset = 0;
    int minNumberOfRows = 9, maxNumberOfRows = 12;
    double blockWidth = 32, blockHeight = 25, gridWidth = 288, gridHeight = 475;
    int blocksInMatch = 3;
    double moveAnimationDelay = 0, moveAnimationTime = 900, fullGridTime = 7000, matchTimeStopMove = 1500;
    std::optional<double> minLines, maxLines, insertLines;
    int totalBlocks = 0;
    int firstRow = 1, lastRow = 19, lastInsertedRow = 19, lowestRowWithBlocks = 19;
    double offset = 0;
    bool movedFirstTime = false;
    std::optional<double> lastMatchTime, isFullTime;
    int chainCount = 0;
    bool inFever = false;
    std::shared_ptr<vxlibrary::VXGameLivesManager> feverCounter;
    std::optional<int> minPathLength;
    std::optional<double> initialY;
    struct Path {
        std::string type;
        std::vector<BlockRef> blocks;
        BlockRef lastBlock;
    };
    std::optional<Path> path;
    bool canShoot = false;
    BlockRef currentBlock, nextBlock, movingBlock;
    std::shared_ptr<Shooter> shooter;

    const platform::display::GroupRef& blocksGroup() const { return blocksGroup_; }
    const std::shared_ptr<platform::display::Rect>& area() const { return area_; }
    // The cells, one column a list, row r at index r - 1 (a row never written is absent).
    const std::vector<std::vector<std::optional<Cell>>>& matrix() const { return matrix_; }

  private:
    bool isStateDefault() const { return state() == platform::Value(kGridStateDefault); }
    void init(const GridParams& params);
    void resetMatrix();
    BlockRef newBlock(const std::string& type);
    bool isInPath(const BlockRef& block) const;
    bool exists(CellCoordinates c) const;
    bool emptyAt(CellCoordinates c) const;
    void comeToRest(const BlockRef& block);
    void loseShot(const BlockRef& block);
    void burstAlone(const BlockRef& block, bool emptyCell);
    void applyMissRule();
    void removeBlock(const BlockRef& block);
    void placeCurrent(const BlockRef& block);
    double aimFor(double x, double y, double fallback) const;
    int checkLine(const std::vector<std::string>& matches, int column, int row, int dc, int dr,
                  int extraRows) const;
    std::weak_ptr<Grid> weakGrid();

    std::vector<std::vector<std::optional<Cell>>> matrix_;
    platform::display::GroupRef blocksGroup_;
    std::shared_ptr<platform::display::Rect> area_;
    platform::Subscription touchListener_, frameListener_;
};

using GridRef = std::shared_ptr<Grid>;

}  // namespace Screens::ScreenMinigameBubble
