#pragma once

// A bar of segments: each segment a fill image worth barValue, filled one after another inside a
// masked fill group, between an optional background and foreground image. An animated change walks
// the segments in turn, each step starting when the one before it has completed; a new change
// cancels the walk of the old one.
//
// Parameters of newLifeBar (completed in place): initialValue 0, barValue 0, totalValue, x 0, y 0,
// backgroundImage, foregroundImage, fillImages (one image descriptor of VXStyle per segment; at
// least one), fillReferencePoint, mask (generalResourcesFolder .. "mask_life_bar"), fillInset
// {left, top, right, bottom} 0, fillOffset {x, y} 0, speed 1, orientation {x = 1, y = 0}, animation
// (kLifeBarAnimationMove, kLifeBarAnimationMoveMask, or a function called with the bar, the segment
// index from 1, the fraction, the animated flag and a completion function), transition "linear".
// newLabeled adds: totalValue 0, mask generalResourcesFolder .. "mask_loading_bar", labelStyle 1,
// labelOffset {x, y} 0, labelFormat "%s/%s", valueLabelFormat "%d", totalLabelFormat "%d",
// labelReferencePoint "center".

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Value.hpp"
#include "platform/display/Group.hpp"
#include "vxlibrary/ImprovedTransitionControls.hpp"
#include "vxlibrary/VXText.hpp"

namespace vxlibrary {

inline constexpr const char* kLifeBarAnimationMove = "kLifeBarAnimationMove";
inline constexpr const char* kLifeBarAnimationMoveMask = "kLifeBarAnimationMoveMask";

class LifeBar : public platform::display::Group, public ImprovedTransitionControls {
  public:
    virtual void setValue(double value, bool animated = false);
    virtual void pause() { pauseAllTransitions(); }
    virtual void resume() { resumeAllTransitions(); }
    // The images stay where the tweens left them.
    virtual void stop() { cancelAllTransitions(); }

    const platform::display::DisplayObjectRef& background() const { return background_; }
    const platform::display::DisplayObjectRef& foreground() const { return foreground_; }
    const std::vector<platform::display::DisplayObjectRef>& fillImages() const { return fills_; }
    const platform::display::GroupRef& fillGroup() const { return fillGroup_; }
    double barValue() const { return barValue_; }
    const std::optional<double>& totalValue() const { return totalValue_; }
    const std::optional<double>& value() const { return value_; }
    double initialX() const { return initialX_; }
    double finalX() const { return finalX_; }
    double initialY() const { return initialY_; }
    double finalY() const { return finalY_; }
    const platform::Value& fillReferencePoint() const { return fillReferencePoint_; }
    double speed() const { return speed_; }
    const platform::Value& animation() const { return animation_; }
    double orientationX() const { return orientationX_; }
    double orientationY() const { return orientationY_; }
    const std::string& transition() const { return transition_; }

  protected:
    LifeBar() = default;
    friend class VXLifeBar;

    // One segment (from 1) to a fraction of its travel; the completion runs when it gets there.
    void animateSegment(std::size_t index, double fraction, bool animated, std::function<void()> completion);

    platform::display::DisplayObjectRef background_, foreground_;
    std::vector<platform::display::DisplayObjectRef> fills_;
    platform::display::GroupRef fillGroup_;
    double barValue_ = 0;
    std::optional<double> totalValue_;
    std::optional<double> value_;
    double initialX_ = 0, finalX_ = 0, initialY_ = 0, finalY_ = 0;
    platform::Value fillReferencePoint_;
    double speed_ = 1;
    platform::Value animation_ = platform::Value(kLifeBarAnimationMove);
    double orientationX_ = 1, orientationY_ = 0;
    std::string transition_ = "linear";
    std::uint64_t walk_ = 0;  // the change whose segment walk may go on
};

// A life bar with a counter text "value/total" on top that counts along with animated changes.
class LabeledLifeBar : public LifeBar {
  public:
    void setValue(double value, bool animated = false) override;
    void pause() override;
    void resume() override;
    // The label keeps the number it shows.
    void stop() override;

    const std::shared_ptr<VXText::UpdatableText>& label() const { return label_; }
    const std::string& labelFormat() const { return labelFormat_; }

  protected:
    LabeledLifeBar() = default;
    friend class VXLifeBar;

    std::shared_ptr<VXText::UpdatableText> label_;
    std::string labelFormat_ = "%s/%s";
};

// The module; its load publishes kLifeBarAnimationMove and kLifeBarAnimationMoveMask.
class VXLifeBar : public platform::Object {
  public:
    static std::shared_ptr<VXLifeBar> load();
    std::string typeName() const override { return "VXLifeBar"; }

    // `new` and `newLabeled`: the bar showing initialValue without animation. Need VXStyle and
    // VXTransitionImproved loaded.
    static std::shared_ptr<LifeBar> newLifeBar(const platform::TableRef& params);
    static std::shared_ptr<LabeledLifeBar> newLabeled(const platform::TableRef& params);

  private:
    static void build(LifeBar& bar, const platform::TableRef& params, const char* operation);
};

}  // namespace vxlibrary
