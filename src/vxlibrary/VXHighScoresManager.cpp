/*
 * Keeps two lists per category in the settings file: the latest scores, newest first, and the best
 * scores in the category's order. The game's configuration table supplies each category's order,
 * size, first scores and leaderboard. Every access goes through the category's record, which is
 * created on first use, and stored values of the wrong type are replaced by empty ones with a
 * warning. Adding a score also posts it to the leaderboard when one is configured.
 */
#include "vxlibrary/VXHighScoresManager.hpp"

#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/LibraryError.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXGameNetwork.hpp"
#include "vxlibrary/VXSettingsFile.hpp"
#include "vxlibrary/VXTable.hpp"

namespace vxlibrary {

using platform::Table;
using platform::TableRef;
using platform::Value;

namespace {

constexpr double kDefaultSize = 10;

// The category's configuration, or nullptr for an unlisted one.
TableRef configurationOf(std::string_view category) {
    Value config = global("configVXHighScoresManager");
    if (!config.isTable()) return nullptr;
    TableRef categories = (*config.asTable())["categories"].tableOr();
    return categories ? categories->get(Value(category)).tableOr() : nullptr;
}

// An unlisted category and one without a sort entry both sort descending.
Value sortOf(const TableRef& config) {
    Value sort = config ? (*config)["sort"] : Value();
    return sort.isNil() ? Value(kSortDescending) : sort;
}

double sizeOf(const TableRef& config) {
    return config ? (*config)["size"].numberOr(kDefaultSize) : kDefaultSize;
}

// Stable, so equal scores keep their order and both stay.
void sortScores(const TableRef& list, const Value& sort) {
    std::function<bool(const Value&, const Value&)> first;
    auto natural = [](const Value& a, const Value& b) {
        try {
            return a < b;
        } catch (const std::logic_error&) {
            platform::raise("VXHighScoreManager", "sortScore",
                            std::string("cannot compare ") + a.typeName() + " with " + b.typeName());
        }
    };
    if (sort == Value(kSortAscending)) {
        first = natural;
    } else if (sort == Value(kSortDescending)) {
        // Descending is the natural order with its arguments swapped. Negating it instead would
        // put equal scores ahead of each other and undo their order.
        first = [natural](const Value& a, const Value& b) { return natural(b, a); };
    } else if (sort.isFunction()) {
        first = [fn = sort.asFunction()](const Value& a, const Value& b) {
            auto r = (*fn)({a, b});
            return !r.empty() && r[0].truthy();
        };
    } else {
        platform::raise("VXHighScoreManager", "sortScore",
                        std::string("function expected got ") + sort.typeName() + " instead");
    }
    // A bounded insertion sort: the lists are short, and a game's own comparison may not be a
    // strict order, which must not take the sort outside the list.
    std::vector<Value> items = list->listPart();
    // Each value moves forward only while it belongs before its neighbour. Adding 40 to the
    // descending list 50, 30 swaps it with 30 and stops at 50. The test on j keeps it inside the
    // list whatever the comparison answers.
    for (std::size_t i = 1; i < items.size(); ++i) {
        for (std::size_t j = i; j > 0 && first(items[j], items[j - 1]); --j)
            std::swap(items[j], items[j - 1]);
    }
    // The same table is refilled, so the record that holds it sees the new order. Sorting works on
    // a copy, so a comparison that raises leaves the table as it was.
    list->clear();
    for (auto& v : items) list->append(std::move(v));
}

// Drops values from the end, which are the oldest in the list of latest scores and the lowest
// ranked in the sorted one. The second test ends the loop on an empty list when the size is
// negative.
void cut(const TableRef& list, double size) {
    while (static_cast<double>(list->length()) > size && list->length() > 0) list->removeLast();
}

// The stored map, stored under its key when it was not there yet.
void warnUnusable(const std::string& what) {
    platform::warn("VXHighScoresManager", "read", "the stored " + what + " is unusable and starts empty");
}

// Nil means nothing has been stored yet and gets no warning; any other value that is not a table
// is reported and replaced.
TableRef storedMap(const std::shared_ptr<VXSettingsFile>& settings) {
    Value stored = settings->read(kHighScoresSettingsKey);
    TableRef map = stored.tableOr();
    if (!map) {
        if (!stored.isNil()) warnUnusable(std::string("\"") + kHighScoresSettingsKey + "\"");
        map = Table::make();
        settings->write(kHighScoresSettingsKey, map, true);
    }
    return map;
}

// A list of scores: a table of list elements only.
TableRef listField(const TableRef& record, const char* name) {
    Value stored = (*record)[name];
    TableRef list = stored.tableOr();
    if (!list || !list->isPureList()) {
        if (!stored.isNil()) warnUnusable(std::string("list ") + name);
        list = Table::make();
        record->set(name, list);
    }
    return list;
}

// The leaderboard entry is either the id itself or a table with id and key. With key "points", a
// score table whose points are 50 posts 50. A score that is not a table is posted whole. The
// configuration must not be null.
void postToLeaderboard(const TableRef& config, const Value& score) {
    Value leaderboard = (*config)["leaderboard"];
    if (leaderboard.isNil()) return;
    Value board = leaderboard;
    Value value = score;
    if (leaderboard.isTable()) {
        board = (*leaderboard.asTable())["id"];
        Value field = (*leaderboard.asTable())["key"];
        if (!field.isNil() && score.isTable()) value = score.asTable()->get(field);
    }
    // The game-network module, loaded on this first use; without a game network it does nothing.
    VXGameNetwork::load()->postHighScore(board, value);
}

}  // namespace

// Calling it again returns the published manager, so there is one instance to share and current()
// finds it by its global.
std::shared_ptr<VXHighScoresManager> VXHighScoresManager::load() {
    if (auto existing = global("VXHighScoresManager").asObjectOf<VXHighScoresManager>()) return existing;
    std::shared_ptr<VXHighScoresManager> manager(new VXHighScoresManager());
    publish("kSortAscending", kSortAscending);
    publish("kSortDescending", kSortDescending);
    publish("kHighScoresSettingsKey", kHighScoresSettingsKey);
    publish("VXHighScoresManager", manager);
    return manager;
}

std::shared_ptr<VXHighScoresManager> VXHighScoresManager::current() {
    return requireGlobalObject<VXHighScoresManager>("VXHighScoresManager");
}

void VXHighScoresManager::init() {
    auto settings = VXSettingsFile::current();
    // Leaves any stored value alone, even an unusable one, which storedMap deals with on first
    // access.
    if (!settings->read(kHighScoresSettingsKey).isNil()) return;
    settings->write(kHighScoresSettingsKey, Table::make());
}

TableRef VXHighScoresManager::getInfoForCategory(std::string_view category) {
    auto settings = VXSettingsFile::current();
    TableRef map = storedMap(settings);
    Value stored = map->get(Value(category));
    if (TableRef record = stored.tableOr()) return record;
    if (!stored.isNil()) warnUnusable("record of category \"" + std::string(category) + "\"");
    TableRef config = configurationOf(category);
    TableRef initial = config ? (*config)["initialScores"].tableOr() : nullptr;
    // Two separate copies, because the lists part ways at once: sorting the high scores must not
    // reorder the latest scores or the configuration's own table. An unlisted category starts with
    // two empty lists.
    TableRef scores = initial ? VXTable::copy(initial) : Table::make();
    TableRef highScores = initial ? VXTable::copy(initial) : Table::make();
    sortScores(highScores, sortOf(config));
    TableRef record = Table::record({{"scores", scores}, {"highScores", highScores}});
    map->set(Value(category), record);
    settings->save();
    return record;
}

TableRef VXHighScoresManager::getScoresForCategory(std::string_view category) {
    return listField(getInfoForCategory(category), "scores");
}

TableRef VXHighScoresManager::getHighScoresForCategory(std::string_view category) {
    return listField(getInfoForCategory(category), "highScores");
}

// The post goes out first and doesn't depend on whether the score makes the local list. Take size
// 3, latest scores 10, 70, 40 and high scores 70, 40, 10. Adding 50 gives latest 50, 10, 70 and
// high scores 70, 50, 40.
void VXHighScoresManager::addScoreToCategory(std::string_view category, const Value& score) {
    auto settings = VXSettingsFile::current();
    TableRef map = storedMap(settings);
    TableRef record = getInfoForCategory(category);
    TableRef config = configurationOf(category);
    const double size = sizeOf(config);
    if (config) postToLeaderboard(config, score);
    TableRef scores = listField(record, "scores");
    scores->insert(1, score);
    cut(scores, size);
    TableRef highScores = listField(record, "highScores");
    highScores->append(score);
    // Sorting has to come before the cut. The new score was appended at the end, so cutting a full
    // list first would drop it however good it is.
    sortScores(highScores, sortOf(config));
    cut(highScores, size);
    map->set(Value(category), record);
    settings->write(kHighScoresSettingsKey, map);
}

}  // namespace vxlibrary
