#pragma once

// The whack play: nine chimneys in three rows, waves of spawns on the game's own timers, the hammer
// on every touch, hits scored or timed, and the end of play with its rewards. A game object on the
// minigame's pause, resume and teardown names; gameObject_start begins play. It meets the targets,
// the HUD and the scene only through notifications.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "Game/Context.hpp"
#include "Screens/TimedArcadeFrame.hpp"
#include "platform/Subscription.hpp"
#include "platform/display/Rect.hpp"
#include "vxlibrary/VXChronometer.hpp"

namespace Screens::ScreenMinigameWhack {

class Hammer;
class Target;

class Game : public TimedArcadeGame {
  public:
    using Cell = std::pair<int, int>;  // column j, row i

    // Builds the board and the chronometer; play does not begin. Starts the physics world and sets
    // its gravity to (0, 0) each time, whatever another minigame left there.
    explicit Game(::Game::ContextRef context);
    static std::shared_ptr<Game> create(::Game::ContextRef context, const platform::TableRef& configuration);

    void nextWave();
    void spawn();
    void setScore(double score);
    void increaseScore(double points);
    void resetScore();
    void resetVariables();
    void insertInGrid(double columnPosition, int row, const std::shared_ptr<Target>& target);

    double score() const { return score_; }
    bool finished() const override { return finished_; }
    const std::vector<Cell>& availableCoordinates() const { return availableCoordinates_; }
    const platform::TableRef& currentWave() const { return currentWave_; }
    const std::shared_ptr<vxlibrary::Chronometer>& chronometer() const { return chronometer_; }
    const std::shared_ptr<Hammer>& hammer() const { return hammer_; }
    const std::vector<std::shared_ptr<Target>>& targets() const { return targets_; }
    const std::shared_ptr<platform::display::Rect>& touchArea() const { return touchArea_; }
    // The show time of one target of a spawn that raised k.
    double showTime(const std::string& type, int k) const;

  protected:
    void gameObject_callback(Step step, const platform::Values& arguments) override;

  private:
    void build(const platform::TableRef& configuration);
    void startPlay();
    void cleanup();
    void endOfPlay();
    void onHit(const std::string& type);
    void onHidden(int j, int i);
    void setMultitouch(bool on);
    void startSpawnTimer();

    platform::TableRef configuration_;
    std::string highscoreCategory_;
    platform::TableRef spawnDurationAmountMultipliers_;
    std::shared_ptr<vxlibrary::Chronometer> chronometer_;
    std::vector<std::shared_ptr<platform::display::Group>> layers_;
    std::vector<std::shared_ptr<Target>> targets_;
    std::shared_ptr<Hammer> hammer_;
    std::shared_ptr<platform::display::Rect> touchArea_;
    platform::Subscription touches_, chronometerEvents_;
    double score_ = 0;
    bool finished_ = false;
    bool takesTouches_ = false;
    bool hearsTargets_ = false;
    bool hearsFinish_ = false;
    std::function<platform::TableRef()> wavesIterator_;
    platform::TableRef currentWave_;
    std::vector<Cell> availableCoordinates_;
};

}  // namespace Screens::ScreenMinigameWhack
