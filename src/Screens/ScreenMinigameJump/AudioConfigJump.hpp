#pragma once

// The sound module of the jumping minigames (`AudioConfigJump`, shared by "ZUU HOP"): adds the
// entries of JumpSounds.hpp to configVXAudio, each in the groups kMinigamesSoundGroup and
// kMinigameJumpSoundGroup, and publishes the four sound globals and the group the first time it
// loads; a later load finds them and does nothing.

#include "platform/Value.hpp"

namespace Screens::ScreenMinigameJump::AudioConfigJump {

inline constexpr const char* kModulePath = "Screens.ScreenMinigameJump.AudioConfigJump";

platform::Value load();

}  // namespace Screens::ScreenMinigameJump::AudioConfigJump
