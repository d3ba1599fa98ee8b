#pragma once

// The one shape of a minigame's sound table: for each entry the global it is published under, its
// keys' names and files and how they load, so that the build's sound generator synthesises the very
// files the minigame registers. Needs no runtime (the generator includes it); loadSoundTable
// (MinigameSoundLoader) registers a table.

#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace Screens::MinigameSoundTable {

struct Sound {
    std::string_view keyName;  // the name newKey makes the key from
    std::string_view file;
};

struct Options {
    bool sequential = false;      // a list played in turn (mode "sequentialLoop") rather than at random
    bool sfx = false;             // a short effect (mediaAPIType "sfx")
    bool fixedKeys = false;       // the key names themselves are the keys (not made by newKey)
    std::string_view group{};     // in place of the table's group (another minigame's)
    std::string_view ownGroup{};  // a group of its own besides, to stop the entry by it
};

inline constexpr std::size_t kMaxSounds = 6;

// One key (published as the key itself) or a list of keys, in order.
struct Entry {
    std::string_view global;  // empty: not published, the minigame keeps the key it is given
    std::array<Sound, kMaxSounds> sounds{};
    std::size_t count = 0;
    Options options{};

    constexpr Entry(std::string_view global, std::initializer_list<Sound> list, Options options = {})
        : global(global), count(list.size()), options(options) {
        if (list.size() == 0 || list.size() > kMaxSounds) throw std::length_error("sound entry size");
        std::size_t i = 0;
        for (const Sound& s : list) sounds[i++] = s;
    }

    constexpr std::span<const Sound> list() const { return {sounds.data(), count}; }
    constexpr bool isList() const { return count > 1; }
};

struct Table {
    std::string_view group;  // the minigame's sound group, published under itself once loaded
    std::span<const Entry> entries;
};

// The files a table names, in order, for the sound generator.
using FileList = std::vector<std::string_view>;

inline void addFiles(const Table& table, FileList& out) {
    for (const Entry& entry : table.entries)
        for (const Sound& sound : entry.list()) out.push_back(sound.file);
}

}  // namespace Screens::MinigameSoundTable
