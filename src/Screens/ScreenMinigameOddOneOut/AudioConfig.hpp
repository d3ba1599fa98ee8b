#pragma once

#include "platform/Value.hpp"

namespace Screens::ScreenMinigameOddOneOut {

// Registers the folder's sounds in configVXAudio (groups kMinigamesSoundGroup and
// kMinigameOddOneOutSoundGroup) and fills soundKeys(); a second load in the same runtime keeps the
// keys it made.
struct AudioConfig {
    static platform::Value load();
};

}  // namespace Screens::ScreenMinigameOddOneOut
