#pragma once

#include "platform/Value.hpp"

namespace Screens::ScreenMinigameBalloon {

// Registers the folder's sounds in configVXAudio (groups kMinigamesSoundGroup,
// kMinigameBalloonSoundGroup and, for the inflating and bee sounds, their own group) and fills
// soundKeys() from its table; a second load in the same runtime keeps the keys it made.
struct AudioConfig {
    static platform::Value load();
};

}  // namespace Screens::ScreenMinigameBalloon
