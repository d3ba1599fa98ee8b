// The install registration against a local server: one GET with the user agent, the key stored
// after a 2xx answer and no GET at later starts; the failures that leave the key unset so that the
// next start sends again; no address, no GET; the store's address; and one install publication at
// every start.

#include "vxlibrary/VXRegister.hpp"

#include <gtest/gtest.h>

#include <chrono>

#include "platform/LibraryError.hpp"
#include "platform/Log.hpp"
#include "platform/http/Http.hpp"
#include "support/FakeServices.hpp"
#include "support/LocalServer.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXNatives/VXNativeInfo.hpp"
#include "vxlibrary/VXSettingsFile.hpp"
#include "vxlibrary/support/RecordingPlugins.hpp"
#include "vxlibrary/support/StoredStateFixture.hpp"

using platform::Table;
using platform::Value;

namespace {

// Logged for a refused connection as well as for an error status, so the cases below share it as
// their default.
constexpr const char* kNetworkError =
    "ERROR : VXRegister : registerListener - Register network request error!";

}  // namespace

// The server and the plug-in belong to the fixture and outlive restart(), so requests add up over
// several starts. The social network is new at each start and its calls begin empty.
class VXRegisterTest : public test::StoredStateFixture {
  protected:
    // One start of the library as far as the registration goes: settings, configuration, the
    // user agent's plug-in, the social network; then register.
    void start(const std::string& androidUrl, const std::string& appId = "app-7") {
        // The settings come first, because register_() looks up the stored key to decide whether
        // to send.
        publishSettingsDefaults();
        (void)vxlibrary::VXSettingsFile::load();
        // The store flags choose which configured address is used; with google set it is the
        // android one.
        vxlibrary::publish("VXStore", Table::record({{"google", true}, {"apple", false}, {"amazon", false}}));
        vxlibrary::publish("configVXRegister", Table::record({{"iOS", server.url("/ios")},
                                                              {"android", androidUrl},
                                                              {"amazon", server.url("/amazon")}}));
        vxlibrary::publish("configVXFB", Table::record({{"appId", appId}}));
        agent.offer({"getUserAgent"});
        agent.answer("getUserAgent", {Value("ZuuTest/1 (agent)")});
        // Has to be in place before register_(), which asks the plug-in for the user agent of the
        // request.
        test::installPlugins({&agent});
        auto fake = std::make_unique<test::FakeSocialNetwork>();
        social = fake.get();
        rt().services().setSocialNetwork(std::move(fake));
        (void)vxlibrary::VXRegister::load();
        vxlibrary::VXRegister::register_();
        settle();
    }
    // Waits in real time, since the request goes to a real local socket: at most 500 rounds of up
    // to 20 ms, about ten seconds. The frame step after each wait lets the runtime deliver a
    // finished request to its listener.
    void settle() {
        for (int i = 0; i < 500 && rt().http().pending() > 0; ++i) {
            rt().http().waitForCompletion(std::chrono::milliseconds(20));
            rt().stepFrame();
        }
        // A failure here ends settle() only; the calling test goes on to its own checks.
        ASSERT_EQ(rt().http().pending(), 0u);
    }
    // Reads the saved document, not the settings in memory. Nil means that there is no document or
    // that the key is not in it.
    Value stored() {
        auto doc = document(vxlibrary::VXSettingsFile::kFileName);
        return doc ? doc->get(Value(vxlibrary::VXRegister::kVXRegistered)) : Value();
    }

    test::LocalServer server;
    test::RecordingPlugin agent{vxlibrary::VXNativeInfo::kPlugin};
    // Owned by the services and replaced by every start(), so it must be read before the next one.
    test::FakeSocialNetwork* social = nullptr;
};

TEST_F(VXRegisterTest, AnsweredRegistrationIsStoredAndNotSentAgainWhileEveryStartPublishesTheInstall) {
    // 204 instead of 200 shows that an answer without a body also counts as registered.
    server.answer("/register", {.status = 204, .body = ""});
    platform::log::Capture log;
    start(server.url("/register"));
    ASSERT_EQ(server.requests().size(), 1u);
    const auto request = server.requests()[0];
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.path, "/register");
    EXPECT_EQ(request.header("User-Agent"), "ZuuTest/1 (agent)");
    EXPECT_EQ(stored(), Value(true));  // saved with the write
    EXPECT_EQ(social->calls, std::vector<std::string>{"publishInstall app-7"});
    EXPECT_FALSE(log.contains("VXRegister"));

    restart();
    start(server.url("/register"));
    // Still the one request of the first start: the stored key stopped the second.
    EXPECT_EQ(server.requests().size(), 1u);
    // One entry although this is the second start, because the fake is new; the install is
    // published whether or not a GET is sent.
    EXPECT_EQ(social->calls, std::vector<std::string>{"publishInstall app-7"});
}

TEST_F(VXRegisterTest, NoAnswerAnErrorStatusOrARefusedRequestLeavesItUnregisteredAndTheNextStartSendsAgain) {
    // Supplies a local port that refuses the connection, for the case in which no answer comes at
    // all.
    test::RefusingPort refusing;
    struct Case {
        std::string url;
        bool reachesServer;
        const char* line = kNetworkError;
    };
    constexpr const char* kNotSecure =
        "WARNING : VXRegister : register - the registration address is not an https address; nothing is sent";
    server.answer("/failing", {.status = 500, .body = "down", .contentType = "text/plain"});
    const Case cases[] = {
        {"http://127.0.0.1:" + std::to_string(refusing.port()) + "/register", false},
        {server.url("/failing"), true},
        {server.url("/missing"), true},  // 404
        // Neither https nor the loopback host: refused before the HTTP layer sees it.
        {"ftp://127.0.0.1/register", false, kNotSecure},
        {"http://register.example/install", false, kNotSecure},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // Requests pile up over the cases, so each case compares with the count at its beginning.
        const std::size_t before = server.requests().size();
        // The second run is the point of the test: it logs and sends the same again only because
        // the first left the key unset.
        for (int run = 0; run < 2; ++run) {
            platform::log::Capture log;
            restart();
            start(c.url);
            EXPECT_EQ(log.count(c.line), 1u);
            EXPECT_TRUE(stored().isNil());
            EXPECT_EQ(social->calls, std::vector<std::string>{"publishInstall app-7"});
        }
        // Two runs give two requests where the address reaches the server, and none where the
        // connection or the address is refused.
        EXPECT_EQ(server.requests().size(), before + (c.reachesServer ? 2 : 0));
    }
}

TEST_F(VXRegisterTest, WithoutAnAddressNothingIsSentAndWithoutAnAppIdNothingIsPublished) {
    platform::log::Capture log;
    start("", "");
    // Counts every line that mentions VXRegister, so the warning checked next is the only one.
    EXPECT_EQ(log.count("VXRegister"), 1u);
    EXPECT_EQ(log.count("WARNING : VXRegister : register - no url found!"), 1u);
    EXPECT_TRUE(server.requests().empty());
    EXPECT_TRUE(stored().isNil());
    EXPECT_TRUE(social->calls.empty());
}

TEST_F(VXRegisterTest, TheStoreBuildPicksTheAddressAndTheConfigurationMustExist) {
    server.answer("/ios", {});
    server.answer("/amazon", {});
    // Sets up everything but registers nothing, so the key is still unset when the loop begins.
    start("");  // the Google build without an address
    for (const auto& [store, path] : {std::pair{"apple", "/ios"}, std::pair{"amazon", "/amazon"}}) {
        // Exactly one store is on in each round, so the path requested shows which address was
        // picked.
        vxlibrary::publish("VXStore", Table::record({{"google", false}, {store, true}}));
        (void)vxlibrary::VXSettingsFile::current()->write(vxlibrary::VXRegister::kVXRegistered, Value());
        vxlibrary::VXRegister::register_();
        settle();
        // Guards back(), which must not be called on an empty list.
        ASSERT_FALSE(server.requests().empty());
        EXPECT_EQ(server.requests().back().path, path);
    }
    // Takes the configuration away. The key is cleared again below, because the Amazon round
    // stored it and a registered install would not need the address.
    vxlibrary::publish("configVXRegister", Value());
    (void)vxlibrary::VXSettingsFile::current()->write(vxlibrary::VXRegister::kVXRegistered, Value());
    try {
        // A missing configuration throws out of register_(), whereas an empty address only logs a
        // warning.
        vxlibrary::VXRegister::register_();
        ADD_FAILURE() << "no error";
    } catch (const platform::LibraryError& e) {
        EXPECT_STREQ(e.what(), "ERROR : VXRegister : getRegisterURL - configVXRegister not found!");
    }
}
