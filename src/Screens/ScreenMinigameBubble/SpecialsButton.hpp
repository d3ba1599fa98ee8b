#pragma once

// A button for one special bubble kind (rainbow, bomb or spike) showing how many of it the wallet
// holds; a press with a count above 0 hands the kind to the owner's handler, and the label then shows
// the balance read anew. No screen of the game shows it, and nothing adds to the three credits.

#include <functional>
#include <memory>
#include <string>

#include "platform/Value.hpp"
#include "platform/display/Group.hpp"
#include "platform/widget/Button.hpp"
#include "vxlibrary/VXText.hpp"

namespace Screens::ScreenMinigameBubble {

inline constexpr const char* kCreditRainbowBall = "kCreditRainbowBall";
inline constexpr const char* kCreditBomb = "kCreditBomb";
inline constexpr const char* kCreditSpikeBall = "kCreditSpikeBall";

struct SpecialsButtonParams {
    std::string id;                                     // the special kind
    std::function<void(const std::string&)> onRelease;  // the owner's handler
    double x = 0, y = 0;
    platform::Value foodNeeded;  // kept, never read
};

class SpecialsButton : public platform::display::Group {
  public:
    static std::shared_ptr<SpecialsButton> create(SpecialsButtonParams params);
    std::string typeName() const override { return "SpecialsButton"; }

    // Button style by kind: 24 rainbow, 23 bomb, 25 spike and anything else.
    static int styleFor(const std::string& kind);
    // The wallet balance of the kind's credit; 0 for any other kind or an absent credit.
    static double countFor(const std::string& kind);

    void onRelease();

    const std::string& id() const { return id_; }
    const platform::Value& foodNeeded() const { return foodNeeded_; }
    const std::shared_ptr<platform::widget::Button>& button() const { return button_; }
    const std::shared_ptr<vxlibrary::VXText::StyledText>& unitText() const { return unitText_; }

  private:
    std::string id_;
    platform::Value foodNeeded_;
    std::function<void(const std::string&)> onReleaseDispatch_;
    std::shared_ptr<platform::widget::Button> button_;
    std::shared_ptr<vxlibrary::VXText::StyledText> unitText_;
};

}  // namespace Screens::ScreenMinigameBubble
