/*
 * Builds the difficulty table as nested lists, waves holding variants, and hands it to the shared
 * wave iterator. Every wave is a list, even with one variant, so the iterator meets a single
 * shape.
 */
#include "Screens/ScreenMinigameBasketball/GameWaves.hpp"

#include "Screens/TimedArcadeFrame.hpp"

namespace Screens::ScreenMinigameBasketball::GameWaves {

using platform::Table;
using platform::TableRef;
using platform::Value;

namespace {

TableRef variant(double scoreToNextWave, double bottom, double middle, double top, double leastWait,
                 double greatestWait) {
    return Table::record({{"scoreToNextWave", scoreToNextWave},
                          {"backboardSpeeds", Table::list({Value(bottom), Value(middle), Value(top)})},
                          {"clockTimeInterval", Table::list({Value(leastWait), Value(greatestWait)})}});
}

}  // namespace

// Rows start moving one wave at a time, from the bottom up. The last two variants differ only in
// the top row's direction, 120 or -120.
TableRef waves() {
    return Table::list({
        Value(Table::list({Value(variant(200, 0, 0, 0, 20000, 30000))})),
        Value(Table::list({Value(variant(200, 40, 0, 0, 5000, 15000))})),
        Value(Table::list({Value(variant(200, 40, -60, 0, 5000, 15000))})),
        Value(Table::list(
            {Value(variant(0, 40, -60, 120, 5000, 15000)), Value(variant(0, 40, -60, -120, 5000, 15000))})),
    });
}

std::function<TableRef()> newIterator() {
    return newWaveIterator(waves());
}

}  // namespace Screens::ScreenMinigameBasketball::GameWaves
