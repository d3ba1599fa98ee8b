/*
 * Turns the levels module into checked Level records. load fetches the module's table and passes
 * it to read; read and check both go through readInto, which runs levelOf on each entry and
 * collects the problems as text. read prints those problems and returns the lists, while check
 * drops the lists and returns the problems. No state is kept between calls.
 */
#include "Screens/ScreenMinigameSlidePuzzle/GameLevels.hpp"

#include <cmath>

#include "Screens/ScreenMinigameSlidePuzzle/Element.hpp"
#include "Screens/ScreenMinigameSlidePuzzle/GameConstants.hpp"
#include "platform/LibraryError.hpp"
#include "platform/ModuleRegistry.hpp"
#include "platform/Runtime.hpp"

namespace Screens::ScreenMinigameSlidePuzzle::GameLevels {

using platform::TableRef;
using platform::Value;

namespace {

constexpr const char* kModule = "GameLevels";

// A property held as text (or as a number), read as a number.
std::optional<double> numberProperty(const TableRef& properties, const char* key) {
    // The whole text has to be a number: "12" gives 12, while "12px" uses only two of its four
    // characters and gives nothing. std::stod throws on text without a number or out of range, and
    // the empty catch turns that into nothing too, so each caller picks its own default.
    if (!properties) return std::nullopt;
    Value v = properties->get(key);
    if (v.isNumber()) return v.asNumber();
    if (!v.isString()) return std::nullopt;
    try {
        std::size_t used = 0;
        const double d = std::stod(v.asString(), &used);
        if (used == v.asString().size() && std::isfinite(d)) return d;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

// Empty ice and the start tile pass without asking isBuildableElement, and the spawn tile is
// refused whatever it says. An id refused here ends up as bare ice in levelOf.
bool usedByBoard(int id) {
    return id == kElementTypeNothing || id == kElementTypeStart ||
           (isBuildableElement(id) && id != kElementTypeSpawn);
}

// The level of an entry; problems are added to `problems` (and, when `warn`, printed).
std::optional<Level> levelOf(const std::string& where, const Value& entry,
                             std::vector<std::string>& problems) {
    // Null covers an entry that is no table as well as one whose "level" is missing or is no
    // table.
    TableRef layer = entry.isTable() ? entry.asTable()->get("level").tableOr() : nullptr;
    if (!layer) {
        problems.push_back(where + ": an entry without a level");
        return std::nullopt;
    }
    Level level;
    level.name = layer->get("name").stringOr(where);
    const std::string at = where + " " + level.name;
    const double w = layer->get("width").numberOr(0), h = layer->get("height").numberOr(0);
    TableRef data = layer->get("data").tableOr();
    // The bounds are written as a negated "and" so that a NaN size fails too. They are tested
    // before the product is cast, which keeps it at 4096 or less, and data is tested for null
    // before its length is read. A 6 x 7 layer needs exactly 42 ids.
    if (!(w >= 1 && h >= 1 && w <= 64 && h <= 64) || w != std::floor(w) || h != std::floor(h) || !data ||
        data->length() != static_cast<std::size_t>(w * h)) {
        problems.push_back(at + ": data does not fill width x height");
        return std::nullopt;
    }
    level.width = static_cast<int>(w);
    level.height = static_cast<int>(h);
    for (const Value& v : data->listPart()) {
        // A value that is no number becomes -1, which the range test below refuses.
        const double id = v.numberOr(-1);
        // The order matters: usedByBoard gets its int only after the id has proved to be a whole
        // number from 0 to 46.
        const bool known =
            id >= 0 && id <= kLastElementType && id == std::floor(id) && usedByBoard(static_cast<int>(id));
        if (!known)
            problems.push_back(
                at + ": tile " +
                (v.isNumber() ? std::to_string(static_cast<long long>(id)) : std::string("?")) +
                " is bare ice");
        // A refused id still takes its place as empty ice. Skipping it would shift all later
        // tiles, since Level::tile finds them by row and column alone.
        level.data.push_back(known ? static_cast<int>(id) : kElementTypeNothing);
    }
    TableRef properties = layer->get("properties").tableOr();
    const double colours = numberProperty(properties, "numberOfColors").value_or(1);
    // Clamping precedes the cast, and the comparison below then catches any change: 6 becomes 4
    // and 2.5 becomes 2, both reported. A missing or unreadable property counts as 1 and is not
    // reported.
    level.numberOfColors = static_cast<int>(std::clamp(std::floor(colours), 1.0, 4.0));
    if (level.numberOfColors != colours) problems.push_back(at + ": numberOfColors is not 1 to 4");
    if (auto points = numberProperty(properties, "pointsPerGift")) {
        level.pointsPerGift = *points;
    } else {
        problems.push_back(at + ": no pointsPerGift");
    }
    const double spawns = numberProperty(properties, "spawns").value_or(1);
    // Out-of-range counts are corrected without a problem entry: -3 becomes 0 and 2.7 becomes 2.
    level.spawns = static_cast<int>(std::clamp(std::floor(spawns), 0.0, 64.0 * 64.0));
    if (TableRef hints = layer->get("hints").tableOr())
        for (const Value& v : hints->listPart()) {
            // A refused hint is dropped, so the hints after it move up one place.
            const std::string hint = v.stringOr("");
            if (hint == "Up" || hint == "Down" || hint == "Left" || hint == "Right")
                level.hints.push_back(hint);
            else
                problems.push_back(at + ": a hint that is not Up, Down, Left or Right");
        }
    return level;
}

LevelLists readInto(const TableRef& document, std::vector<std::string>& problems) {
    LevelLists lists;
    if (!document) {
        problems.push_back("the levels document cannot be read");
        return lists;
    }
    // Only these three names are read; a list under another name is ignored.
    for (const char* name : {kEasyPatterns, kMediumPatterns, kHardPatterns}) {
        TableRef list = document->get(name).tableOr();
        // A missing list is no problem here, and its name stays out of the map. A list that is
        // present gets its key even when all its entries are refused.
        if (!list) continue;
        auto& out = lists[name];
        for (const Value& entry : list->listPart())
            if (auto level = levelOf(name, entry, problems)) out.push_back({std::move(*level)});
    }
    return lists;
}

}  // namespace

LevelLists read(const TableRef& document) {
    std::vector<std::string> problems;
    LevelLists lists = readInto(document, problems);
    for (const auto& p : problems) platform::warn(kModule, "read", p);
    return lists;
}

LevelLists load() {
    platform::ModuleLoad loaded = platform::Runtime::current().modules().load(kDataModule);
    if (!loaded.ok()) {
        platform::warn(kModule, "load",
                       "the levels document " + std::string(kDataModule) + " cannot be read");
        return {};
    }
    // If the module yields something other than a table, read gets null, warns and returns empty
    // lists.
    return read(loaded.module.tableOr());
}

std::vector<std::string> check(const TableRef& document) {
    std::vector<std::string> problems;
    // Not const, because operator[] below adds an empty easy list when the document has none; that
    // counts as 0 levels and is reported.
    LevelLists lists = readInto(document, problems);
    // The game draws from the easy list only; a draw avoids repeating the last pick.
    if (lists[kEasyPatterns].size() < 2)
        problems.push_back(std::string(kEasyPatterns) + ": fewer than two levels");
    return problems;
}

}  // namespace Screens::ScreenMinigameSlidePuzzle::GameLevels
