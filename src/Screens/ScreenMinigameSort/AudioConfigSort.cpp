/*
 * Passes the minigame's group name and sound entries to the shared loader and returns what it
 * gives back.
 */
#include "Screens/ScreenMinigameSort/AudioConfigSort.hpp"

#include "Screens/MinigameSoundLoader.hpp"
#include "Screens/ScreenMinigameSort/SortSounds.hpp"

namespace Screens::ScreenMinigameSort::AudioConfigSort {

platform::Value load() {
    return loadSoundTable(SortSounds::kMinigameSortSoundGroup, SortSounds::kEntries);
}

}  // namespace Screens::ScreenMinigameSort::AudioConfigSort
