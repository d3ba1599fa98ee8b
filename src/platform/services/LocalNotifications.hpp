#pragma once

// Local notifications: alerts the device shows while the game is not running. The desktop has no such
// thing, so its stand-in keeps what is scheduled in "LocalNotifications.json" in the documents folder,
// where `zuu --list-notifications` reads it (describeScheduledNotifications).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace platform {
class Clock;
}

namespace platform::services {

struct NotificationOptions {
    std::string alert;
    int badge = 0;
    std::string sound;  // a file name the device plays with it
};

// A calendar moment in UTC.
struct UtcTime {
    int year = 1970;
    int month = 1;  // 1 to 12
    int day = 1;    // 1 to 31
    int hour = 0;
    int minute = 0;
    int second = 0;
};

struct ScheduledNotification {
    std::uint64_t id = 0;
    NotificationOptions options;
    double fireAt = 0;  // Unix seconds
};

class LocalNotifications {
  public:
    virtual ~LocalNotifications() = default;
    // Both return the new notification's id, or 0 when the time is not a moment (nothing is scheduled).
    virtual std::uint64_t schedule(const NotificationOptions& options, double secondsFromNow) = 0;
    virtual std::uint64_t scheduleAt(const NotificationOptions& options, const UtcTime& when) = 0;
    virtual void cancelAll() = 0;
    virtual void setBadge(int badge) = 0;
    virtual int badge() const = 0;
    virtual std::vector<ScheduledNotification> scheduled() const = 0;
    // Runs work as one change: a stand-in that keeps the schedule in a document writes it once, at the
    // end (also when work throws), rather than after each of a dozen cancels and schedules.
    virtual void batch(const std::function<void()>& work) { work(); }
};

inline constexpr const char* kNotificationsFile = "LocalNotifications.json";

class DesktopLocalNotifications : public LocalNotifications {
  public:
    // Times from now are taken from the clock's wall time. A file that cannot be decoded is kept aside.
    DesktopLocalNotifications(std::filesystem::path documentsFolder, const Clock& clock);

    std::uint64_t schedule(const NotificationOptions& options, double secondsFromNow) override;
    std::uint64_t scheduleAt(const NotificationOptions& options, const UtcTime& when) override;
    void cancelAll() override;
    void setBadge(int badge) override;
    int badge() const override { return badge_; }
    std::vector<ScheduledNotification> scheduled() const override { return scheduled_; }
    void batch(const std::function<void()>& work) override;

  private:
    std::uint64_t add(const NotificationOptions& options, double fireAt);
    // Inside a batch it only notes that the document is to be written at the batch's end.
    void save();
    void write();

    std::filesystem::path file_;
    const Clock& clock_;
    std::vector<ScheduledNotification> scheduled_;
    int badge_ = 0;
    std::uint64_t nextId_ = 1;
    int batchDepth_ = 0;
    bool unsaved_ = false;
};

// Unix seconds of a UTC moment, or a negative number when a field is out of its range.
double utcSeconds(const UtcTime& when);
// "2026-01-01T08:30:00Z"
std::string formatUtc(double unixSeconds);

// One line per scheduled notification, in time order, after a heading line; for --list-notifications.
std::vector<std::string> describeScheduledNotifications(const std::filesystem::path& documentsFolder);
// The same lines through the log sink; false when the document cannot be read.
bool printScheduledNotifications(const std::filesystem::path& documentsFolder);

}  // namespace platform::services
