#pragma once

// The odd-one-out HUD: the top bar, the pause button, the points (counting up on "scoreChanged") and
// the remaining time (MinigameClockLabel: end ticks, red pulses). It knows no game object; it hears
// kGameNotification and the platform's "chronometer" event from its start to its stop. A game
// object on kPauseNotification, kResumeNotification and kMinigameFinishedNotification.

#include <memory>

#include "Screens/MinigameClockLabel.hpp"
#include "Screens/MinigameFrame.hpp"
#include "platform/Subscription.hpp"
#include "platform/widget/Button.hpp"
#include "vxlibrary/VXGameObject.hpp"
#include "vxlibrary/VXText.hpp"

namespace Screens::ScreenMinigameOddOneOut {

class Hud : public MinigameHud, public vxlibrary::GameObject {
    struct Private {
        explicit Private() = default;
    };

  public:
    explicit Hud(Private) {}
    ~Hud() override;
    std::string typeName() const override { return "OddOneOutHud"; }

    static std::shared_ptr<Hud> create();

    void updateTimeText(double time) { clock_->updateTimeText(time); }
    void removeEventListeners() override;

    const platform::display::GroupRef& scoreHolder() const { return scoreHolder_; }
    const std::shared_ptr<vxlibrary::VXText::UpdatableText>& scoreText() const { return scoreText_; }
    const platform::display::GroupRef& timeHolder() const { return timeHolder_; }
    MinigameClockLabel& clock() { return *clock_; }
    const std::shared_ptr<platform::widget::Button>& pauseButton() const { return pause_; }

  private:
    void onStart();
    void onStop();

    platform::display::GroupRef scoreHolder_, timeHolder_;
    std::shared_ptr<vxlibrary::VXText::UpdatableText> scoreText_;
    std::unique_ptr<MinigameClockLabel> clock_;
    std::shared_ptr<platform::widget::Button> pause_;
    platform::Subscription chronometerEvents_;
    bool registered_ = false;
};

}  // namespace Screens::ScreenMinigameOddOneOut
