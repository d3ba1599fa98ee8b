/*
 * Ties Memory's sound keys to their files as constant data, which the scene's registerScene hands
 * to loadSoundTable when the module loads.
 */
#pragma once

// Memory's sound table. Needs no runtime.

#include "Screens/MinigameSoundTable.hpp"

namespace Screens::ScreenMinigameMemory::MemorySounds {

using MinigameSoundTable::Entry;

// An entry pairs a key with its named files. A single file carries the key's own name; several get
// a running number, as kSFXMemoryTurn1 and kSFXMemoryTurn2 do under kSFXMemoryTurn.
inline constexpr Entry kEntries[] = {
    {"kSFXMemoryTurn",
     {{"kSFXMemoryTurn1", "snd_memory_flip_card_01.mp3"},
      {"kSFXMemoryTurn2", "snd_memory_flip_card_02.mp3"}}},
    // The bowling game's end-of-throw sound, the same file.
    {"kSFXMemoryCorrect", {{"kSFXMemoryCorrect", "snd_bowling_pins_explode.mp3"}}},
    {"kSFXMemoryIncorrect",
     {{"kSFXMemoryIncorrect1", "snd_minigames_error_01.mp3"},
      {"kSFXMemoryIncorrect2", "snd_minigames_error_02.mp3"},
      {"kSFXMemoryIncorrect3", "snd_minigames_error_03.mp3"}}},
    {"kSFXMemoryFinish", {{"kSFXMemoryFinish", "snd_minigame_end_game.mp3"}}},
    {"kSFXMemoryStart", {{"kSFXMemoryStart", "snd_minigame_start_game.mp3"}}},
};

inline constexpr MinigameSoundTable::Table kTable{"kMinigameMemorySoundGroup", kEntries};

}  // namespace Screens::ScreenMinigameMemory::MemorySounds
