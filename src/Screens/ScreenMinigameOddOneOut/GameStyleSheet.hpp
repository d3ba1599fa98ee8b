#pragma once

#include "platform/Value.hpp"

namespace Screens::ScreenMinigameOddOneOut::GameStyleSheet {

// The folder's style sheet {text, buttons, background}: hudScoreText (kronika 24, yellow),
// hudPauseButton (the General-sheet pause images) and colorBackground (the global
// minigameColorBottomBackground). Built from the app's style tables, which must be published.
platform::TableRef get();

}  // namespace Screens::ScreenMinigameOddOneOut::GameStyleSheet
