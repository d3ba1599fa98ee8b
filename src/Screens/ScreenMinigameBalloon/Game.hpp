#pragma once

// The round of "Zuubblegum": a touch on the play area sets down a balloon with a small pet inside,
// which inflates while the finger stays down and is fixed (a falling, piling body) when it lifts or
// reaches full size. Bees pop the balloon that still inflates. A level is cleared when the balloons
// fixed in it cover half the play area; every balloon set down costs one of the player's balloons,
// and the round ends when none are left. Each cleared level adds a bee; from the third level on a
// level is worth 100 points more than the one before.
//
// Talks to the HUD and the scene only through kGameNotification {target, phase}: "scoreChanged"
// {value, accumulatedValue}, "livesChanged" {value}, "levelUp", "livesEnded", "gameOver" {score,
// highScore, coins, experience}. A game object on kPauseNotification, kResumeNotification and
// kMinigameFinishedNotification; kRestartNotification stops and starts it in place.
//
// A touch the system cancels ends like a lift. The buzz loop ends for good with a stop. The walls'
// bodies are the game's: release() (the scene's exit) takes them out of the world.

#include <memory>
#include <vector>

#include "Game/Context.hpp"
#include "Screens/MiniCharacter/MiniCharacter.hpp"
#include "Screens/MinigameFrame.hpp"
#include "Screens/ScreenMinigameBalloon/Balloon.hpp"
#include "Screens/ScreenMinigameBalloon/Enemy.hpp"
#include "Screens/ScreenMinigameBalloon/GameConfiguration.hpp"
#include "platform/Subscription.hpp"
#include "platform/display/Rect.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/physics/Body.hpp"
#include "vxlibrary/VXGameObject.hpp"
#include "vxlibrary/VXStateMachine.hpp"

namespace Screens {
class MinigamesBackground;
}

namespace Screens::ScreenMinigameBalloon {

// How the frame runs this minigame (restart in place, teardown ending, its own backdrop).
const MinigameVariant& balloonVariant();

// The round's rewards for s points: coins = floor(s^(1/1.06) / 38), experience the same within 0
// to 40.
struct Rewards {
    double coins = 0, experience = 0;
};
Rewards rewardsFor(double score);

class Game : public MinigameGame, public vxlibrary::GameObject, public vxlibrary::StateMachine {
    struct Private {
        explicit Private() = default;
    };

  public:
    static constexpr double kMinRadius = 28;
    using Pet = Screens::MiniCharacter::MiniCharacter;

    Game(Private, ::Game::ContextRef context) : MinigameGame(std::move(context)) {}
    ~Game() override;
    std::string typeName() const override { return "BalloonGame"; }

    // Built, not started; starts the physics world. Loads VXHighScoresManager's record.
    static std::shared_ptr<Game> create(::Game::ContextRef context, const GameConfiguration& configuration);

    // ---- the frame's view of it
    bool finished() const override;
    void finish() override;
    void teardown() override { gameObject_stop(); }
    void removeEventListeners() override;
    // Takes the walls' bodies out of the world (the scene's exit); the game cannot start again.
    void release();

    // ---- members of the round
    void resetVariables();
    void setScore(double value);
    void increaseScore(double points = 1, double levelPoints = 0);
    void resetScore() { setScore(0); }
    void setLives(double count);
    void decreaseLives(double count = 1) { setLives(currentLives_ - count); }
    void increaseLives(double count = 1) { setLives(currentLives_ + count); }
    void resetLives() { setLives(totalLives_); }
    BalloonRef addBalloon(double x, double y);
    void removeBalloon();
    void setBalloonPosition(const BalloonRef& balloon, double x, double y);
    void completeBalloon(const BalloonRef& balloon, Balloon::Callback onDone);
    void explodeBalloon(const BalloonRef& balloon, Balloon::Callback onDone);
    // False when the balloon is wedged (against a wall and a balloon, or two balloons).
    bool updateBalloonReferencePoint(const BalloonRef& balloon, const platform::ObjectRef& other = nullptr);
    // A bee strictly within r + 10 of p, else a fixed balloon whose circle meets the circle (p, r).
    platform::ObjectRef checkCircleCollision(platform::display::Point p, double r) const;
    platform::ObjectRef checkBalloonCollision(const BalloonRef& balloon) const;
    bool checkWallCollision(platform::display::Point p, double r) const;
    bool checkMultipleBalloonCollision(const BalloonRef& balloon) const;
    double scoreForBalloon(const BalloonRef& balloon) const;
    void addEnemy();
    void startBeeSoundLoop();
    void stopBeeSoundLoop();
    void explodeCharacter(const BalloonRef& balloon);
    void rescueCharacter(const BalloonRef& balloon);
    void animateRescuedCharacter(const std::shared_ptr<Pet>& pet);
    // The per-frame check of the inflating balloon.
    void frameCheck();
    // A touch of the play area (content coordinates); true: consumed.
    bool areaTouched(const platform::TableRef& event);
    // The scoring of a fixed balloon: its points, then one balloon less.
    void score(const BalloonRef& balloon);

    // ---- what the round holds
    double totalScore() const { return totalScore_; }
    double totalLives() const { return totalLives_; }
    double currentScore() const { return currentScore_; }
    double accumulatedScore() const { return accumulatedScore_; }
    double multiplier() const { return multiplier_; }
    double currentLives() const { return currentLives_; }
    int enemyCount() const { return enemyCount_; }
    const BalloonRef& balloon() const { return balloon_; }
    std::vector<BalloonRef> balloons() const;
    std::vector<EnemyRef> enemies() const;
    std::vector<std::shared_ptr<Pet>> rescuedCharacters() const;
    bool showTutorial() const { return showTutorial_; }
    const std::shared_ptr<platform::display::Sprite>& handSprite() const { return handSprite_; }
    const std::shared_ptr<MinigamesBackground>& background() const { return background_; }
    const std::shared_ptr<platform::display::Rect>& area() const { return area_; }
    const platform::display::GroupRef& characterGroup() const { return characterGroup_; }
    const std::vector<std::shared_ptr<platform::physics::Body>>& walls() const { return walls_; }
    double xMin() const { return xMin_; }
    double xMax() const { return xMax_; }
    double yMin() const { return yMin_; }
    double yMax() const { return yMax_; }
    bool listensToTouches() const { return touches_.active(); }
    bool listensToFrames() const { return frames_.active(); }
    bool buzzing() const { return buzzing_; }

  private:
    friend struct LevelStates;
    void onStart();
    void onStop();
    void onPause();
    void onResume();
    void levelStart();
    void levelCleared();
    void roundOver();
    void popFixedBalloons(double first, double step);
    void removeHandSprite();
    void post(const platform::TableRef& payload);
    platform::display::Point toLocal(double x, double y) const;
    std::shared_ptr<Game> self();

    GameConfiguration configuration_;
    double totalScore_ = 0, totalLives_ = 0, currentScore_ = 0, accumulatedScore_ = 0, multiplier_ = 1,
           currentLives_ = 0;
    int enemyCount_ = 0;
    BalloonRef balloon_;
    std::vector<std::weak_ptr<Balloon>> balloons_;
    std::vector<std::weak_ptr<Enemy>> enemies_;
    std::vector<std::weak_ptr<Pet>> rescued_;
    bool showTutorial_ = false;
    std::shared_ptr<platform::display::Sprite> handSprite_;
    std::shared_ptr<MinigamesBackground> background_;
    std::shared_ptr<platform::display::Rect> area_;
    platform::display::GroupRef characterGroup_;
    std::vector<std::shared_ptr<platform::physics::Body>> walls_;
    double xMin_ = 0, xMax_ = 320, yMin_ = 50, yMax_ = 480;
    platform::Subscription frames_, touches_;
    bool registered_ = false;
    bool buzzing_ = false;
    std::uint64_t buzzGeneration_ = 0;
};

}  // namespace Screens::ScreenMinigameBalloon
