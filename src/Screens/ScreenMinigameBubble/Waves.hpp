#pragma once

// The library of bubble patterns from which Bubble Pop's grid feeds new rows, and the three one-row
// connectors that join a new pattern to the rows already fed. A pattern is a list of rows, the top row
// first, each of 9 values: 0 is no bubble, v >= 1 the v-th kind of the list the grid passes to the
// feed (a shuffled copy of the eight colours, so a value is one colour throughout a feed).

#include <array>
#include <vector>

namespace Screens::ScreenMinigameBubble::Waves {

inline constexpr int kColumns = 9;
inline constexpr int kMaxValue = 8;

using Row = std::array<int, kColumns>;
using Pattern = std::vector<Row>;

// The library, checked when first read: an empty library, a pattern without rows or a value outside
// 0 to 8 throws "ERROR : Waves : load - ...".
const std::vector<Pattern>& patterns();
// Throws as above for a library that breaks the form.
void checkWaves(const std::vector<Pattern>& library);

// A pattern drawn uniformly from the library (the pattern itself, not a copy).
const Pattern& randomAWave();
// One connector row: plain, two colours or three colours, each with probability 1/3.
Pattern randomAConnector();
const std::array<Row, 3>& connectors();

}  // namespace Screens::ScreenMinigameBubble::Waves
