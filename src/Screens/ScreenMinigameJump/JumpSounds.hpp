#pragma once

// The sound table of the jumping minigames (Zuu Hop plays it too). Lists not played in turn play one
// variant at random, never the same twice in a row. Needs no runtime.

#include "Screens/MinigameSoundTable.hpp"

namespace Screens::ScreenMinigameJump::JumpSounds {

using MinigameSoundTable::Entry;

inline constexpr Entry kEntries[] = {
    {"kSFXJumpCollect",
     {{"kSFXJumpCollect1", "snd_jump_food_01.mp3"},
      {"kSFXJumpCollect2", "snd_jump_food_02.mp3"},
      {"kSFXJumpCollect3", "snd_jump_food_03.mp3"},
      {"kSFXJumpCollect4", "snd_jump_food_04.mp3"},
      {"kSFXJumpCollect5", "snd_jump_food_05.mp3"},
      {"kSFXJumpCollect6", "snd_jump_food_06.mp3"}},
     {.sequential = true}},
    {"kSFXJumpCharacterJump",
     {{"kSFXJumpCharacterJump1", "snd_play_rope_jump_01.mp3"},
      {"kSFXJumpCharacterJump2", "snd_play_rope_jump_02.mp3"},
      {"kSFXJumpCharacterJump3", "snd_play_rope_jump_03.mp3"},
      {"kSFXJumpCharacterJump4", "snd_play_rope_jump_04.mp3"}},
     {.fixedKeys = true}},
    {"kSFXJumpFall",
     {{"kSFXJumpFall1", "snd_jumping_zuu_falls_01.mp3"}, {"kSFXJumpFall2", "snd_jumping_zuu_falls_02.mp3"}}},
    {"kSFXJumpMinigameStart", {{"kSFXJumpMinigameStart", "snd_minigame_start_game.mp3"}}},
};

inline constexpr MinigameSoundTable::Table kTable{"kMinigameJumpSoundGroup", kEntries};

}  // namespace Screens::ScreenMinigameJump::JumpSounds
