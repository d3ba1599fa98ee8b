#pragma once

// Local notifications by name: the options of each name come from configVXLocalNotifications (read
// once, at load), and go to the platform's scheduler. The player's switch for reminders is stored in
// the settings document under "kVXLocalNotificationsEnabled" (absent means on).
//
// A time is a number of seconds from now or a UTC calendar record {year, month, day, hour, minute,
// second}; formatUTCDate gives such records, with weekday (1 is Sunday), yearDay and isDst added.

#include <memory>
#include <optional>
#include <string>

#include "platform/Value.hpp"

namespace vxlibrary {

class VXLocalNotifications : public platform::Object {
  public:
    static constexpr const char* kEnabledSetting = "kVXLocalNotificationsEnabled";

    // Reads configVXLocalNotifications and the switch, and publishes itself as VXLocalNotifications;
    // a second call gives the published service.
    static std::shared_ptr<VXLocalNotifications> load();
    static std::shared_ptr<VXLocalNotifications> current();

    std::string typeName() const override { return "VXLocalNotifications"; }

    // A fresh record {alert, badge, sound} of the name's entry; raises for a name without one.
    platform::TableRef getOptionsOfNotif(const std::string& name) const;

    // ("register" in the module's own terms, a keyword in C++.) A text is a name, a record the options
    // themselves. With both a repeat count and a repeat interval (seconds), the same options are
    // scheduled again at time + interval x i for i from 1 to the count; repeats need the time in
    // seconds.
    void registerNotification(const platform::Value& nameOrOptions, const platform::Value& time,
                              const platform::Value& repeatCount = {},
                              const platform::Value& repeatInterval = {});
    // registerNotification while the switch is on; nothing otherwise.
    void registerIfEnabled(const platform::Value& nameOrOptions, const platform::Value& time,
                           const platform::Value& repeatCount = {},
                           const platform::Value& repeatInterval = {});
    void registerUTC(const std::string& name, const platform::TableRef& utc);
    // Cancels everything the game has scheduled.
    void unregisterAll();
    void clearBadge();

    static platform::TableRef formatUTCDate(double unixSeconds);
    // The calendar record of the wall clock's now.
    platform::TableRef getUTCDate() const;

    bool initEnableLocalNotifications();
    bool getEnableLocalNotifications();
    // Stores and writes the switch when it changes or when forced; switching off cancels everything.
    // Switching on schedules nothing by itself.
    void setEnableLocalNotifications(bool flag, bool force = false);

  private:
    VXLocalNotifications() = default;
    void schedule(const platform::TableRef& options, const platform::Value& time, const char* operation);

    platform::TableRef config_;
    std::optional<bool> isEnabled_;
};

}  // namespace vxlibrary
