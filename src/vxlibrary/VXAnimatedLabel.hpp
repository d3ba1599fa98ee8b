#pragma once

// A short styled text, with an optional shadow text under it, that on play floats 20 units up, grows to
// 1.2 and fades out in 500 ms, then calls back once. The one waiting callback runs exactly once: when
// the tween completes, when stop ends it, or when the label goes while it is still waiting.
//
// Params of newLabel (completed in place): label "", defaultStyle 1, shadowStyle (absent: no shadow),
// shadowOffset {x = -1, y = 1}, x centerX, y centerY. Needs VXStyle and VXTransitionImproved loaded.

#include <functional>
#include <memory>
#include <string>

#include "platform/Value.hpp"
#include "platform/display/Group.hpp"
#include "vxlibrary/ImprovedTransitionControls.hpp"
#include "vxlibrary/VXText.hpp"

namespace vxlibrary {

class AnimatedLabel : public platform::display::Group, public ImprovedTransitionControls {
  public:
    // A label that goes while a callback waits stops its tween and runs the callback, as stop does.
    ~AnimatedLabel() override;

    // Stores the callback (replacing one that waits) and starts the tween.
    void play(std::function<void()> callback = nullptr);
    // Runs and clears the waiting callback; nothing when none waits.
    void onCompleteAnimation();
    // A paused tween keeps its elapsed time.
    void pause() { pauseAllTransitions(); }
    void resume() { resumeAllTransitions(); }
    // Leaves the label where it is and runs the waiting callback once.
    void stop();

    bool hasCallback() const { return static_cast<bool>(callback_); }
    const std::shared_ptr<VXText::StyledText>& mainText() const { return main_; }
    // Null without a shadow style.
    const std::shared_ptr<VXText::StyledText>& shadowText() const { return shadow_; }

  protected:
    AnimatedLabel() = default;
    friend struct AnimatedLabelMaker;

    std::function<void()> callback_;
    std::shared_ptr<VXText::StyledText> main_, shadow_;
};

namespace VXAnimatedLabel {

std::shared_ptr<AnimatedLabel> newLabel(const platform::TableRef& params);
// The module vxlibrary.VXAnimatedLabel: a table whose `new` (params) gives a label.
platform::Value load();

}  // namespace VXAnimatedLabel

}  // namespace vxlibrary
