/*
 * Turns notification options and a time into calls on the platform's scheduler, and keeps the
 * player's switch for reminders. The registering methods meet in schedule, which chooses between a
 * delay and a calendar date by the type of the time value. The switch is cached in memory and
 * backed by the settings file; of the registering methods only registerIfEnabled looks at it, the
 * others schedule regardless.
 */
#include "vxlibrary/VXLocalNotifications.hpp"

#include <cmath>
#include <ctime>

#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXSettingsFile.hpp"
#include "vxlibrary/VXUtil.hpp"

namespace vxlibrary {

using platform::Runtime;
using platform::Table;
using platform::TableRef;
using platform::Value;
namespace services = platform::services;

namespace {

constexpr const char* kModule = "VXLocalNotifications";

services::LocalNotifications& scheduler() {
    return Runtime::current().services().notifications();
}

services::NotificationOptions optionsFrom(const TableRef& record) {
    services::NotificationOptions o;
    o.alert = (*record)["alert"].stringOr("");
    o.badge = static_cast<int>((*record)["badge"].numberOr(0));
    o.sound = (*record)["sound"].stringOr("");
    return o;
}

int field(const TableRef& utc, const char* name, int fallback) {
    return static_cast<int>((*utc)[name].numberOr(fallback));
}

// Missing parts fall back to the start of the epoch or of the period: {year = 2030} means 1
// January 2030, 00:00:00. The weekday, yearDay and isDst that formatUTCDate adds are ignored here.
services::UtcTime utcTimeFrom(const TableRef& utc) {
    return {field(utc, "year", 1970), field(utc, "month", 1),  field(utc, "day", 1),
            field(utc, "hour", 0),    field(utc, "minute", 0), field(utc, "second", 0)};
}

}  // namespace

std::shared_ptr<VXLocalNotifications> VXLocalNotifications::load() {
    if (auto existing = global("VXLocalNotifications").asObjectOf<VXLocalNotifications>()) return existing;
    std::shared_ptr<VXLocalNotifications> service(new VXLocalNotifications());
    // Null when the global is no table; each lookup by name then raises.
    service->config_ = global("configVXLocalNotifications").tableOr();
    // The switch is read before publishing, so whoever finds the global finds it settled.
    service->initEnableLocalNotifications();
    publish("VXLocalNotifications", service);
    return service;
}

std::shared_ptr<VXLocalNotifications> VXLocalNotifications::current() {
    return requireGlobalObject<VXLocalNotifications>("VXLocalNotifications");
}

TableRef VXLocalNotifications::getOptionsOfNotif(const std::string& name) const {
    TableRef entry = config_ ? config_->get(Value(name)).tableOr() : nullptr;
    if (!entry)
        platform::raise(kModule, "getOptionsOfNotif",
                        "Local Notification not found for title '" + name + "'!");
    // A new record, so setting its fields leaves the configuration alone. A field absent from the
    // entry stays nil until optionsFrom gives it a default.
    return Table::record(
        {{"alert", (*entry)["alert"]}, {"badge", (*entry)["badge"]}, {"sound", (*entry)["sound"]}});
}

// operation is the public method's name for the error text. The scheduler's results are dropped,
// so this class cannot cancel a single notification; unregisterAll takes back all of them.
void VXLocalNotifications::schedule(const TableRef& options, const Value& time, const char* operation) {
    if (time.isNumber()) {
        (void)scheduler().schedule(optionsFrom(options), time.asNumber());
    } else if (time.isTable()) {
        (void)scheduler().scheduleAt(optionsFrom(options), utcTimeFrom(time.asTable()));
    } else {
        platform::raise(
            kModule, operation,
            "time must be seconds from now or a UTC calendar record, got " + VXUtil::injectiveToString(time));
    }
}

void VXLocalNotifications::registerNotification(const Value& nameOrOptions, const Value& time,
                                                const Value& repeatCount, const Value& repeatInterval) {
    TableRef options;
    if (nameOrOptions.isString())
        options = getOptionsOfNotif(nameOrOptions.asString());
    else if (nameOrOptions.isTable())
        options = nameOrOptions.asTable();
    else
        platform::raise(
            kModule, "register",
            "a notification name or options expected, got " + VXUtil::injectiveToString(nameOrOptions));
    // Giving just one of the two is no error: the notification is scheduled once.
    const bool repeats = !repeatCount.isNil() && !repeatInterval.isNil();
    // Checked before the first schedule call, so a malformed repeat leaves nothing half
    // registered.
    if (repeats && (!time.isNumber() || !repeatCount.isNumber() || !repeatInterval.isNumber()))
        platform::raise(kModule, "register", "repeats need the time, the count and the interval in seconds");
    schedule(options, time, "register");
    if (!repeats) return;
    // The count is rounded down and comes on top of the first one: time 60, count 2.7 and interval
    // 10 schedule at 60, 70 and 80. A count below 1 adds none.
    const auto count = static_cast<long long>(std::floor(repeatCount.asNumber()));
    for (long long i = 1; i <= count; ++i)
        schedule(options, Value(time.asNumber() + repeatInterval.asNumber() * static_cast<double>(i)),
                 "register");
}

void VXLocalNotifications::registerIfEnabled(const Value& nameOrOptions, const Value& time,
                                             const Value& repeatCount, const Value& repeatInterval) {
    // While the switch is off the arguments are not looked at, so an unknown name raises only when
    // it is on.
    if (getEnableLocalNotifications()) registerNotification(nameOrOptions, time, repeatCount, repeatInterval);
}

void VXLocalNotifications::registerUTC(const std::string& name, const TableRef& utc) {
    // A null record becomes nil, which schedule refuses with an error naming registerUTC.
    schedule(getOptionsOfNotif(name), utc ? Value(utc) : Value(), "registerUTC");
}

void VXLocalNotifications::unregisterAll() {
    scheduler().cancelAll();
}

void VXLocalNotifications::clearBadge() {
    scheduler().setBadge(0);
}

TableRef VXLocalNotifications::formatUTCDate(double unixSeconds) {
    // Rounding down matters before 1970: -0.5 becomes -1, the last second of 1969, where a plain
    // cast would give 0.
    const auto s = static_cast<std::time_t>(std::floor(unixSeconds));
    std::tm t{};
    ::gmtime_r(&s, &t);
    // The C fields count years from 1900 and months, weekdays and year days from 0. Second 0 gives
    // 1970, month 1, day 1, weekday 5 (a Thursday) and yearDay 1.
    return Table::record({{"year", t.tm_year + 1900},
                          {"month", t.tm_mon + 1},
                          {"day", t.tm_mday},
                          {"hour", t.tm_hour},
                          {"minute", t.tm_min},
                          {"second", t.tm_sec},
                          {"weekday", t.tm_wday + 1},
                          {"yearDay", t.tm_yday + 1},
                          {"isDst", false}});
}

TableRef VXLocalNotifications::getUTCDate() const {
    return formatUTCDate(Runtime::current().clock().wallSeconds());
}

bool VXLocalNotifications::initEnableLocalNotifications() {
    Value stored = VXSettingsFile::current()->read(kEnabledSetting);
    if (!stored.isNil() && !stored.isBool()) {
        platform::warn(
            kModule, "getEnableLocalNotifications",
            std::string("the stored setting ") + kEnabledSetting + " is no true or false; it is taken as on");
        // A malformed value is treated like an absent one; the stored setting is not rewritten.
        stored = Value();
    }
    isEnabled_ = stored.isNil() || stored.truthy();
    return *isEnabled_;
}

bool VXLocalNotifications::getEnableLocalNotifications() {
    if (!isEnabled_) return initEnableLocalNotifications();
    return *isEnabled_;
}

void VXLocalNotifications::setEnableLocalNotifications(bool flag, bool force) {
    // An unset switch equals neither true nor false, so the first call goes through. Repeating the
    // current value without force neither writes nor cancels.
    if (isEnabled_ == flag && !force) return;
    isEnabled_ = flag;
    VXSettingsFile::current()->write(kEnabledSetting, flag);
    if (!flag) unregisterAll();
}

}  // namespace vxlibrary
