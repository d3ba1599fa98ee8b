/*
 * Logs three events through the runtime's analytics service and compares the JSON Lines file it
 * leaves in the data folder, one object a line in call order.
 */
#include "platform/services/Analytics.hpp"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/Files.hpp"
#include "platform/Json.hpp"
#include "platform/support/TestRuntime.hpp"

class AnalyticsTest : public test::RuntimeFixture {};

TEST_F(AnalyticsTest, EventsAreAppendedAsJsonLinesWithTheirParameters) {
    auto& analytics = rt().services().analytics();
    analytics.logEvent("Navigation", platform::Table::record({{"screen", "ScreenRoom1"}, {"level", 3}}));
    // Moves the runtime's clock by 2.5 s, so the later stamps read 1767225602.5: seconds with a
    // fraction.
    rt().clock().advanceMs(2500);
    // Null parameters leave the "params" key out altogether.
    analytics.logEvent("ApplicationStarted", nullptr);
    auto callback = platform::makeFunction([](const platform::Values&) {});
    // A function has no JSON form, so it is written as the string "function".
    analytics.logEvent("odd", platform::Table::record({{"fn", platform::Value(callback)},
                                                       {"list", platform::Table::list({1, 2})}}));

    std::istringstream lines(*platform::Files::read(dataDir() / "analytics.jsonl"));
    std::vector<std::string> got;
    for (std::string line; std::getline(lines, line);) got.push_back(line);
    const std::vector<std::string> expected = {
        R"({"time":1767225600,"event":"Navigation","params":{"screen":"ScreenRoom1","level":3}})",
        R"({"time":1767225602.5,"event":"ApplicationStarted"})",
        R"({"time":1767225602.5,"event":"odd","params":{"fn":"function","list":[1,2]}})",
    };
    EXPECT_EQ(got, expected);
}
