#pragma once

// Memory's sound registrations: publishes kMinigameMemorySoundGroup and the keys kSFXMemoryTurn (a
// list of two), kSFXMemoryCorrect, kSFXMemoryIncorrect (a list of three), kSFXMemoryFinish and
// kSFXMemoryStart, each entry in configVXAudio in the groups kMinigamesSoundGroup and
// kMinigameMemorySoundGroup, its file in soundsResourcesFolder. The first load adds them; a later
// load finds them and does nothing.

#include "platform/Value.hpp"

namespace Screens::ScreenMinigameMemory::AudioConfigMemory {

platform::Value load();

}  // namespace Screens::ScreenMinigameMemory::AudioConfigMemory
