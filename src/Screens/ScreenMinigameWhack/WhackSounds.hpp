/*
 * Holds the whack minigame's sounds as constant data: a sound group name and, for each sound
 * global, the variants it can name with their files. The minigame sound table code gives the
 * entries their meaning; nothing here runs or loads by itself.
 */
#pragma once

// The whack minigame's sound table. The basketball minigame publishes the clock and countdown
// globals too: whichever of the two loads last decides which entries they name. Needs no runtime.

#include "Screens/MinigameSoundTable.hpp"

namespace Screens::ScreenMinigameWhack::WhackSounds {

using MinigameSoundTable::Entry;

// Each entry is a global name, its variants as pairs of sound name and file, and optional
// settings. Only the golden ball sets sequential. Regular and glass ball breaks share the same
// three files under different sound names, so replacing one of those files changes both. The names
// are lookup keys: keep their spelling exactly, the lower-case p in the glass ball hits included.
inline constexpr Entry kEntries[] = {
    {"kSFXBombExplodes",
     {{"kSFXPobblewickBombExplodes1", "snd_zuu_whack_bomb_01.mp3"},
      {"kSFXPobblewickBombExplodes2", "snd_zuu_whack_bomb_02.mp3"},
      {"kSFXPobblewickBombExplodes3", "snd_zuu_whack_bomb_03.mp3"},
      {"kSFXPobblewickBombExplodes4", "snd_zuu_whack_bomb_04.mp3"}}},
    {"kSFXRegularBallBreak",
     {{"kSFXPobblewickRegularBallBreak1", "snd_bubblepop_ball_explode_01.mp3"},
      {"kSFXPobblewickRegularBallBreak2", "snd_bubblepop_ball_explode_02.mp3"},
      {"kSFXPobblewickRegularBallBreak3", "snd_bubblepop_ball_explode_03.mp3"}}},
    {"kSFXGoldenBallBreak",
     {{"kSFXPobblewickGoldenBallBreak1", "snd_zuu_whack_golden_01.mp3"},
      {"kSFXPobblewickGoldenBallBreak2", "snd_zuu_whack_golden_02.mp3"},
      {"kSFXPobblewickGoldenBallBreak3", "snd_zuu_whack_golden_03.mp3"}},
     {.sequential = true}},
    {"kSFXGlassBallBreak",
     {{"kSFXPobblewickGlassBallBreak1", "snd_bubblepop_ball_explode_01.mp3"},
      {"kSFXPobblewickGlassBallBreak2", "snd_bubblepop_ball_explode_02.mp3"},
      {"kSFXPobblewickGlassBallBreak3", "snd_bubblepop_ball_explode_03.mp3"}}},
    {"kSFXGlassBallHit",
     {{"kSFXpobblewickGlassBallHit1", "snd_zuu_whack_bubble_pop_01.mp3"},
      {"kSFXpobblewickGlassBallHit2", "snd_zuu_whack_bubble_pop_02.mp3"}}},
    {"kSFXClockGet", {{"kSFXPobblewickClockGet1", "snd_bubblepop_hit_clock.mp3"}}},
    {"kSFXCountdownEndTickWhack", {{"kSFXCountdownEndTickWhack", "snd_minigame_ending_countdown_tick.mp3"}}},
    {"kSFXCountdownEndHurryWhack",
     {{"kSFXCountdownEndHurryWhack", "snd_minigame_ending_countdown_hurry_tick.mp3"}}},
};

// Ties the entries to the group name they are loaded under.
inline constexpr MinigameSoundTable::Table kTable{"kMinigameWhackSoundGroup", kEntries};

}  // namespace Screens::ScreenMinigameWhack::WhackSounds
