#pragma once

// The folder's sounds: the key names newKey makes the catalogue keys from and the files they play,
// in one place, so that the build's sound generator synthesises the very files AudioConfig names.
// Needs no runtime.

#include <array>
#include <string_view>

#include "Screens/MinigameSoundTable.hpp"

namespace Screens::ScreenMinigameOddOneOut::OddOneOutSounds {

using Sound = MinigameSoundTable::Sound;

inline constexpr std::array<Sound, 3> kCorrect{{{"kSFXOddOneOutCorrect1", "snd_slide_get_star_01.mp3"},
                                                {"kSFXOddOneOutCorrect2", "snd_slide_get_star_02.mp3"},
                                                {"kSFXOddOneOutCorrect3", "snd_slide_get_star_03.mp3"}}};
inline constexpr std::array<Sound, 3> kIncorrect{{{"kSFXOddOneOutIncorrect1", "snd_minigames_error_01.mp3"},
                                                  {"kSFXOddOneOutIncorrect2", "snd_minigames_error_02.mp3"},
                                                  {"kSFXOddOneOutIncorrect3", "snd_minigames_error_03.mp3"}}};
inline constexpr Sound kCountdownEndTick{"kSFXOddOneOutCountdownEndTick",
                                         "snd_minigame_ending_countdown_tick.mp3"};
inline constexpr Sound kCountdownEndHurry{"kSFXOddOneOutCountdownEndHurry",
                                          "snd_minigame_ending_countdown_hurry_tick.mp3"};
inline constexpr Sound kGameOver{"kSFXOddOneOutCountdownGameOver", "snd_minigame_end_game.mp3"};

inline constexpr std::array<std::string_view, 9> kAllFiles{
    kCorrect[0].file,       kCorrect[1].file,        kCorrect[2].file,
    kIncorrect[0].file,     kIncorrect[1].file,      kIncorrect[2].file,
    kCountdownEndTick.file, kCountdownEndHurry.file, kGameOver.file};

// The files the table names, for the sound generator.
inline void soundFiles(MinigameSoundTable::FileList& out) {
    MinigameSoundTable::addFiles(kAllFiles, out);
}

}  // namespace Screens::ScreenMinigameOddOneOut::OddOneOutSounds
