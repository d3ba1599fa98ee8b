/*
 * Builds the bubble game's settings table and picks the global names under which levels and time
 * increases are looked up. The base values are made once per runtime and kept in its cache. A call
 * then reads the mode and difficulty settings, falls back to the base values where they are nil,
 * and uses the two results to choose the names.
 */
#include "Screens/ScreenMinigameBubble/GameConfiguration.hpp"

#include <limits>

#include "platform/Runtime.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXSettingsFile.hpp"
#include "vxlibrary/VXTable.hpp"

namespace Screens::ScreenMinigameBubble::GameConfiguration {

using platform::Table;
using platform::TableRef;
using platform::Value;

namespace {

// Wraps the table so that the runtime's cache can hold it; the table is null until the first
// newConfiguration call.
struct Holder {
    TableRef table;
};

// Gives nil when there is no current settings file, so callers need a fallback for that as well as
// for an unset key.
Value setting(const char* key) {
    auto settings = vxlibrary::VXSettingsFile::current();
    return settings ? settings->read(key) : Value();
}

}  // namespace

std::string highScoreCategoryForGameMode(const std::string& mode) {
    return mode == kGameModeTimeAttack ? "kHighScoreCategoryTimeAttack" : "kHighScoreCategoryClassic";
}

// In time attack, easy shares the medium name. A mode that is not time attack, even an unknown or
// empty one, gets the classic name whatever the difficulty.
std::string timeIncreaseName(const std::string& mode, const std::string& difficulty) {
    if (mode == kGameModeTimeAttack)
        return difficulty == kGameDifficultyHard ? "timeAttackTimeIncreaseHard"
                                                 : "timeAttackTimeIncreaseMedium";
    return "classicModeTimeIncrease";
}

// Hard ignores the mode and medium splits on it. The test here is for classic, so an unknown mode
// with medium gives "mediumDifficultyLevelsTime", while timeIncreaseName would treat that mode as
// classic. An unknown or empty difficulty counts as easy.
std::string levelsName(const std::string& mode, const std::string& difficulty) {
    if (difficulty == kGameDifficultyHard) return "hardDifficultyLevels";
    if (difficulty == kGameDifficultyMedium)
        return mode == kGameModeClassic ? "mediumDifficultyLevels" : "mediumDifficultyLevelsTime";
    return "easyDifficultyLevels";
}

TableRef newConfiguration(const TableRef& params) {
    (void)vxlibrary::VXTable::insertDefaultKeys(params ? params : Table::make(),
                                                Table::record({{"shouldShowAds", true}}));
    auto holder = platform::Runtime::current().cache<Holder>();
    // Runs on the first call only, so a caller's change to one of these base keys lasts for the
    // runtime, and gameTimeIncrease keeps the global's value from that moment.
    if (!holder->table) {
        const double inf = std::numeric_limits<double>::infinity();
        holder->table = Table::record({
            {"gameMode", kGameModeClassic},
            {"gameDifficulty", kGameDifficultyEasy},
            {"gameTimeIncrease", vxlibrary::global("classicModeTimeIncrease")},
            {"blockSize", Table::record({{"width", 29}, {"height", 30}})},
            {"blocksInMatch", 3},
            {"gridMinLines", 3},
            {"gridMaxLines", 13},
            {"gridInsertLines", 7},
            {"gameSpeed", Table::record({{"x", 0}, {"y", -0.03}})},
            {"gameMaxSpeed", Table::record({{"x", 0}, {"y", -3.5}})},
            {"initialLevel", 1},
            {"addDelay", 750},
            {"setDelay", 750},
            {"extraMatchPoints", 5},
            {"minNumberOfRows", 12},
            {"maxNumberOfRows", 15},
            {"combo", 0},
            {"maxCombo", inf},
            {"feverCounter", 100},
        });
    }
    TableRef c = holder->table;
    const Value mode = setting("currentGameMode");
    const Value difficulty = setting("currentGameDifficulty");
    // Must come before the name lookups below, which read mode and difficulty back from the table.
    // With both settings nil they are classic and easy, giving "easyDifficultyLevels" and
    // "classicModeTimeIncrease".
    c->set("mode", mode.isNil() ? (*c)["gameMode"] : mode);
    c->set("difficulty", difficulty.isNil() ? (*c)["gameDifficulty"] : difficulty);
    const std::string m = (*c)["mode"].stringOr(""), d = (*c)["difficulty"].stringOr("");
    c->set("levels", vxlibrary::global(levelsName(m, d)));
    c->set("gameChronometer", Table::record({{"tick", 500},
                                             {"countdown", true},
                                             {"initialTime", 60},
                                             {"minTime", 0},
                                             {"maxTime", std::numeric_limits<double>::infinity()}}));
    c->set("timeIncreases", vxlibrary::global(timeIncreaseName(m, d)));
    c->set("controlType", setting("currentControlType"));
    // A new nested table replaces the old one on each call, so edits to the previous one are lost
    // here. Its row limits, 9 and 12, are separate from the top-level minNumberOfRows and
    // maxNumberOfRows, 12 and 15.
    c->set("gridDimensions", Table::record({{"columns", 9},
                                            {"rows", 19},
                                            {"rowsOffset", 0},
                                            {"minNumberOfRows", 9},
                                            {"maxNumberOfRows", 12}}));
    return c;
}

}  // namespace Screens::ScreenMinigameBubble::GameConfiguration
