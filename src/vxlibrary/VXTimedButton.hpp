#pragma once

// A button that, once delayed, stays disabled for a while: its disabled state shows a fill sliding in
// behind a mask, and when the fill is in place the button is enabled again by itself.
//
// Parameters (completed in place): enabledButtonParams, disabledButtonParams (the state-button
// records of states 1 and 2), fillImage (an image descriptor of VXStyle), fillMask (a mask file of the
// resource folder), fillInitialOffsetX 0, fillInitialOffsetY -50, fillFinalOffsetX 0,
// fillFinalOffsetY -50, fillOffsetX 0, fillOffsetY 0, delayTime 1000 (ms), orientation
// {x = 0, y = -1}. The fill starts one image width (height) against the orientation's x (y) from its
// initial offset and ends at its final offset.
//
// A button taken out of its group before the fill is in place ends its fill there: the fill's end
// reaches only a button that is still in a group.

#include <functional>
#include <memory>
#include <string>

#include "platform/Value.hpp"
#include "platform/display/Group.hpp"
#include "vxlibrary/ImprovedTransitionControls.hpp"
#include "vxlibrary/VXStateButton.hpp"
#include "vxlibrary/VXStateMachine.hpp"

namespace vxlibrary {

inline constexpr const char* kInputDelay = "kInputDelay";
inline constexpr const char* kInputRestore = "kInputRestore";

class TimedButton : public platform::display::Group, public ImprovedTransitionControls, public StateMachine {
  public:
    std::string typeName() const override { return "TimedButton"; }

    // Input kInputDelay: from enabled (1) to disabled (2). Ignored while disabled.
    void delay();
    // Input kInputRestore: back to enabled at once; the fill still runs to its place.
    void restore();
    // The fill from its start offset to its end offset in delayTime ms, then onComplete. A new one
    // replaces one under way, which then does not complete.
    void makeDelayAnimation(std::function<void()> onComplete = {});
    void pause() { pauseAllTransitions(); }
    void resume() { resumeAllTransitions(); }
    void stop() { cancelAllTransitions(); }

    const std::shared_ptr<StateButton>& button() const { return button_; }
    const platform::display::GroupRef& fillGroup() const { return fillGroup_; }
    const platform::display::DisplayObjectRef& fillImage() const { return fillImage_; }
    double initialX() const { return initialX_; }
    double initialY() const { return initialY_; }
    double finalX() const { return finalX_; }
    double finalY() const { return finalY_; }
    double delayTime() const { return delayTime_; }

  protected:
    TimedButton() = default;
    friend class VXTimedButton;

  private:
    std::shared_ptr<StateButton> button_;
    platform::display::GroupRef fillGroup_;
    platform::display::DisplayObjectRef fillImage_;
    double initialX_ = 0, initialY_ = 0, finalX_ = 0, finalY_ = 0;
    double delayTime_ = 1000;
};

// The module, loaded by the path "vxlibrary.VXTimedButton" (no global).
class VXTimedButton : public platform::Object {
  public:
    static std::shared_ptr<VXTimedButton> load();
    std::string typeName() const override { return "VXTimedButton"; }

    // `new`: enabled, its fill hidden. Needs VXStyle and VXTransitionImproved loaded.
    static std::shared_ptr<TimedButton> newTimedButton(const platform::TableRef& params);
};

}  // namespace vxlibrary
