/*
 * Checks the social network, the game network and the native plugins, first as the desktop
 * provides them and then with recording fakes in their place. The desktop networks answer a call
 * that has a listener with an error event, which arrives during the next stepFrame() and not
 * inside the call. Fakes go in through the setters of the runtime's services, which take
 * ownership, so a raw pointer is kept beforehand to read what was recorded.
 */
#include <gtest/gtest.h>

#include "platform/services/GameNetwork.hpp"
#include "platform/services/HouseAdverts.hpp"
#include "platform/services/NativePlugins.hpp"
#include "platform/services/SocialNetwork.hpp"
#include "platform/support/TestRuntime.hpp"
#include "support/FakeServices.hpp"

using platform::TableRef;

class NetworksTest : public test::RuntimeFixture {};

TEST_F(NetworksTest, OnTheDesktopEverySocialCallEndsWithAnErrorOnTheNextFrame) {
    auto& social = rt().services().socialNetwork();
    EXPECT_FALSE(social.isAvailable());
    std::vector<TableRef> events;
    social.request("me/feed", "POST", nullptr);  // before any login there is nobody to tell
    // The listener given here also hears the calls that follow. Six calls are made in all, but the
    // request before this one has no listener, which leaves five events.
    social.login("app-id", {"basic_info"}, [&](const TableRef& e) { events.push_back(e); });
    social.request("me/photos", "POST", platform::Table::make());
    social.showDialog("feed", nullptr);
    social.publishInstall("app-id");
    social.logout();
    EXPECT_TRUE(events.empty());  // never inside the call
    rt().stepFrame();
    ASSERT_EQ(events.size(), 5u);
    // In call order: login gives session, the photo request gives request, the dialog gives
    // dialog, publishInstall gives request and logout gives session. The size assertion above
    // keeps the index inside these five entries.
    const char* types[] = {"session", "request", "dialog", "request", "session"};
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i]->get("name").asString(), "fbconnect");
        EXPECT_EQ(events[i]->get("type").asString(), types[i]);
        EXPECT_TRUE(events[i]->get("isError").asBool());
        EXPECT_EQ(events[i]->get("response").asString(), platform::services::kSocialNetworkUnavailable);
    }
}

TEST_F(NetworksTest, OnTheDesktopEveryGameNetworkCallEndsWithAnErrorOnTheNextFrame) {
    auto& network = rt().services().gameNetwork();
    EXPECT_FALSE(network.isAvailable());
    std::vector<TableRef> answers;
    // Unlike the social network, where login() sets one listener for later calls, each call here
    // carries its own. Sharing one recorder shows the order of the answers.
    auto record = [&](const TableRef& e) { answers.push_back(e); };
    network.init("gamecenter", record);
    network.request("unlockAchievement", platform::Table::make(), record);
    network.show("leaderboards", nullptr, record);
    EXPECT_TRUE(answers.empty());
    rt().stepFrame();
    ASSERT_EQ(answers.size(), 3u);
    // The type repeats what was asked for: init itself, the command of the request, or the screen
    // passed to show().
    EXPECT_EQ(answers[0]->get("type").asString(), "init");
    EXPECT_EQ(answers[1]->get("type").asString(), "unlockAchievement");
    EXPECT_EQ(answers[2]->get("type").asString(), "leaderboards");
    for (const auto& a : answers) {
        EXPECT_TRUE(a->get("isError").asBool());
        EXPECT_FALSE(a->get("data").asBool());
    }
}

TEST_F(NetworksTest, TheDesktopsOnlyNativePluginTellsTheGamesUserAgent) {
    platform::services::DesktopNativePlugins desktop;
    platform::services::HouseAdvertPlugins house;
    // Both plugin sets are used through the interface pointer, so they must agree on the module
    // they share and on the null result for a name they lack.
    for (platform::services::NativePlugins* plugins :
         {static_cast<platform::services::NativePlugins*>(&desktop),
          static_cast<platform::services::NativePlugins*>(&house)}) {
        ASSERT_TRUE(plugins->has("VXNNativeInfo"));
        TableRef info = plugins->load("VXNNativeInfo");
        ASSERT_TRUE(info);
        EXPECT_EQ(info, plugins->load("VXNNativeInfo"));  // one module, loaded again
        // A module's functions take and return lists of values. Called without arguments, this one
        // must return exactly one.
        const platform::Values answer = (*info->get("getUserAgent").asFunction())({});
        ASSERT_EQ(answer.size(), 1u);
        EXPECT_EQ(answer[0].asString(), platform::services::desktopUserAgent());
        EXPECT_FALSE(plugins->has("VXNGooglePlus"));
        EXPECT_EQ(plugins->load("VXNGooglePlus"), nullptr);
    }
    // A backward search from position 0 can match at index 0 alone, so this tests for a prefix.
    EXPECT_EQ(platform::services::desktopUserAgent().rfind("Zuu/", 0), 0u);
    EXPECT_TRUE(house.has("VXNChartboost"));
    EXPECT_FALSE(desktop.has("VXNChartboost"));
}

TEST_F(NetworksTest, FakesRecordTheCallsAndAnswerOnTheMainLoop) {
    auto social = std::make_unique<test::FakeSocialNetwork>();
    // Taken before the move, which leaves the unique_ptr empty. The services own the fake
    // afterwards, so the pointer is good only while the fake stays installed.
    auto* s = social.get();
    rt().services().setSocialNetwork(std::move(social));
    std::vector<TableRef> events;
    rt().services().socialNetwork().login("id", {"a", "b"}, [&](const TableRef& e) { events.push_back(e); });
    rt().services().socialNetwork().request("me", "GET", nullptr);
    s->answer(platform::Table::record({{"type", "session"}, {"phase", "login"}}));
    EXPECT_TRUE(events.empty());
    rt().stepFrame();
    ASSERT_EQ(events.size(), 1u);
    // The 2 matches the length of the list passed to login().
    EXPECT_EQ(s->calls, (std::vector<std::string>{"login id 2", "request GET me"}));

    auto game = std::make_unique<test::FakeGameNetwork>();
    auto* g = game.get();
    // Set before init() is called, because this table is what the listener receives.
    g->reply = platform::Table::record({{"data", true}});
    rt().services().setGameNetwork(std::move(game));
    bool answered = false;
    rt().services().gameNetwork().init("gamecenter",
                                       [&](const TableRef& e) { answered = e->get("data").asBool(); });
    rt().stepFrame();
    EXPECT_TRUE(answered);
    EXPECT_EQ(g->calls, (std::vector<std::string>{"init gamecenter"}));

    auto plugins = std::make_unique<test::FakeNativePlugins>();
    auto module = platform::Table::make();
    plugins->modules.emplace_back("VXNNativeInfo", module);
    auto* p = plugins.get();
    rt().services().setPlugins(std::move(plugins));
    EXPECT_TRUE(rt().services().plugins().has("VXNNativeInfo"));
    EXPECT_EQ(rt().services().plugins().load("VXNNativeInfo"), module);
    // has() and load() were both called with this name, yet one entry is expected: just one of the
    // two calls is recorded.
    EXPECT_EQ(p->asked, (std::vector<std::string>{"VXNNativeInfo"}));
}
