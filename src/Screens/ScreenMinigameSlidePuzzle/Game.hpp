#pragma once

// The round of "Zuu Slide": a 60 s clock, a level drawn from the current wave's lists (never the same
// list entry twice in a row within a game), the board's swipes and stars (each star scores the level's
// pointsPerGift, with a floating label), a restart behind a black curtain that replays the level,
// hints paid with kCreditHints, and the end at the first time-up: the score goes into the high scores,
// the coins (score x 0.045, halves up) into the wallet, and "gameOver" is posted at once.
//
// Talks to the HUD and the scene only through kGameNotification {target, phase}: "scoreChanged"
// {value}, "movesChanged" {value}, "floorChanged" {value}, "glowHint", "gameOver" {score, highScore,
// coins, experience}. Listens to kPauseNotification, kResumeNotification and kRestartNotification
// from addEventListeners, and to the platform's "chronometer" event, kGridEvent and kHintNotification
// while its game event listeners are on.
//
// Once the time is up nothing the board reports counts any more, so the score shown stays the score
// stored; a time-up while a restart's curtain is falling wins, and the reset that was to follow does
// nothing.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Game/Context.hpp"
#include "Screens/CountingScoreHud.hpp"
#include "Screens/GameWavesManager.hpp"
#include "Screens/ScreenMinigameSlidePuzzle/BlockGrid.hpp"
#include "Screens/ScreenMinigameSlidePuzzle/GameConfiguration.hpp"
#include "Screens/ScreenMinigameSlidePuzzle/GameConstants.hpp"
#include "Screens/ScreenMinigameSlidePuzzle/GameLevels.hpp"
#include "platform/Subscription.hpp"
#include "vxlibrary/ImprovedTransitionControls.hpp"
#include "vxlibrary/TimerControls.hpp"
#include "vxlibrary/VXChronometer.hpp"

namespace Screens::ScreenMinigameSlidePuzzle {

// How the frame ends a round of this minigame (experience 40, restart in place, teardown).
const MinigameVariant& slidePuzzleVariant();

// score x 0.045 to the nearest whole number, halves up.
double coinsForScore(double score);

class Game : public CountingScoreGame,
             public vxlibrary::TimerControls,
             public vxlibrary::ImprovedTransitionControls {
    struct Private {
        explicit Private() = default;
    };

  public:
    static constexpr double kStartDelay = 100;    // ms from init to the clock and the swipes
    static constexpr double kCurtainTime = 500;   // ms each way
    static constexpr double kGlowHintAfter = 15;  // s without a move

    Game(Private, ::Game::ContextRef context) : CountingScoreGame(std::move(context), kGameNotification) {}
    ~Game() override;
    std::string typeName() const override { return "SlidePuzzleGame"; }

    // Built with a level drawn and its board filled, not started. Raises when no list of the wave
    // holds a level.
    static std::shared_ptr<Game> create(::Game::ContextRef context, const GameConfiguration& configuration);
    static std::shared_ptr<Game> create(::Game::ContextRef context, const GameConfiguration& configuration,
                                        LevelLists levels);

    void init();
    void addEventListeners();
    void removeEventListeners() override;
    void addGameEventListeners();
    void removeGameEventListeners() override;
    void pause();
    void resume();
    void restart(std::function<void()> continuation = {});
    bool finished() const override { return finished_; }
    void finish() override;
    void teardown() override;

    void resetVariables();
    // A level entry of the current wave's lists; null when none holds one.
    const LevelEntry* getALevel();
    void updateWaves();

    // The listeners, public for the tests that drive them.
    void chronometerEventListener(const platform::TableRef& event);
    void gridEventListener(const std::string& name, const platform::Value& data);
    void hintEventListener();

    const std::string& gameMode() const { return gameMode_; }
    const std::shared_ptr<vxlibrary::Chronometer>& chronometer() const { return chronometer_; }
    const platform::display::GroupRef& cameraGroup() const { return cameraGroup_; }
    const BlockGridRef& grid() const { return grid_; }
    const platform::display::DisplayObjectRef& border() const { return border_; }
    const platform::display::DisplayObjectRef& curtain() const { return curtain_; }
    const GameWavesManager<Wave>& wavesManager() const { return wavesManager_; }
    const LevelLists& levels() const { return levels_; }
    const LevelEntry* currentLevel() const { return currentLevel_; }
    std::optional<std::size_t> lastLevel() const { return lastLevel_; }
    int currentFloor() const { return currentFloor_; }
    double pointsPerGift() const { return pointsPerGift_; }
    int movesCount() const { return movesCount_; }
    std::optional<double> lastMove() const { return lastMove_; }
    int hintsUsed() const { return hintsUsed_; }
    // Labels still floating over the board.
    std::size_t floatingLabels() const;

  private:
    void floatingLabel(const platform::display::DisplayObjectRef& at, double amount, const char* format);
    void resetBoard();
    void showPaidHint();

    std::string gameMode_;
    std::shared_ptr<vxlibrary::Chronometer> chronometer_;
    platform::display::GroupRef cameraGroup_, labels_;
    BlockGridRef grid_;
    platform::display::DisplayObjectRef background_, border_, curtain_;
    GameWavesManager<Wave> wavesManager_;
    LevelLists levels_;
    const LevelEntry* currentLevel_ = nullptr;
    std::optional<std::size_t> lastLevel_;
    int currentFloor_ = 1;
    double pointsPerGift_ = 0;
    int movesCount_ = 0;
    std::optional<double> lastMove_;
    int hintsUsed_ = 0;
    bool finished_ = false;
    bool listening_ = false, gameListening_ = false;
    platform::Subscription chronometerEvents_;
};

}  // namespace Screens::ScreenMinigameSlidePuzzle
