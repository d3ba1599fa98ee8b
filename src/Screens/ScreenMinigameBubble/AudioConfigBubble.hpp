#pragma once

// Bubble Pop's sound table: the first load adds one entry per key to configVXAudio (its file in the
// sounds folder, the groups kMinigamesSoundGroup and kMinigameBubbleSoundGroup) and publishes the keys
// (the explosion's three as a list played in turn) under their globals, and the group name; a later
// load finds them and does nothing.

#include "platform/Value.hpp"

namespace Screens::ScreenMinigameBubble::AudioConfigBubble {

platform::Value load();

}  // namespace Screens::ScreenMinigameBubble::AudioConfigBubble
