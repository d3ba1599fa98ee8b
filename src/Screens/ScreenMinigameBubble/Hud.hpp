#pragma once

// Bubble Pop's heads-up display over the grid: the side frame under the score and clock display of the
// timed minigames (with Bubble Pop's end-of-time sounds), the chain label (shown from the second pop in
// a row, hidden at a miss) and the message images (only the start type has a picture). It knows no
// game object: beside what that display hears it follows kComboChangedNotification and
// kMessageNotification.

#include <memory>
#include <string>

#include "Screens/ScoreClockHud.hpp"
#include "platform/Value.hpp"
#include "vxlibrary/VXText.hpp"

namespace Screens::ScreenMinigameBubble {

class Hud : public ScoreClockHud {
  public:
    // The configuration is not read. Registers its listeners at once.
    static std::shared_ptr<Hud> create(const platform::TableRef& configuration = nullptr);
    std::string typeName() const override { return "BubbleHud"; }

    void updateCombo(double count);
    // A nil type shows nothing.
    void showMessage(const platform::Value& type);
    void addEventListeners() override;
    void removeEventListeners() override;

    const std::shared_ptr<vxlibrary::VXText::StyledText>& comboText() const { return comboText_; }
    const platform::display::GroupRef& chainsGroup() const { return chainsGroup_; }
    const platform::display::DisplayObjectRef& messageImage() const { return messageImage_; }
    int comboPulses() const { return comboPulses_; }

  private:
    void pulseCombo();

    std::shared_ptr<vxlibrary::VXText::StyledText> comboText_;
    platform::display::GroupRef chainsGroup_;
    platform::display::DisplayObjectRef messageImage_;
    bool registered_ = false;
    int comboPulses_ = 0;
};

}  // namespace Screens::ScreenMinigameBubble
