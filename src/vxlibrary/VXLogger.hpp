#pragma once

// The debug-build logger: prints leveled values and appends each value that is no table to "log.txt"
// in the documents folder, which grows across runs and is never cleared. With `debug` of configVX
// off when it loads, every operation does nothing. The game itself does not call it.

#include <memory>
#include <string_view>

#include "platform/Value.hpp"

namespace vxlibrary {

inline constexpr const char* kLoggerInfo = "LoggerInfo";
inline constexpr const char* kLoggerWarning = "LoggerWarning";
inline constexpr const char* kLoggerError = "LoggerError";
inline constexpr const char* kLoggerCritical = "LoggerCritical";
// Debug messages are logged as info.
inline constexpr const char* kLoggerDebug = "LoggerInfo";

class VXLogger : public platform::Object {
  public:
    static constexpr const char* kGlobal = "VXLogger";
    static constexpr const char* kLogFile = "log.txt";

    // Creates the logger (once per runtime) and publishes it as VXLogger, with the level globals
    // and the global customPrint (levelName, values...).
    static std::shared_ptr<VXLogger> load();
    static std::shared_ptr<VXLogger> current();

    std::string typeName() const override { return "VXLogger"; }
    bool enabled() const { return enabled_; }

    void info(const platform::Values& values);
    void warning(const platform::Values& values);
    void error(const platform::Values& values);
    // The first argument picks the level (kLoggerInfo, ...) of the values after it. A first
    // argument that is no level is logged alone, as info; the values after it are dropped.
    void log(const platform::Values& arguments);
    // Prints an empty line, then each value up to the first absent one as "LEVEL:N: " and the
    // value. A table is printed entry by entry and only to the console; any other value is also
    // appended to the log file.
    void customPrint(std::string_view levelName, const platform::Values& values);

  private:
    bool enabled_ = false;
};

}  // namespace vxlibrary
