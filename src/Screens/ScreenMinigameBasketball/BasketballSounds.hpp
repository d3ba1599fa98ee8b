#pragma once

// The basketball minigame's sound table. The three wall-hit keys lie in the bowling minigame's
// group, so the scene does not load them and they load when first played. The whack minigame
// publishes the clock and countdown globals too: whichever of the two loads last decides which
// entries they name. Needs no runtime.

#include "Screens/MinigameSoundTable.hpp"

namespace Screens::ScreenMinigameBasketball::BasketballSounds {

using MinigameSoundTable::Entry;

inline constexpr Entry kEntries[] = {
    {"kSFXBasketballScore",
     {{"kSFXBasketballScore1", "snd_basketzuu_hit_basket_score_var_01.mp3"},
      {"kSFXBasketballScore2", "snd_basketzuu_hit_basket_score_var_02.mp3"},
      {"kSFXBasketballScore3", "snd_basketzuu_hit_basket_score_var_03.mp3"}}},
    {"kSFXBasketballThrowBall",
     {{"kSFXBasketballThrowBall1", "snd_slide_zuu_slide_01.mp3"},
      {"kSFXBasketballThrowBall2", "snd_slide_zuu_slide_02.mp3"},
      {"kSFXBasketballThrowBall3", "snd_slide_zuu_slide_03.mp3"},
      {"kSFXBasketballThrowBall4", "snd_slide_zuu_slide_04.mp3"}},
     {.sfx = true}},
    {"kSFXBowlingHitWall",
     {{"kSFXBowlingHitWall1", "snd_bowling_zuu_hit_wall_01.mp3"},
      {"kSFXBowlingHitWall2", "snd_bowling_zuu_hit_wall_02.mp3"},
      {"kSFXBowlingHitWall3", "snd_bowling_zuu_hit_wall_03.mp3"}},
     {.group = "kMinigameDucksSoundGroup"}},
    {"kSFXClockGet", {{"kSFXPobblewickClockGet1", "snd_bubblepop_hit_clock.mp3"}}},
    {"kSFXCountdownEndTickWhack", {{"kSFXCountdownEndTickWhack", "snd_minigame_ending_countdown_tick.mp3"}}},
    {"kSFXCountdownEndHurryWhack",
     {{"kSFXCountdownEndHurryWhack", "snd_minigame_ending_countdown_hurry_tick.mp3"}}},
};

inline constexpr MinigameSoundTable::Table kTable{"kMinigameBasketballSoundGroup", kEntries};

}  // namespace Screens::ScreenMinigameBasketball::BasketballSounds
