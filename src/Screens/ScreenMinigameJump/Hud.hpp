#pragma once

// The HUD of "JUMPING" (`Hud`): the top bar (border style 10), the score panel "hud_score" at the top
// right with the score text (style 20, "%d") 20 below its centre, and the pause button (style 16)
// at the top left. It hears kScoreChangedNotification and the frame's pause, resume and restart.

#include <memory>

#include "Screens/MinigameFrame.hpp"
#include "platform/Value.hpp"
#include "vxlibrary/ImprovedTransitionControls.hpp"
#include "vxlibrary/TimerControls.hpp"
#include "vxlibrary/VXText.hpp"

namespace platform::widget {
class Button;
}

namespace Screens::ScreenMinigameJump {

class Hud : public Screens::MinigameHud,
            public vxlibrary::TimerControls,
            public vxlibrary::ImprovedTransitionControls {
    struct Private {
        explicit Private() = default;
    };

  public:
    explicit Hud(Private) {}
    ~Hud() override;
    // `new`: the configuration is not read. The HUD is listening.
    static std::shared_ptr<Hud> create(const platform::TableRef& configuration = nullptr);

    void addEventListeners();
    void removeEventListeners() override;
    void updateScoreText(double score);
    void pauseHud();
    void resumeHud();
    void restartHud() {}

    const std::shared_ptr<vxlibrary::VXText::StyledText>& scoreText() const { return scoreText_; }
    const platform::display::DisplayObjectRef& scorePanel() const { return panel_; }
    const std::shared_ptr<platform::widget::Button>& pauseButton() const { return pause_; }

  private:
    void build();

    std::shared_ptr<vxlibrary::VXText::StyledText> scoreText_;
    platform::display::DisplayObjectRef panel_;
    std::shared_ptr<platform::widget::Button> pause_;
    bool listening_ = false;
};

}  // namespace Screens::ScreenMinigameJump
