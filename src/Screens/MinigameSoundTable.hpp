#pragma once

// The shape of a minigame's sound table: for each global its keys and the files they play, so that
// the build's sound generator synthesises the very files the minigame's audio config names. Needs
// no runtime (the generator includes it); loadSoundTable (MinigameSoundLoader) registers a table.

#include <array>
#include <cstddef>
#include <string_view>
#include <type_traits>
#include <vector>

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

// The one view of a minigame's table the sound generator reads (each folder's soundFiles): the
// files it names, in order.
using FileList = std::vector<std::string_view>;

// Appends the files of a table: file names themselves, or entries (by value or by pointer) that
// hold sounds and a count.
template <class Table>
void addFiles(const Table& table, FileList& out) {
    for (const auto& element : table) {
        if constexpr (std::is_convertible_v<decltype(element), std::string_view>) {
            out.push_back(element);
        } else if constexpr (std::is_pointer_v<std::decay_t<decltype(element)>>) {
            for (std::size_t i = 0; i < element->count; ++i) out.push_back(element->sounds[i].file);
        } else {
            for (std::size_t i = 0; i < element.count; ++i) out.push_back(element.sounds[i].file);
        }
    }
}

}  // namespace Screens::MinigameSoundTable
