#pragma once

// The sound catalogue: the sound keys and sound-group names as globals, and configVXAudio, a map from
// sound key to its entry {file, groups, channel, isBackground, loops, ...}. Keys are made with newKey
// of VXUtil, so the module loads after it; the rooms' and minigames' own configurations add entries to
// the same table later.

#include <string>
#include <vector>

#include "platform/Value.hpp"

namespace config::VXAudioConfig {

inline constexpr const char* kGeneralSoundGroup = "generalSoundGroup";
inline constexpr const char* kCharacterSoundGroup = "characterSoundGroup";
inline constexpr const char* kCharacterEffectsSoundGroup = "kCharacterEffectsSoundGroup";
inline constexpr const char* kMinigamesSoundGroup = "minigamesSoundGroup";

// Music plays on the last of the platform's 32 channels: automatic allocation starts at the low end,
// so effects practically never take it, and a second play of a track that is playing is refused there
// instead of being heard twice.
inline constexpr int kMusicChannel = 32;

struct SoundFile {
    std::string name;  // as the catalogue names it ("snd_get_coin_01.mp3")
    bool music = false;
};
// Every file name the catalogue gives, once each, in catalogue order. Needs no runtime: the build's
// sound generator reads it.
std::vector<SoundFile> soundFiles();

// The module's load-time code: publishes the key globals, the group globals and configVXAudio.
// Needs VXUtil loaded (newKey) and the global soundsResourcesFolder of Constants.
platform::Value load();

}  // namespace config::VXAudioConfig
