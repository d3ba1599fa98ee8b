#pragma once

// Registers a minigame's sound table once per runtime: each key gets an entry of configVXAudio (its
// file in the sounds folder, the groups kMinigamesSoundGroup and the minigame's group, or the ones
// its entry names), each entry with a global gets its key or its list of keys published there, and
// the group's name is published under itself last. A later load of the same group does nothing and
// hands back the keys the first made; a load that failed part-way is tried again.

#include <vector>

#include "Screens/MinigameSoundTable.hpp"
#include "platform/Value.hpp"

namespace Screens {

// The keys of the table's entries, in its order: a key, or a list of keys.
std::vector<platform::Value> loadSoundTable(const MinigameSoundTable::Table& table);

// Plays a key or a list of keys with the loaded VXAudio; nothing without one or for nil.
void playMinigameSound(const platform::Value& keyOrList);

}  // namespace Screens
