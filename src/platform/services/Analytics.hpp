#pragma once

// Analytics: named events with parameters. The desktop stand-in appends one JSON line per event to
// "analytics.jsonl" in the documents folder: {"time": Unix seconds, "event": name, "params": {...}}.

#include <filesystem>
#include <string>

#include "platform/Value.hpp"

namespace platform {
class Clock;
}

namespace platform::services {

inline constexpr const char* kAnalyticsFile = "analytics.jsonl";

class Analytics {
  public:
    virtual ~Analytics() = default;
    // params may be null.
    virtual void logEvent(const std::string& name, const TableRef& params) = 0;
};

class DesktopAnalytics : public Analytics {
  public:
    DesktopAnalytics(std::filesystem::path documentsFolder, const Clock& clock);
    // Parameters that JSON cannot hold (functions, objects) are written as their kind of value.
    void logEvent(const std::string& name, const TableRef& params) override;

  private:
    std::filesystem::path file_;
    const Clock& clock_;
};

}  // namespace platform::services
