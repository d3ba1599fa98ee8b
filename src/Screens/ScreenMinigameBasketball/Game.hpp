#pragma once

// The basketball play: a pet waits at the bottom; the player drags it through a touch joint and lets
// it go, and it flies off at 1200 along its own motion as a ghost that passes through the hoops,
// turns solid about the top of its flight (or at the ceiling) and falls back through three rows of
// hoops that slide between the side walls faster every 200 points. Clocks fly across and give 5
// seconds to the pet that touches them. When the 60 seconds are over the score is stored, the coins
// paid and the result posted 1000 ms later; from then on nothing changes the score. A game object on
// the minigame's pause, resume and teardown names; gameObject_start begins play.
//
// Drawing order of the group, back to front: the ceiling, the two walls and the floor (invisible),
// each row's bar and backboard from the bottom row up, the three hoops, then whatever play adds. A
// pet that turns solid moves to kSolidPlace, behind the top backboard and every hoop.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Game/Context.hpp"
#include "Screens/TimedArcadeFrame.hpp"
#include "platform/Subscription.hpp"
#include "platform/display/Rect.hpp"
#include "platform/physics/Body.hpp"
#include "platform/physics/Joint.hpp"
#include "vxlibrary/VXChronometer.hpp"

namespace Screens::ScreenMinigameBasketball {

class Backboard;
class Character;

class Game : public TimedArcadeGame {
  public:
    static constexpr const char* kNextCharacterTimer = "kNextCharacterTimer";
    static constexpr const char* kNextClockTimer = "kNextClockTimer";
    static constexpr const char* kRiseTransition = "kRiseTransition";
    // From 0: between the top row's bar and its backboard.
    static constexpr std::size_t kSolidPlace = 9;
    static constexpr double kDragLimit = 120;
    static constexpr double kWaitingHeight = 70;
    static constexpr double kClockSpeed = 150;
    static constexpr double kClockLife = 20000;

    // Starts the physics world with gravity (0, 40) and builds the play field; nothing moves and
    // nothing listens until play starts.
    explicit Game(::Game::ContextRef context);
    static std::shared_ptr<Game> create(::Game::ContextRef context, const platform::TableRef& configuration);
    ~Game() override;

    void nextWave();
    void showNewCharacter();
    void setScore(double score);
    void increaseScore(double points);
    void increaseTime(double seconds);
    void resetScore();
    void resetVariables();
    // Touches on the waiting pet; true when taken.
    bool touchEventListener(const platform::TableRef& event);
    void chronometerEventListener(const platform::TableRef& event);
    void addGameEventListeners();
    void removeGameEventListeners() override;

    // The delay, in ms, after which a thrown ghost turns solid.
    static double turnSolidDelay(double verticalVelocity, double gravityScale);

    double score() const { return score_; }
    double waveScore() const { return waveScore_; }
    bool finished() const override { return finished_; }
    const platform::TableRef& currentWave() const { return currentWave_; }
    const std::shared_ptr<vxlibrary::Chronometer>& chronometer() const { return chronometer_; }
    // Bottom row first.
    const std::vector<std::shared_ptr<Backboard>>& backboards() const { return backboards_; }
    // The ceiling, the left and the right wall.
    const std::vector<std::shared_ptr<platform::physics::Body>>& walls() const { return walls_; }
    const std::shared_ptr<platform::physics::Body>& floor() const { return floor_; }
    double maxTop() const { return maxTop_; }
    double maxBot() const { return maxBot_; }
    const std::shared_ptr<Character>& currentCharacter() const { return currentCharacter_; }
    const std::shared_ptr<platform::physics::TouchJoint>& characterJoint() const { return characterJoint_; }

  protected:
    void gameObject_callback(Step step, const platform::Values& arguments) override;

  private:
    void build(const platform::TableRef& configuration);
    void startPlay();
    void stopPlay();
    void endOfPlay();
    void removeBodies();
    // The live pet's body stays in the shared world while the pet is hidden; it takes no part in
    // play and is given back when the game stops.
    void holdLivePetBody();
    void releaseLivePetBody();
    void scheduleClock();
    void showClock();
    void throwCharacter();
    // Ends a hold without a throw (the end of play).
    void dropHold();
    void turnSolid(const std::shared_ptr<Character>& pet);
    void onCeiling(const platform::physics::CollisionEvent& event);
    void onWall(const platform::physics::CollisionEvent& event);
    std::shared_ptr<platform::physics::Body> addWall(const char* bodyId, double x, double y, double x1,
                                                     double y1, double x2, double y2, std::uint16_t category,
                                                     std::uint16_t mask);

    std::string highscoreCategory_;
    std::shared_ptr<vxlibrary::Chronometer> chronometer_;
    std::vector<std::shared_ptr<Backboard>> backboards_;
    std::vector<std::shared_ptr<platform::physics::Body>> walls_;
    std::shared_ptr<platform::physics::Body> floor_;
    std::weak_ptr<platform::physics::Body> livePetBody_;
    std::vector<platform::Subscription> wallCollisions_;
    platform::Subscription chronometerEvents_, characterTouches_;
    std::function<platform::TableRef()> wavesIterator_;
    platform::TableRef currentWave_;
    std::shared_ptr<Character> currentCharacter_;
    std::shared_ptr<platform::physics::TouchJoint> characterJoint_;
    int touchId_ = 0;
    double touchStartX_ = 0, touchStartY_ = 0, characterStartX_ = 0, characterStartY_ = 0;
    double score_ = 0;
    double waveScore_ = 0;
    double maxTop_ = 0, maxBot_ = 0;
    bool finished_ = false;
    bool hearsFinish_ = false;
    bool pausedWorld_ = false;
};

}  // namespace Screens::ScreenMinigameBasketball
