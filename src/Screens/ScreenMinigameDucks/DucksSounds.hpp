/*
 * Constant data linking Bowling's sound keys to their files, for the shared loader to register and
 * the game to play by key.
 */
#pragma once

// Bowling's sound table. Needs no runtime.

#include "Screens/MinigameSoundTable.hpp"

namespace Screens::ScreenMinigameDucks::DucksSounds {

using MinigameSoundTable::Entry;

// An entry is a key followed by its variants. Where there are several files, each variant has a
// numbered key of its own; a key with a single file repeats itself as the variant. The game plays
// sounds by the outer key as a plain string, so renaming one here means changing the calls too.
inline constexpr Entry kEntries[] = {
    {"kSFXBowlingHitPin",
     {{"kSFXBowlingHitPin1", "snd_bowling_zuu_hit_pin_01.mp3"},
      {"kSFXBowlingHitPin2", "snd_bowling_zuu_hit_pin_02.mp3"},
      {"kSFXBowlingHitPin3", "snd_bowling_zuu_hit_pin_03.mp3"},
      {"kSFXBowlingHitPin4", "snd_bowling_zuu_hit_pin_04.mp3"},
      {"kSFXBowlingHitPin5", "snd_bowling_zuu_hit_pin_05.mp3"},
      {"kSFXBowlingHitPin6", "snd_bowling_zuu_hit_pin_06.mp3"}}},
    {"kSFXBowlingHitWall",
     {{"kSFXBowlingHitWall1", "snd_bowling_zuu_hit_wall_01.mp3"},
      {"kSFXBowlingHitWall2", "snd_bowling_zuu_hit_wall_02.mp3"},
      {"kSFXBowlingHitWall3", "snd_bowling_zuu_hit_wall_03.mp3"}}},
    {"kSFXBowlingExplode", {{"kSFXBowlingExplode", "snd_bowling_pins_explode.mp3"}}},
    {"kSFXCountdownStartStartDucks",
     {{"kSFXCountdownStartStartDucks", "snd_minigame_start_countdown_start.mp3"}}},
    {"kSFXCountdownEndTickDucks", {{"kSFXCountdownEndTickDucks", "snd_minigame_ending_countdown_tick.mp3"}}},
    {"kSFXCountdownEndHurryDucks",
     {{"kSFXCountdownEndHurryDucks", "snd_minigame_ending_countdown_hurry_tick.mp3"}}},
    {"kSFXBowlingStart", {{"kSFXBowlingStart", "snd_minigame_start_game.mp3"}}},
    {"kSFXBowlingFinish", {{"kSFXBowlingFinish", "snd_minigame_end_game.mp3"}}},
};

// Pairs the entries with the group name, so it has to follow kEntries.
inline constexpr MinigameSoundTable::Table kTable{"kMinigameDucksSoundGroup", kEntries};

}  // namespace Screens::ScreenMinigameDucks::DucksSounds
