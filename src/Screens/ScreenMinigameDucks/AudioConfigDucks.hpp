#pragma once

// Bowling's sound table: the first load publishes kMinigameDucksSoundGroup, adds one entry per key to
// configVXAudio (its file in the sounds folder, the groups kMinigamesSoundGroup and
// kMinigameDucksSoundGroup) and publishes the keys and lists under their globals; a later load finds
// them and does nothing.

#include "platform/Value.hpp"

namespace Screens::ScreenMinigameDucks::AudioConfigDucks {

platform::Value load();

}  // namespace Screens::ScreenMinigameDucks::AudioConfigDucks
