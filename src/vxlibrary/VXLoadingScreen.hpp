#pragma once

// A splash of the launch image with a progress bar while a scene is prepared, then the change to
// it. Loading the module only adds gotoSceneWithLoading, showLoadingScreen and hideLoadingScreen to
// the scene manager's operations; it draws nothing, listens to nothing and publishes nothing.
//
// One run at a time: a run started while a splash shows replaces it (the old splash, its tweens and
// its target go), and hiding during a run with a target cancels that scene change for good.

#include <memory>
#include <string>
#include <vector>

#include "platform/PlatformTweens.hpp"
#include "platform/Value.hpp"
#include "platform/display/Group.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/RoundedRect.hpp"
#include "platform/display/Text.hpp"

namespace vxlibrary::VXLoadingScreen {

inline constexpr double kFadeMs = 250;
inline constexpr double kDefaultLoadTime = 5000;
inline constexpr double kBarBelowCentre = 100;
inline constexpr double kFillStartWidth = 10, kFillEndWidth = 200, kFillStartOffset = -98;

// The launch images a device tries, in order, with the content size of each (a row with one size
// gives it to all) and the turn in degrees.
struct LaunchRow {
    std::vector<std::string> names;
    std::vector<std::pair<double, double>> sizes;
    double rotation = 0;
    std::pair<double, double> sizeOf(std::size_t index) const {
        return sizes[std::min(index, sizes.size() - 1)];
    }
};
// android or iosPhone (iOS on a device that is not an iPad); neither is the "other" kind.
LaunchRow launchRow(bool android, bool iosPhone, double screenWidth, double screenHeight,
                    double contentScaleX);
// The row for the running device (the platform global and the screen globals).
LaunchRow currentLaunchRow();

// The splash of the current run.
struct Run {
    platform::display::GroupRef splash, bar;
    std::shared_ptr<platform::display::Image> image;  // null when no launch image exists
    std::shared_ptr<platform::display::RoundedRect> frame, track, fill;
    std::shared_ptr<platform::display::Text> caption;
    platform::TweenRef fade, grow;
    std::string target;  // empty for a run without one
    platform::TableRef options;
};

// Adds the three operations to the runtime's scene manager; gives true (a module without a value).
platform::Value load();

// On a phone: the splash, the scene made ahead, and the change when the bar is full. Elsewhere the
// change at once, without a splash.
void gotoSceneWithLoading(const std::string& sceneName, const platform::TableRef& options);
void showLoadingScreen(const platform::TableRef& options);
void hideLoadingScreen();

// The run whose splash shows, or null.
std::shared_ptr<Run> currentRun();

}  // namespace vxlibrary::VXLoadingScreen
