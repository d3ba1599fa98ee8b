#pragma once

#include "platform/Value.hpp"

namespace Screens::ScreenMinigameBalloon::GameStyleSheet {

// The folder's style sheet {text, buttons}: hudLivesText (kronika 20, white), hudScoreText
// (kronika 24, yellow) and hudPauseButton (the General-sheet pause images). The slide puzzle's
// HUD takes its score text and pause button from here too. Built from the app's style tables,
// which must be published.
platform::TableRef get();

}  // namespace Screens::ScreenMinigameBalloon::GameStyleSheet
