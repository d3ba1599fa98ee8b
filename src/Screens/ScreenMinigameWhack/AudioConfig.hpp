#pragma once

// The whack minigame's sound table: adds its entries to configVXAudio (groups kMinigamesSoundGroup
// and kMinigameWhackSoundGroup) and publishes each global and kMinigameWhackSoundGroup. Loading it
// again replaces the entries, so whichever of the two timed minigames loads last decides the groups
// of the keys they share.

#include "platform/Value.hpp"

namespace Screens::ScreenMinigameWhack::AudioConfig {

platform::Value load();

}  // namespace Screens::ScreenMinigameWhack::AudioConfig
