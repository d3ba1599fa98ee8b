#pragma once

// The folder's sound table. Its keys stay with the minigame (soundKeys()); the two ticks are
// published under their key names too, for the HUD's clock. Needs no runtime.

#include "Screens/MinigameSoundTable.hpp"

namespace Screens::ScreenMinigameOddOneOut::OddOneOutSounds {

using MinigameSoundTable::Entry;
using MinigameSoundTable::Sound;

inline constexpr Sound kCountdownEndTick{"kSFXOddOneOutCountdownEndTick",
                                         "snd_minigame_ending_countdown_tick.mp3"};
inline constexpr Sound kCountdownEndHurry{"kSFXOddOneOutCountdownEndHurry",
                                          "snd_minigame_ending_countdown_hurry_tick.mp3"};

// In the order of the SoundKeys members AudioConfig fills from them.
inline constexpr Entry kEntries[] = {
    {"",
     {{"kSFXOddOneOutCorrect1", "snd_slide_get_star_01.mp3"},
      {"kSFXOddOneOutCorrect2", "snd_slide_get_star_02.mp3"},
      {"kSFXOddOneOutCorrect3", "snd_slide_get_star_03.mp3"}}},
    {"",
     {{"kSFXOddOneOutIncorrect1", "snd_minigames_error_01.mp3"},
      {"kSFXOddOneOutIncorrect2", "snd_minigames_error_02.mp3"},
      {"kSFXOddOneOutIncorrect3", "snd_minigames_error_03.mp3"}}},
    {kCountdownEndTick.keyName, {kCountdownEndTick}},
    {kCountdownEndHurry.keyName, {kCountdownEndHurry}},
    {"", {{"kSFXOddOneOutCountdownGameOver", "snd_minigame_end_game.mp3"}}},
};

inline constexpr MinigameSoundTable::Table kTable{"kMinigameOddOneOutSoundGroup", kEntries};

}  // namespace Screens::ScreenMinigameOddOneOut::OddOneOutSounds
