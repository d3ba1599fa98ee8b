#pragma once

// Bubble Pop's heads-up display over the grid: the side frame, the top bar, the clock (through the
// frame's MinigameClockLabel: end ticks at 5 to 2 s, hurry ticks at 1 and 0, red pulses in the last ten
// seconds), the score, the pause button, the chain label (shown from the second pop in a row, hidden
// at a miss) and the message images (only the start type has a picture). It knows no game object: it
// follows kScoreChangedNotification, kComboChangedNotification, kMessageNotification, the pause and
// resume notifications and every "chronometer" event.

#include <memory>
#include <optional>
#include <string>

#include "Screens/MinigameClockLabel.hpp"
#include "Screens/MinigameFrame.hpp"
#include "platform/Subscription.hpp"
#include "platform/Value.hpp"
#include "platform/widget/Button.hpp"
#include "vxlibrary/ImprovedTransitionControls.hpp"
#include "vxlibrary/TimerControls.hpp"
#include "vxlibrary/VXText.hpp"

namespace Screens::ScreenMinigameBubble {

class Hud : public MinigameHud,
            public vxlibrary::TimerControls,
            public vxlibrary::ImprovedTransitionControls {
  public:
    // The configuration is not read. Registers its listeners at once.
    static std::shared_ptr<Hud> create(const platform::TableRef& configuration = nullptr);
    std::string typeName() const override { return "BubbleHud"; }

    void updateTimeText(double time) { clock_->updateTimeText(time); }
    void updateScoreText(double score);
    void updateCombo(double count);
    // A nil type shows nothing.
    void showMessage(const platform::Value& type);
    void pauseHud();
    void resumeHud();
    void chronometerEventListener(const platform::TableRef& event);
    void addEventListeners();
    void removeEventListeners() override;

    const std::shared_ptr<vxlibrary::VXText::StyledText>& timeText() const { return clock_->label(); }
    const std::shared_ptr<vxlibrary::VXText::StyledText>& scoreText() const { return scoreText_; }
    const std::shared_ptr<vxlibrary::VXText::StyledText>& comboText() const { return comboText_; }
    const platform::display::GroupRef& scoreTextGroup() const { return scoreTextGroup_; }
    const platform::display::GroupRef& chainsGroup() const { return chainsGroup_; }
    const platform::display::DisplayObjectRef& messageImage() const { return messageImage_; }
    const std::shared_ptr<platform::widget::Button>& pauseButton() const { return pauseButton_; }
    MinigameClockLabel& clock() { return *clock_; }
    int comboPulses() const { return comboPulses_; }

  private:
    void build();
    void pulseCombo();

    std::shared_ptr<vxlibrary::VXText::StyledText> scoreText_, comboText_;
    platform::display::GroupRef scoreTextGroup_, chainsGroup_;
    platform::display::DisplayObjectRef messageImage_;
    std::unique_ptr<MinigameClockLabel> clock_;
    std::shared_ptr<platform::widget::Button> pauseButton_;
    platform::Subscription chronometerListener_;
    bool registered_ = false;
    int comboPulses_ = 0;
};

}  // namespace Screens::ScreenMinigameBubble
