#pragma once

// Sorting's sounds: for each key its global, the names newKey makes the keys from and the files they
// play, in one place, so that the build's sound generator synthesises the very files that
// AudioConfigSort names. Needs no runtime.

#include <array>
#include <string_view>

#include "Screens/MinigameSoundTable.hpp"

namespace Screens::ScreenMinigameSort::SortSounds {

using Sound = MinigameSoundTable::Sound;
// A list of three keys, or a single key (count 1, published as the key itself).
using Entry = MinigameSoundTable::Entry<3>;

inline constexpr std::string_view kMinigameSortSoundGroup = "kMinigameSortSoundGroup";

inline constexpr std::array<Entry, 7> kEntries{{
    {"kSFXLeftOrRightCorrect",
     {{{"kSFXLeftOrRightCorrect1", "snd_play_selectgame_swipe_01.mp3"},
       {"kSFXLeftOrRightCorrect2", "snd_play_selectgame_swipe_02.mp3"},
       {"kSFXLeftOrRightCorrect3", "snd_play_selectgame_swipe_03.mp3"}}},
     3},
    {"kSFXLeftOrRightIncorrect",
     {{{"kSFXLeftOrRightIncorrect1", "snd_minigames_error_01.mp3"},
       {"kSFXLeftOrRightIncorrect2", "snd_minigames_error_02.mp3"},
       {"kSFXLeftOrRightIncorrect3", "snd_minigames_error_03.mp3"}}},
     3},
    {"kSFXCountdownStartStartSort",
     {{{"kSFXCountdownStartStartSort", "snd_minigame_start_countdown_start.mp3"}, {}, {}}}},
    {"kSFXCountdownEndTickSort",
     {{{"kSFXCountdownEndTickSort", "snd_minigame_ending_countdown_tick.mp3"}, {}, {}}}},
    {"kSFXCountdownEndHurrySort",
     {{{"kSFXCountdownEndHurrySort", "snd_minigame_ending_countdown_hurry_tick.mp3"}, {}, {}}}},
    {"kSFXLeftOrRightStart", {{{"kSFXLeftOrRightStart", "snd_minigame_start_game.mp3"}, {}, {}}}},
    {"kSFXLeftOrRightFinish", {{{"kSFXLeftOrRightFinish", "snd_minigame_end_game.mp3"}, {}, {}}}},
}};

// The files the table names, for the sound generator.
inline void soundFiles(MinigameSoundTable::FileList& out) {
    MinigameSoundTable::addFiles(kEntries, out);
}

}  // namespace Screens::ScreenMinigameSort::SortSounds
