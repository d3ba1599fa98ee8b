#pragma once

// The basketball minigame's "Game-sheet", read once per runtime, and its frames as images.

#include <memory>
#include <string>

#include "platform/display/Image.hpp"
#include "platform/display/ImageSheet.hpp"

namespace Screens::ScreenMinigameBasketball {

platform::display::ImageSheetRef gameSheet();
std::shared_ptr<platform::display::Image> gameImage(const std::string& frame);

}  // namespace Screens::ScreenMinigameBasketball
