/*
 * Describes the bubble minigame's sounds as compile-time data that a loader can walk. An entry
 * joins a name to one or more pairs of key and file, and the table at the end ties the whole list
 * to its sound group.
 */
#pragma once

// Bubble Pop's sound table (the explosion's three keys a list played in turn). Needs no runtime.

#include "Screens/MinigameSoundTable.hpp"

namespace Screens::ScreenMinigameBubble::BubbleSounds {

using MinigameSoundTable::Entry;

// Only the explosion has several files and sets sequential. The other entries hold a single pair
// whose key repeats the entry's name, so a renamed sound has to change in both places.
inline constexpr Entry kEntries[] = {
    {"kSFXBubblepopExplode",
     {{"kSFXBubblepopExplode1", "snd_bubblepop_ball_explode_01.mp3"},
      {"kSFXBubblepopExplode2", "snd_bubblepop_ball_explode_02.mp3"},
      {"kSFXBubblepopExplode3", "snd_bubblepop_ball_explode_03.mp3"}},
     {.sequential = true}},
    {"kSFXBubblepopHitWall", {{"kSFXBubblepopHitWall", "snd_bubblepop_ball_hit_wall.mp3"}}},
    {"kSFXBubblepopHitClock", {{"kSFXBubblepopHitClock", "snd_bubblepop_hit_clock.mp3"}}},
    {"kSFXBubblepopLaunch", {{"kSFXBubblepopLaunch", "snd_bubblepop_launch_ball.mp3"}}},
    {"kSFXCountdownStartStartBubble",
     {{"kSFXCountdownStartStartBubble", "snd_minigame_start_countdown_start.mp3"}}},
    {"kSFXCountdownEndTickBubble",
     {{"kSFXCountdownEndTickBubble", "snd_minigame_ending_countdown_tick.mp3"}}},
    {"kSFXCountdownEndHurryBubble",
     {{"kSFXCountdownEndHurryBubble", "snd_minigame_ending_countdown_hurry_tick.mp3"}}},
    {"kSFXBubbleStart", {{"kSFXBubbleStart", "snd_minigame_start_game.mp3"}}},
    {"kSFXBubbleFinish", {{"kSFXBubbleFinish", "snd_minigame_end_game.mp3"}}},
};

// The table refers to the list above, so it has to be declared after it.
inline constexpr MinigameSoundTable::Table kTable{"kMinigameBubbleSoundGroup", kEntries};

}  // namespace Screens::ScreenMinigameBubble::BubbleSounds
