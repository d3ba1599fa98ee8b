/*
 * Turns the readings of a round's clock into label text, tick sounds and a short swell of the
 * label. onChronometer compares whole seconds with its last reading to choose a sound, then passes
 * the time to updateTimeText, which keeps a last time of its own to decide on the pulse. The first
 * reading makes neither sound nor pulse.
 */
#include "Screens/MinigameClockLabel.hpp"

#include <cmath>

#include "Screens/MinigameFrame.hpp"
#include "platform/Format.hpp"
#include "vxlibrary/VXTransitionImproved.hpp"

namespace Screens {

using platform::Value;

std::string formatClock(double seconds) {
    return platform::format("%1.1d:%2.2d", {Value(seconds / 60), Value(std::fmod(seconds, 60))});
}

MinigameClockLabel::MinigameClockLabel(std::shared_ptr<vxlibrary::VXText::StyledText> label,
                                       std::string tickSound, std::string hurrySound, int tickFrom)
    : label_(std::move(label)),
      tickSound_(std::move(tickSound)),
      hurrySound_(std::move(hurrySound)),
      tickFrom_(tickFrom) {}

void MinigameClockLabel::onChronometer(double time) {
    const int s = static_cast<int>(std::floor(time));
    // With tickFrom_ at 5, going from 6.0 to 5.9 plays tickSound_ and from 2.0 to 1.9 hurrySound_.
    // A fall over several seconds plays one sound.
    if (lastTime_ && s < *lastTime_ && s <= tickFrom_) playSoundNamed(s > 1 ? tickSound_ : hurrySound_);
    lastTime_ = s;
    updateTimeText(time);
}

void MinigameClockLabel::updateTimeText(double t) {
    if (!label_) return;
    label_->setText(formatClock(t));  // a styled text keeps its anchor
    if (timeLeft_) {
        // From 10.0 to 9.9 the floor falls from 10 to 9: a red pulse. Time added, say 8 to 12,
        // pulses without red.
        const bool newSecond = std::floor(t) <= 10 && std::floor(t) < std::floor(*timeLeft_);
        if (t > *timeLeft_ || t < *timeLeft_ - 2 || newSecond) pulse(newSecond);
    }
    timeLeft_ = t;
}

// Plain tweens (under 250 ms) that finish on their own, paused or not.
void MinigameClockLabel::pulse(bool red) {
    ++pulses_;
    if (red) label_->setTextColor(kRed);
    std::weak_ptr<vxlibrary::VXText::StyledText> weak = label_;
    vxlibrary::TweenParams up;
    up.xScale = 1.3;
    up.yScale = 1.3;
    up.time = 75;
    up.onComplete = [weak, red](const Value&) {
        auto label = weak.lock();
        if (!label) return;
        vxlibrary::TweenParams back;
        back.xScale = 1;
        back.yScale = 1;
        back.time = 75;
        back.delay = 100;
        back.onComplete = [weak, red](const Value&) {
            if (auto l = weak.lock(); l && red) l->setTextColor(kYellow);
        };
        (void)vxlibrary::VXTransitionImproved::shared()->to(Value(label), std::move(back));
    };
    (void)vxlibrary::VXTransitionImproved::shared()->to(Value(label_), std::move(up));
}

}  // namespace Screens
