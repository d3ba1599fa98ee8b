#pragma once

// The HUD of the minigames that report through one game notification of their own (Zuu Slide, Odd
// Zuu Out): the top bar, the pause button, the score (counting to each "scoreChanged" value in
// 200 ms) and the remaining time (MinigameClockLabel: "0:00" until the first report, the end ticks
// and the red pulses of the last ten seconds). It knows no game object: it hears the game's
// notification and the platform's "chronometer" event from its start to its stop. A game object on
// kPauseNotification, kResumeNotification and kMinigameFinishedNotification; its pause and resume
// leave the clock alone, so the time shown follows every report also while paused.

#include <memory>
#include <string>

#include "Screens/MinigameClockLabel.hpp"
#include "Screens/MinigameFrame.hpp"
#include "platform/Subscription.hpp"
#include "platform/Value.hpp"
#include "platform/widget/Button.hpp"
#include "vxlibrary/VXGameObject.hpp"
#include "vxlibrary/VXText.hpp"

namespace Screens {

class CountingScoreHud : public MinigameHud, public vxlibrary::GameObject {
  public:
    // What tells one minigame's display from another's.
    struct Look {
        std::string typeName;          // the display's, as the tree shows it
        std::string gameNotification;  // the game's own; "scoreChanged" payloads move the score
        platform::Value barStyle;      // of the top bar: a style number or a name in barStyleSheet
        platform::TableRef barStyleSheet;
        platform::TableRef styleSheet;  // holds hudPauseButton and hudScoreText
        std::string tickSound, hurrySound;
        bool scorePauses = false;  // the score's counting holds while the game is paused
    };

    ~CountingScoreHud() override;
    // The display of a look, built, not started.
    static std::shared_ptr<CountingScoreHud> create(Look look);
    std::string typeName() const override { return typeName_; }

    void removeEventListeners() override;
    void updateTimeText(double time) { clock_->updateTimeText(time); }

    const platform::display::GroupRef& scoreHolder() const { return scoreHolder_; }
    const std::shared_ptr<vxlibrary::VXText::UpdatableText>& scoreText() const { return scoreText_; }
    const platform::display::GroupRef& timeHolder() const { return timeHolder_; }
    MinigameClockLabel& clock() { return *clock_; }
    const std::shared_ptr<platform::widget::Button>& pauseButton() const { return pause_; }

  private:
    struct Private {
        explicit Private() = default;
    };

  public:
    explicit CountingScoreHud(Private) {}

  private:
    void build(Look look);
    void onStart();
    void onStop();

    std::string typeName_, gameNotification_;
    platform::display::GroupRef scoreHolder_, timeHolder_;
    std::shared_ptr<vxlibrary::VXText::UpdatableText> scoreText_;
    std::unique_ptr<MinigameClockLabel> clock_;
    std::shared_ptr<platform::widget::Button> pause_;
    platform::Subscription chronometerEvents_;
    bool registered_ = false;
};

// The game's half of the same talk: the score, and the reports {target = the game, phase, ...} it
// posts on its own notification, "scoreChanged" {value} on every change of the score.
class CountingScoreGame : public MinigameGame {
  public:
    CountingScoreGame(::Game::ContextRef context, std::string notification)
        : MinigameGame(std::move(context)), notification_(std::move(notification)) {}

    double currentScore() const { return currentScore_; }
    void setScore(double value);
    void increaseScore(double points = 1) { setScore(currentScore_ + points); }
    void resetScore() { setScore(0); }

  protected:
    void post(const platform::TableRef& payload);

  private:
    std::string notification_;
    double currentScore_ = 0;
};

// The minigames' pause button (style hudPauseButton of the sheet) at the top centre: posts
// kPauseNotification.
std::shared_ptr<platform::widget::Button> newHudPauseButton(const platform::TableRef& styleSheet);

// The score plate (the Minigames-sheet's "hud_score") holding a counting score (style hudScoreText
// of the sheet) at the top right, named "scoreHolder".
platform::display::GroupRef newHudScoreHolder(const platform::TableRef& styleSheet,
                                              std::shared_ptr<vxlibrary::VXText::UpdatableText>& scoreText);

}  // namespace Screens
