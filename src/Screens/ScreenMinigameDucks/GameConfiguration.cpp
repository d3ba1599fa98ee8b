/*
 * Hands out the minigame's settings as one shared table and picks the high-score category for a
 * mode. The table lives in the current runtime's cache, so callers share it and see each other's
 * changes. Only its clock record is written again on later calls.
 */
#include "Screens/ScreenMinigameDucks/GameConfiguration.hpp"

#include <limits>

#include "platform/Runtime.hpp"

namespace Screens::ScreenMinigameDucks::GameConfiguration {

using platform::Table;
using platform::TableRef;

namespace {

// Gives the table a type of its own under which the runtime's cache is asked for it.
struct Holder {
    TableRef table;
};

}  // namespace

TableRef newConfiguration(const TableRef&) {
    auto holder = platform::Runtime::current().cache<Holder>();
    // Skipped once the table exists, so a value that a caller has changed in it survives later
    // calls.
    if (!holder->table)
        holder->table = Table::record({{"gameMode", "kGameModeClassic"},
                                       {"gameDifficulty", "kGameDifficultyEasy"},
                                       {"gameSpeed", 1},
                                       {"gameMaxSpeed", 1},
                                       {"gameTimeIncrease", 0},
                                       {"gridDimensions", Table::record({{"x", 0}, {"y", 0}})},
                                       {"blockSize", 0},
                                       {"initialLevel", 1},
                                       {"gridMinLines", 0},
                                       {"gridMaxLines", 0},
                                       {"minNumberOfRows", 0},
                                       {"maxNumberOfRows", 0},
                                       {"gridInsertLines", 0},
                                       {"blocksInMatch", 0},
                                       {"extraMatchPoints", 0},
                                       {"addDelay", 0},
                                       {"setDelay", 0},
                                       {"combo", 0},
                                       {"maxCombo", 0},
                                       {"feverCounter", 0}});
    // Outside the test above, so it replaces the clock record even in a table handed out earlier.
    // A tick of 500 ms over 60 s makes 120 updates.
    holder->table->set("gameChronometer",
                       Table::record({{"tick", kTick},
                                      {"countdown", true},
                                      {"initialTime", kRoundSeconds},
                                      {"minTime", 0},
                                      {"maxTime", std::numeric_limits<double>::infinity()}}));
    return holder->table;
}

std::string highScoreCategoryForGameMode(const std::string& mode) {
    // The match is exact, so an empty or unknown mode counts as classic.
    return mode == "kGameModeTimeAttack" ? "kHighScoreCategoryTimeAttack" : "kHighScoreCategoryClassic";
}

}  // namespace Screens::ScreenMinigameDucks::GameConfiguration
