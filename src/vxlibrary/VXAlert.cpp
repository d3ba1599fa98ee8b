/*
 * Decides whether a titled alert may appear now and records each showing. An alert has two halves:
 * the entry in memory, with its texts, callback, limits and count for this run, and the database
 * row with the totals and times that outlast the run. The add methods create both, and
 * displayAlert needs both, so a title has to be registered in each run before it can be shown.
 * dontShowAgain and resetAlert touch the row alone, through setCount.
 */
#include "vxlibrary/VXAlert.hpp"

#include <cmath>
#include <ctime>

#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "platform/popups/Popups.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXDB.hpp"
#include "vxlibrary/VXDBHandle.hpp"

namespace vxlibrary {

using platform::Value;

namespace {

constexpr const char* kModule = "VXAlert";

// Whole seconds of the runtime's wall clock (virtual when headless).
double now() {
    return std::floor(platform::Runtime::current().clock().wallSeconds());
}

Value whole(double seconds) {
    return Value(std::floor(seconds));
}

}  // namespace

// VXDB is loaded first because the handle taken on the next line comes from the published
// database. The module is published last, so a failure while creating the table leaves nothing
// half-built behind.
std::shared_ptr<VXAlert> VXAlert::load() {
    if (auto existing = global(kModule).asObjectOf<VXAlert>()) return existing;
    VXDB::load();
    std::shared_ptr<VXAlert> module(new VXAlert(VXDBHandle::current()));
    module->db_->run(kModule, "load",
                     "CREATE TABLE IF NOT EXISTS alerts (title TEXT PRIMARY KEY, timesDisplayed INT, "
                     "dontShowBefore INT, lastDisplayed INT)");
    publish(kModule, module);
    return module;
}

// Whole minutes go through the calendar and the rest is added as seconds: for 1.5 minutes, tm_min
// grows by 1 and 0.5 * 60 = 30 seconds follow. A fraction of a second in `from` is carried over
// too.
double VXAlert::minutesAfter(double from, double minutes) {
    const double whole = std::floor(minutes);
    // Outside what the calendar holds the plain sum is as good as any.
    if (!std::isfinite(from) || !std::isfinite(minutes) || std::fabs(minutes) > 1e8)
        return from + minutes * 60;
    std::time_t t = static_cast<std::time_t>(std::floor(from));
    std::tm local{};
    if (!localtime_r(&t, &local)) return from + minutes * 60;
    // May leave tm_min far above 59; mktime carries the excess into hours, days and months.
    local.tm_min += static_cast<int>(whole);
    // Lets mktime work out daylight saving for the new moment, so 1440 minutes lead to the same
    // clock time on the next day even when the clocks change in between.
    local.tm_isdst = -1;
    std::time_t later = std::mktime(&local);
    if (later == static_cast<std::time_t>(-1)) return from + minutes * 60;
    return static_cast<double>(later) + (from - std::floor(from)) + (minutes - whole) * 60;
}

void VXAlert::addAlert(const std::string& title, const std::string& message, std::vector<std::string> buttons,
                       platform::popups::AlertListener callback, std::optional<int> timesToDisplay,
                       std::optional<int> timesPerSession) {
    const double t = now();
    // The title is the primary key, so for a known title the insert does nothing and its history
    // stays. A new row may be shown at once, since displayAlert refuses only while now is less
    // than dontShowBefore.
    db_->run(kModule, "addAlert",
             "INSERT OR IGNORE INTO alerts (title, timesDisplayed, dontShowBefore, lastDisplayed) "
             "VALUES (?, 0, ?, ?)",
             {Value(title), whole(t), whole(t)});
    AlertEntry e;
    e.title = title;
    e.message = message;
    e.buttons = std::move(buttons);
    e.callback = std::move(callback);
    e.timesToDisplay = timesToDisplay.value_or(-1);
    e.timesPerSession = timesPerSession.value_or(1);
    // Replaces an entry of the same title, so its count for this run starts again from 0.
    entries_[title] = std::move(e);
}

void VXAlert::addTimeControledAlert(const std::string& title, const std::string& message,
                                    std::vector<std::string> buttons,
                                    platform::popups::AlertListener callback,
                                    std::optional<int> timesToDisplay,
                                    std::optional<double> intervalMinutes) {
    // Both checks come before the database is touched, so a refused call leaves no row and no
    // entry.
    if (!intervalMinutes)
        platform::raise(kModule, "addTimeControledAlert", "an interval in minutes is required");
    if (!std::isfinite(*intervalMinutes) || *intervalMinutes <= 0)
        platform::raise(kModule, "addTimeControledAlert",
                        "the interval must be a positive number of minutes");
    const double t = now();
    // An existing row keeps its stored moment even when the interval has changed; the new interval
    // counts from the next showing.
    db_->run(kModule, "addTimeControledAlert",
             "INSERT OR IGNORE INTO alerts (title, timesDisplayed, dontShowBefore, lastDisplayed) "
             "VALUES (?, 0, ?, ?)",
             {Value(title), whole(minutesAfter(t, *intervalMinutes)), whole(t)});
    AlertEntry e;
    e.title = title;
    e.message = message;
    e.buttons = std::move(buttons);
    e.callback = std::move(callback);
    e.timesToDisplay = timesToDisplay.value_or(-1);
    e.timesPerSession = 1;
    e.timeControled = true;
    e.timeInterval = *intervalMinutes;
    entries_[title] = std::move(e);
}

bool VXAlert::displayAlert(const std::string& title) {
    auto found = entries_.find(title);
    if (found == entries_.end()) return false;
    AlertEntry& e = found->second;
    // The totals are read afresh on each call, so a change made by setCount takes effect at once.
    Value row =
        db_->firstRow(kModule, "displayAlert",
                      "SELECT timesDisplayed, dontShowBefore FROM alerts WHERE title = ?", {Value(title)});
    if (!row.isTable()) return false;
    const double t = now();
    if (t < row.asTable()->get("dontShowBefore").numberOr(0)) return false;
    if (e.timesPerSession > 0 && e.displayedThisSession >= e.timesPerSession) return false;
    const double shown = row.asTable()->get("timesDisplayed").numberOr(0);
    // A negative count is the mark left by dontShowAgain. It is tested apart from the limit below,
    // which an alert without a limit skips.
    if (shown < 0) return false;
    // With a limit of 3, a stored 2 passes and becomes 3 below; the next call finds 3 and is
    // refused.
    if (e.timesToDisplay > 0 && shown >= e.timesToDisplay) return false;

    // The next allowed moment is counted from this showing, not from the earlier due time, so a
    // late showing moves the later ones back as well.
    if (e.timeControled)
        db_->run(kModule, "displayAlert", "UPDATE alerts SET dontShowBefore = ? WHERE title = ?",
                 {whole(minutesAfter(t, e.timeInterval)), Value(title)});
    e.displayedThisSession += 1;
    db_->run(kModule, "displayAlert",
             "UPDATE alerts SET timesDisplayed = timesDisplayed + 1, lastDisplayed = ? WHERE title = ?",
             {whole(t), Value(title)});
    (void)platform::Runtime::current().popups().showAlert(e.title, e.message, e.buttons, e.callback);
    return true;
}

// Registration and setCount write lastDisplayed as well, so a value here doesn't prove that the
// alert has been shown.
std::optional<double> VXAlert::getLastTimeDisplayed(const std::string& title) {
    Value row = db_->firstRow(kModule, "getLastTimeDisplayed",
                              "SELECT lastDisplayed FROM alerts WHERE title = ?", {Value(title)});
    if (!row.isTable()) return std::nullopt;
    Value last = row.asTable()->get("lastDisplayed");
    if (!last.isNumber()) return std::nullopt;
    return last.asNumber();
}

// An unknown title matches no row and nothing changes. dontShowBefore and the count for this run
// stay as they are, so after resetAlert an alert may still have to wait.
void VXAlert::setCount(const std::string& title, int count, std::string_view operation) {
    db_->run(kModule, operation, "UPDATE alerts SET timesDisplayed = ?, lastDisplayed = ? WHERE title = ?",
             {Value(count), whole(now()), Value(title)});
}

void VXAlert::dontShowAgain(const std::string& title) {
    setCount(title, -1, "dontShowAgain");
}

void VXAlert::resetAlert(const std::string& title) {
    setCount(title, 0, "resetAlert");
}

// The pointer leads into the map and sees later changes, such as a new registration of the same
// title.
const AlertEntry* VXAlert::entry(const std::string& title) const {
    auto found = entries_.find(title);
    return found == entries_.end() ? nullptr : &found->second;
}

}  // namespace vxlibrary
