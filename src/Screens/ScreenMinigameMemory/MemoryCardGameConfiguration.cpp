/*
 * Supplies Memory's configuration table and maps a game mode to its high-score category. The table
 * is made on the first call and kept in the current runtime's cache, so later calls return the
 * same one with a new clock entry.
 */
#include "Screens/ScreenMinigameMemory/MemoryCardGameConfiguration.hpp"

#include <limits>

#include "Screens/MinigameFrame.hpp"
#include "platform/Runtime.hpp"

namespace Screens::ScreenMinigameMemory::MemoryCardGameConfiguration {

using platform::Table;
using platform::TableRef;
using platform::Value;

namespace {

// The cached holder starts with a null table, which is how create recognises its first call.
struct Shared {
    TableRef table;
};

}  // namespace

// The argument is ignored. Callers share one table, so a change made to a field such as
// gridDimensions is seen by later callers too.
TableRef create(const TableRef&) {
    auto shared = platform::Runtime::current().cache<Shared>();
    if (!shared->table) {
        // Kept as the other minigames' configurations carry them; Memory reads none of these.
        shared->table = Table::record({{"gameMode", constantNamed("kGameModeTimeAttack")},
                                       {"gameDifficulty", constantNamed("kGameDifficultyEasy")},
                                       {"gameSpeed", 0},
                                       {"gameMaxSpeed", 0},
                                       {"gameTimeIncrease", 0},
                                       {"gridDimensions", Table::record({{"width", 4}, {"height", 4}})},
                                       {"blockSize", 0},
                                       {"initialLevel", 1},
                                       {"gridMinLines", 0},
                                       {"gridMaxLines", 0},
                                       {"minNumberOfRows", 0},
                                       {"maxNumberOfRows", 0},
                                       {"gridInsertLines", 0},
                                       {"blocksInMatch", 2},
                                       {"extraMatchPoints", 0},
                                       {"addDelay", 0},
                                       {"setDelay", 0},
                                       {"combo", 0},
                                       {"maxCombo", 0},
                                       {"feverCounter", 0}});
    }
    // Set on every call, outside the first-call branch: changes made to an earlier clock table
    // don't carry over into the next game's clock.
    shared->table->set("gameChronometer",
                       Table::record({{"tick", 500},
                                      {"countdown", true},
                                      {"initialTime", 60},
                                      {"minTime", 0},
                                      {"maxTime", std::numeric_limits<double>::infinity()}}));
    return shared->table;
}

// Only time attack has a category of its own here; other values, an empty one included, fall
// through to classic.
std::string highScoreCategoryForGameMode(const Value& mode) {
    if (mode == Value(constantNamed("kGameModeTimeAttack")))
        return constantNamed("kHighScoreCategoryTimeAttack");
    return constantNamed("kHighScoreCategoryClassic");
}

}  // namespace Screens::ScreenMinigameMemory::MemoryCardGameConfiguration
