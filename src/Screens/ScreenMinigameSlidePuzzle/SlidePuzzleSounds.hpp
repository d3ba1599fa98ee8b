#pragma once

// The slide puzzle's sound table, every sound a short effect. Its keys stay with the minigame
// (soundKeys()); the two ticks are published under their key names too, for the HUD's clock. Needs
// no runtime.

#include "Screens/MinigameSoundTable.hpp"

namespace Screens::ScreenMinigameSlidePuzzle::SlidePuzzleSounds {

using MinigameSoundTable::Entry;
using MinigameSoundTable::Sound;

inline constexpr Sound kCountdownEndTick{"kSFXCountdownEndTickSlide",
                                         "snd_minigame_ending_countdown_tick.mp3"};
inline constexpr Sound kCountdownEndHurry{"kSFXCountdownEndHurrySlide",
                                          "snd_minigame_ending_countdown_hurry_tick.mp3"};

// In the order of the SoundKeys members AudioConfig fills from them.
inline constexpr Entry kEntries[] = {
    {"",
     {{"kSFXSlideHitWall1", "snd_slide_zuu_hit_wall_01.mp3"},
      {"kSFXSlideHitWall2", "snd_slide_zuu_hit_wall_02.mp3"},
      {"kSFXSlideHitWall3", "snd_slide_zuu_hit_wall_03.mp3"},
      {"kSFXSlideHitWall4", "snd_slide_zuu_hit_wall_04.mp3"},
      {"kSFXSlideHitWall5", "snd_slide_zuu_hit_wall_05.mp3"},
      {"kSFXSlideHitWall6", "snd_slide_zuu_hit_wall_06.mp3"}},
     {.sfx = true}},
    {"",
     {{"kSFXSlideSlide1", "snd_slide_zuu_slide_01.mp3"},
      {"kSFXSlideSlide2", "snd_slide_zuu_slide_02.mp3"},
      {"kSFXSlideSlide3", "snd_slide_zuu_slide_03.mp3"},
      {"kSFXSlideSlide4", "snd_slide_zuu_slide_04.mp3"}},
     {.sfx = true}},
    {"",
     {{"kSFXSlideStar1", "snd_slide_get_star_01.mp3"},
      {"kSFXSlideStar2", "snd_slide_get_star_02.mp3"},
      {"kSFXSlideStar3", "snd_slide_get_star_03.mp3"}},
     {.sfx = true}},
    {kCountdownEndTick.keyName, {kCountdownEndTick}, {.sfx = true}},
    {kCountdownEndHurry.keyName, {kCountdownEndHurry}, {.sfx = true}},
};

inline constexpr MinigameSoundTable::Table kTable{"kMinigameSlidePuzzleSoundGroup", kEntries};

}  // namespace Screens::ScreenMinigameSlidePuzzle::SlidePuzzleSounds
