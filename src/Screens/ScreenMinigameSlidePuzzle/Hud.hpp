#pragma once

// The slide puzzle's HUD: the top bar, the pause button, the score (counting to each "scoreChanged"
// value in 200 ms) and the remaining time (MinigameClockLabel: "0:00" until the first report, the end
// ticks and the red pulses of the last ten seconds). It knows no game object: it hears
// kGameNotification and the platform's "chronometer" event from its start to its stop. A game object
// on kPauseNotification, kResumeNotification and kMinigameFinishedNotification whose pause and resume
// do nothing of their own, so the time shown follows every report also while paused.

#include <memory>

#include "Screens/MinigameClockLabel.hpp"
#include "Screens/MinigameFrame.hpp"
#include "platform/Subscription.hpp"
#include "platform/widget/Button.hpp"
#include "vxlibrary/VXGameObject.hpp"
#include "vxlibrary/VXText.hpp"

namespace Screens::ScreenMinigameSlidePuzzle {

class Hud : public MinigameHud, public vxlibrary::GameObject {
    struct Private {
        explicit Private() = default;
    };

  public:
    explicit Hud(Private) {}
    ~Hud() override;
    std::string typeName() const override { return "SlidePuzzleHud"; }

    static std::shared_ptr<Hud> create();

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

}  // namespace Screens::ScreenMinigameSlidePuzzle
