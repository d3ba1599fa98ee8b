// Push registration over a scripted push service and a local server: one PUT a token with HTTP
// Basic authentication and no body, nothing sent (and nothing secret printed) without a key, an
// address, a secure address or a plain token, a failed registration warned about once; the alert
// of an active notification and the link of an inactive one; the rules of the link of a text; the
// listener dropped with the module.

#include "vxlibrary/VXPush.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "platform/popups/Popups.hpp"
#include "platform/support/TestRuntime.hpp"
#include "support/LocalServer.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXLibrary.hpp"
#include "vxlibrary/VXRequire.hpp"
#include "vxlibrary/VXUnrequire.hpp"

namespace svc = platform::services;
using platform::Table;
using platform::TableRef;
using platform::Value;
using vxlibrary::VXPush;

namespace {

constexpr const char* kKey = "Aladdin";
constexpr const char* kSecret = "open sesame";
constexpr const char* kBase = "https://links.example/";

class VXPushTest : public test::RuntimeFixture {
  protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        auto scripted = std::make_unique<svc::PushNotifications>();
        push = scripted.get();
        rt().services().setPush(std::move(scripted));
        config = Table::record({{"appKey", kKey},
                                {"appSecret", kSecret},
                                {"serviceURL", server.url("/")},
                                {"defaultLinkBaseURL", kBase}});
        vxlibrary::publish("configVXPush", Value(config));
        server.answer("/api/device_tokens/abc-123_XYZ", {200, ""});
    }
    // The token's registration, or none, has been dealt with.
    void token(const Value& t, const std::shared_ptr<VXPush>& module) {
        push->post(Table::record({{"type", "remoteRegistration"}, {"token", t}}));
        rt().stepFrame();
        for (int i = 0; i < 500 && module->registrationsInFlight() > 0; ++i) {
            rt().http().waitForCompletion(std::chrono::milliseconds(20));
            rt().stepFrame();
        }
        ASSERT_EQ(module->registrationsInFlight(), 0u);
    }
    void notify(const std::string& alert, bool active) {
        push->post(svc::remoteNotificationEvent(alert, active));
        rt().stepFrame();
    }
    std::vector<std::string> opened() { return rt().services().links().opened(); }

    test::LocalServer server;
    svc::PushNotifications* push = nullptr;
    TableRef config;
};

TEST_F(VXPushTest, ATokenGivesOnePutWithBasicAuthenticationAndAnEmptyBody) {
    platform::log::Capture log;
    auto module = VXPush::load();
    EXPECT_EQ(push->listenerCount(), 1u);
    token(Value("abc-123_XYZ"), module);
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "PUT");
    EXPECT_EQ(requests[0].path, "/api/device_tokens/abc-123_XYZ");
    EXPECT_EQ(requests[0].header("Authorization"), "Basic QWxhZGRpbjpvcGVuIHNlc2FtZQ==");
    EXPECT_EQ(requests[0].body, "");
    EXPECT_TRUE(log.lines().empty()) << log.text();
}

TEST_F(VXPushTest, SendsNothingWithoutAKeyAnAddressASecureAddressOrAPlainToken) {
    struct Case {
        const char* name;
        const char* key;
        std::string address;
        Value token;
        const char* warning;  // nullptr: silent
    } cases[] = {
        {"no address", kKey, "", Value("abq7"), nullptr},
        {"no key", "", server.url("/"), Value("abq7"), "no appKey or appSecret is set"},
        {"plain http elsewhere", kKey, "http://push.example/", Value("abq7"),
         "serviceURL is not an https address"},
        {"a path in the token", kKey, server.url("/"), Value("abq7/../x"), "the device token is not plain"},
        {"a blank in the token", kKey, server.url("/"), Value("abq7 def"), "the device token is not plain"},
        {"a header in the token", kKey, server.url("/"), Value("abq7\r\nX-A: b"),
         "the device token is not plain"},
        {"no token", kKey, server.url("/"), Value(), nullptr},
        {"an empty token", kKey, server.url("/"), Value(""), nullptr},
        {"a token that is not a text", kKey, server.url("/"), Value(42), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        config->set("appKey", c.key);
        config->set("serviceURL", c.address);
        platform::log::Capture log;
        auto module = VXPush::load();
        token(c.token, module);
        rt().advance(100);
        EXPECT_TRUE(server.requests().empty());
        if (c.warning)
            EXPECT_EQ(log.count(c.warning), 1u) << log.text();
        else
            EXPECT_TRUE(log.lines().empty()) << log.text();
        EXPECT_FALSE(log.contains(kSecret) || log.contains("abq7"));
    }
}

TEST_F(VXPushTest, AFailedRegistrationIsWarnedAboutOnceAndNotRetried) {
    test::RefusingPort refusing;
    server.answer("/api/device_tokens/t0k3nZ", {500, "down"});
    struct Case {
        std::string address;
        const char* warning;
    } cases[] = {
        {server.url("/"), "the service answered with status 500"},
        {"http://127.0.0.1:" + std::to_string(refusing.port()), "the service could not be reached"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        config->set("serviceURL", c.address);
        platform::log::Capture log;
        auto module = VXPush::load();
        token(Value("t0k3nZ"), module);
        EXPECT_EQ(log.count("WARNING : VXPush : register - the device token was not registered: " +
                            std::string(c.warning)),
                  1u)
            << log.text();
        EXPECT_FALSE(log.contains(kSecret) || log.contains("t0k3nZ"));
        rt().advance(2000);
        EXPECT_EQ(module->registrationsInFlight(), 0u);
    }
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(VXPushTest, AnActiveNotificationWaitsForViewAnInactiveOneOpensAtOnce) {
    auto module = VXPush::load();
    notify("New game! Try Moon Hop today.", true);
    auto alert = rt().popups().topAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "Push Alert");
    EXPECT_EQ(alert->message(), "New game! Try Moon Hop today.");
    EXPECT_EQ(alert->buttons(), (std::vector<std::string>{"Close", "View"}));
    rt().advance(500);
    EXPECT_TRUE(opened().empty());
    ASSERT_TRUE(alert->answer("Close"));
    rt().stepFrame();
    EXPECT_TRUE(opened().empty());

    notify("See http://zuu.example/moon now", true);
    ASSERT_TRUE(rt().popups().topAlert());
    ASSERT_TRUE(rt().popups().topAlert()->answer("View"));
    rt().stepFrame();
    EXPECT_EQ(opened(), (std::vector<std::string>{"http://zuu.example/moon"}));

    notify("Country music", false);
    EXPECT_FALSE(rt().popups().topAlert());
    EXPECT_EQ(opened().back(), std::string(kBase) + "try-music");

    // The link opener refuses a control character; nothing is opened.
    platform::log::Capture log;
    notify("Look http://zuu.example/\x01x", false);
    EXPECT_EQ(opened().size(), 2u);
    EXPECT_EQ(log.count("the link holds blanks or control characters"), 1u);
}

TEST_F(VXPushTest, TheLinkOfAText) {
    struct Case {
        const char* text;
        const char* linkRegex;    // nullptr: the default pattern
        const char* linkBaseURL;  // nullptr: the default base
        std::string link;
    } cases[] = {
        {"New game! Try Moon Hop today.", nullptr, nullptr, "https://links.example/try-moon-hop-today"},
        {"Country music", nullptr, nullptr, "https://links.example/try-music"},
        {"TRY\tAgain, now", nullptr, nullptr, "https://links.example/try-again"},
        {"Try Moon  . Soon", nullptr, nullptr, "https://links.example/try-moon--"},
        {"Trying is fun: try it", nullptr, nullptr, "https://links.example/try-it"},
        {"Try Zuu! http://zuu.example/a?b=1 http://two.example", nullptr, nullptr,
         "http://zuu.example/a?b=1"},
        {"Safe https://zuu.example/a", nullptr, nullptr, ""},
        {"Secure https://zuu.example/ try here", nullptr, nullptr, "https://links.example/try-here"},
        {"HTTP://zuu.example/a", nullptr, nullptr, ""},
        {"Nothing to see", nullptr, nullptr, ""},
        {"try", nullptr, nullptr, ""},
        {"Try Moon Hop today.", nullptr, "https://other.example/p/",
         "https://other.example/p/try-moon-hop-today"},
        {"Play Moon Hop now", "Play [A-Za-z ]+", nullptr, "https://links.example/play-moon-hop-now"},
        {"Try Moon Hop today.", "Play [A-Za-z ]+", nullptr, ""},
        {"Look at http://zuu.example/x", "Play [A-Za-z ]+", nullptr, "http://zuu.example/x"},
    };
    // A custom pattern reads the first 4 KB of a long text (the matcher recurses per character).
    const std::string longText = "Play " + std::string(100000, 'a');
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        config->set("linkRegex", c.linkRegex ? Value(c.linkRegex) : Value());
        config->set("linkBaseURL", c.linkBaseURL ? Value(c.linkBaseURL) : Value());
        EXPECT_EQ(VXPush::load()->linkOf(c.text), c.link);
    }
    config->set("linkRegex", "Play [a-z ]+");
    EXPECT_EQ(VXPush::load()->linkOf(longText), std::string(kBase) + "play-" + std::string(4091, 'a'));
}

TEST_F(VXPushTest, APatternThatDoesNotCompileFallsBackToTheDefaultAndNoBaseOpensNothing) {
    platform::log::Capture log;
    config->set("linkRegex", "Play [A-Z");
    auto module = VXPush::load();
    EXPECT_EQ(
        log.count("WARNING : VXPush : init - linkRegex does not compile; the default link pattern is used"),
        1u);
    EXPECT_EQ(module->linkOf("Try Moon"), std::string(kBase) + "try-moon");

    config->set("linkRegex", Value());
    config->set("defaultLinkBaseURL", "");
    module = VXPush::load();
    notify("Try Moon", false);
    EXPECT_TRUE(opened().empty());
    EXPECT_EQ(log.count("no link base is set; the link is not opened"), 1u);
}

TEST_F(VXPushTest, UnrequiringTheModuleDropsItsListener) {
    vxlibrary::registerLibraryModules(rt().modules());
    Value module = vxlibrary::require(VXPush::kPath);
    ASSERT_TRUE(module.asObjectOf<VXPush>());
    EXPECT_EQ(push->listenerCount(), 1u);
    EXPECT_EQ(vxlibrary::require(VXPush::kPath), module);  // loaded once
    EXPECT_EQ(push->listenerCount(), 1u);
    module = Value();
    vxlibrary::unrequire(VXPush::kPath);
    EXPECT_EQ(push->listenerCount(), 0u);
    rt().advance(100);
    push->post(svc::remoteNotificationEvent("Try Moon", false));
    rt().stepFrame();
    EXPECT_TRUE(opened().empty());
}

}  // namespace
