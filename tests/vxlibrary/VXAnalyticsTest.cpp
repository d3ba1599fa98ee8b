/*
 * Runs the analytics service on a test runtime and checks what reaches the platform's analytics
 * service, the analytics file and the log. Tests that need a loaded service go through start,
 * which publishes the configuration globals first and then calls load. Tests that swap the
 * platform's service do so after start, so the loaded VXAnalytics has to use whichever service is
 * installed when an event comes in. Ownership of a swapped-in service moves to the runtime, and
 * the test keeps a raw pointer to read what was recorded.
 */
#include "vxlibrary/VXAnalytics.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/Files.hpp"
#include "platform/Json.hpp"
#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "platform/support/TestRuntime.hpp"
#include "support/FakeServices.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXUtil.hpp"

using platform::Table;
using platform::TableRef;
using platform::Value;
using vxlibrary::VXAnalytics;

namespace {

// Fails the first `failures` events it is given, then records.
class FailingAnalytics : public platform::services::Analytics {
  public:
    explicit FailingAnalytics(int failures) : failures_(failures) {}
    // The name is noted before the throw, so tried holds every attempt and events just those that
    // got through. With failures 1, the first call throws and leaves 0, and the second finds 0 > 0
    // false and records.
    void logEvent(const std::string& name, const TableRef& params) override {
        tried.push_back(name);
        if (failures_-- > 0) throw std::runtime_error("no service");
        events.emplace_back(name, params);
    }
    std::vector<std::string> tried;
    std::vector<std::pair<std::string, TableRef>> events;

  private:
    int failures_;
};

}  // namespace

class VXAnalyticsTest : public test::RuntimeFixture {
  protected:
    // Only the google flag is true, so a service loaded here takes the "android" key whatever
    // debug is.
    std::shared_ptr<VXAnalytics> start(bool debug) {
        vxlibrary::publish("configVX", Table::record({{"debug", debug}}));
        vxlibrary::publish("VXStore", Table::record({{"amazon", false}, {"google", true}, {"apple", false}}));
        vxlibrary::publish(
            "configVXAnalytics",
            Table::record({{"iOS", "IOSKEY"}, {"android", "ANDROIDKEY"}, {"amazon", "AMAZONKEY"}}));
        return VXAnalytics::load();
    }
    // A file that was never written gives an empty list, so a test sees a wrong count instead of a
    // read error.
    std::vector<TableRef> analyticsFile() const {
        std::vector<TableRef> lines;
        auto text = platform::Files::read(dataDir() / platform::services::kAnalyticsFile);
        if (!text) return lines;
        for (const auto& line : vxlibrary::VXUtil::split(*text, "\n"))
            lines.push_back(platform::json::decode(line).value.tableOr());
        return lines;
    }
};

TEST_F(VXAnalyticsTest, ReleaseBuildWritesEventsThroughTheStandIn) {
    auto analytics = start(false);
    EXPECT_EQ(vxlibrary::global("analytics").asObjectOf<VXAnalytics>(), analytics);
    EXPECT_EQ(analytics->key(), "ANDROIDKEY");  // the Google store build
    platform::log::Capture log;

    analytics->logEvent("Navigation", Table::record({{"screen", "ScreenRoom1"}}));
    analytics->logEvent("ApplicationStarted");

    auto lines = analyticsFile();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]->get("event"), Value("Navigation"));
    EXPECT_EQ(lines[0]->get("params").asTable()->get("screen"), Value("ScreenRoom1"));
    EXPECT_EQ(lines[1]->get("event"), Value("ApplicationStarted"));
    // An event logged without parameters leaves the field out; no empty table is written in its
    // place.
    EXPECT_FALSE(lines[1]->has("params"));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(VXAnalyticsTest, StoreBuildPicksTheKey) {
    // storeKey is static and reads the globals at each call, so this test loads no service and
    // just republishes VXStore between cases.
    vxlibrary::publish(
        "configVXAnalytics",
        Table::record({{"iOS", "IOSKEY"}, {"android", "ANDROIDKEY"}, {"amazon", "AMAZONKEY"}}));
    struct Case {
        const char* store;
        const char* key;
    };
    for (const Case& c :
         {Case{"google", "ANDROIDKEY"}, Case{"apple", "IOSKEY"}, Case{"amazon", "AMAZONKEY"}}) {
        // The record holds a single flag: the other two stores are absent, which has to count the
        // same as false.
        vxlibrary::publish("VXStore", Table::record({{c.store, true}}));
        EXPECT_EQ(VXAnalytics::storeKey(), c.key) << c.store;
    }
    // The amazon flag of the last case is still published, but without the key table the lookup
    // must come back without raising.
    vxlibrary::publish("configVXAnalytics", Value());
    EXPECT_EQ(VXAnalytics::storeKey(), "");
}

TEST_F(VXAnalyticsTest, DebugBuildPrintsEventsAndSendsNothing) {
    auto analytics = start(true);
    auto fake = std::make_unique<test::FakeAnalytics>();
    auto* sent = fake.get();
    rt().services().setAnalytics(std::move(fake));
    platform::log::Capture log;

    auto params = Table::record({{"name", "kFoodBread"}});
    analytics->logEvent("shopFakeMoneyPurchased", params);
    analytics->logEvent("shopCreditsOfferRefuse");

    // An event with parameters prints its name, the table's text form with an opening brace, one
    // line for each field and a closing brace. One without parameters prints its name alone.
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{"shopFakeMoneyPurchased", Value(params).toString() + " {",
                                        "  [name] => \"kFoodBread\"", "}", "shopCreditsOfferRefuse"}));
    EXPECT_TRUE(sent->events.empty());
}

TEST_F(VXAnalyticsTest, FailedEventIsReportedOnceAndAFailedReportIsDropped) {
    auto analytics = start(false);
    // One failure: "LevelUp" throws, and the report that follows goes through. The report carries
    // the event's name but not its "level" field, hence the size of 1.
    auto once = std::make_unique<FailingAnalytics>(1);
    auto* service = once.get();
    rt().services().setAnalytics(std::move(once));
    analytics->logEvent("LevelUp", Table::record({{"level", "4"}}));
    ASSERT_EQ(service->events.size(), 1u);
    EXPECT_EQ(service->events[0].first, "analyticsError");
    EXPECT_EQ(service->events[0].second->get("event"), Value("LevelUp"));
    EXPECT_EQ(service->events[0].second->size(), 1u);

    // Now the report fails too. It is neither retried nor reported in turn, so exactly two names
    // are tried and the caller sees no exception.
    auto always = std::make_unique<FailingAnalytics>(1000);
    service = always.get();
    rt().services().setAnalytics(std::move(always));
    EXPECT_NO_THROW(analytics->logEvent("LevelUp"));
    EXPECT_EQ(service->tried, (std::vector<std::string>{"LevelUp", "analyticsError"}));
}

// The object returned by start is dropped at once, yet the service must still hear the event
// dispatched below.
TEST_F(VXAnalyticsTest, UnhandledErrorIsLoggedAndLeftToThePlatform) {
    (void)start(false);
    auto fake = std::make_unique<test::FakeAnalytics>();
    auto* sent = fake.get();
    rt().services().setAnalytics(std::move(fake));

    bool handled = rt().events().dispatchEvent(platform::makeEvent(
        vxlibrary::kUnhandledErrorEvent,
        {{"errorMessage", "global 'Application' is not loaded"}, {"stackTrace", "main"}}));

    // False means the listener has not claimed the error, so the platform's own handling still
    // follows.
    EXPECT_FALSE(handled);
    ASSERT_EQ(sent->events.size(), 1u);
    EXPECT_EQ(sent->events[0].first, "nimboError");
    // The event's errorMessage arrives under the name error, while stackTrace keeps its name.
    EXPECT_EQ(sent->events[0].second->get("error"), Value("global 'Application' is not loaded"));
    EXPECT_EQ(sent->events[0].second->get("stackTrace"), Value("main"));
}
