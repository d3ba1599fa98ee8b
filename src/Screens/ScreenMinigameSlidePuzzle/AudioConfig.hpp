#pragma once

#include "platform/Value.hpp"

namespace Screens::ScreenMinigameSlidePuzzle {

// Registers the folder's sounds in configVXAudio (mediaAPIType "sfx", groups kMinigamesSoundGroup and
// kMinigameSlidePuzzleSoundGroup), fills soundKeys() and publishes the two tick keys under their key
// names for the HUD's clock; a second load in the same runtime keeps the keys it made.
struct AudioConfig {
    static platform::Value load();
};

}  // namespace Screens::ScreenMinigameSlidePuzzle
