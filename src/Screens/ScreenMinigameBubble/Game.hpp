#pragma once

// One round of Bubble Pop: a bubble shooter against a 60-second clock. The game builds the shooter and
// the grid, keeps the score and the round's chronometer, scores every list the grid removes (each
// bubble its points times the number of runs of equal kind up to it), adds 4 s for every clock bubble
// in a list, and ends the round when the clock runs out: the score is stored, the coins paid and the
// game-over post follows 500 ms later (the frame's endRound), with the grid emptied.
//
// It meets the grid, the HUD and the scene only through notifications: it answers
// kGridRemovedBlocksNotification, kGetTimeRemaining (the seconds left), kPauseNotification,
// kResumeNotification and kRestartNotification (through the pre-game screen), and posts
// kScoreChangedNotification, kMessageNotification and, through endRound, kGameOverNotification.

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "Game/Context.hpp"
#include "Screens/MinigameFrame.hpp"
#include "Screens/ScreenMinigameBubble/Block.hpp"
#include "platform/Subscription.hpp"
#include "platform/Value.hpp"
#include "vxlibrary/TimerControls.hpp"

namespace vxlibrary {
class Chronometer;
}

namespace Screens::ScreenMinigameBubble {

class Grid;
class Shooter;

inline constexpr const char* kStartStepTimer = "startStepTimer";
inline constexpr double kStartStep = 100;  // ms, each of the two start steps
inline constexpr double kExperience = 40;

struct Speed {
    double x = 0, y = 0;
};

class Game : public MinigameGame, public vxlibrary::TimerControls {
  public:
    // Builds the round (grid filled, clock reset to 60 s and not yet ticking) and registers its
    // notification handlers.
    explicit Game(::Game::ContextRef context) : MinigameGame(std::move(context)) {}
    static std::shared_ptr<Game> create(::Game::ContextRef context, const platform::TableRef& configuration);
    std::string typeName() const override { return "BubbleGame"; }

    // MinigameGame
    bool finished() const override { return finished_; }
    void finish() override;
    void removeEventListeners() override;
    void removeGameEventListeners() override;

    void addEventListeners();
    void addGameEventListeners();
    void pause();
    void resume();
    void resetVariables();
    void increaseScore(double points = 1);
    void resetScore();
    double getTimeRemaining() const;
    void gridRemovedBlocksListener(const std::vector<BlockRef>& list);
    void chronometerEventListener(const platform::TableRef& event);
    // Goes to the pre-game screen, from which a fresh round starts.
    void goToPreGame();

    // What the live game never calls.
    void restart();
    std::vector<std::string> blockTypes() const;
    std::string sortBlockType() const;
    void setSpeed(Speed s);
    void increaseSpeed(Speed s);
    void setTimeCurrent(double t) { timeCurrent_ = t; }
    void addFrameCallback(std::function<bool()> callback) { frameCallbacks_.push_back(std::move(callback)); }
    void runFrameCallbacks();
    void resetTimeIncrease();
    void updateTimeIncrease();
    void gridUpdateListener() {}

    const platform::display::GroupRef& cameraGroup() const { return cameraGroup_; }
    const std::shared_ptr<Shooter>& shooter() const { return shooter_; }
    const std::shared_ptr<Grid>& grid() const { return grid_; }
    const std::shared_ptr<vxlibrary::Chronometer>& chronometer() const { return chronometer_; }
    double scoreCurrent() const { return scoreCurrent_; }
    double blocksCount() const { return blocksCount_; }
    bool initiated() const { return initiated_; }
    std::optional<double> timeCurrent() const { return timeCurrent_; }
    const Speed& speed() const { return speed_; }

    // Copied from the configuration; none acts in the live game.
    platform::Value mode, difficulty, levels, initialLevel, addDelay, setDelay, extraMatchPoints,
        timeIncreases;
    Speed speedIncrease, maxSpeed;
    std::optional<int> blocks;

  private:
    void init(const platform::TableRef& configuration);
    void startSteps();

    platform::display::GroupRef cameraGroup_;
    std::shared_ptr<Shooter> shooter_;
    std::shared_ptr<Grid> grid_;
    std::shared_ptr<vxlibrary::Chronometer> chronometer_;
    double scoreCurrent_ = 0;
    double blocksCount_ = 0;
    bool initiated_ = false;
    bool finished_ = false;
    bool registered_ = false;
    std::optional<double> timeCurrent_;
    Speed speed_;
    std::vector<std::function<bool()>> frameCallbacks_;
    double timeIncreaseIndex_ = 0, timeIncreaseBase_ = 0;
    platform::Subscription clockListener_, frameListener_;
};

}  // namespace Screens::ScreenMinigameBubble
