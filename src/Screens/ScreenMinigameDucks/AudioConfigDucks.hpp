#pragma once

// Bowling's sound table: the first load adds one entry per key to configVXAudio (its file in the
// sounds folder, the groups kMinigamesSoundGroup and kMinigameDucksSoundGroup), publishes the keys and
// lists under their globals and then kMinigameDucksSoundGroup; a later load finds it and does nothing.

#include "platform/Value.hpp"

namespace Screens::ScreenMinigameDucks::AudioConfigDucks {

platform::Value load();

}  // namespace Screens::ScreenMinigameDucks::AudioConfigDucks
