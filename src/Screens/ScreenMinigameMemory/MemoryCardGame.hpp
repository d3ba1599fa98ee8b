#pragma once

// Memory's play: sixteen cards of eight foods, two of each, face down in a four by four grid. A touch
// turns a card; two cards of the same food stay face up, two different ones turn back after a second,
// and until then no card turns. Every pair tried costs a point, from 60 down to 10. The round ends
// when every card is face up: 750 ms after the last turn `finish` stores the score, pays half of it in
// coins and, 500 ms later, posts kGameOverNotification (score, best, coins, 20).
//
// Each card is a game object of its own: it pauses and resumes with the minigame and ends on
// kTeardownNotification, which the game posts at every new board and every finish, so a card's
// pending sound or turn-back never acts after its board has gone. The timers of a turn are the
// touched card's and pause with it; the game-over post is the game's and runs on through a pause.
//
// The game's clock is made, reset, paused and resumed but never started, and nothing adds a
// per-frame callback: both are kept as the frame's games have them.

#include <memory>
#include <string>
#include <vector>

#include "Game/Context.hpp"
#include "Screens/MinigameFrame.hpp"
#include "platform/Subscription.hpp"
#include "platform/Value.hpp"
#include "platform/display/Group.hpp"
#include "vxlibrary/TimerControls.hpp"
#include "vxlibrary/VXGameObject.hpp"
#include "vxlibrary/VXText.hpp"

namespace vxlibrary {
class Chronometer;
}

namespace Screens::ScreenMinigameMemory {

inline constexpr double kInitialScore = 60;
inline constexpr double kLowestScore = 10;
inline constexpr double kExperience = 20;
inline constexpr double kFlipStepMs = 300;
inline constexpr double kPairSoundMs = 500;
inline constexpr double kTurnBackMs = 1000;
inline constexpr double kFinishMs = 750;

// The foods in the order the cards are made (each twice in a row): frame name and food sheet.
struct Food {
    const char* name;
    const char* sheet;
};
const std::vector<Food>& foods();

// The sixteen card centres, columns left to right within rows top to bottom.
std::vector<std::pair<double, double>> cardPositions(const ::Game::Context& context);

struct CardColours {
    std::string front, back;  // frames of "Minigames-sheet"
};

class MemoryCard : public platform::display::Group, public ::Game::WithContext, public vxlibrary::GameObject {
    struct Private {
        explicit Private() = default;
    };

  public:
    // Face down at (x, y), its game object started. The group's name is the food's name.
    static std::shared_ptr<MemoryCard> create(::Game::ContextRef context, const Food& food,
                                              const CardColours& colours, double x, double y);
    MemoryCard(Private, ::Game::ContextRef context);
    std::string typeName() const override { return "MemoryCard"; }

    const std::string& foodName() const { return name_; }
    bool correct() const { return correct_; }
    void setCorrect(bool c) { correct_ = c; }
    // The face side (front image and food picture) and the back.
    const platform::display::GroupRef& faceB() const { return faceB_; }
    const platform::display::DisplayObjectRef& faceA() const { return faceA_; }

    // Face up: the back shrinks to 0.001 across in 300 ms, then the face grows from -0.001 to -1 in
    // 300 ms, so it ends mirrored.
    void flipAB();
    // Face down: the face goes to 0.001 in 300 ms, then the back grows from 0.001 to 1 in 300 ms.
    void flipBA();

    // The card's touch listener; it goes with the card.
    void listen(platform::Subscription touch) { touch_ = std::move(touch); }
    void stopListening() { touch_.reset(); }
    bool listening() const { return touch_.active(); }

  private:
    void halfTurn(const platform::display::DisplayObjectRef& from,
                  const platform::display::DisplayObjectRef& to, double endScale);

    std::string name_;
    platform::display::GroupRef faceB_;
    platform::display::DisplayObjectRef faceA_;
    bool correct_ = false;
    platform::Subscription touch_;
};

class MemoryCardGame : public MinigameGame, public vxlibrary::TimerControls {
    struct Private {
        explicit Private() = default;
    };

  public:
    // `new`: score holder and label, the clock, the card colours (red or blue, even odds), the board
    // and the pause, resume and restart listeners. The first game needs no start: its cards take
    // touches at once. VXGameObject, VXNotification, VXTimer, VXStyle and VXChronometer must be loaded.
    static std::shared_ptr<MemoryCardGame> create(::Game::ContextRef context,
                                                  const platform::TableRef& configuration);
    MemoryCardGame(Private, ::Game::ContextRef context) : MinigameGame(std::move(context)) {}
    ~MemoryCardGame() override;
    std::string typeName() const override { return "MemoryCardGame"; }

    bool finished() const override { return finished_; }
    // Posts kTeardownNotification; then, once, for a complete board only, the end of the round.
    void finish() override;
    void removeEventListeners() override;
    void removeGameEventListeners() override;

    void init(const platform::TableRef& configuration);
    void resetVariables();
    void resetScore();
    void increaseScore(double points = 5);
    // A new shuffled board in the same colours; the old cards' timers and turns end first.
    void resetCardBoard();
    bool isBoardComplete();
    void pause();
    void resume();
    // In place: a new board, the score back to 60, the start sound.
    void restart();
    void addEventListeners();
    void addGameEventListeners();
    void chronometerEventListener(const platform::TableRef& event);
    void addEnterFrameCallback(platform::FunctionRef callback);
    void callEnterFrameCallbacks();

    double scoreCurrent() const { return scoreCurrent_; }
    bool boardComplete() const { return boardComplete_; }
    bool initiated() const { return initiated_; }
    const std::shared_ptr<platform::display::DisplayObject>& scoreHolder() const { return scoreHolder_; }
    const std::shared_ptr<vxlibrary::VXText::StyledText>& scoreText() const { return scoreText_; }
    const std::shared_ptr<vxlibrary::Chronometer>& chronometer() const { return chronometer_; }
    const CardColours& colours() const { return colours_; }
    const std::vector<std::shared_ptr<MemoryCard>>& cards() const { return cards_; }
    std::shared_ptr<MemoryCard> firstCard() const { return first_.lock(); }
    std::shared_ptr<MemoryCard> secondCard() const { return second_.lock(); }
    bool listeningToGameEvents() const { return enterFrame_.active(); }

  private:
    void build(const platform::TableRef& configuration);
    void buildCardBoard();
    void listenTo(const std::shared_ptr<MemoryCard>& card);
    bool touched(const std::shared_ptr<MemoryCard>& card, const platform::TableRef& event);
    void showScore();

    double scoreCurrent_ = kInitialScore;
    bool finished_ = false, boardComplete_ = false, initiated_ = false;
    std::shared_ptr<platform::display::DisplayObject> scoreHolder_;
    std::shared_ptr<vxlibrary::VXText::StyledText> scoreText_;
    std::shared_ptr<vxlibrary::Chronometer> chronometer_;
    CardColours colours_;
    std::vector<std::shared_ptr<MemoryCard>> cards_;
    std::weak_ptr<MemoryCard> first_, second_;
    std::vector<platform::FunctionRef> enterFrameCallbacks_;
    platform::Subscription enterFrame_, clockEvents_;
    double timeCurrent_ = 0;
};

}  // namespace Screens::ScreenMinigameMemory
