#pragma once

// The timed arcade frame that the whack and basketball minigames share: a 60-second round counted
// down by the game's chronometer, the scene that owns the pause overlay and every way out, the HUD
// with score, time and pause button, and the wave iterator. A minigame gives its notification names,
// sound group, backdrop place and analytics name (TimedArcadeVariant) and builds its game; the game
// and the HUD meet only through the notification centre and the platform-global "chronometer" event.
//
// Notification payloads: scoreChanged (score); gameOver the game-over message (Game::gameOverMessage);
// multitouchActivation ({isActive}); the others none.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Game/Context.hpp"
#include "Screens/MinigameClockLabel.hpp"
#include "Screens/MinigameFrame.hpp"
#include "Screens/PendingBackKey.hpp"
#include "platform/Subscription.hpp"
#include "platform/Value.hpp"
#include "platform/display/Group.hpp"
#include "platform/scenes/Scene.hpp"
#include "platform/widget/Button.hpp"
#include "vxlibrary/ImprovedTransitionControls.hpp"
#include "vxlibrary/TimerControls.hpp"
#include "vxlibrary/VXGameObject.hpp"

namespace Screens {

class MinigamesBackground;

// The keys of a timed minigame's constants table that the frame reads.
// The app-wide names in every timed minigame's constants table.
namespace TimedArcadeConstants {
using namespace FrameNames;
inline constexpr const char* kGameExitNotification = kExitGameNotification;
inline constexpr const char* kMultitouchActivationNotification = "kMultitouchActivationNotification";
}  // namespace TimedArcadeConstants

struct TimedArcadeNames {
    std::string pause = TimedArcadeConstants::kPauseNotification;
    std::string resume = TimedArcadeConstants::kResumeNotification;
    std::string restart = TimedArcadeConstants::kRestartNotification;
    std::string gameExit = TimedArcadeConstants::kGameExitNotification;
    std::string finish, teardown, gameOver, scoreChanged;
    std::string multitouchActivation = TimedArcadeConstants::kMultitouchActivationNotification;
};

// The app-wide names with the minigame's own four.
TimedArcadeNames timedArcadeNames(std::string finish, std::string teardown, std::string gameOver,
                                  std::string scoreChanged);
// The pause, resume and teardown names every game object of a timed minigame takes.
vxlibrary::GameObjectNotifications timedArcadeObjectNotifications(const std::string& teardown);

struct TimedArcadeVariant {
    // The minigame's row: its round's rules, folder (also the analytics name), sound group, and the
    // game-over notification and timer its round ends with (a second after the end).
    MinigameVariant minigame;
    TimedArcadeNames names;
    // The backdrop's y: the screen top plus this (whack: -280), or moved by it from where it is made.
    double backdropOffset = 0;
    bool backdropFromScreenTop = false;
    std::string tickSound = "kSFXCountdownEndTickWhack";
    std::string hurrySound = "kSFXCountdownEndHurryWhack";
};

// A timed minigame's variant: its row (the round's rules; the game-over message on names.gameOver a
// second after the end, under the game's timer of that name) and its names.
TimedArcadeVariant timedArcadeVariant(::Game::RoundRules rules, std::string title, std::string folder,
                                      std::string soundGroup, TimedArcadeNames names,
                                      std::string gameOverTimer);

// The chronometer of every timed round: 10 ms ticks, 60 s counted down to 0, no upper bound.
platform::TableRef timedArcadeChronometer();

// The game a timed scene plays: a game object on the minigame's pause, resume and teardown names;
// gameObject_start begins play.
class TimedArcadeGame : public platform::display::Group,
                        public vxlibrary::GameObject,
                        public ::Game::WithContext {
  public:
    explicit TimedArcadeGame(::Game::ContextRef context) : WithContext(std::move(context)) {}
};

class TimedArcadeHud : public platform::display::Group,
                       public vxlibrary::TimerControls,
                       public vxlibrary::ImprovedTransitionControls,
                       public ::Game::WithContext {
  public:
    explicit TimedArcadeHud(::Game::ContextRef context) : WithContext(std::move(context)) {}
    static std::shared_ptr<TimedArcadeHud> create(::Game::ContextRef context, const TimedArcadeNames& names,
                                                  const std::string& tickSound,
                                                  const std::string& hurrySound);

    void addEventListeners();
    void removeEventListeners();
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

class TimedArcadeScene : public platform::scenes::Scene, public Game::WithContext {
  public:
    TimedArcadeScene(::Game::ContextRef context, TimedArcadeVariant variant);
    ~TimedArcadeScene() override;

    void createScene(const platform::TableRef& event) override;
    void willEnterScene(const platform::TableRef& event) override;
    void enterScene(const platform::TableRef& event) override;
    void overlayEnded(const platform::TableRef& event) override;
    void exitScene(const platform::TableRef& event) override;

    void pauseHandler();
    void restartHandler();
    void exitHandler();
    void gameOverHandler(const RoundResult& result);

    const TimedArcadeVariant& variant() const { return variant_; }
    const std::shared_ptr<TimedArcadeGame>& game() const { return game_; }
    const std::shared_ptr<TimedArcadeHud>& hud() const { return hud_; }
    const std::shared_ptr<MinigamesBackground>& background() const { return background_; }
    bool leaving() const { return leaving_; }

  protected:
    // The minigame's game over its configuration, not yet inserted.
    virtual std::shared_ptr<TimedArcadeGame> buildGame() = 0;
    // Pictures over the backdrop (basketball's limit area); none by default.
    virtual void decorateBackdrop(platform::display::Group& view) { (void)view; }

  private:
    void listenToSystem();
    void addBackKeyListener();
    void removeBackKeyListener();

    TimedArcadeVariant variant_;
    std::shared_ptr<TimedArcadeGame> game_;
    std::shared_ptr<TimedArcadeHud> hud_;
    std::shared_ptr<MinigamesBackground> background_;
    platform::FunctionRef backKeyListener_;
    PendingBackKey pendingBackKey_;
    platform::Subscription pauseGameBeforeExit_;
    vxlibrary::TimerControls timers_;
    bool registered_ = false;
    // Set by RESTART, EXIT and the game over: the scene is on its way out and takes no new pause or
    // resume (the closing overlay's extra resume included).
    bool leaving_ = false;
    bool gameOver_ = false;
};

}  // namespace Screens
