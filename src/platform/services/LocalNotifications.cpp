/*
 * Keeps a notification schedule in memory and mirrors it to a JSON document. The constructor loads
 * the document once; after that each change alters memory first and then passes through save,
 * which writes the whole document or, inside a batch, leaves that to the batch's end. The
 * describing functions at the end read the document directly and need no notifications object.
 */
#include "platform/services/LocalNotifications.hpp"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <limits>

#include "platform/Clock.hpp"
#include "platform/Files.hpp"
#include "platform/Json.hpp"
#include "platform/LibraryError.hpp"
#include "platform/Log.hpp"
#include "platform/Value.hpp"

namespace platform::services {

namespace {

// Times the calendar functions can show: year 1 to year 9999.
constexpr double kEarliestTime = -62135596800.0;
constexpr double kLatestTime = 253402300799.0;
constexpr double kMaxId = 9007199254740992.0;  // beyond it ids would not stay exact in the document

// The defaults stand for a document that is not there: readable, with nothing scheduled.
struct Loaded {
    std::vector<ScheduledNotification> scheduled;
    int badge = 0;
    std::uint64_t nextId = 1;
    bool readable = true;     // false: there is a file, but it is not a document of ours
    bool outOfRange = false;  // a field held a number out of its range and took its default
};

// A whole number within [lo, hi], else the fallback (and a note that the document held a bad field).
double wholeIn(const Value& v, double lo, double hi, double fallback, bool& outOfRange) {
    // A missing field is not an error, so it takes the fallback without a note.
    if (v.isNil()) return fallback;
    // Something that is no number becomes NaN, which fails the range test below; 3.5 may pass the
    // range but not the floor test.
    const double d = v.numberOr(std::nan(""));
    if (!(d >= lo && d <= hi) || std::floor(d) != d) {
        outOfRange = true;
        return fallback;
    }
    return d;
}

Loaded load(const std::filesystem::path& file) {
    Loaded out;
    auto text = Files::read(file);
    if (!text) return out;
    auto doc = json::decode(*text);
    TableRef root = doc.ok() ? doc.value.tableOr() : nullptr;
    if (!root) {
        out.readable = false;
        return out;
    }
    constexpr double kIntMin = std::numeric_limits<int>::min(), kIntMax = std::numeric_limits<int>::max();
    bool& bad = out.outOfRange;
    out.badge = static_cast<int>(wholeIn(root->get("badge"), kIntMin, kIntMax, 0, bad));
    out.nextId = static_cast<std::uint64_t>(wholeIn(root->get("nextId"), 1, kMaxId, 1, bad));
    if (auto list = root->get("scheduled").tableOr())
        for (const auto& item : list->listPart()) {
            auto entry = item.tableOr();
            if (!entry) continue;
            const double fireAt = entry->get("fireAt").numberOr(0);
            // -1 marks an id that is missing or bad, since usable ones start at 0. The limit is
            // one below kMaxId so that id + 1, used for nextId, stays exact.
            const double id = wholeIn(entry->get("id"), 0, kMaxId - 1, -1, bad);
            // A reminder at no moment the calendar can name, or without a usable id, is dropped.
            if (!(fireAt >= kEarliestTime && fireAt <= kLatestTime) || id < 0) {
                bad = true;
                continue;
            }
            ScheduledNotification n;
            n.id = static_cast<std::uint64_t>(id);
            n.options.alert = entry->get("alert").stringOr("");
            n.options.badge = static_cast<int>(wholeIn(entry->get("badge"), kIntMin, kIntMax, 0, bad));
            n.options.sound = entry->get("sound").stringOr("");
            n.fireAt = fireAt;
            // Keeps new ids clear of loaded ones: with nextId 3 and a loaded id 7, the next is 8.
            out.nextId = std::max(out.nextId, n.id + 1);
            out.scheduled.push_back(std::move(n));
        }
    return out;
}

}  // namespace

double utcSeconds(const UtcTime& w) {
    if (w.month < 1 || w.month > 12 || w.day < 1 || w.day > 31 || w.hour < 0 || w.hour > 23 || w.minute < 0 ||
        w.minute > 59 || w.second < 0 || w.second > 60)
        return -1;
    std::tm t{};
    t.tm_year = w.year - 1900;
    t.tm_mon = w.month - 1;
    t.tm_mday = w.day;
    t.tm_hour = w.hour;
    t.tm_min = w.minute;
    t.tm_sec = w.second;
    // timegm normalises t in place, which is what lets the next line notice a day that the month
    // does not have.
    const std::time_t s = ::timegm(&t);
    if (t.tm_mday != w.day) return -1;  // 31 April rolled over into May
    return static_cast<double>(s);
}

std::string formatUtc(double unixSeconds) {
    if (!(unixSeconds >= kEarliestTime && unixSeconds <= kLatestTime)) return "(no date)";
    // A plain cast rounds toward zero and would show -0.5 as the first second of 1970; floor gives
    // the second before it.
    const std::time_t s = static_cast<std::time_t>(std::floor(unixSeconds));
    std::tm t{};
    ::gmtime_r(&s, &t);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &t);
    return text;
}

DesktopLocalNotifications::DesktopLocalNotifications(std::filesystem::path documentsFolder,
                                                     const Clock& clock)
    : file_(std::move(documentsFolder) / kNotificationsFile), clock_(clock) {
    auto loaded = load(file_);
    if (!loaded.readable) {
        warn("LocalNotifications", "load", "the notifications document cannot be read; it was kept aside");
        (void)Files::keepAside(file_);
        // Leaves the member defaults: nothing scheduled, badge 0 and ids from 1.
        return;
    }
    if (loaded.outOfRange)
        warn("LocalNotifications", "load",
             "the notifications document holds numbers out of range; those fields took their defaults");
    scheduled_ = std::move(loaded.scheduled);
    badge_ = loaded.badge;
    nextId_ = loaded.nextId;
}

std::uint64_t DesktopLocalNotifications::add(const NotificationOptions& options, double fireAt) {
    // Ids start at 1, since schedule and scheduleAt return 0 for a refusal.
    ScheduledNotification n{nextId_++, options, fireAt};
    scheduled_.push_back(n);
    save();
    return n.id;
}

std::uint64_t DesktopLocalNotifications::schedule(const NotificationOptions& options, double secondsFromNow) {
    // Must come before the max below, where NaN would turn into 0 and fire at once. Negative
    // delays do become now.
    if (!std::isfinite(secondsFromNow)) return 0;
    const double at = clock_.wallSeconds() + std::max(0.0, secondsFromNow);
    if (!(at <= kLatestTime)) return 0;
    return add(options, at);
}

std::uint64_t DesktopLocalNotifications::scheduleAt(const NotificationOptions& options, const UtcTime& when) {
    const double at = utcSeconds(when);
    // Negative covers both an invalid field and a moment before 1970. The time is not compared
    // with the clock, so a past moment from 1970 on is accepted.
    if (at < 0 || at > kLatestTime) return 0;
    return add(options, at);
}

void DesktopLocalNotifications::cancelAll() {
    // nextId_ is left alone, so ids of cancelled notifications are not given out again.
    scheduled_.clear();
    save();
}

void DesktopLocalNotifications::setBadge(int badge) {
    badge_ = badge;
    save();
}

void DesktopLocalNotifications::batch(const std::function<void()>& work) {
    auto end = [this] {
        // The count must go down even when nothing changed, so it comes first in the test;
        // otherwise a batch without changes would leave the depth above 0 and later saves would
        // never be written. With nested batches only the outermost brings it to 0.
        if (--batchDepth_ == 0 && unsaved_) write();
    };
    ++batchDepth_;
    try {
        work();
    } catch (...) {
        end();  // what was changed before the throw is kept
        throw;
    }
    end();
}

void DesktopLocalNotifications::save() {
    if (batchDepth_ > 0) {
        unsaved_ = true;
        return;
    }
    write();
}

void DesktopLocalNotifications::write() {
    // Cleared even if the write fails: memory stays ahead of the file until the next change writes
    // everything again.
    unsaved_ = false;
    auto list = Table::make();
    // fireAtUTC is for people reading the file; load takes the time from fireAt alone.
    for (const auto& n : scheduled_)
        list->append(Table::record({{"id", n.id},
                                    {"alert", n.options.alert},
                                    {"badge", n.options.badge},
                                    {"sound", n.options.sound},
                                    {"fireAt", n.fireAt},
                                    {"fireAtUTC", formatUtc(n.fireAt)}}));
    auto root = Table::record({{"badge", badge_}, {"nextId", nextId_}, {"scheduled", list}});
    if (!Files::writeAtomic(file_, json::encode(Value(root), true)))
        warn("LocalNotifications", "save", "the notifications document cannot be written");
}

namespace {

std::vector<std::string> describe(const std::filesystem::path& file, const Loaded& loaded) {
    if (!loaded.readable) return {"The local notifications document " + file.string() + " cannot be read."};
    auto list = loaded.scheduled;
    // Sorts a copy, and stably, so notifications at one moment keep their order in the document.
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return a.fireAt < b.fireAt; });
    std::vector<std::string> lines;
    lines.push_back(std::to_string(list.size()) + " local notification" + (list.size() == 1 ? "" : "s") +
                    " scheduled; badge " + std::to_string(loaded.badge));
    for (const auto& n : list) {
        std::string line = formatUtc(n.fireAt) + "  badge " + std::to_string(n.options.badge);
        if (!n.options.sound.empty()) line += "  sound " + n.options.sound;
        // Encoding as JSON quotes the alert and escapes its line breaks, which keeps one
        // notification on one line.
        line += "  " + json::encode(Value(n.options.alert));
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace

std::vector<std::string> describeScheduledNotifications(const std::filesystem::path& documentsFolder) {
    const auto file = documentsFolder / kNotificationsFile;
    return describe(file, load(file));
}

bool printScheduledNotifications(const std::filesystem::path& documentsFolder) {
    const auto file = documentsFolder / kNotificationsFile;
    // Loaded once, so the lines and the result describe the same state. A missing document counts
    // as readable; an unreadable one is reported and left in place.
    const auto loaded = load(file);
    for (const auto& line : describe(file, loaded)) log::print(line);
    return loaded.readable;
}

}  // namespace platform::services
