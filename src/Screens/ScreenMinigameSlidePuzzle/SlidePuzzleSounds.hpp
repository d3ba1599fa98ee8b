#pragma once

// The slide puzzle's sounds: the key names newKey makes the catalogue keys from and the files they
// play, in one place, so that the build's sound generator synthesises the very files AudioConfig
// names. Needs no runtime.

#include <array>
#include <string_view>

#include "Screens/MinigameSoundTable.hpp"

namespace Screens::ScreenMinigameSlidePuzzle::SlidePuzzleSounds {

using Sound = MinigameSoundTable::Sound;

inline constexpr std::array<Sound, 6> kHitWall{{{"kSFXSlideHitWall1", "snd_slide_zuu_hit_wall_01.mp3"},
                                                {"kSFXSlideHitWall2", "snd_slide_zuu_hit_wall_02.mp3"},
                                                {"kSFXSlideHitWall3", "snd_slide_zuu_hit_wall_03.mp3"},
                                                {"kSFXSlideHitWall4", "snd_slide_zuu_hit_wall_04.mp3"},
                                                {"kSFXSlideHitWall5", "snd_slide_zuu_hit_wall_05.mp3"},
                                                {"kSFXSlideHitWall6", "snd_slide_zuu_hit_wall_06.mp3"}}};
inline constexpr std::array<Sound, 4> kSlide{{{"kSFXSlideSlide1", "snd_slide_zuu_slide_01.mp3"},
                                              {"kSFXSlideSlide2", "snd_slide_zuu_slide_02.mp3"},
                                              {"kSFXSlideSlide3", "snd_slide_zuu_slide_03.mp3"},
                                              {"kSFXSlideSlide4", "snd_slide_zuu_slide_04.mp3"}}};
inline constexpr std::array<Sound, 3> kStar{{{"kSFXSlideStar1", "snd_slide_get_star_01.mp3"},
                                             {"kSFXSlideStar2", "snd_slide_get_star_02.mp3"},
                                             {"kSFXSlideStar3", "snd_slide_get_star_03.mp3"}}};
inline constexpr Sound kCountdownEndTick{"kSFXCountdownEndTickSlide",
                                         "snd_minigame_ending_countdown_tick.mp3"};
inline constexpr Sound kCountdownEndHurry{"kSFXCountdownEndHurrySlide",
                                          "snd_minigame_ending_countdown_hurry_tick.mp3"};

inline constexpr std::array<std::string_view, 15> kAllFiles{
    kHitWall[0].file, kHitWall[1].file, kHitWall[2].file, kHitWall[3].file,       kHitWall[4].file,
    kHitWall[5].file, kSlide[0].file,   kSlide[1].file,   kSlide[2].file,         kSlide[3].file,
    kStar[0].file,    kStar[1].file,    kStar[2].file,    kCountdownEndTick.file, kCountdownEndHurry.file};

// The files the table names, for the sound generator.
inline void soundFiles(MinigameSoundTable::FileList& out) {
    MinigameSoundTable::addFiles(kAllFiles, out);
}

}  // namespace Screens::ScreenMinigameSlidePuzzle::SlidePuzzleSounds
