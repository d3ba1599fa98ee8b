/*
 * Lists, as compile-time data, the sound names of the minigame with the keys and files behind
 * each, and ties the list to its sound group's name in kTable.
 */
#pragma once

// Sorting's sound table. Needs no runtime.

#include "Screens/MinigameSoundTable.hpp"

namespace Screens::ScreenMinigameSort::SortSounds {

using MinigameSoundTable::Entry;

// A name with one file repeats itself as the key, while a name with three numbers its keys 1 to 3.
// SortGame and SortHud use the outer names as plain strings, so a renamed entry has to be changed
// there too.
inline constexpr Entry kEntries[] = {
    {"kSFXLeftOrRightCorrect",
     {{"kSFXLeftOrRightCorrect1", "snd_play_selectgame_swipe_01.mp3"},
      {"kSFXLeftOrRightCorrect2", "snd_play_selectgame_swipe_02.mp3"},
      {"kSFXLeftOrRightCorrect3", "snd_play_selectgame_swipe_03.mp3"}}},
    {"kSFXLeftOrRightIncorrect",
     {{"kSFXLeftOrRightIncorrect1", "snd_minigames_error_01.mp3"},
      {"kSFXLeftOrRightIncorrect2", "snd_minigames_error_02.mp3"},
      {"kSFXLeftOrRightIncorrect3", "snd_minigames_error_03.mp3"}}},
    {"kSFXCountdownStartStartSort",
     {{"kSFXCountdownStartStartSort", "snd_minigame_start_countdown_start.mp3"}}},
    {"kSFXCountdownEndTickSort", {{"kSFXCountdownEndTickSort", "snd_minigame_ending_countdown_tick.mp3"}}},
    {"kSFXCountdownEndHurrySort",
     {{"kSFXCountdownEndHurrySort", "snd_minigame_ending_countdown_hurry_tick.mp3"}}},
    {"kSFXLeftOrRightStart", {{"kSFXLeftOrRightStart", "snd_minigame_start_game.mp3"}}},
    {"kSFXLeftOrRightFinish", {{"kSFXLeftOrRightFinish", "snd_minigame_end_game.mp3"}}},
};

inline constexpr MinigameSoundTable::Table kTable{"kMinigameSortSoundGroup", kEntries};

}  // namespace Screens::ScreenMinigameSort::SortSounds
