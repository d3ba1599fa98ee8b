#pragma once

// The folder's sounds: the key names newKey makes the catalogue keys from, the files they play and
// whether they are short effects ("sfx"), in one place, so that the build's sound generator
// synthesises the very files AudioConfig names. Needs no runtime.

#include <array>
#include <string_view>

#include "Screens/MinigameSoundTable.hpp"

namespace Screens::ScreenMinigameBalloon::BalloonSounds {

using Sound = MinigameSoundTable::Sound;

inline constexpr std::array<Sound, 3> kCompleteBalloon{
    {{"kSFXBalloonMinigameCompleteBalloon1", "snd_zuubblegum_bubble_complete_01.mp3"},
     {"kSFXBalloonMinigameCompleteBalloon2", "snd_zuubblegum_bubble_complete_02.mp3"},
     {"kSFXBalloonMinigameCompleteBalloon3", "snd_zuubblegum_bubble_complete_03.mp3"}}};
inline constexpr std::array<Sound, 3> kPopBalloon{
    {{"kSFXBalloonMinigamePopBalloon1", "snd_zuubblegum_bubble_pops_01.mp3"},
     {"kSFXBalloonMinigamePopBalloon2", "snd_zuubblegum_bubble_pops_02.mp3"},
     {"kSFXBalloonMinigamePopBalloon3", "snd_zuubblegum_bubble_pops_03.mp3"}}};
inline constexpr std::array<Sound, 2> kInflate{
    {{"kSFXBalloonMinigameInflateBalloon1", "snd_zuubblegum_inflating_01.mp3"},
     {"kSFXBalloonMinigameInflateBalloon2", "snd_zuubblegum_inflating_02.mp3"}}};
inline constexpr Sound kGameOver{"kSFXBalloonGameOver", "snd_zuubblegum_game_over.mp3"};
inline constexpr Sound kCompleteBar{"kSFXBalloonCompleteBar", "snd_zuubblegum_complete_objective_bar.mp3"};
inline constexpr Sound kFillBar{"kSFXBalloonFillBar", "snd_zuubblegum_fill_objective_bar.mp3"};
inline constexpr Sound kRescue{"kSFXBalloonRescue", "snd_zuubblegum_round_end_free_zuus.mp3"};
inline constexpr std::array<Sound, 3> kBee{{{"kSFXBalloonBee1", "snd_minigame_bee_02.mp3"},
                                            {"kSFXBalloonBee2", "snd_minigame_bee_13.mp3"},
                                            {"kSFXBalloonBee3", "snd_minigame_bee_16.mp3"}}};

inline constexpr std::array<std::string_view, 15> kAllFiles{kCompleteBalloon[0].file,
                                                            kCompleteBalloon[1].file,
                                                            kCompleteBalloon[2].file,
                                                            kPopBalloon[0].file,
                                                            kPopBalloon[1].file,
                                                            kPopBalloon[2].file,
                                                            kInflate[0].file,
                                                            kInflate[1].file,
                                                            kGameOver.file,
                                                            kCompleteBar.file,
                                                            kFillBar.file,
                                                            kRescue.file,
                                                            kBee[0].file,
                                                            kBee[1].file,
                                                            kBee[2].file};

// The files the table names, for the sound generator.
inline void soundFiles(MinigameSoundTable::FileList& out) {
    MinigameSoundTable::addFiles(kAllFiles, out);
}

}  // namespace Screens::ScreenMinigameBalloon::BalloonSounds
