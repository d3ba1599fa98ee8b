#pragma once

// A progress bar drawn from images: one value between a minimum and a maximum, shown by fill
// images that slide (or scale) together behind a mask between an empty and a full place, each at
// its own speed. Drawing order: the background, the (masked) fill group, the foreground; the
// background and foreground stand at the bar's origin, the fill images at the fill group's.
//
// Parameters (completed in place): initialValue 0, minValue 0, maxValue 100, x centerX, y
// screenTop, backgroundImage, foregroundImage (image descriptors of VXStyle), fillImages (required:
// entries {image, speed}), fillReferencePoint, mask (an image file of the resource folder),
// fillOffsetX/Y 0, fillInsetLeft/Top/Right/Bottom 0, speed 1, orientation {x = 1, y = 0},
// animation (kLoadingBarAnimationMove, kLoadingBarAnimationScale or a function called with the
// bar, the fraction and the animated flag), transition "linear".

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Value.hpp"
#include "platform/display/Group.hpp"
#include "vxlibrary/ImprovedTransitionControls.hpp"

namespace vxlibrary {

inline constexpr const char* kLoadingBarAnimationMove = "kLoadingBarAnimationMove";
inline constexpr const char* kLoadingBarAnimationScale = "kLoadingBarAnimationScale";

class LoadingBar : public platform::display::Group, public ImprovedTransitionControls {
  public:
    struct Fill {
        platform::display::DisplayObjectRef image;
        std::optional<double> speed;
    };

    // At minValue == maxValue the value is 0 and the fill empty, whatever the value given.
    void setValue(double value, bool animated = false);
    // The fraction is not clamped: 1.5 stands beyond the full place.
    void setPercent(double fraction, bool animated = false);
    void pause() { pauseAllTransitions(); }
    void resume() { resumeAllTransitions(); }
    // The images stay where the tweens left them.
    void stop() { cancelAllTransitions(); }

    const platform::display::DisplayObjectRef& background() const { return background_; }
    const platform::display::DisplayObjectRef& foreground() const { return foreground_; }
    const platform::display::GroupRef& fillGroup() const { return fillGroup_; }
    const std::vector<Fill>& fillImages() const { return fills_; }
    double minValue() const { return minValue_; }
    double maxValue() const { return maxValue_; }
    double value() const { return value_; }
    double percent() const { return percent_; }
    double initialX() const { return initialX_; }
    double finalX() const { return finalX_; }
    double initialY() const { return initialY_; }
    double finalY() const { return finalY_; }
    double initialXScale() const { return initialXScale_; }
    double finalXScale() const { return finalXScale_; }
    double initialYScale() const { return initialYScale_; }
    double finalYScale() const { return finalYScale_; }
    const platform::Value& fillReferencePoint() const { return fillReferencePoint_; }
    double speed() const { return speed_; }
    const platform::Value& animation() const { return animation_; }
    double orientationX() const { return orientationX_; }
    double orientationY() const { return orientationY_; }
    const std::string& transition() const { return transition_; }

  protected:
    LoadingBar() = default;
    friend class VXLoadingBar;

  private:
    void animateMove(double fraction, bool animated);
    void animateScale(double fraction, bool animated);

    platform::display::DisplayObjectRef background_, foreground_;
    platform::display::GroupRef fillGroup_;
    std::vector<Fill> fills_;
    double minValue_ = 0, maxValue_ = 100, value_ = 0, percent_ = 0;
    double initialX_ = 0, finalX_ = 0, initialY_ = 0, finalY_ = 0;
    double initialXScale_ = 1, finalXScale_ = 1, initialYScale_ = 1, finalYScale_ = 1;
    platform::Value fillReferencePoint_;
    double speed_ = 1;
    platform::Value animation_ = platform::Value(kLoadingBarAnimationMove);
    double orientationX_ = 1, orientationY_ = 0;
    std::string transition_ = "linear";
};

// The module; its load publishes kLoadingBarAnimationMove and kLoadingBarAnimationScale.
class VXLoadingBar : public platform::Object {
  public:
    static std::shared_ptr<VXLoadingBar> load();
    std::string typeName() const override { return "VXLoadingBar"; }

    // `new`: the bar, showing initialValue without animation. Needs VXStyle and
    // VXTransitionImproved loaded.
    static std::shared_ptr<LoadingBar> newLoadingBar(const platform::TableRef& params);
};

}  // namespace vxlibrary
