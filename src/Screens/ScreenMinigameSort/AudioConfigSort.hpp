#pragma once

// Sorting's sound table: the first load adds one entry per key to configVXAudio (its file in the
// sounds folder, the groups kMinigamesSoundGroup and kMinigameSortSoundGroup) and publishes the keys
// and lists under their globals with the group name; a later load finds them and does nothing.

#include "platform/Value.hpp"

namespace Screens::ScreenMinigameSort::AudioConfigSort {

platform::Value load();

}  // namespace Screens::ScreenMinigameSort::AudioConfigSort
