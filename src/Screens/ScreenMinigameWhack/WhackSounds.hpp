#pragma once

// The whack minigame's sounds: each global's keys and the files they play, in one place, so that the
// build's sound generator synthesises the very files the sound table names. Needs no runtime.

#include <array>
#include <cstddef>
#include <string_view>

#include "Screens/MinigameSoundTable.hpp"

namespace Screens::ScreenMinigameWhack::WhackSounds {

struct Sound {
    std::string_view keyName;
    std::string_view file;
};

struct SoundList {
    std::string_view global;
    std::array<Sound, 4> sounds;
    std::size_t count = 1;
    bool single = false;          // the global holds the one key, not a list
    bool sequentialLoop = false;  // a list played in turn rather than at random
};

inline constexpr std::string_view kMinigameWhackSoundGroup = "kMinigameWhackSoundGroup";

inline constexpr SoundList kBombExplodes{"kSFXBombExplodes",
                                         {{{"kSFXPobblewickBombExplodes1", "snd_zuu_whack_bomb_01.mp3"},
                                           {"kSFXPobblewickBombExplodes2", "snd_zuu_whack_bomb_02.mp3"},
                                           {"kSFXPobblewickBombExplodes3", "snd_zuu_whack_bomb_03.mp3"},
                                           {"kSFXPobblewickBombExplodes4", "snd_zuu_whack_bomb_04.mp3"}}},
                                         4};
inline constexpr SoundList kRegularBallBreak{
    "kSFXRegularBallBreak",
    {{{"kSFXPobblewickRegularBallBreak1", "snd_bubblepop_ball_explode_01.mp3"},
      {"kSFXPobblewickRegularBallBreak2", "snd_bubblepop_ball_explode_02.mp3"},
      {"kSFXPobblewickRegularBallBreak3", "snd_bubblepop_ball_explode_03.mp3"},
      {}}},
    3};
inline constexpr SoundList kGoldenBallBreak{
    "kSFXGoldenBallBreak",
    {{{"kSFXPobblewickGoldenBallBreak1", "snd_zuu_whack_golden_01.mp3"},
      {"kSFXPobblewickGoldenBallBreak2", "snd_zuu_whack_golden_02.mp3"},
      {"kSFXPobblewickGoldenBallBreak3", "snd_zuu_whack_golden_03.mp3"},
      {}}},
    3,
    false,
    true};
inline constexpr SoundList kGlassBallBreak{
    "kSFXGlassBallBreak",
    {{{"kSFXPobblewickGlassBallBreak1", "snd_bubblepop_ball_explode_01.mp3"},
      {"kSFXPobblewickGlassBallBreak2", "snd_bubblepop_ball_explode_02.mp3"},
      {"kSFXPobblewickGlassBallBreak3", "snd_bubblepop_ball_explode_03.mp3"},
      {}}},
    3};
inline constexpr SoundList kGlassBallHit{"kSFXGlassBallHit",
                                         {{{"kSFXpobblewickGlassBallHit1", "snd_zuu_whack_bubble_pop_01.mp3"},
                                           {"kSFXpobblewickGlassBallHit2", "snd_zuu_whack_bubble_pop_02.mp3"},
                                           {},
                                           {}}},
                                         2};
inline constexpr SoundList kClockGet{
    "kSFXClockGet", {{{"kSFXPobblewickClockGet1", "snd_bubblepop_hit_clock.mp3"}, {}, {}, {}}}, 1, true};
inline constexpr SoundList kCountdownEndTick{
    "kSFXCountdownEndTickWhack",
    {{{"kSFXCountdownEndTickWhack", "snd_minigame_ending_countdown_tick.mp3"}, {}, {}, {}}},
    1,
    true};
inline constexpr SoundList kCountdownEndHurry{
    "kSFXCountdownEndHurryWhack",
    {{{"kSFXCountdownEndHurryWhack", "snd_minigame_ending_countdown_hurry_tick.mp3"}, {}, {}, {}}},
    1,
    true};

inline constexpr std::array<const SoundList*, 8> kAllLists{
    &kBombExplodes, &kRegularBallBreak, &kGoldenBallBreak,  &kGlassBallBreak,
    &kGlassBallHit, &kClockGet,         &kCountdownEndTick, &kCountdownEndHurry};

// The files the table names, for the sound generator.
inline void soundFiles(MinigameSoundTable::FileList& out) {
    MinigameSoundTable::addFiles(kAllLists, out);
}

}  // namespace Screens::ScreenMinigameWhack::WhackSounds
