#pragma once

// Registers a minigame's sound table once per runtime: each key gets an entry of configVXAudio (its
// file in the sounds folder, the groups kMinigamesSoundGroup and the minigame's group), each entry's
// global gets its key or its list of keys, and the group's name is published under itself last, so a
// later load finds it and does nothing (a load that failed part-way is tried again).

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "Screens/MinigameSoundTable.hpp"
#include "platform/Value.hpp"

namespace Screens {

// One key of a minigame: an entry of configVXAudio with its file in the sounds folder and the groups
// kMinigamesSoundGroup, group and extraGroup (where given); sfx gives it the mediaAPIType "sfx".
// The key.
platform::Value addMinigameSound(const MinigameSoundTable::Sound& sound, const std::string& group,
                                 bool sfx = false, const char* extraGroup = nullptr);

// Those keys in a list, in order.
template <std::size_t N>
platform::Value addMinigameSounds(const std::array<MinigameSoundTable::Sound, N>& sounds,
                                  const std::string& group, bool sfx = false,
                                  const char* extraGroup = nullptr) {
    auto keys = platform::Table::make();
    for (const auto& s : sounds) keys->append(addMinigameSound(s, group, sfx, extraGroup));
    return platform::Value(keys);
}

struct SoundTableEntry {
    std::string_view global;
    const MinigameSoundTable::Sound* sounds = nullptr;
    std::size_t count = 0;
};

// listMode, where given, is set as the "mode" of every list of more than one key.
platform::Value loadSoundTable(std::string_view group, const std::vector<SoundTableEntry>& entries,
                               const char* listMode = nullptr);

template <std::size_t N, std::size_t M>
platform::Value loadSoundTable(std::string_view group,
                               const std::array<MinigameSoundTable::Entry<N>, M>& entries,
                               const char* listMode = nullptr) {
    std::vector<SoundTableEntry> views;
    views.reserve(M);
    for (const auto& e : entries) views.push_back({e.global, e.sounds.data(), e.count});
    return loadSoundTable(group, views, listMode);
}

}  // namespace Screens
