#pragma once

// The boards the slide puzzle draws from: the data module "assets.Data.MinigameSlidePuzzle.GameLevels",
// a table of level lists by name (kSlidePuzzleEasyPatterns ...), each entry {level = a tile layer:
// name, width, height, data (tile ids row by row from the top left), properties (numberOfColors,
// pointsPerGift, spawns, as texts), optional hints ("Up", "Down", "Left", "Right")}.
//
// Reading fails soft: a tile id without an element the board can build is bare ice, a missing
// pointsPerGift scores 0 and numberOfColors is kept within 1 to 4, each with a warning; a layer whose
// data does not fill width x height is left out with a warning. `check` lists every such problem (and
// a drawn list with fewer than two levels) for the data test.

#include <map>
#include <string>
#include <vector>

#include "platform/Value.hpp"

namespace Screens::ScreenMinigameSlidePuzzle {

struct Level {
    std::string name;
    int width = 0, height = 0;
    std::vector<int> data;  // width x height tile ids; entry (row - 1) * width + column - 1
    int numberOfColors = 1;
    double pointsPerGift = 0;
    int spawns = 1;
    std::vector<std::string> hints;

    int tile(int column, int row) const {
        return data[static_cast<std::size_t>((row - 1) * width + column - 1)];
    }
};

struct LevelEntry {
    Level level;
};

using LevelLists = std::map<std::string, std::vector<LevelEntry>>;

namespace GameLevels {

inline constexpr const char* kDataModule = "assets.Data.MinigameSlidePuzzle.GameLevels";

// The shipped document, read (nothing, with a warning, when it cannot be loaded).
LevelLists load();
LevelLists read(const platform::TableRef& document);
// The problems of a document, empty when it is sound.
std::vector<std::string> check(const platform::TableRef& document);

}  // namespace GameLevels

}  // namespace Screens::ScreenMinigameSlidePuzzle
