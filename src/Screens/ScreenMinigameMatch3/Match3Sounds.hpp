/*
 * Constant data that ties the sound keys used in play to their mp3 files and gathers them under
 * one group name, ready to be handed to the shared sound table code.
 */
#pragma once

// The sound table of "Matching" (the explosion's five keys a list played in turn). Needs no runtime.

#include "Screens/MinigameSoundTable.hpp"

namespace Screens::ScreenMinigameMatch3::Match3Sounds {

using MinigameSoundTable::Entry;

// The outer key is the one callers use, and the inner pairs give each sound its own key and file.
// An entry with one sound repeats its key inside. Keys are plain text, so renaming one means
// changing its callers too: the HUD passes the tick and hurry keys to its clock label.
inline constexpr Entry kEntries[] = {
    {"kSFXMatchExplode",
     {{"kSFXMatchExplode1", "snd_match3_match_01.mp3"},
      {"kSFXMatchExplode2", "snd_match3_match_02.mp3"},
      {"kSFXMatchExplode3", "snd_match3_match_03.mp3"},
      {"kSFXMatchExplode4", "snd_match3_match_04.mp3"},
      {"kSFXMatchExplode5", "snd_match3_match_05.mp3"}},
     {.sequential = true}},
    {"kSFXBonusTimeMatch3", {{"kSFXBonusTimeMatch3", "snd_match3_bonus_time-M2DN_01.mp3"}}},
    {"kSFXCountdownStart3", {{"kSFXCountdownStart3", "snd_minigames_end_countdown_03.mp3"}}},
    {"kSFXCountdownStart2", {{"kSFXCountdownStart2", "snd_minigames_end_countdown_02.mp3"}}},
    {"kSFXCountdownStart1", {{"kSFXCountdownStart1", "snd_minigames_end_countdown_01.mp3"}}},
    {"kSFXCountdownStartStartMatch3",
     {{"kSFXCountdownStartStartMatch3", "snd_minigames_end_countdown_start.mp3"}}},
    {"kSFXCountdownEndTickMatch3",
     {{"kSFXCountdownEndTickMatch3", "snd_minigame_ending_countdown_tick.mp3"}}},
    {"kSFXCountdownEndHurryMatch3",
     {{"kSFXCountdownEndHurryMatch3", "snd_minigame_ending_countdown_hurry_tick.mp3"}}},
    {"kSFXMatch3Start", {{"kSFXMatch3Start", "snd_minigame_start_game.mp3"}}},
    {"kSFXMatch3Finish", {{"kSFXMatch3Finish", "snd_minigame_end_game.mp3"}}},
};

inline constexpr MinigameSoundTable::Table kTable{"kMinigameMatch3SoundGroup", kEntries};

}  // namespace Screens::ScreenMinigameMatch3::Match3Sounds
