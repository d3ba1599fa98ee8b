#pragma once

// The basketball minigame's sounds: each global's keys and the files they play, in one place, so
// that the build's sound generator synthesises the very files the sound table names. Needs no
// runtime.

#include <array>
#include <cstddef>
#include <string_view>

#include "Screens/MinigameSoundTable.hpp"

namespace Screens::ScreenMinigameBasketball::BasketballSounds {

struct Sound {
    std::string_view keyName;
    std::string_view file;
};

enum class Group {
    Basketball,  // kMinigamesSoundGroup and the minigame's own group: loaded with the scene
    Bowling,     // kMinigamesSoundGroup and the bowling minigame's group: loaded when first played
};

struct SoundList {
    std::string_view global;
    std::array<Sound, 4> sounds;
    std::size_t count = 1;
    bool single = false;  // the global holds the one key, not a list
    bool effect = false;  // marked as a short effect (mediaAPIType "sfx")
    Group group = Group::Basketball;
};

inline constexpr std::string_view kMinigameBasketballSoundGroup = "kMinigameBasketballSoundGroup";
inline constexpr std::string_view kMinigameDucksSoundGroup = "kMinigameDucksSoundGroup";

inline constexpr SoundList kScore{"kSFXBasketballScore",
                                  {{{"kSFXBasketballScore1", "snd_basketzuu_hit_basket_score_var_01.mp3"},
                                    {"kSFXBasketballScore2", "snd_basketzuu_hit_basket_score_var_02.mp3"},
                                    {"kSFXBasketballScore3", "snd_basketzuu_hit_basket_score_var_03.mp3"},
                                    {}}},
                                  3};
inline constexpr SoundList kThrowBall{"kSFXBasketballThrowBall",
                                      {{{"kSFXBasketballThrowBall1", "snd_slide_zuu_slide_01.mp3"},
                                        {"kSFXBasketballThrowBall2", "snd_slide_zuu_slide_02.mp3"},
                                        {"kSFXBasketballThrowBall3", "snd_slide_zuu_slide_03.mp3"},
                                        {"kSFXBasketballThrowBall4", "snd_slide_zuu_slide_04.mp3"}}},
                                      4,
                                      false,
                                      true};
// The bowling minigame's wall hit under keys of this minigame, outside its group.
inline constexpr SoundList kBowlingHitWall{"kSFXBowlingHitWall",
                                           {{{"kSFXBowlingHitWall1", "snd_bowling_zuu_hit_wall_01.mp3"},
                                             {"kSFXBowlingHitWall2", "snd_bowling_zuu_hit_wall_02.mp3"},
                                             {"kSFXBowlingHitWall3", "snd_bowling_zuu_hit_wall_03.mp3"},
                                             {}}},
                                           3,
                                           false,
                                           false,
                                           Group::Bowling};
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

inline constexpr std::array<const SoundList*, 6> kAllLists{
    &kScore, &kThrowBall, &kBowlingHitWall, &kClockGet, &kCountdownEndTick, &kCountdownEndHurry};

// The files the table names, for the sound generator.
inline void soundFiles(MinigameSoundTable::FileList& out) {
    MinigameSoundTable::addFiles(kAllLists, out);
}

}  // namespace Screens::ScreenMinigameBasketball::BasketballSounds
