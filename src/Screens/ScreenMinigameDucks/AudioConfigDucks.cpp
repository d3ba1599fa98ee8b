/*
 * Passes Bowling's entries and group name to the sound loader shared by the minigames and returns
 * its result.
 */
#include "Screens/ScreenMinigameDucks/AudioConfigDucks.hpp"

#include "Screens/MinigameSoundLoader.hpp"
#include "Screens/ScreenMinigameDucks/DucksSounds.hpp"

namespace Screens::ScreenMinigameDucks::AudioConfigDucks {

platform::Value load() {
    return loadSoundTable(DucksSounds::kMinigameDucksSoundGroup, DucksSounds::kEntries);
}

}  // namespace Screens::ScreenMinigameDucks::AudioConfigDucks
