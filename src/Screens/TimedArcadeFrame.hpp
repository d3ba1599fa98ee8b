#pragma once

// The pieces the whack and basketball minigames share inside the minigame scene (their rows of
// minigameVariants say how that scene runs them): the round's chronometer, the game as a game object
// on the minigame's names, the HUD with score, time and pause button, and the wave iterator. The game
// and the HUD meet only through the notification centre and the platform-global "chronometer" event.
//
// Notification payloads: scoreChanged the score-changed message (scoreChangedMessage); gameOver the
// game-over message (Game::gameOverMessage); multitouchActivation the multitouch message
// (multitouchMessage); the others none.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Game/Context.hpp"
#include "Screens/MinigameClockLabel.hpp"
#include "Screens/MinigameFrame.hpp"
#include "platform/Subscription.hpp"
#include "platform/Value.hpp"
#include "platform/display/Group.hpp"
#include "platform/widget/Button.hpp"
#include "vxlibrary/ImprovedTransitionControls.hpp"
#include "vxlibrary/NotificationMessage.hpp"
#include "vxlibrary/TimerControls.hpp"
#include "vxlibrary/VXGameObject.hpp"

namespace Screens {

// The app-wide names in every timed minigame's constants table.
namespace TimedArcadeConstants {
using namespace FrameNames;
inline constexpr const char* kGameExitNotification = kExitGameNotification;
inline constexpr const char* kMultitouchActivationNotification = "kMultitouchActivationNotification";
}  // namespace TimedArcadeConstants

struct TimedArcadeNames {
    std::string pause = TimedArcadeConstants::kPauseNotification;
    std::string resume = TimedArcadeConstants::kResumeNotification;
    std::string finish, teardown, scoreChanged;
    std::string multitouchActivation = TimedArcadeConstants::kMultitouchActivationNotification;
};

// The app-wide names with the minigame's own three.
TimedArcadeNames timedArcadeNames(std::string finish, std::string teardown, std::string scoreChanged);
// The pause, resume and teardown names every game object of a timed minigame takes.
vxlibrary::GameObjectNotifications timedArcadeObjectNotifications(const std::string& teardown);

// The payload of kMultitouchActivationNotification: whether the game takes several fingers now.
using MultitouchMessage = vxlibrary::NotificationMessage<"MultitouchMessage", bool>;

inline constexpr auto multitouchMessage = vxlibrary::makeMessage<MultitouchMessage>;
inline constexpr auto multitouchActive = vxlibrary::messageData<MultitouchMessage>;

// A timed arcade game's row of minigameVariants: a 60-second round whose result is posted a second
// after the end on the game's own notification under its own timer, the clock's end sounds, and the
// scene as the timed games run it (the colour backdrop with the floor moved by the offset, the
// fading pause, the scene's own resume and restart, one way out, the game-over screen half a second
// after the message, the HUD leaving before the game's teardown).
MinigameVariant timedArcadeRow(::Game::RoundRules rules, std::string title, std::string folder,
                               std::string soundGroup, std::string gameOverNotification,
                               std::string gameOverTimer, double backdropOffset, bool backdropFromScreenTop);

// The chronometer of a timed round: 10 ms ticks, the row's roundSeconds counted down to 0, no upper
// bound.
platform::TableRef timedArcadeChronometer(const MinigameVariant& row);

// The game of a timed scene: a game object on the minigame's pause, resume and teardown names, which
// begins play (gameObject_start) when the scene is entered; its round ends on the minigame's finish
// notification, and its teardown is the teardown notification, which stops every game object of the
// minigame.
class TimedArcadeGame : public MinigameGame, public vxlibrary::GameObject {
  public:
    TimedArcadeGame(::Game::ContextRef context, std::string finishNotification)
        : MinigameGame(std::move(context)), finishNotification_(std::move(finishNotification)) {}

    void finish() override;
    void teardown() override;
    // The game objects deregister themselves when they stop.
    void removeEventListeners() override {}
    void sceneEntered() override { gameObject_start(); }

  private:
    std::string finishNotification_;
};

class TimedArcadeHud : public MinigameHud,
                       public vxlibrary::TimerControls,
                       public vxlibrary::ImprovedTransitionControls,
                       public ::Game::WithContext {
  public:
    explicit TimedArcadeHud(::Game::ContextRef context) : WithContext(std::move(context)) {}
    // The HUD of a timed row (its tick and hurry sounds) on the minigame's names.
    static std::shared_ptr<TimedArcadeHud> create(::Game::ContextRef context, const TimedArcadeNames& names,
                                                  const MinigameVariant& row);

    void addEventListeners();
    void removeEventListeners() override;
    void sceneEntered() override { addEventListeners(); }
    void updateTimeText(double time);
    void updateScoreText(double score);
    void pauseHud();
    void resumeHud();
    // A chronometer event's time: the end ticks, then the text.
    void onChronometer(double time);

    const std::shared_ptr<vxlibrary::VXText::StyledText>& timeText() const { return clock_->label(); }
    const std::shared_ptr<vxlibrary::VXText::StyledText>& scoreText() const { return scoreText_; }
    const std::shared_ptr<platform::widget::Button>& pauseButton() const { return pauseButton_; }
    bool pauseDisabled() const { return pauseDisabled_; }
    const MinigameClockLabel& clock() const { return *clock_; }

  private:
    void build(const std::string& tickSound, const std::string& hurrySound);
    void onPauseRelease();

    TimedArcadeNames names_;
    std::shared_ptr<platform::display::Group> timeTextGroup_, scoreTextGroup_;
    std::shared_ptr<vxlibrary::VXText::StyledText> scoreText_;
    std::unique_ptr<MinigameClockLabel> clock_;
    std::shared_ptr<platform::widget::Button> pauseButton_;
    bool pauseDisabled_ = false;
    bool listening_ = false;
    platform::Subscription chronometerEvents_;
};

// Each call gives the next wave variant: every wave of the table once, in order, one variant drawn
// uniformly; then, without end, variants of the last wave, never the same twice in a row. prepare
// runs on each variant before it is returned. The table must hold a last wave of two variants or
// more (checked by the minigames' loaders).
std::function<platform::TableRef()> newWaveIterator(
    platform::TableRef waves, std::function<void(const platform::TableRef&)> prepare = {});

}  // namespace Screens
