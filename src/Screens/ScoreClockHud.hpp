#pragma once

// The heads-up display of the timed minigames that show a score and a clock (Sorting, Bowling, Bubble
// Pop): the top bar ("topBar"), the score plate and score, the clock plate and the time (through the frame's
// MinigameClockLabel: end ticks at 5 to 2 s, hurry ticks at 1 and 0, the red pulse in the last ten
// seconds) and the pause button. It shows every "chronometer" event, whatever its sender, and
// kScoreChangedNotification; it knows no game object.

#include <memory>
#include <string>

#include "Screens/MinigameClockLabel.hpp"
#include "Screens/MinigameFrame.hpp"
#include "platform/Subscription.hpp"
#include "platform/Value.hpp"
#include "platform/widget/Button.hpp"
#include "vxlibrary/ImprovedTransitionControls.hpp"
#include "vxlibrary/TimerControls.hpp"
#include "vxlibrary/VXText.hpp"

namespace Screens {

class ScoreClockHud : public MinigameHud,
                      public vxlibrary::TimerControls,
                      public vxlibrary::ImprovedTransitionControls {
  public:
    // What tells one minigame's display from another's.
    struct Look {
        std::string name;         // of the display group
        double startSeconds = 0;  // the time shown before the first chronometer event
        std::string tickSound, hurrySound;
    };

    void updateTimeText(double time) { clock_->updateTimeText(time); }
    void updateScoreText(double score);
    void chronometerEventListener(const platform::TableRef& event);
    void pauseHud();
    void resumeHud();
    // A second call while registered does nothing.
    virtual void addEventListeners();
    void removeEventListeners() override;

    const std::shared_ptr<vxlibrary::VXText::StyledText>& timeText() const { return clock_->label(); }
    const std::shared_ptr<vxlibrary::VXText::StyledText>& scoreText() const { return scoreText_; }
    const platform::display::GroupRef& scoreTextGroup() const { return scoreTextGroup_; }
    const std::shared_ptr<platform::widget::Button>& pauseButton() const { return pauseButton_; }
    MinigameClockLabel& clock() { return *clock_; }

  protected:
    // Builds the elements and registers the listeners; a derived display's create calls it.
    void start(const Look& look);

    platform::display::DisplayObjectRef scoreHolder_, timeHolder_;

  private:
    std::shared_ptr<vxlibrary::VXText::StyledText> scoreText_;
    platform::display::GroupRef scoreTextGroup_;
    std::unique_ptr<MinigameClockLabel> clock_;
    std::shared_ptr<platform::widget::Button> pauseButton_;
    platform::Subscription chronometerEventListenerClosure_;
    bool registered_ = false;
};

}  // namespace Screens
