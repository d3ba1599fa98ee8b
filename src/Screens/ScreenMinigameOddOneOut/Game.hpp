#pragma once

// The round of "Odd Zuu Out": boards of figures that all wear one set of items but the odd one, which
// wears another. A touch on the odd figure scores a point; any answer makes every figure react, marks
// the touched one with the tick or the cross and brings a new board 600 ms later. The score moves the
// round through eight waves of growing boards; the round ends when its 60 s clock runs out.
//
// Talks to the HUD and the scene only through kGameNotification {target, phase}: "scoreChanged"
// {value}, "gameOver" {score, highScore, coins, experience} 1000 ms after the time is up. It is a
// game object on kPauseNotification, kResumeNotification and kMinigameFinishedNotification; a
// restart (kRestartNotification) stops and starts it in place.
//
// Once the time is up the board takes no more touches, so the score shown stays the score stored.

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Game/Context.hpp"
#include "Screens/CountingScoreHud.hpp"
#include "Screens/GameWavesManager.hpp"
#include "Screens/ScreenMinigameOddOneOut/Element.hpp"
#include "Screens/ScreenMinigameOddOneOut/GameConfiguration.hpp"
#include "Screens/ScreenMinigameOddOneOut/GameConstants.hpp"
#include "platform/Subscription.hpp"
#include "vxlibrary/VXChronometer.hpp"
#include "vxlibrary/VXGameObject.hpp"
#include "vxlibrary/VXStateMachine.hpp"

namespace Screens {
class MinigamesBackground;
}

namespace Screens::ScreenMinigameOddOneOut {

// How the frame ends and pays a round of this minigame.
const MinigameVariant& oddOneOutVariant();

class Game : public CountingScoreGame, public vxlibrary::GameObject, public vxlibrary::StateMachine {
    struct Private {
        explicit Private() = default;
    };

  public:
    static constexpr double kSpacing = 80;

    Game(Private, ::Game::ContextRef context) : CountingScoreGame(std::move(context), kGameNotification) {}
    ~Game() override;
    std::string typeName() const override { return "OddOneOutGame"; }

    // Built, hidden marks included, not started. Loads VXHighScoresManager's record.
    static std::shared_ptr<Game> create(::Game::ContextRef context, const GameConfiguration& configuration);

    // ---- the frame's view of it
    bool finished() const override;
    // Gives the round machine kGameStateFinal.
    void finish() override;
    void teardown() override { gameObject_stop(); }
    void removeEventListeners() override;

    // ---- members of the round
    void resetVariables();
    void addBoard();
    void removeBoard();
    void reloadBoard() { addBoard(); }
    void updateWaves();
    void showCorrectSymbol(double x, double y, std::function<void()> onDone, bool animated);
    void hideCorrectSymbol(std::function<void()> onDone, bool animated);
    void showIncorrectSymbol(double x, double y, std::function<void()> onDone, bool animated);
    void hideIncorrectSymbol(std::function<void()> onDone, bool animated);
    // A touch on a figure of the board; true: consumed (every touch on a figure is).
    bool elementTouched(const ElementRef& figure, const platform::TableRef& event);

    const std::shared_ptr<vxlibrary::Chronometer>& chronometer() const { return chronometer_; }
    const GameWavesManager<Wave>& wavesManager() const { return wavesManager_; }
    std::size_t currentProductSets() const { return currentProductSets_; }
    std::size_t currentPrime() const { return currentPrime_; }
    std::size_t currentIndex() const { return currentIndex_; }
    // The board on screen and its figures, or null.
    const platform::display::GroupRef& board() const { return board_; }
    const std::vector<ElementRef>& boardElements() const { return boardElements_; }
    const ElementRef& oddElement() const { return oddElement_; }
    // The entry the last board was built from (its position in the wave's list, from 0).
    std::size_t lastEntry() const { return lastEntry_; }
    const platform::display::DisplayObjectRef& correctSymbol() const { return correctSymbol_; }
    const platform::display::DisplayObjectRef& incorrectSymbol() const { return incorrectSymbol_; }
    const std::shared_ptr<MinigamesBackground>& background() const { return background_; }
    // Chronometer listeners held (one while started, none when stopped).
    int chronometerListeners() const { return chronometerEvents_.active() ? 1 : 0; }

  private:
    friend struct RoundStates;
    void onStart();
    void onStop();
    void onPause();
    void onResume();
    void endOfRound();
    void beginWalk();
    void answer(const ElementRef& touched, bool hit);
    void showSymbol(const platform::display::DisplayObjectRef& mark, double fromScale, double x, double y,
                    std::function<void()> onDone, bool animated);
    void hideSymbol(const platform::display::DisplayObjectRef& mark, std::function<void()> onDone,
                    bool animated);
    std::vector<platform::TableRef> itemsOf(const std::vector<std::string>& ids);

    GameConfiguration configuration_;
    std::shared_ptr<vxlibrary::Chronometer> chronometer_;
    GameWavesManager<Wave> wavesManager_;
    std::size_t currentProductSets_ = 0, currentPrime_ = 0, currentIndex_ = 0, lastEntry_ = 0;
    platform::display::GroupRef board_;
    std::vector<ElementRef> boardElements_;
    std::vector<std::pair<ElementRef, platform::Subscription>> elementTouches_;
    ElementRef oddElement_;
    platform::display::DisplayObjectRef correctSymbol_, incorrectSymbol_;
    std::shared_ptr<MinigamesBackground> background_;
    platform::Subscription chronometerEvents_;
    bool restartRegistered_ = false;
    std::set<std::string> warnedIds_;
};

}  // namespace Screens::ScreenMinigameOddOneOut
