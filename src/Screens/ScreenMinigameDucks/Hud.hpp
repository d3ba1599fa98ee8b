#pragma once

// Bowling's heads-up display: the top bar, the score plate and score, the clock plate and the time
// (through the frame's MinigameClockLabel: end ticks at 5 to 2 s, hurry ticks at 1 and 0, the red
// pulse in the last ten seconds) and the pause button. It shows every "chronometer" event, whatever
// its sender, and kScoreChangedNotification; it knows no game object.

#include <memory>

#include "Screens/MinigameClockLabel.hpp"
#include "Screens/MinigameFrame.hpp"
#include "platform/Subscription.hpp"
#include "platform/Value.hpp"
#include "platform/widget/Button.hpp"
#include "vxlibrary/ImprovedTransitionControls.hpp"
#include "vxlibrary/TimerControls.hpp"
#include "vxlibrary/VXText.hpp"

namespace Screens::ScreenMinigameDucks {

class Hud : public MinigameHud,
            public vxlibrary::TimerControls,
            public vxlibrary::ImprovedTransitionControls {
  public:
    // The configuration is not read. Registers its listeners at once.
    static std::shared_ptr<Hud> create(const platform::TableRef& configuration = nullptr);

    void updateTimeText(double time) { clock_->updateTimeText(time); }
    void updateScoreText(double score);
    void chronometerEventListener(const platform::TableRef& event);
    void pauseHud();
    void resumeHud();
    // Would fade the plates and labels; nothing registers it.
    void alphaChangedListener(double alpha);
    void addEventListeners();
    void removeEventListeners() override;

    const std::shared_ptr<vxlibrary::VXText::StyledText>& timeText() const { return clock_->label(); }
    const std::shared_ptr<vxlibrary::VXText::StyledText>& scoreText() const { return scoreText_; }
    const platform::display::GroupRef& scoreTextGroup() const { return scoreTextGroup_; }
    const std::shared_ptr<platform::widget::Button>& pauseButton() const { return pauseButton_; }
    MinigameClockLabel& clock() { return *clock_; }

  private:
    void build();

    std::shared_ptr<vxlibrary::VXText::StyledText> scoreText_;
    platform::display::GroupRef scoreTextGroup_;
    platform::display::DisplayObjectRef scoreHolder_, timeHolder_;
    std::unique_ptr<MinigameClockLabel> clock_;
    std::shared_ptr<platform::widget::Button> pauseButton_;
    platform::Subscription chronometerEventListenerClosure_;
    bool registered_ = false;
};

}  // namespace Screens::ScreenMinigameDucks
