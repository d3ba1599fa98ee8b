/*
 * Stores achievements and scores in a database opened on first use, and turns requests and screens
 * into queued events. request runs unlock or setHighScore, which check their parameters before
 * writing and throw on a refusal; the exception becomes an error event. show builds its text from
 * the same tables and queues its event when the alert closes. Listeners are called from poll
 * alone, so without it no answer arrives.
 */
#include "platform/services/LocalGameNetwork.hpp"

#include <cmath>
#include <ctime>
#include <system_error>

#include "platform/Clock.hpp"
#include "platform/Database.hpp"
#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "platform/popups/Popups.hpp"

namespace platform::services {

namespace {

// IF NOT EXISTS lets this run at every opening. scores has no key, so equal results are separate
// rows, told apart by SQLite's rowid when setHighScore trims a board.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS achievements (identifier TEXT PRIMARY KEY, percentComplete REAL NOT NULL, "
    "unlockedAt REAL NOT NULL);"
    "CREATE TABLE IF NOT EXISTS scores (category TEXT NOT NULL, value REAL NOT NULL, postedAt REAL NOT "
    "NULL);";
constexpr double kWeekSeconds = 7 * 24 * 3600;
constexpr std::size_t kLinesShown = 12;

// A refusal of a request, answered as an error.
struct Refused {
    std::string message;
};

std::string day(double seconds) {
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &tm);
    return text;
}

std::string number(double n) {
    return Value(n).toString();
}

// Rows past the limit are counted, not shown: 15 rows give 12 lines and a last one saying that
// there are 3 more.
std::string lines(const std::vector<std::string>& rows, const std::string& none) {
    if (rows.empty()) return none;
    std::string text;
    for (std::size_t i = 0; i < rows.size() && i < kLinesShown; ++i) text += (i ? "\n" : "") + rows[i];
    if (rows.size() > kLinesShown) text += "\nand " + std::to_string(rows.size() - kLinesShown) + " more";
    return text;
}

TableRef field(const TableRef& params, const char* name) {
    return params ? (*params)[name].tableOr() : nullptr;
}

}  // namespace

LocalGameNetwork::LocalGameNetwork(std::filesystem::path documentsFolder, const Clock& clock)
    : path_(std::move(documentsFolder) / kFileName), clock_(clock) {}

LocalGameNetwork::~LocalGameNetwork() = default;

// Opens on first use and again if the database was closed, so callers ask for it each time and do
// not keep the reference.
Database& LocalGameNetwork::database() {
    if (database_ && database_->isOpen()) return *database_;
    auto openSound = [this] {
        auto db = Database::open(path_);
        const std::string complaint = db->quickCheck();
        // A failed check takes the same path as a failed open. database_ is assigned only after
        // openSound returns, so it never holds a file that failed the check or lacks the tables.
        if (!complaint.empty()) throw DatabaseError(complaint, 11);
        db->exec(kSchema);
        return db;
    };
    try {
        database_ = openSound();
    } catch (const DatabaseError& e) {
        // Kept aside, never lost: a new file takes its place.
        std::error_code ec;
        std::filesystem::path aside = path_;
        aside += ".corrupt";
        std::filesystem::rename(path_, aside, ec);
        warn("GameNetwork", "open",
             std::string(kFileName) + " cannot be used (" + e.what() + "); kept aside as " + kFileName +
                 ".corrupt, a new one is made");
        // A second failure is not caught here. It reaches the caller, and init, request and show
        // answer it as an error.
        database_ = openSound();
    }
    return *database_;
}

// Only queues the event; an empty error text means success, and then data is true. Without a
// listener nothing is queued.
void LocalGameNetwork::answer(Listener listener, const std::string& type, const std::string& error) {
    if (!listener) return;
    auto event = Table::record({{"name", "gameNetwork"}, {"type", type}, {"data", error.empty()}});
    if (!error.empty()) {
        event->set("isError", true);
        event->set("errorMessage", error);
    }
    pending_->emplace_back(std::move(listener), event);
}

void LocalGameNetwork::init(const std::string& service, Listener listener) {
    if (service != this->service())
        return answer(std::move(listener), "init", "no game network named " + service);
    try {
        (void)database();
    } catch (const DatabaseError& e) {
        return answer(std::move(listener), "init",
                      std::string("the game network's file cannot be used: ") + e.what());
    }
    if (!listener) return;
    // Built here rather than by answer because this event also carries playerName.
    auto event = Table::record(
        {{"name", "gameNetwork"}, {"type", "init"}, {"data", true}, {"playerName", kPlayerName}});
    pending_->emplace_back(std::move(listener), event);
}

void LocalGameNetwork::unlock(const TableRef& params) {
    TableRef achievement = field(params, "achievement");
    Value identifier = achievement ? (*achievement)["identifier"] : Value();
    if (!identifier.isString() || identifier.asString().empty()) throw Refused{"an identifier is needed"};
    // achievement is not null here: a null one left identifier without a string, which was refused
    // above.
    Value percent = (*achievement)["percentComplete"];
    if (percent.isNil()) percent = 100;
    // Written as a negated range so that NaN, for which both comparisons are false, is refused
    // too.
    if (!percent.isNumber() || !(percent.asNumber() >= 0 && percent.asNumber() <= 100))
        throw Refused{"percentComplete must be a number from 0 to 100"};
    // A later report can only raise the percentage: 40 after 60 leaves 60.
    database().run(
        "INSERT INTO achievements (identifier, percentComplete, unlockedAt) VALUES (?, ?, ?) "
        "ON CONFLICT (identifier) DO UPDATE SET percentComplete = max(percentComplete, "
        "excluded.percentComplete)",
        {identifier, percent, clock_.wallSeconds()});
}

void LocalGameNetwork::setHighScore(const TableRef& params) {
    TableRef score = field(params, "localPlayerScore");
    Value category = score ? (*score)["category"] : Value();
    if (!category.isString() || category.asString().empty()) throw Refused{"a category is needed"};
    Value value = (*score)["value"];
    if (!value.isNumber() || !std::isfinite(value.asNumber()))
        throw Refused{"the score must be a finite number"};
    auto& db = database();
    db.run("INSERT INTO scores (category, value, postedAt) VALUES (?, ?, ?)",
           {category, value, clock_.wallSeconds()});
    // Runs after the insert, so the new score competes with the old ones: an eleventh that ranks
    // last is deleted at once, and the request still succeeds. Ties favour the earlier post. The
    // category is bound twice, since without the outer test the rows of other boards, absent from
    // the inner list, would be deleted as well.
    db.run(
        "DELETE FROM scores WHERE category = ? AND rowid NOT IN (SELECT rowid FROM scores WHERE category = ? "
        "ORDER BY value DESC, postedAt ASC LIMIT ?)",
        {category, category, kScoresPerBoard});
}

void LocalGameNetwork::request(const std::string& command, const TableRef& params, Listener listener) {
    try {
        if (command == "unlockAchievement")
            unlock(params);
        else if (command == "setHighScore")
            setHighScore(params);
        else
            throw Refused{"no request named " + command};
    } catch (const Refused& r) {
        // Refused is thrown before any write, so a refused request leaves the tables as they were.
        return answer(std::move(listener), command, command + ": " + r.message);
    } catch (const DatabaseError& e) {
        return answer(std::move(listener), command,
                      std::string("the game network's file cannot be used: ") + e.what());
    }
    answer(std::move(listener), command);
}

std::vector<TableRef> LocalGameNetwork::achievements() {
    std::vector<TableRef> rows;
    auto q = database().prepare(
        "SELECT identifier, percentComplete, unlockedAt FROM achievements ORDER BY unlockedAt, identifier");
    while (q.step()) rows.push_back(q.row());
    return rows;
}

// Uses the same order as the trim in setHighScore, so the first value is the board's best.
std::vector<double> LocalGameNetwork::scores(const std::string& category, double sinceSeconds) {
    std::vector<double> values;
    auto q = database().prepare(
        "SELECT value FROM scores WHERE category = ? AND postedAt >= ? ORDER BY value DESC, postedAt ASC",
        {category, sinceSeconds});
    while (q.step()) values.push_back((*q.row())["value"].numberOr(0));
    return values;
}

std::vector<std::pair<std::string, double>> LocalGameNetwork::bests() {
    std::vector<std::pair<std::string, double>> boards;
    auto q = database().prepare(
        "SELECT category, max(value) AS best FROM scores GROUP BY category ORDER BY category");
    while (q.step()) {
        auto row = q.row();
        boards.emplace_back((*row)["category"].stringOr(""), (*row)["best"].numberOr(0));
    }
    return boards;
}

std::string LocalGameNetwork::achievementsText() {
    std::vector<std::string> rows;
    for (const auto& a : achievements()) {
        const double percent = (*a)["percentComplete"].numberOr(0);
        rows.push_back((*a)["identifier"].stringOr("") + "  " +
                       (percent >= 100 ? day((*a)["unlockedAt"].numberOr(0)) : number(percent) + "%"));
    }
    return lines(rows, "No achievements unlocked yet.");
}

// title is filled on both paths: a named board lists its scores, and without a category each board
// gets one line with its best.
std::string LocalGameNetwork::leaderboardsText(const TableRef& options, std::string& title) {
    TableRef board = field(options, "leaderboard");
    Value category = board ? (*board)["category"] : Value();
    std::vector<std::string> rows;
    if (category.isString() && !category.asString().empty()) {
        // Only the exact text Week narrows the board; it reaches back 604800 seconds from now, not
        // to the start of a calendar week.
        const bool week = (*board)["timeScope"] == Value("Week");
        title = category.asString() + (week ? ", this week" : "");
        int rank = 0;
        for (double v : scores(category.asString(), week ? clock_.wallSeconds() - kWeekSeconds : 0))
            rows.push_back(std::to_string(++rank) + ".  " + number(v) + "  " + kPlayerName);
        return lines(rows, "No scores yet.");
    }
    title = "Leaderboards";
    for (const auto& [name, best] : bests()) rows.push_back(name + "  best " + number(best));
    return lines(rows, "No scores yet.");
}

void LocalGameNetwork::show(const std::string& screen, const TableRef& options, Listener listener) {
    std::string title, text;
    try {
        if (screen == "achievements") {
            title = "Achievements unlocked";
            text = achievementsText();
        } else if (screen == "leaderboards") {
            text = leaderboardsText(options, title);
        } else {
            return answer(std::move(listener), screen, "no screen named " + screen);
        }
    } catch (const DatabaseError& e) {
        return answer(std::move(listener), screen,
                      std::string("the game network's file cannot be used: ") + e.what());
    }
    // The alert holds only a weak reference: if the network is destroyed first, lock gives null
    // and the closing goes unanswered. Capturing this instead would leave a dangling pointer.
    std::weak_ptr<std::vector<std::pair<Listener, TableRef>>> weak = pending_;
    Runtime::current().popups().showAlert(
        title, text, {"Done"}, [weak, screen, listener = std::move(listener)](const TableRef&) {
            auto pending = weak.lock();
            if (!pending || !listener) return;
            pending->emplace_back(listener,
                                  Table::record({{"name", "gameNetwork"}, {"type", screen}, {"data", true}}));
        });
}

void LocalGameNetwork::poll() {
    if (pending_->empty()) return;
    // The queue is emptied before the calls, because a listener may make a new request, which
    // appends to pending_. Growing the vector during the loop would invalidate its iterators; this
    // way the new answer waits for the next poll.
    auto ready = std::move(*pending_);
    // A moved-from vector is in an unspecified state, so it is cleared explicitly.
    pending_->clear();
    for (auto& [listener, event] : ready) listener(event);
}

}  // namespace platform::services
