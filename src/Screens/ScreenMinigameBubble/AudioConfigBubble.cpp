/*
 * Hands the group name, the entry list and the word "sequentialLoop" to the shared loader and
 * returns the loader's result.
 */
#include "Screens/ScreenMinigameBubble/AudioConfigBubble.hpp"

#include "Screens/MinigameSoundLoader.hpp"
#include "Screens/ScreenMinigameBubble/BubbleSounds.hpp"

namespace Screens::ScreenMinigameBubble::AudioConfigBubble {

platform::Value load() {
    return loadSoundTable(BubbleSounds::kMinigameBubbleSoundGroup, BubbleSounds::kEntries, "sequentialLoop");
}

}  // namespace Screens::ScreenMinigameBubble::AudioConfigBubble
