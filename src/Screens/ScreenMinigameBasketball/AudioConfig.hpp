#pragma once

// The basketball minigame's sound table: adds its entries to configVXAudio and publishes each
// global and kMinigameBasketballSoundGroup, once per runtime. The three wall-hit keys lie outside
// the minigame's group, so the scene does not load them and they load when first played. The
// whack minigame registers the clock and countdown globals too: whichever of the two loads last
// decides which entries they name.

#include "platform/Value.hpp"

namespace Screens::ScreenMinigameBasketball::AudioConfig {

platform::Value load();

}  // namespace Screens::ScreenMinigameBasketball::AudioConfig
