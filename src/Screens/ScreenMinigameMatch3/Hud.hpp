#pragma once

// The heads-up display of "Matching": the time left beside a clock icon, the pause button, the
// score as six digits, and the bonus bar, which notices when it has become full: it then posts
// kBonusTimeNotification at once and kSpellCastUsedNotification (0) on the next frame. It listens
// from birth; a bar already full triggers nothing more until a fraction below 1 has come.

#include <memory>
#include <optional>

#include "Game/Context.hpp"
#include "Screens/MinigameClockLabel.hpp"
#include "Screens/MinigameFrame.hpp"
#include "Screens/ScreenMinigameMatch3/GameConfiguration.hpp"
#include "platform/Subscription.hpp"
#include "vxlibrary/ImprovedTransitionControls.hpp"
#include "vxlibrary/TimerControls.hpp"
#include "vxlibrary/VXLoadingBar.hpp"
#include "vxlibrary/VXText.hpp"

namespace platform::widget {
class Button;
}

namespace Screens::ScreenMinigameMatch3 {

class Hud : public MinigameHud,
            public ::Game::WithContext,
            public vxlibrary::ImprovedTransitionControls,
            public vxlibrary::TimerControls {
    struct Private {
        explicit Private() = default;
    };

  public:
    static std::shared_ptr<Hud> create(::Game::ContextRef context, const GameConfiguration& configuration);
    Hud(Private, ::Game::ContextRef context) : WithContext(std::move(context)) {}
    std::string typeName() const override { return "Match3Hud"; }

    void addEventListeners();
    void removeEventListeners() override;
    void updateTimeText(double time);
    void updateScoreText(double score);
    void spellCastChangedEvent(double fraction);

    const std::shared_ptr<platform::widget::Button>& pauseButton() const { return pauseButton_; }
    const std::shared_ptr<vxlibrary::VXText::StyledText>& timeText() const { return timeText_; }
    const std::shared_ptr<vxlibrary::VXText::StyledText>& scoreText() const { return scoreText_; }
    const std::shared_ptr<vxlibrary::LoadingBar>& scoreBar() const { return scoreBar_; }
    const MinigameClockLabel& clock() const { return *clock_; }
    std::optional<double> lastSpellCastPercentage() const { return lastSpellCastPercentage_; }
    double threeStarsScore() const { return threeStarsScore_; }

  private:
    void build(const GameConfiguration& configuration);

    std::shared_ptr<platform::widget::Button> pauseButton_;
    std::shared_ptr<platform::display::Group> timeGroup_;
    std::shared_ptr<vxlibrary::VXText::StyledText> timeText_, scoreText_;
    std::shared_ptr<vxlibrary::LoadingBar> scoreBar_;
    std::unique_ptr<MinigameClockLabel> clock_;
    std::optional<double> lastSpellCastPercentage_;
    double threeStarsScore_ = 0;
    double scoreX_ = 0, scoreY_ = 0;
    platform::Subscription chronometerEvents_;
    bool listening_ = false;
};

}  // namespace Screens::ScreenMinigameMatch3
