#pragma once

// The objectives display: a title over a row (or column) of cells, one per achievement, whose marks
// pop in one after another when the display starts. Completed achievements show their mark; the
// others stay as they are.
//
// Parameters (completed in place): titleLabel "COMPLETED OBJECTIVE!", titleLabelSingular,
// titleLabelPlural, titleWidth, titleHeight, achievements (a list of {completed, info = {image}}),
// style {titleStyle (a text style), cellStyle (a cell style record, or the style's reference),
// xOffset, yOffset}, x centerX, y centerY. Needs VXStyle, VXTimer and VXTransitionImproved loaded.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Value.hpp"
#include "platform/display/Group.hpp"
#include "vxlibrary/ImprovedTransitionControls.hpp"
#include "vxlibrary/TimerControls.hpp"
#include "vxlibrary/VXText.hpp"

namespace Screens::ScreenGameOver {

inline constexpr const char* kAchievementsDisplayModulePath = "Screens.ScreenGameOver.AchievementsDisplay";

// The module's load (the display has nothing to read ahead).
platform::Value loadAchievementsDisplay();

class AchievementCell : public platform::display::Group, public vxlibrary::ImprovedTransitionControls {
    struct Private {
        explicit Private() = default;
    };

  public:
    explicit AchievementCell(Private) {}
    std::string typeName() const override { return "AchievementCell"; }

    // A completed achievement shows its mark, popping it from 0.2 to 1 in 500 ms ("outElastic")
    // with kSFXAchievementCheck at volume 0.5, then onComplete; any other does nothing.
    void complete(std::function<void()> onComplete = {});

    const platform::TableRef& achievement() const { return achievement_; }
    const platform::display::DisplayObjectRef& completedImage() const { return completedImage_; }

  private:
    friend class AchievementsDisplay;
    platform::TableRef achievement_;
    platform::display::DisplayObjectRef completedImage_;
};

class AchievementsDisplay : public platform::display::Group, public vxlibrary::TimerControls {
    struct Private {
        explicit Private() = default;
    };

  public:
    // `new`.
    static std::shared_ptr<AchievementsDisplay> create(const platform::TableRef& params);
    explicit AchievementsDisplay(Private) {}
    std::string typeName() const override { return "AchievementsDisplay"; }

    // Cell k (from 1) completes k x delay ms from now.
    void start();
    // Stops the timers and every cell's tweens.
    void stop();

    const std::vector<std::shared_ptr<AchievementCell>>& cells() const { return cells_; }
    const std::shared_ptr<vxlibrary::VXText::StyledText>& title() const { return title_; }
    double delay() const { return delay_; }

  private:
    std::vector<std::shared_ptr<AchievementCell>> cells_;
    std::shared_ptr<vxlibrary::VXText::StyledText> title_;
    double delay_ = 100;
};

}  // namespace Screens::ScreenGameOver
