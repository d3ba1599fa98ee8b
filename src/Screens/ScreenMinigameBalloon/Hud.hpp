#pragma once

// The balloon minigame's HUD: the bar filling towards the level's target, the top border, the pause
// button, the balloons left, the round's points, and the two large labels (level up, game over).
// It knows no game object: it hears kGameNotification from its start to its stop, and
// kRestartNotification, on which the game-over label of a finished round goes. A game object on
// kPauseNotification, kResumeNotification and kMinigameFinishedNotification.
//
// Each label moves about a pivot (its reference point), which starts at its centre. The label moves
// run under "levelUpTransitionId", "gameOverTransitionId" and "gameOverLoopTransitionId".

#include <functional>
#include <memory>

#include "Game/Context.hpp"
#include "Screens/MinigameFrame.hpp"
#include "Screens/ScreenMinigameBalloon/GameConfiguration.hpp"
#include "platform/widget/Button.hpp"
#include "vxlibrary/VXGameObject.hpp"
#include "vxlibrary/VXLifeBar.hpp"
#include "vxlibrary/VXText.hpp"

namespace Screens::ScreenMinigameBalloon {

class Hud : public MinigameHud, public ::Game::WithContext, public vxlibrary::GameObject {
    struct Private {
        explicit Private() = default;
    };

  public:
    static constexpr const char* kLevelUpTransition = "levelUpTransitionId";
    static constexpr const char* kGameOverTransition = "gameOverTransitionId";
    static constexpr const char* kGameOverLoopTransition = "gameOverLoopTransitionId";
    static constexpr const char* kLevelUpTimer = "hideLevelUpTimer";

    Hud(Private, ::Game::ContextRef context) : WithContext(std::move(context)) {}
    ~Hud() override;
    std::string typeName() const override { return "BalloonHud"; }

    static std::shared_ptr<Hud> create(::Game::ContextRef context, const GameConfiguration& configuration);

    void showLevelUpLabel(bool animated, std::function<void()> onDone = {});
    void hideLevelUpLabel(bool animated);
    void showGameOverLabel(bool animated);
    void hideGameOverLabel();
    void removeEventListeners() override;
    // What the HUD does with a payload of the game's notification.
    void gameChanged(const platform::TableRef& payload);

    const std::shared_ptr<vxlibrary::LifeBar>& progressBar() const { return progressBar_; }
    const platform::display::GroupRef& livesHolder() const { return livesHolder_; }
    const std::shared_ptr<vxlibrary::VXText::UpdatableText>& livesText() const { return livesText_; }
    const platform::display::GroupRef& scoreHolder() const { return scoreHolder_; }
    const std::shared_ptr<vxlibrary::VXText::UpdatableText>& scoreText() const { return scoreText_; }
    const platform::display::DisplayObjectRef& levelUpLabel() const { return levelUpLabel_; }
    const platform::display::DisplayObjectRef& gameOverLabel() const { return gameOverLabel_; }
    const std::shared_ptr<platform::widget::Button>& pauseButton() const { return pause_; }

  private:
    void onStart();
    void onStop();
    void pulseLives();
    void levelUpStep(vxlibrary::TweenParams params, std::function<void()> then);

    double totalScore_ = 0;
    std::shared_ptr<vxlibrary::LifeBar> progressBar_;
    platform::display::GroupRef livesHolder_, scoreHolder_;
    std::shared_ptr<vxlibrary::VXText::UpdatableText> livesText_, scoreText_;
    platform::display::DisplayObjectRef levelUpLabel_, gameOverLabel_;
    std::shared_ptr<platform::widget::Button> pause_;
    bool registered_ = false;
    bool restartRegistered_ = false;
};

}  // namespace Screens::ScreenMinigameBalloon
