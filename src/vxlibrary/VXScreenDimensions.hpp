#pragma once

// The visible area of the screen in content units (x to the right, y downwards): the content area
// is letterboxed and centred, so on a screen of another shape the visible area reaches past it.

#include <string>

#include "platform/ContentArea.hpp"
#include "platform/Value.hpp"

namespace vxlibrary::VXScreenDimensions {

struct ScreenDimensions {
    double centerX = 0, centerY = 0;
    double screenX = 0, screenY = 0;  // the screen's top-left corner: 0, or negative on the letterboxed axis
    double screenWidth = 0, screenHeight = 0;
    double screenLeft = 0, screenTop = 0, screenRight = 0, screenBottom = 0;
};

// The model names the device: a "Kindle Fire" loses a 10-unit strip at the bottom to its system bar.
ScreenDimensions compute(const platform::ContentArea& area, const std::string& model);

// The module's load-time code: publishes the screen globals for the current runtime's content area,
// makes the display report the visible size as its content size and keeps the size it reported
// before as display {contentWidth, contentHeight} in VX.old.
platform::Value load();

}  // namespace vxlibrary::VXScreenDimensions
