/*
 * Asks each need's trials manager whether the clock lies before its period, keeps the largest step
 * back, and warns, counts and logs at most once per call however many needs report one.
 */
#include "Care/ClockCheck.hpp"

#include "Care/AttributesManager.hpp"
#include "platform/Value.hpp"
#include "vxlibrary/VXAnalytics.hpp"
#include "vxlibrary/VXSettingsFile.hpp"
#include "vxlibrary/VXTrialsManager.hpp"

namespace Care {

bool ClockCheck::check(const std::map<std::string, std::shared_ptr<AttributesManager>>& needs) {
    // Every manager restarts its period when the clock lies before it; the warning comes once.
    double largest = 0;
    for (const auto& [status, manager] : needs) {
        auto [back, difference] = manager->trials()->checkForNegativeTime(true);
        if (back && difference > largest) largest = difference;
    }
    // Exactly 86400 s still returns false, as does an empty map, since largest then stays 0.
    if (largest <= kClockBackLimit) return false;
    if (warn_) warn_();
    auto settings = context_->settings();
    const double count = settings->read(kTimeChangedCountKey).numberOr(0) + 1;
    settings->write(kTimeChangedCountKey, count);
    settings->save();
    context_->analytics()->logEvent("changedDeviceTime", platform::Table::record({{"count", count}}));
    return true;
}

}  // namespace Care
