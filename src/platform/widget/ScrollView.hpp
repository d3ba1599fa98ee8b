#pragma once

// A scroll view of the control library: a window of `width` x `height` whose top-left corner is at
// (`left`, `top`), showing a content group that a drag moves within its limits. Parameters:
// `scrollWidth`, `scrollHeight` (the content's extent; default the content's own bounds),
// `hideBackground` (no background), `bgColor` (the background, white unless given), `maskFile` (a
// resource path of a mask picture centred on the window; without it the window clips to its
// rectangle), `horizontalScrollDisabled`, `verticalScrollDisabled`, and `listener`, a function
// value told {name = "scrollEvent", phase ("began", "moved", "ended"), target} for every drag.

#include <memory>

#include "platform/Subscription.hpp"
#include "platform/Value.hpp"
#include "platform/display/Group.hpp"
#include "platform/display/Rect.hpp"

namespace platform::widget {

class ScrollView : public display::Group {
  public:
    static std::shared_ptr<ScrollView> create(const TableRef& params);
    ~ScrollView() override;

    // What scrolls: insert the view's content here, placed from its top-left corner.
    const display::GroupRef& content() const { return content_; }
    const std::shared_ptr<display::Rect>& background() const { return background_; }
    double viewWidth() const { return width_; }
    double viewHeight() const { return height_; }

    // The content's offset from the window's corner (0, 0 at rest; negative once scrolled).
    display::Point contentPosition() const { return {content_->x(), content_->y()}; }
    // Kept within the limits.
    void scrollToPosition(double x, double y);

  protected:
    ScrollView() = default;

  private:
    bool onTouch(const TableRef& event);
    double limit(double value, double viewExtent, double contentExtent) const;
    double contentWidth() const;
    double contentHeight() const;

    display::GroupRef content_;
    std::shared_ptr<display::Rect> background_;
    double width_ = 0, height_ = 0;
    double scrollWidth_ = 0, scrollHeight_ = 0;
    bool horizontal_ = true, vertical_ = true;
    FunctionRef listener_;
    std::optional<int> touch_;
    display::Point grab_;
    Subscription touchListener_;
};

}  // namespace platform::widget
