#pragma once

// The folder's sound table. Its keys stay with the minigame (soundKeys()), none is published; short
// effects carry mediaAPIType "sfx", the inflating and bee sounds a group of their own instead, so
// they can be stopped by it and report their end. Needs no runtime.

#include "Screens/MinigameSoundTable.hpp"

namespace Screens::ScreenMinigameBalloon::BalloonSounds {

using MinigameSoundTable::Entry;

// In the order of the SoundKeys members AudioConfig fills from them.
inline constexpr Entry kEntries[] = {
    {"",
     {{"kSFXBalloonMinigameCompleteBalloon1", "snd_zuubblegum_bubble_complete_01.mp3"},
      {"kSFXBalloonMinigameCompleteBalloon2", "snd_zuubblegum_bubble_complete_02.mp3"},
      {"kSFXBalloonMinigameCompleteBalloon3", "snd_zuubblegum_bubble_complete_03.mp3"}},
     {.sfx = true}},
    {"",
     {{"kSFXBalloonMinigamePopBalloon1", "snd_zuubblegum_bubble_pops_01.mp3"},
      {"kSFXBalloonMinigamePopBalloon2", "snd_zuubblegum_bubble_pops_02.mp3"},
      {"kSFXBalloonMinigamePopBalloon3", "snd_zuubblegum_bubble_pops_03.mp3"}},
     {.sfx = true}},
    {"",
     {{"kSFXBalloonMinigameInflateBalloon1", "snd_zuubblegum_inflating_01.mp3"},
      {"kSFXBalloonMinigameInflateBalloon2", "snd_zuubblegum_inflating_02.mp3"}},
     {.ownGroup = "kBalloonInflateSoundGroup"}},
    {"", {{"kSFXBalloonGameOver", "snd_zuubblegum_game_over.mp3"}}, {.sfx = true}},
    {"", {{"kSFXBalloonCompleteBar", "snd_zuubblegum_complete_objective_bar.mp3"}}, {.sfx = true}},
    {"", {{"kSFXBalloonFillBar", "snd_zuubblegum_fill_objective_bar.mp3"}}, {.sfx = true}},
    {"", {{"kSFXBalloonRescue", "snd_zuubblegum_round_end_free_zuus.mp3"}}, {.sfx = true}},
    {"",
     {{"kSFXBalloonBee1", "snd_minigame_bee_02.mp3"},
      {"kSFXBalloonBee2", "snd_minigame_bee_13.mp3"},
      {"kSFXBalloonBee3", "snd_minigame_bee_16.mp3"}},
     {.ownGroup = "kBeeSoundGroup"}},
};

inline constexpr MinigameSoundTable::Table kTable{"kMinigameBalloonSoundGroup", kEntries};

}  // namespace Screens::ScreenMinigameBalloon::BalloonSounds
