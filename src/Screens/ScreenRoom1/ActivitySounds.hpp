#pragma once

// The game-room activities' sounds: for each sound list the key names that newKey makes the keys
// from and the files they play, in one place, so that the build's sound generator synthesises the
// very files the activities' sound configurations name. Needs no runtime.

#include <array>
#include <string_view>

namespace Screens::ScreenRoom1::ActivitySounds {

struct Sound {
    std::string_view keyName;
    std::string_view file;
};

struct SoundList {
    std::string_view global;  // the list's global (kSFXKeepieUppie)
    std::string_view group;   // its sound group
    std::array<Sound, 3> sounds;
    std::size_t count = 3;
};

inline constexpr std::string_view kActivity1SoundGroup = "kActivity1SoundGroup";
inline constexpr std::string_view kActivity2SoundGroup = "kActivity2SoundGroup";
inline constexpr std::string_view kActivity3SoundGroup = "kActivity3SoundGroup";

inline constexpr SoundList kKeepieUppie{"kSFXKeepieUppie",
                                        kActivity1SoundGroup,
                                        {{{"kSFXKeepieUppie1", "snd_game_tap_ball_01.mp3"},
                                          {"kSFXKeepieUppie2", "snd_game_tap_ball_02.mp3"},
                                          {"kSFXKeepieUppie3", "snd_game_tap_ball_03.mp3"}}}};
inline constexpr SoundList kRopeHitGround{"kSFXRopeHitGround",
                                          kActivity2SoundGroup,
                                          {{{"kSFXRopeHitGround1", "snd_play_rope_hit_ground_01.mp3"},
                                            {"kSFXRopeHitGround2", "snd_play_rope_hit_ground_02.mp3"},
                                            {"kSFXRopeHitGround3", "snd_play_rope_hit_ground_03.mp3"}}}};
inline constexpr SoundList kRopeAir{
    "kSFXRopeAir",
    kActivity2SoundGroup,
    {{{"kSFXRopeAir1", "snd_play_rope_air_01.mp3"}, {"kSFXRopeAir2", "snd_play_rope_air_02.mp3"}, {}}},
    2};
inline constexpr SoundList kBounce{"kSFXBounce",
                                   kActivity3SoundGroup,
                                   {{{"kSFXActivity3Bounce1", "snd_trampoline_jump_01.mp3"},
                                     {"kSFXActivity3Bounce2", "snd_trampoline_jump_02.mp3"},
                                     {"kSFXActivity3Bounce3", "snd_trampoline_jump_03.mp3"}}}};

inline constexpr std::array<const SoundList*, 4> kAllLists{&kKeepieUppie, &kRopeHitGround, &kRopeAir,
                                                           &kBounce};

}  // namespace Screens::ScreenRoom1::ActivitySounds
