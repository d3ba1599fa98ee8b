#pragma once

// The eight waves of the odd-one-out round, as data. An entry is the set all figures but one wear
// (common) and the set the odd figure wears (odd), each a list of item ids of the items table.

#include <string>
#include <vector>

namespace Screens::ScreenMinigameOddOneOut {

struct ProductSetEntry {
    std::vector<std::string> common, odd;
};

struct Wave {
    int roundsLimit = 0;  // the round's score at which the next wave begins
    int columns = 0, rows = 0;
    std::vector<ProductSetEntry> productSets;
};

namespace GameWaves {
// A new list of the eight waves.
std::vector<Wave> get();
}  // namespace GameWaves

}  // namespace Screens::ScreenMinigameOddOneOut
