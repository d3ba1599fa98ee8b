#pragma once

// Bubble Pop's sounds: each global's keys and the files they play, in one place, so that the build's
// sound generator synthesises the very files AudioConfigBubble names. Needs no runtime.

#include <array>
#include <string_view>

#include "Screens/MinigameSoundTable.hpp"

namespace Screens::ScreenMinigameBubble::BubbleSounds {

using Sound = MinigameSoundTable::Sound;
// A single key (count 1, published as the key itself) or a list played in turn ("sequentialLoop").
using Entry = MinigameSoundTable::Entry<3>;

inline constexpr std::string_view kMinigameBubbleSoundGroup = "kMinigameBubbleSoundGroup";

inline constexpr std::array<Entry, 9> kEntries{{
    {"kSFXBubblepopExplode",
     {{{"kSFXBubblepopExplode1", "snd_bubblepop_ball_explode_01.mp3"},
       {"kSFXBubblepopExplode2", "snd_bubblepop_ball_explode_02.mp3"},
       {"kSFXBubblepopExplode3", "snd_bubblepop_ball_explode_03.mp3"}}},
     3},
    {"kSFXBubblepopHitWall", {{{"kSFXBubblepopHitWall", "snd_bubblepop_ball_hit_wall.mp3"}, {}, {}}}},
    {"kSFXBubblepopHitClock", {{{"kSFXBubblepopHitClock", "snd_bubblepop_hit_clock.mp3"}, {}, {}}}},
    {"kSFXBubblepopLaunch", {{{"kSFXBubblepopLaunch", "snd_bubblepop_launch_ball.mp3"}, {}, {}}}},
    {"kSFXCountdownStartStartBubble",
     {{{"kSFXCountdownStartStartBubble", "snd_minigame_start_countdown_start.mp3"}, {}, {}}}},
    {"kSFXCountdownEndTickBubble",
     {{{"kSFXCountdownEndTickBubble", "snd_minigame_ending_countdown_tick.mp3"}, {}, {}}}},
    {"kSFXCountdownEndHurryBubble",
     {{{"kSFXCountdownEndHurryBubble", "snd_minigame_ending_countdown_hurry_tick.mp3"}, {}, {}}}},
    {"kSFXBubbleStart", {{{"kSFXBubbleStart", "snd_minigame_start_game.mp3"}, {}, {}}}},
    {"kSFXBubbleFinish", {{{"kSFXBubbleFinish", "snd_minigame_end_game.mp3"}, {}, {}}}},
}};

// The files the table names, for the sound generator.
inline void soundFiles(MinigameSoundTable::FileList& out) {
    MinigameSoundTable::addFiles(kEntries, out);
}

}  // namespace Screens::ScreenMinigameBubble::BubbleSounds
