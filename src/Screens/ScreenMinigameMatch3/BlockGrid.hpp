#pragma once

// The matching board: a grid whose upper rows are hidden and hold new figures before they fall in.
// It takes taps in its default state, gathers the 4-connected group of the tapped figure's type,
// accepts a group of minPathLength or more (collects it, refills, lets figures fall, shuffles when
// no group is left) and reports each phase as the notification kGridEvent with (board, phase, data).
//
// Timers and tweens belong to the board and its figures: a stopped board ends them without their
// completions, so no settle step and no grid event follows; destroying the board ends them too.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Game/Context.hpp"
#include "Screens/ScreenMinigameMatch3/Grid.hpp"
#include "platform/Subscription.hpp"
#include "vxlibrary/ImprovedTransitionControls.hpp"
#include "vxlibrary/TimerControls.hpp"
#include "vxlibrary/VXStateMachine.hpp"

namespace Screens::ScreenMinigameMatch3 {

inline constexpr const char* kGridStateDefault = "kGridStateDefault";
inline constexpr const char* kGridStateEditingPath = "kGridStateEditingPath";
inline constexpr const char* kGridStateJoiningPath = "kGridStateJoiningPath";
inline constexpr const char* kGridStateUpdating = "kGridStateUpdating";
inline constexpr const char* kGridStateFilling = "kGridStateFilling";

inline constexpr const char* kGridInputBeginPath = "kGridInputBeginPath";
inline constexpr const char* kGridInputBeginJoining = "kGridInputBeginJoining";
inline constexpr const char* kGridInputEndJoining = "kGridInputEndJoining";
inline constexpr const char* kGridInputStartUpdate = "kGridInputStartUpdate";
inline constexpr const char* kGridInputFinishUpdate = "kGridInputFinishUpdate";
inline constexpr const char* kGridInputStartFill = "kGridInputStartFill";
inline constexpr const char* kGridInputFinishFill = "kGridInputFinishFill";

struct BlockConfiguration {
    std::string blockType;
    double liberatorChance = 0;
};

// Type-6 rule: {max, chance, liberatorMax, liberatorChance}.
struct Block6Configuration {
    int max = 0;
    double chance = 0;
    int liberatorMax = 0;
    double liberatorChance = 0;
};

struct BlockGridParams : GridParams {
    std::vector<std::vector<std::string>> initialConfiguration;  // rows of types; "" leaves a cell free
    std::vector<BlockConfiguration> blockConfigurations;
    std::optional<Block6Configuration> block6Configuration;
    std::vector<std::string> buffsEnabled;
    platform::Value blockLevels;  // stored, not read
    double moveAnimationDelay = 5;
    double moveAnimationTime = 400;
    int minPathLength = 3;
    double chanceToBlockEqualToBelow = 0;
};

// The percentage of special (bomb) figures when kBuffType3 is enabled.
inline constexpr double kBuffType3Probability = 5;

class BlockGrid : public Grid,
                  public ::Game::WithContext,
                  public vxlibrary::TimerControls,
                  public vxlibrary::ImprovedTransitionControls,
                  public vxlibrary::StateMachine {
    struct Private {
        explicit Private() = default;
    };

  public:
    struct Path {
        std::string type;
        std::vector<Cell> blocks;
        Cell lastBlock;
    };

    static std::shared_ptr<BlockGrid> create(::Game::ContextRef context, const BlockGridParams& params);
    BlockGrid(Private, ::Game::ContextRef context) : WithContext(std::move(context)) {}
    std::string typeName() const override { return "BlockGrid"; }

    int minPathLength() const { return minPathLength_; }
    double moveAnimationTime() const { return moveAnimationTime_; }
    double moveAnimationDelay() const { return moveAnimationDelay_; }
    double chanceToBlockEqualToBelow() const { return chanceToBlockEqualToBelow_; }
    const std::optional<Path>& path() const { return path_; }
    bool spellCastActivated() const { return spellCastActivated_; }
    const std::shared_ptr<platform::display::DisplayObject>& area() const { return area_; }

    void init();
    void addEventListeners();
    void removeEventListeners();
    void pause();
    void resume();
    void stop();
    void clear();

    void setBlockCoordinates(const Cell& figure, int column, int row, bool animated,
                             std::function<void()> onComplete = {});
    // (time, delay) in ms.
    std::pair<double, double> calculateGridAnimationTime(const Cell& figure, int column, int row) const;
    Cell addBlock(int column, int row, std::optional<BlockParams> params, bool initialAnimation,
                  bool doubleChance);
    void removeBlock(const Cell& figure);
    void removeBlocks(const std::vector<Cell>& figures, const Cell& lastBlock, const std::string& pathType);
    void joinBlocks(const std::vector<Cell>& figures, const Cell& lastBlock, std::function<void()> onDone);
    BlockParams sortBlockParams(int column, int row, bool doubleChance);
    void fill(bool initial);
    void update();
    bool verify() const { return true; }
    bool hasPossibleMatch();
    // Ten exchanges of two distinct basic figures; false (with a warning) when the visible board
    // holds fewer than twenty.
    bool shuffleBoard();

    void beginPath(const Cell& figure);
    void addBlockToPath(const Cell& figure);
    void checkPath();
    bool shouldJoinPath() const;
    void endPath(bool fromTap);
    void joinPath();
    void destroyPath();
    // The neighbours of a figure's cell in order left, right, above (visible rows only), below.
    std::vector<std::pair<int, int>> blockNeighbours(const Cell& figure) const;
    // Gathers the group of the path's type from its figures, first in, first out.
    void gatherPath();
    // A tap at a touch event (phase "began" only); never consumes it.
    bool touchEventListener(const platform::TableRef& event);

    // Rules the live configuration never switches on.
    std::vector<Cell> cleanBlocksOfSameType(const std::string& type) const;
    // The figures of a type in a column (row 0), a row (column 0) or the whole matrix (both 0).
    std::vector<Cell> numberOfBlocksOfType(const std::string& type, int column, int row) const;
    // {isRow, index}: the visible row or column with the fewest figures of the type.
    std::pair<bool, int> leastCommonBlockTypeRowOrCol(const std::string& type) const;
    std::string mostCommonBlockType() const;
    std::vector<Cell> isBlockAdjacentToPath(const Path& path, const Cell& figure) const;
    static std::optional<double> pathTypeToMultiplier(const std::string& type);
    // Every visible figure of one column collected as one group.
    void spellCastColumn(int column);

  private:
    void postGridEvent(const char* phase, const platform::Value& data = {});
    void settle(bool afterShuffle);
    void moveEnded(bool fromShuffle);
    void collectBottomLiberators();
    bool buffEnabled(const char* buff) const;
    std::vector<std::shared_ptr<Block>> figures() const;

    int minPathLength_ = 3;
    double moveAnimationTime_ = 400, moveAnimationDelay_ = 5;
    double chanceToBlockEqualToBelow_ = 0;
    std::vector<std::vector<std::string>> initialConfiguration_;
    std::vector<BlockConfiguration> blockConfigurations_;
    std::optional<Block6Configuration> block6Configuration_;
    std::vector<std::string> buffsEnabled_;
    platform::Value blockLevels_;
    std::optional<Path> path_;
    bool spellCastActivated_ = false;
    std::shared_ptr<platform::display::DisplayObject> area_;
    platform::Subscription touches_;
    int pendingMoves_ = 0;
};

}  // namespace Screens::ScreenMinigameMatch3
