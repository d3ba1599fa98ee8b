#pragma once

// Registers a minigame's sound table once per runtime: each key gets an entry of configVXAudio (its
// file in the sounds folder, the groups kMinigamesSoundGroup and the minigame's group, or the ones
// its entry names), each entry with a global gets its key or its list of keys published there, and
// the group's name is published under itself last. A later load of the same group does nothing and
// hands back the keys the first made; a load that failed part-way is tried again.

#include <cstddef>
#include <vector>

#include "Screens/MinigameSoundTable.hpp"
#include "platform/Value.hpp"

namespace Screens {

// The keys of the table's entries, in its order: a key, or a list of keys.
std::vector<platform::Value> loadSoundTable(const MinigameSoundTable::Table& table);

// Loads a table whose keys the minigame keeps in a struct of its own: entry i's key (or list of keys)
// goes to members[i].
template <class Keys, std::size_t N>
void loadSoundKeys(const MinigameSoundTable::Table& table, Keys& keys,
                   platform::Value Keys::*const (&members)[N]) {
    const auto loaded = loadSoundTable(table);
    for (std::size_t i = 0; i < N; ++i) keys.*members[i] = loaded.at(i);
}

// Plays a key or a list of keys with the loaded VXAudio; nothing without one or for nil.
void playMinigameSound(const platform::Value& keyOrList);

}  // namespace Screens
