#pragma once

// The shape of a minigame's sound table: for each global its keys and the files they play, so that
// the build's sound generator synthesises the very files the minigame's audio config names. Needs
// no runtime (the generator includes it); loadSoundTable (MinigameSoundLoader) registers a table.

#include <array>
#include <cstddef>
#include <string_view>

namespace Screens::MinigameSoundTable {

struct Sound {
    std::string_view keyName;
    std::string_view file;
};

// A list of up to N keys, or a single key (count 1, published as the key itself).
template <std::size_t N>
struct Entry {
    std::string_view global;
    std::array<Sound, N> sounds;
    std::size_t count = 1;
};

}  // namespace Screens::MinigameSoundTable
