#pragma once

// The slide-puzzle board: ice cells from a level, pugs on the start tiles, wall corners and snowmen,
// and the stars the pugs collect. A swipe moves the pug nearest to where it began, cell by cell in the
// swipe's direction, until a step is refused (the board's edge, another pug, a wall side, a snowman);
// a pug collects every star of its own colour it arrives on and slides on, and each collected star is
// replaced at once off every pug's row and column. The board knows nothing of time or score: it posts
// kGridEvent (board, "PugMoved" | "Gift", data) and the game counts.
//
// Drawing order, back to front: the ice floor, the star layer, the cells row by row, each pug moved
// among them to just after the row below the one it stands on (so no element, which reaches up over
// the cell above its own, ever covers it), the hint arrow on top.
//
// Two pugs sliding at once never end on one cell: a step reserves its target as it starts, and a
// reserved cell refuses every other pug's step. Star placement picks uniformly among the cells that
// qualify, failing only when none does; a star that could not be laid is laid when a pug next comes to
// rest, so the board never stays without stars while a cell qualifies. A swipe whose touch the system
// cancelled moves nothing.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Game/Context.hpp"
#include "Screens/ScreenMinigameSlidePuzzle/GameLevels.hpp"
#include "Screens/ScreenMinigameSlidePuzzle/Grid.hpp"
#include "Screens/ScreenMinigameSlidePuzzle/Pug.hpp"
#include "vxlibrary/ImprovedTransitionControls.hpp"
#include "vxlibrary/TimerControls.hpp"
#include "vxlibrary/VXGestureRecognizer.hpp"

namespace Screens::ScreenMinigameSlidePuzzle {

class BlockGrid : public Grid,
                  public ::Game::WithContext,
                  public vxlibrary::TimerControls,
                  public vxlibrary::ImprovedTransitionControls {
    struct Private {
        explicit Private() = default;
    };

  public:
    static constexpr double kStepDuration = 65;     // ms a step takes
    static constexpr double kTouchedRestore = 200;  // ms a bumped solid stays touched
    static constexpr double kArrowDistance = 60;    // from the pug, times its scale

    BlockGrid(Private, ::Game::ContextRef context) : WithContext(std::move(context)) {}
    ~BlockGrid() override;
    std::string typeName() const override { return "SlidePuzzleBoard"; }

    // The ice floor and the star layer; no cells yet.
    static std::shared_ptr<BlockGrid> create(::Game::ContextRef context, Level level);

    // Fills the board from the level and lays the stars.
    void init();
    // Stops the board and removes every cell, star and pug; floor and star layer stay.
    void clear(const std::string& mode = "");
    // Swipes on the group (one finger at a time) drive the board from now on.
    void addEventListeners(const platform::display::GroupRef& group);
    // Stops the recognizer and releases the touch focus the group holds.
    void removeEventListeners();
    void pause();
    void resume();
    void stop();

    const Level& level() const { return level_; }
    void setLevel(Level level) { level_ = std::move(level); }
    const std::vector<PugRef>& pugs() const { return pugs_; }
    const platform::display::GroupRef& floor() const { return floor_; }
    const platform::display::GroupRef& spawnGroup() const { return spawnGroup_; }
    const std::vector<ColorRef>& colorList() const { return colorList_; }
    int numberOfColors() const { return static_cast<int>(colorList_.size()); }
    int currentColorIndex() const { return currentColorIndex_; }
    int minSpawns() const { return minSpawns_; }
    int currentSpawns() const { return currentSpawns_; }
    const std::shared_ptr<vxlibrary::GestureRecognizer>& recognizer() const { return recognizer_; }

    // ---- hints: the number of the move (from 1) whose direction the level's hints give
    std::optional<int> showHint;
    void showCurrentHint();
    void removeArrow();
    const platform::display::DisplayObjectRef& arrow() const { return arrow_; }

    // ---- the rules, public for the tests that drive them
    void gestureRecognizerListener(const std::string& gesture, int count,
                                   const vxlibrary::GestureRecognizer::Touches& touches);
    PugRef getClosestPug(double x, double y) const;
    void movePug(const PugRef& pug, int rowStep, int columnStep);
    bool canPugMoveToBlock(const PugRef& pug, const BlockRef& target, const BlockRef& source, int columnStep,
                           int rowStep);
    void updateSpawns();
    // A cell that qualifies for a star, drawn uniformly; null when none does.
    BlockRef drawSpawnBlock() const;
    ColorRef drawNewColor();
    ColorRef drawSpawnColor() const;

  private:
    void movePugToBlock(const PugRef& pug, const BlockRef& target, std::function<void()> whenDone,
                        double duration);
    bool verifyPugOnBlock(const PugRef& pug, const BlockRef& cell);
    void comeToRest(const PugRef& pug);
    void layer(const PugRef& pug, int row);
    void post(const char* name, const platform::Value& data = {});
    std::weak_ptr<BlockGrid> weakSelf();

    Level level_;
    platform::display::GroupRef floor_, spawnGroup_;
    std::vector<PugRef> pugs_;
    std::vector<ColorRef> colorList_;
    int currentColorIndex_ = 0, minSpawns_ = 1, currentSpawns_ = 0;
    platform::display::DisplayObjectRef arrow_;
    std::shared_ptr<vxlibrary::GestureRecognizer> recognizer_;
    std::weak_ptr<platform::display::Group> touchGroup_;
};

using BlockGridRef = std::shared_ptr<BlockGrid>;

}  // namespace Screens::ScreenMinigameSlidePuzzle
