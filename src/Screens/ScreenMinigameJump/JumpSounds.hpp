#pragma once

// The jumping minigames' sounds in one place: for each sound its global, how a list plays, the key
// names and the files, so that AudioConfigJump registers and the build's sound generator
// synthesises the very files named here. Needs no runtime.

#include <array>
#include <cstddef>
#include <string_view>

#include "Screens/MinigameSoundTable.hpp"

namespace Screens::ScreenMinigameJump::JumpSounds {

inline constexpr std::string_view kMinigameJumpSoundGroup = "kMinigameJumpSoundGroup";

enum class Kind {
    Sequential,  // a list played in turn (mode "sequentialLoop")
    Random,      // a list, one variant at random, never the same twice in a row
    Single,      // one sound; the global holds its key
};

struct Sound {
    std::string_view keyName;
    std::string_view file;
};

struct SoundList {
    std::string_view global;
    Kind kind;
    bool fixedKeys;  // the key names themselves are the keys (not made by newKey)
    std::array<Sound, 6> sounds;
    std::size_t count;
};

inline constexpr SoundList kCollect{"kSFXJumpCollect",
                                    Kind::Sequential,
                                    false,
                                    {{{"kSFXJumpCollect1", "snd_jump_food_01.mp3"},
                                      {"kSFXJumpCollect2", "snd_jump_food_02.mp3"},
                                      {"kSFXJumpCollect3", "snd_jump_food_03.mp3"},
                                      {"kSFXJumpCollect4", "snd_jump_food_04.mp3"},
                                      {"kSFXJumpCollect5", "snd_jump_food_05.mp3"},
                                      {"kSFXJumpCollect6", "snd_jump_food_06.mp3"}}},
                                    6};
inline constexpr SoundList kCharacterJump{"kSFXJumpCharacterJump",
                                          Kind::Random,
                                          true,
                                          {{{"kSFXJumpCharacterJump1", "snd_play_rope_jump_01.mp3"},
                                            {"kSFXJumpCharacterJump2", "snd_play_rope_jump_02.mp3"},
                                            {"kSFXJumpCharacterJump3", "snd_play_rope_jump_03.mp3"},
                                            {"kSFXJumpCharacterJump4", "snd_play_rope_jump_04.mp3"},
                                            {},
                                            {}}},
                                          4};
inline constexpr SoundList kFall{"kSFXJumpFall",
                                 Kind::Random,
                                 false,
                                 {{{"kSFXJumpFall1", "snd_jumping_zuu_falls_01.mp3"},
                                   {"kSFXJumpFall2", "snd_jumping_zuu_falls_02.mp3"},
                                   {},
                                   {},
                                   {},
                                   {}}},
                                 2};
inline constexpr SoundList kMinigameStart{
    "kSFXJumpMinigameStart",
    Kind::Single,
    false,
    {{{"kSFXJumpMinigameStart", "snd_minigame_start_game.mp3"}, {}, {}, {}, {}, {}}},
    1};

inline constexpr std::array<const SoundList*, 4> kAllLists{&kCollect, &kCharacterJump, &kFall,
                                                           &kMinigameStart};

// The files the table names, for the sound generator.
inline void soundFiles(MinigameSoundTable::FileList& out) {
    MinigameSoundTable::addFiles(kAllLists, out);
}

}  // namespace Screens::ScreenMinigameJump::JumpSounds
