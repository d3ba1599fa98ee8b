#pragma once

// Memory's sounds: for each key the names newKey makes its keys from and the files they play, in one
// place, so that the build's sound generator synthesises the very files AudioConfigMemory names.
// Needs no runtime.

#include <array>
#include <string_view>

#include "Screens/MinigameSoundTable.hpp"

namespace Screens::ScreenMinigameMemory::MemorySounds {

struct Sound {
    std::string_view keyName;
    std::string_view file;
};

struct SoundKey {
    std::string_view global;  // kSFXMemoryTurn
    bool list = false;        // a list key holds one key per file, in order
    std::array<Sound, 3> sounds;
    std::size_t count = 1;
};

inline constexpr std::string_view kMinigameMemorySoundGroup = "kMinigameMemorySoundGroup";

inline constexpr SoundKey kTurn{"kSFXMemoryTurn",
                                true,
                                {{{"kSFXMemoryTurn1", "snd_memory_flip_card_01.mp3"},
                                  {"kSFXMemoryTurn2", "snd_memory_flip_card_02.mp3"},
                                  {}}},
                                2};
// The bowling game's end-of-throw sound, the same file.
inline constexpr SoundKey kCorrect{
    "kSFXMemoryCorrect", false, {{{"kSFXMemoryCorrect", "snd_bowling_pins_explode.mp3"}, {}, {}}}, 1};
inline constexpr SoundKey kIncorrect{"kSFXMemoryIncorrect",
                                     true,
                                     {{{"kSFXMemoryIncorrect1", "snd_minigames_error_01.mp3"},
                                       {"kSFXMemoryIncorrect2", "snd_minigames_error_02.mp3"},
                                       {"kSFXMemoryIncorrect3", "snd_minigames_error_03.mp3"}}},
                                     3};
inline constexpr SoundKey kFinish{
    "kSFXMemoryFinish", false, {{{"kSFXMemoryFinish", "snd_minigame_end_game.mp3"}, {}, {}}}, 1};
inline constexpr SoundKey kStart{
    "kSFXMemoryStart", false, {{{"kSFXMemoryStart", "snd_minigame_start_game.mp3"}, {}, {}}}, 1};

inline constexpr std::array<const SoundKey*, 5> kAllKeys{&kTurn, &kCorrect, &kIncorrect, &kFinish, &kStart};

// The files the table names, for the sound generator.
inline void soundFiles(MinigameSoundTable::FileList& out) {
    MinigameSoundTable::addFiles(kAllKeys, out);
}

}  // namespace Screens::ScreenMinigameMemory::MemorySounds
