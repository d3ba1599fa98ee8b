#pragma once

// The clock of a timed minigame HUD: the label text as whole minutes and two-digit seconds, the
// minigame's end ticks as the whole seconds fall to 5, 4, 3 and 2 and its hurry ticks at 1 and 0,
// and the pulse of the label (red for each new whole second in the last ten).

#include <memory>
#include <optional>
#include <string>

#include "vxlibrary/VXText.hpp"

namespace Screens {

// "%1.1d:%2.2d" of the whole minutes and the whole seconds: 60 gives "1:00", 59.3 "0:59".
std::string formatClock(double seconds);

class MinigameClockLabel {
  public:
    static constexpr platform::display::Color kRed{255, 31, 69, 255};
    static constexpr platform::display::Color kYellow{255, 229, 74, 255};

    // tickSound, hurrySound: the globals naming the minigame's two tick sounds; the ticks sound as
    // the whole seconds fall to tickFrom and below (the timed arcade frame counts from 10).
    MinigameClockLabel(std::shared_ptr<vxlibrary::VXText::StyledText> label, std::string tickSound,
                       std::string hurrySound, int tickFrom = 5);

    // A chronometer event of the round's clock: the ticks, then the text.
    void onChronometer(double time);
    // The text, and the pulse when time was added, fell by more than 2 s at once, or reached a new
    // whole second in the last ten (then red until the pulse ends).
    void updateTimeText(double time);

    const std::shared_ptr<vxlibrary::VXText::StyledText>& label() const { return label_; }
    std::optional<double> timeLeft() const { return timeLeft_; }
    std::optional<int> lastTime() const { return lastTime_; }
    int pulses() const { return pulses_; }

  private:
    void pulse(bool red);

    std::shared_ptr<vxlibrary::VXText::StyledText> label_;
    std::string tickSound_, hurrySound_;
    int tickFrom_ = 5;
    std::optional<double> timeLeft_;
    std::optional<int> lastTime_;
    int pulses_ = 0;
};

}  // namespace Screens
