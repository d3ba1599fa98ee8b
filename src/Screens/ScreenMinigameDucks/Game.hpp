#pragma once

// Bowling's play: a sheet of ice seen from above, no gravity. Six small pets stand as pins in the
// upper half; below the dashed line lies a small copy of one of the player's pets, which the player
// drags with a finger. As soon as its centre crosses the line, or the finger lifts, it flies on by
// itself. Every contact between two ducks (the pet and the pins) scores 10 times the throw's count
// of contact reports; a contact between two ducks is reported to each of them, so the first is worth
// 10 + 20. When every duck is slow on both axes (tested at each clock update), the pet and every
// touched pin score 100 and vanish in a puff; the untouched pins stay and 200 ms later the next pet
// and new pins make up the next throw. A game lasts 60 s and ends through the frame's endRound
// (kHighScoreCategoryMinigameDucks, score / 400 coins, 40 experience, the post 300 ms later).
//
// The game meets the HUD and the scene only through notifications: it posts
// kScoreChangedNotification and kAlphaHudNotification, answers kPauseNotification,
// kResumeNotification and kRestartNotification (restart in place), and takes every "chronometer"
// event as its round's. After the end the world runs on until the scene goes: late contacts still
// score on the HUD, never in what was stored.
//
// Every body (ducks and the four walls) is removed with the game's teardown, which the scene's exit
// reaches through finish and removeEventListeners; nothing of the round stays in the world.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Game/Context.hpp"
#include "Screens/MinigameFrame.hpp"
#include "platform/Random.hpp"
#include "platform/Subscription.hpp"
#include "platform/Value.hpp"
#include "platform/display/Geometry.hpp"
#include "platform/display/Group.hpp"
#include "platform/physics/Body.hpp"
#include "platform/physics/Joint.hpp"
#include "vxlibrary/ImprovedTransitionControls.hpp"
#include "vxlibrary/TimerControls.hpp"

namespace Character {
class Character;
}
namespace Screens::MiniCharacter {
class MiniCharacter;
}
namespace vxlibrary {
class Chronometer;
}

namespace Screens::ScreenMinigameDucks {

// Where pins may stand (whole numbers, both ends included).
struct PinArea {
    std::int64_t xLow = 0, xHigh = 0, yLow = 0, yHigh = 0;
};
// A pin's place: drawn until it lies at least Game::kPinSpacing from every taken point; after
// Game::kPlacementDraws draws without one, the last draw is taken as it is.
platform::display::Point drawPinPosition(platform::Random& random,
                                         const std::vector<platform::display::Point>& taken,
                                         const PinArea& area);

inline constexpr const char* kAlphaHudNotification = "kAlphaHudNotification";

// A body in play: the pet copy of the throw or a pin.
struct Duck {
    platform::display::DisplayObjectRef object;
    std::shared_ptr<::Character::Character> pet;                 // the pet's copy, else null
    std::shared_ptr<Screens::MiniCharacter::MiniCharacter> pin;  // a pin, else null
    std::shared_ptr<platform::physics::Body> body;
    int touchCount = 0;  // contact reports it took part in during this throw
    platform::Subscription collisions;
    bool isPet() const { return pet != nullptr; }
};
using DuckRef = std::shared_ptr<Duck>;

class Game : public MinigameGame,
             public vxlibrary::TimerControls,
             public vxlibrary::ImprovedTransitionControls {
    struct Private {
        explicit Private() = default;
    };

  public:
    static constexpr int kNumberOfDucks = 6;
    static constexpr double kDuckRadius = 18;
    static constexpr double kPetScale = 0.26;
    static constexpr double kPinScale = 0.78;
    static constexpr double kPinSpacing = 55;    // least distance from a new pin to every duck
    static constexpr int kPlacementDraws = 101;  // the last draw is taken when none is clear
    static constexpr double kLineOffset = 120;   // the line's y below centerY
    static constexpr double kPetOffset = 180;    // the pet's start below centerY
    // Physics in the wrapper's units (30 units a metre, velocities in units per second, newtons).
    static constexpr double kJointMaxForce = 750;
    static constexpr double kDamping = 1;    // linear and angular
    static constexpr double kRestSpeed = 3;  // on either axis, at most
    static constexpr double kBonus = 100;
    static constexpr double kNewDucksDelay = 200;
    static constexpr const char* kNewDucksTimer = "newDucksTimer";
    static constexpr const char* kStartTimer = "startGameTimer";
    static constexpr const char* kRestartTimer = "restartGameTimer";
    static constexpr const char* kLabelTimer = "pointsLabelTimer";

    Game(Private, ::Game::ContextRef context) : MinigameGame(std::move(context)) {}
    ~Game() override;

    // Makes the pet copy of each throw; by default one of the player's pets (newMinigamePetCopy).
    using PetFactory = std::function<std::shared_ptr<::Character::Character>()>;

    // Builds the field and the first throw, schedules the start step (the next frame) and registers
    // for the frame's notifications. Starts the physics world with gravity (0, 0).
    static std::shared_ptr<Game> create(::Game::ContextRef context, const platform::TableRef& configuration,
                                        PetFactory makePet = {});

    // MinigameGame
    bool finished() const override { return finished_; }
    void finish() override;
    void removeEventListeners() override;
    void removeGameEventListeners() override;
    void teardown() override;

    void addEventListeners();
    void addGameEventListeners();
    void insertNewDucks();
    void increaseScore(double points = 1);
    void resetScore();
    void resetVariables();
    void pause();
    void resume();
    void restart();
    void chronometerEventListener(const platform::TableRef& event);
    void setTimeCurrent(double seconds) { timeCurrent_ = seconds; }
    // Per-frame callbacks while the game listens: each is dropped when it returns false.
    void addEnterFrameCallback(std::function<bool()> callback);
    void callEnterFrameCallbacks();
    // The pet's touch handler.
    bool touch(const platform::TableRef& event);
    // One contact report to a duck (self); only beginnings count.
    void onDuckCollision(const DuckRef& self, const platform::physics::CollisionEvent& event);

    const std::vector<DuckRef>& ducks() const { return ducks_; }
    const DuckRef& character() const { return character_; }
    const platform::TableRef& characterColor() const { return characterColor_; }
    bool nonWhiteDucks() const { return nonWhiteDucks_; }
    double scoreCurrent() const { return scoreCurrent_; }
    int touchCount() const { return touchCount_; }
    bool initiated() const { return initiated_; }
    bool canTouch() const { return canTouch_; }
    double timeCurrent() const { return timeCurrent_; }
    const std::shared_ptr<platform::physics::TouchJoint>& touchJoint() const { return touchJoint_; }
    const std::shared_ptr<vxlibrary::Chronometer>& chronometer() const { return chronometer_; }
    const platform::display::GroupRef& cameraGroup() const { return cameraGroup_; }
    const platform::display::DisplayObjectRef& line() const { return line_; }
    const std::vector<std::shared_ptr<platform::physics::Body>>& wallBodies() const { return wallBodies_; }
    std::size_t enterFrameCallbackCount() const { return enterFrameCallbacks_.size(); }
    // The line's y: the pet is released once its centre is above it.
    double lineY() const;

  private:
    void init(const platform::TableRef& configuration);
    void createWalls();
    void startStep();
    DuckRef addPet();
    DuckRef addPin();
    void addDuckBody(const DuckRef& duck);
    void removeDuck(const DuckRef& duck);
    void release();
    void dropJoint();
    void takeColour(Duck& duck);
    void endOfThrow();
    void showPointsLabel(const Duck& duck, double value, bool deferred);
    void puffAt(double x, double y);
    DuckRef duckOf(const std::shared_ptr<platform::physics::Body>& body) const;

    platform::TableRef configuration_;
    PetFactory makePet_;
    platform::display::DisplayObjectRef line_;
    platform::display::GroupRef cameraGroup_;
    std::vector<platform::display::DisplayObjectRef> walls_;
    std::vector<std::shared_ptr<platform::physics::Body>> wallBodies_;
    std::shared_ptr<vxlibrary::Chronometer> chronometer_;
    std::vector<DuckRef> ducks_;
    DuckRef character_;
    platform::TableRef characterColor_;
    bool nonWhiteDucks_ = false;
    double scoreCurrent_ = 0;
    int touchCount_ = 0;
    double timeCurrent_ = 0;
    bool finished_ = false;
    bool initiated_ = false;
    bool canTouch_ = false;
    bool registered_ = false;
    bool tornDown_ = false;
    std::shared_ptr<platform::physics::TouchJoint> touchJoint_;
    std::optional<int> focusTouch_;
    platform::Subscription petTouch_;
    platform::Subscription clockListener_;
    platform::Subscription frameListener_;
    std::vector<std::function<bool()>> enterFrameCallbacks_;
};

}  // namespace Screens::ScreenMinigameDucks
