#pragma once

// The play logic of "JUMPING" (`Game`): the pet body bounces up food platforms while the tilt steers
// it; each whole unit the view climbs above its highest position so far is a point; a fall out of
// the bottom of the screen ends the round through the frame's endRound (the game-over notification
// 1900 ms later).
//
// Children, back to front: the sky backdrop without floor ("clouds"), the scrolled world
// ("cameraGroup": the platforms' group, the floor strip "table", the pet body) and the start overlay
// ("gameStartOverlay" holding "box" with the start button). The loop runs one step per "timeChanged"
// event of the 1 ms game chronometer (timers fire at most once a frame, so one step a frame), from
// creation on: the warm-up before START bounces, steers, scrolls and streams platforms too.
//
// Everything the game adds to the runtime (its bodies, listeners, timers, the tilt control's
// listening) ends in teardown, which the scene calls on its exit.

#include <memory>
#include <optional>
#include <string>

#include "Game/Context.hpp"
#include "Screens/MinigameFrame.hpp"
#include "Screens/ScreenMinigameJump/GameWaves.hpp"
#include "platform/Subscription.hpp"
#include "platform/Value.hpp"
#include "platform/display/Group.hpp"
#include "platform/physics/Body.hpp"
#include "vxlibrary/ImprovedTransitionControls.hpp"
#include "vxlibrary/TimerControls.hpp"
#include "vxlibrary/VXStateMachine.hpp"

namespace platform::widget {
class Button;
}
namespace vxlibrary {
class AccelerometerControl;
class Chronometer;
}  // namespace vxlibrary

namespace Screens {
class MinigamesBackground;
}

namespace Screens::ScreenMinigameJump {

class Character;
class PatternStage;
class Platform;

class Game : public Screens::MinigameGame,
             public vxlibrary::StateMachine,
             public vxlibrary::TimerControls,
             public vxlibrary::ImprovedTransitionControls {
    struct Private {
        explicit Private() = default;
    };

  public:
    static constexpr double kPlatformChainMs = 500;
    static constexpr double kCollectSoundSeconds = 0.12;
    static constexpr double kCameraFollowDown = 300;
    static constexpr int kWrapsToLastWave = 5;

    Game(Private, ::Game::ContextRef context) : Screens::MinigameGame(std::move(context)) {}
    ~Game() override;

    // `new`: the configuration record of GameConfiguration; the game is in kGameStateInitial and
    // ticking.
    static std::shared_ptr<Game> create(::Game::ContextRef context, const platform::TableRef& configuration);

    // The scene's suspend pause also runs after the fall (the round never counts as finished here).
    bool finished() const override { return false; }
    void finish() override { transitionWithInput(platform::Value("kGameInputFinish")); }
    void teardown() override;
    void removeEventListeners() override;

    void pause();
    void resume();
    void restart();

    // ---- the rules, one operation each
    void resetVariables();
    void increaseScore(double amount = 1);
    void resetScore();
    void setSpeed(const platform::TableRef& speed);
    void move();
    void loadCurrentWave();
    void updateWaves();
    void updateCameraFocus();
    // The tilt's target velocity (x) into the body's horizontal velocity; returns the vertical
    // velocity read.
    double setCharacterVelocity(double targetX);
    void setCharacterPosition(double x, double y);
    void updateCharacterPosition();
    void checkCharacterPosition();
    bool checkPositionInLimits(double x, double y) const;
    void registerNotifications();
    void deregisterNotifications();
    void addEventListeners();
    // One loop step (the chronometer's tick count decides the streaming steps).
    void step(int tickCount);
    void collision(const platform::physics::CollisionEvent& event);
    void stageEvent(const platform::TableRef& event);
    // What the start button does.
    void pressStart();
    // Entering kGameStateEnded: the result stored and paid, the game-over post timed.
    void enterEnded();
    Screens::RoundResult result() const { return result_; }

    // ---- state, read by the HUD's tests and the benchmark
    const platform::TableRef& configuration() const { return configuration_; }
    const std::shared_ptr<Character>& character() const { return character_; }
    const platform::display::GroupRef& cameraGroup() const { return cameraGroup_; }
    const platform::display::GroupRef& gameStartOverlay() const { return gameStartOverlay_; }
    const platform::display::GroupRef& box() const { return box_; }
    const std::shared_ptr<platform::widget::Button>& startButton() const { return startButton_; }
    const platform::display::DisplayObjectRef& floor() const { return floor_; }
    const std::shared_ptr<PatternStage>& patternStage() const { return patternStage_; }
    GameWavesManager& wavesManager() { return wavesManager_; }
    const std::shared_ptr<vxlibrary::Chronometer>& chronometer() const { return chronometer_; }
    const std::shared_ptr<vxlibrary::AccelerometerControl>& control() const { return control_; }
    const std::shared_ptr<Screens::MinigamesBackground>& clouds() const { return clouds_; }
    double score() const { return score_; }
    std::optional<double> goalScore() const { return goalScore_; }
    std::optional<double> topLimit() const { return topLimit_; }
    std::optional<double> bottomLimit() const { return bottomLimit_; }
    int numberOfJumps() const { return numberOfJumps_; }
    int loopCounter() const { return loopCounter_; }
    bool startGame() const { return startGame_; }
    std::optional<double> ostime() const { return ostime_; }
    platform::physics::Vec lastVelocity() const { return lastVelocity_; }
    std::string gameState() const { return state().stringOr(""); }
    bool listening() const { return chronometerEvents_.active(); }

  protected:
    explicit Game(::Game::ContextRef context) : Screens::MinigameGame(std::move(context)) {}
    // What create does after making the object.
    void build();
    void enterInitial();
    void bounce(double vy);

    // ---- what "ZUU HOP" changes (its game derives this one)
    // The frame's variant row the end of the round pays by.
    virtual std::string variantFolder() const { return "ScreenMinigameJump"; }
    // The screen RESTART goes back to through the pre-game screen.
    virtual std::string restartScreen() const { return "minigameJumpScreen"; }
    // How far below the screen a platform must lie wholly before the stage removes it.
    virtual double stageExitOffsetBottom() const { return 180; }
    virtual std::shared_ptr<PatternStage> newPatternStage(const platform::TableRef& params);
    // Builds floor_ (second child of cameraGroup) and its static body floorBody_.
    virtual void buildFloor();
    // A contact's "began" with one of the stage's platforms.
    virtual void platformContact(const std::shared_ptr<Platform>& platform);

    platform::TableRef configuration_;
    std::shared_ptr<Screens::MinigamesBackground> clouds_;
    platform::display::GroupRef cameraGroup_, gameStartOverlay_, box_, stageGroup_;
    std::shared_ptr<platform::widget::Button> startButton_;
    platform::display::DisplayObjectRef floor_;
    std::shared_ptr<platform::physics::Body> floorBody_;
    std::shared_ptr<Character> character_;
    std::string characterType_;
    std::shared_ptr<vxlibrary::Chronometer> chronometer_;
    std::shared_ptr<vxlibrary::AccelerometerControl> control_;
    std::string controlType_;
    std::shared_ptr<PatternStage> patternStage_;
    GameWavesManager wavesManager_;

    double score_ = 0;
    std::optional<double> goalScore_, topLimit_, bottomLimit_, distanceY_, lastJumpTime_, ostime_;
    platform::physics::Vec lastVelocity_{0, 0};
    int numberOfJumps_ = 0, loopCounter_ = 0;
    bool startGame_ = false, canJump_ = true;
    platform::physics::Vec maxSpeed_{0, -5}, speed_{0, 0};

    platform::Subscription collisions_, chronometerEvents_, stageEvents_;
    Screens::RoundResult result_;
    bool registered_ = false, tornDown_ = false;
};

}  // namespace Screens::ScreenMinigameJump
