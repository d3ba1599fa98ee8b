/*
 * Checks the logger's two outputs, the console and a file, and that both stay silent when debug is
 * off. The fixture publishes the debug flag before it loads the logger, captures console lines and
 * reads the log file from the data folder. Messages go in through the logger's methods or the
 * published customPrint function.
 */
#include "vxlibrary/VXLogger.hpp"

#include <gtest/gtest.h>

#include "platform/Files.hpp"
#include "platform/Log.hpp"
#include "platform/support/TestRuntime.hpp"
#include "vxlibrary/Globals.hpp"

using platform::Table;
using platform::Value;
using platform::Values;
using vxlibrary::VXLogger;

class VXLoggerTest : public test::RuntimeFixture {
  protected:
    // The flag has to be in place before the load, so a test picks its mode with this call.
    std::shared_ptr<VXLogger> start(bool debug) {
        vxlibrary::publish("configVX", Table::record({{"debug", debug}}));
        return VXLogger::load();
    }
    // "<missing>" tells a file that was never created from an empty one.
    std::string logFile() const {
        return platform::Files::read(dataDir() / VXLogger::kLogFile).value_or("<missing>");
    }
    platform::log::Capture log;
};

TEST_F(VXLoggerTest, ReleaseBuildDoesNothing) {
    auto logger = start(false);
    logger->info({"ready"});
    logger->log({Value(vxlibrary::kLoggerCritical), "down"});
    // The function is published in a release build too, so callers need no check; it just prints
    // nothing.
    vxlibrary::global("customPrint").asFunction()->call({"INFO", "x"});
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(logFile(), "<missing>");
    // The name says debug but the value is the info level, which is why the first case below
    // prints as INFO.
    EXPECT_EQ(vxlibrary::global("kLoggerDebug"), Value("LoggerInfo"));
}

TEST_F(VXLoggerTest, LevelsOfLog) {
    auto logger = start(true);
    // The first argument is the level and the rest are numbered from 1. A first argument that is
    // no level becomes the message itself, at INFO, and what follows is dropped.
    struct Case {
        Values arguments;
        std::vector<std::string> printed;
    };
    const Case cases[] = {
        {{Value(vxlibrary::kLoggerDebug), "a", 2}, {"", "INFO:1: a", "INFO:2: 2"}},
        {{Value(vxlibrary::kLoggerWarning), "b"}, {"", "WARNING:1: b"}},
        {{Value(vxlibrary::kLoggerError), "c"}, {"", "ERROR:1: c"}},
        {{Value(vxlibrary::kLoggerCritical), "d"}, {"", "CRITICAL:1: d"}},
        {{"just this", "dropped"}, {"", "INFO:1: just this"}},
    };
    for (const auto& c : cases) {
        // Clears the captured console lines; the file keeps growing, so it is compared once, after
        // all cases.
        log.clear();
        logger->log(c.arguments);
        EXPECT_EQ(log.lines(), c.printed) << c.arguments[0].toString();
    }
    EXPECT_EQ(logFile(), "a\n2\nb\nc\nd\njust this\n");
}

TEST_F(VXLoggerTest, TablesGoToTheConsoleOnlyAndAnAbsentValueEndsTheList) {
    auto logger = start(true);
    auto t = Table::record({{"coins", 5}});
    // The table takes number 1 and the number 2, though the file receives just the number.
    vxlibrary::global("customPrint").asFunction()->call({"INFO", t, 73.2, Value(), "after the gap"});
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"", "INFO:1: ", Value(t).toString() + " {",
                                                     "  [coins] => 5", "}", "INFO:2: 73.2"}));
    EXPECT_EQ(logFile(), "73.2\n");

    // The file grows across runs and is never cleared.
    platform::Runtime later(rt().options());
    // The later runtime needs its own configuration. It has the same options, so it writes to the
    // same file.
    vxlibrary::publish("configVX", Table::record({{"debug", true}}));
    VXLogger::load()->warning({"again"});
    EXPECT_EQ(logFile(), "73.2\nagain\n");
}
