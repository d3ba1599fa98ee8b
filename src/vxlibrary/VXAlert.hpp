#pragma once

// Alerts shown under limits that survive restarts: at most so many times in all and per run, not
// before a stored moment, never again after dontShowAgain, and for a time-controlled alert at least
// its interval in minutes apart. Counts and times are rows of the table `alerts` of the database
// `db` (see VXDBHandle), keyed by title; the entries of the alerts are registered anew every run.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Value.hpp"
#include "platform/popups/Alert.hpp"

namespace vxlibrary {

class VXDBHandle;

struct AlertEntry {
    std::string title, message;
    std::vector<std::string> buttons;
    platform::popups::AlertListener callback;
    // 0 or less: no limit.
    int timesToDisplay = -1;
    int timesPerSession = 1;
    int displayedThisSession = 0;
    bool timeControled = false;
    double timeInterval = 0;
};

class VXAlert : public platform::Object {
  public:
    // Loads VXDB, creates the table `alerts` on the published `db` and publishes the module as
    // VXAlert; a second call gives the published module. Raises when `db` is not published.
    static std::shared_ptr<VXAlert> load();

    std::string typeName() const override { return "VXAlert"; }

    // Registers the alert; a title with a row keeps its stored counts and times.
    void addAlert(const std::string& title, const std::string& message, std::vector<std::string> buttons,
                  platform::popups::AlertListener callback, std::optional<int> timesToDisplay = std::nullopt,
                  std::optional<int> timesPerSession = std::nullopt);
    // Registers an alert shown at most once a run and intervalMinutes apart; a new one first waits
    // one interval. Raises without an interval (or with one that is not a positive number).
    void addTimeControledAlert(const std::string& title, const std::string& message,
                               std::vector<std::string> buttons, platform::popups::AlertListener callback,
                               std::optional<int> timesToDisplay, std::optional<double> intervalMinutes);
    // Shows the alert when its limits allow; true when it was shown.
    bool displayAlert(const std::string& title);
    // The stored lastDisplayed in wall-clock seconds, or nothing without a row.
    std::optional<double> getLastTimeDisplayed(const std::string& title);
    void dontShowAgain(const std::string& title);
    void resetAlert(const std::string& title);

    // The entry registered in this run, or nullptr.
    const AlertEntry* entry(const std::string& title) const;

    // The wall-clock seconds n minutes after `now` on the local calendar.
    static double minutesAfter(double now, double minutes);

  private:
    explicit VXAlert(std::shared_ptr<VXDBHandle> db) : db_(std::move(db)) {}
    void setCount(const std::string& title, int count, std::string_view operation);
    std::shared_ptr<VXDBHandle> db_;
    std::map<std::string, AlertEntry> entries_;
};

}  // namespace vxlibrary
