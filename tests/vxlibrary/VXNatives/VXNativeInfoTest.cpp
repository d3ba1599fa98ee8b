// The user agent: the plug-in's own text, the two fallbacks when it has none, the iPhone text on
// every system without the plug-in (reported once), and the desktop's own plug-in.

#include "vxlibrary/VXNatives/VXNativeInfo.hpp"

#include <gtest/gtest.h>

#include "platform/Log.hpp"
#include "platform/services/NativePlugins.hpp"
#include "platform/support/TestRuntime.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/support/RecordingPlugins.hpp"

using platform::Table;
using platform::Value;
using vxlibrary::VXNativeInfo;

namespace {

// Replaces the published "platform" record, so a second call within a test switches the system for
// the lookups that follow. Only the name and the android flag vary; iPad and tablet stay false.
void onSystem(bool android) {
    vxlibrary::publish("platform", Table::record({{"name", android ? "android" : "iphone os"},
                                                  {"android", android},
                                                  {"iPad", false},
                                                  {"tablet", false}}));
}

}  // namespace

class VXNativeInfoTest : public test::RuntimeFixture {};

TEST_F(VXNativeInfoTest, WithoutThePluginEverySystemGetsTheIPhoneTextAndTheMessageComesOnce) {
    test::installPlugins({});
    // The capture is opened before the first lookup, since that lookup is where the missing
    // plug-in gets reported.
    platform::log::Capture log;
    onSystem(true);
    // Android gets the iPhone text here too: the Android fallback belongs to a plug-in that is
    // present but answers with nothing.
    EXPECT_EQ(VXNativeInfo::getUserAgent(), VXNativeInfo::kIPhoneUserAgent);
    onSystem(false);
    EXPECT_EQ(VXNativeInfo::getUserAgent(), VXNativeInfo::kIPhoneUserAgent);
    // Two lookups and a load have run by now, and together they may leave just the one message.
    VXNativeInfo::load();
    EXPECT_EQ(log.count("Nimbo Enterprise: VXNNativeInfo missing."), 1u);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(VXNativeInfoTest, ThePluginsTextGoesOutUnchangedAndAnEmptyOneFallsBackBySystem) {
    struct Case {
        Value answer;
        bool android;
        std::string expected;
    };
    const Case cases[] = {
        {Value("Agent/1 (phone)"), true, "Agent/1 (phone)"},
        {Value("Agent/1 (phone)"), false, "Agent/1 (phone)"},
        {Value(""), true, VXNativeInfo::kAndroidUserAgent},
        {Value(""), false, VXNativeInfo::kIPhoneUserAgent},
        {Value(), true, VXNativeInfo::kAndroidUserAgent},  // no answer at all counts as empty
    };
    test::RecordingPlugin plugin("VXNNativeInfo");
    plugin.offer({"getUserAgent"});
    auto& registry = test::installPlugins({&plugin});
    platform::log::Capture log;
    for (const auto& c : cases) {
        // A nil answer becomes a call that returns no values, which differs from returning one
        // empty string; both must end in the fallback.
        plugin.answer("getUserAgent", c.answer.isNil() ? platform::Values{} : platform::Values{c.answer});
        onSystem(c.android);
        EXPECT_EQ(VXNativeInfo::getUserAgent(), c.expected) << c.answer.toString() << " " << c.android;
    }
    // The text is not kept between lookups: five cases make five plug-in calls, while the plug-in
    // itself is loaded a single time.
    EXPECT_EQ(plugin.calls().size(), std::size(cases));
    EXPECT_EQ(registry.loaded, (std::vector<std::string>{"VXNNativeInfo"}));  // looked up once
    EXPECT_TRUE(log.lines().empty());
}

// No plug-ins are installed by this test, so the lookup meets what the fixture's runtime supplies.
TEST_F(VXNativeInfoTest, TheDesktopsOwnPluginGivesTheGamesDesktopUserAgent) {
    platform::log::Capture log;
    EXPECT_EQ(VXNativeInfo::getUserAgent(), platform::services::desktopUserAgent());
    EXPECT_TRUE(log.lines().empty());
}
