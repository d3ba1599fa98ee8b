#pragma once

// The sounds of "Matching": key names and files in one place (no runtime needed), so the build's
// sound generator synthesises the very files the catalogue entries name. load() adds one entry per
// key to configVXAudio (groups kMinigamesSoundGroup and kMinigameMatch3SoundGroup) and publishes
// the keys under their globals the first time; a later load finds them and does nothing.

#include <array>
#include <string_view>

#include "Screens/MinigameSoundTable.hpp"
#include "platform/Value.hpp"

namespace Screens::ScreenMinigameMatch3::AudioConfigMatch3 {

inline constexpr std::string_view kMinigameMatch3SoundGroup = "kMinigameMatch3SoundGroup";

struct Sound {
    std::string_view global;   // the key's global
    std::string_view keyName;  // the name given to newKey
    std::string_view file;
};

// kSFXMatchExplode is a list of five played in turn ("sequentialLoop").
inline constexpr std::array<Sound, 5> kExplodeSounds{{
    {"kSFXMatchExplode", "kSFXMatchExplode1", "snd_match3_match_01.mp3"},
    {"kSFXMatchExplode", "kSFXMatchExplode2", "snd_match3_match_02.mp3"},
    {"kSFXMatchExplode", "kSFXMatchExplode3", "snd_match3_match_03.mp3"},
    {"kSFXMatchExplode", "kSFXMatchExplode4", "snd_match3_match_04.mp3"},
    {"kSFXMatchExplode", "kSFXMatchExplode5", "snd_match3_match_05.mp3"},
}};

inline constexpr std::array<Sound, 9> kSounds{{
    {"kSFXBonusTimeMatch3", "kSFXBonusTimeMatch3", "snd_match3_bonus_time-M2DN_01.mp3"},
    {"kSFXCountdownStart3", "kSFXCountdownStart3", "snd_minigames_end_countdown_03.mp3"},
    {"kSFXCountdownStart2", "kSFXCountdownStart2", "snd_minigames_end_countdown_02.mp3"},
    {"kSFXCountdownStart1", "kSFXCountdownStart1", "snd_minigames_end_countdown_01.mp3"},
    {"kSFXCountdownStartStartMatch3", "kSFXCountdownStartStartMatch3",
     "snd_minigames_end_countdown_start.mp3"},
    {"kSFXCountdownEndTickMatch3", "kSFXCountdownEndTickMatch3", "snd_minigame_ending_countdown_tick.mp3"},
    {"kSFXCountdownEndHurryMatch3", "kSFXCountdownEndHurryMatch3",
     "snd_minigame_ending_countdown_hurry_tick.mp3"},
    {"kSFXMatch3Start", "kSFXMatch3Start", "snd_minigame_start_game.mp3"},
    {"kSFXMatch3Finish", "kSFXMatch3Finish", "snd_minigame_end_game.mp3"},
}};

platform::Value load();

// The files the table names, for the sound generator.
inline void soundFiles(MinigameSoundTable::FileList& out) {
    for (const auto& sound : kExplodeSounds) out.push_back(sound.file);
    for (const auto& sound : kSounds) out.push_back(sound.file);
}

}  // namespace Screens::ScreenMinigameMatch3::AudioConfigMatch3
