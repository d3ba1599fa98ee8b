// The reachability probe against a local server: any answer is connected, a refused port and an
// answer held past the time-out are not (within the bound); no address answers false at once and
// sends nothing; one probe per run; calls before the answer run last-first, later ones at once;
// the web pop-up's wrappers (the platform's own kept in VX.old, the simulator's placeholder).

#include "vxlibrary/VXInternet.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/LibraryError.hpp"
#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Rect.hpp"
#include "platform/display/Stage.hpp"
#include "platform/popups/Popups.hpp"
#include "platform/support/TestRuntime.hpp"
#include "support/LocalServer.hpp"
#include "vxlibrary/Globals.hpp"

namespace VXInternet = vxlibrary::VXInternet;
using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;

namespace {

class VXInternetTest : public test::RuntimeFixture {
  protected:
    void load(const std::string& url, double timeoutSeconds = 0) {
        auto config = Table::record({{"probeURL", url}});
        if (timeoutSeconds > 0) config->set("timeoutSeconds", timeoutSeconds);
        vxlibrary::publish("configVXInternet", Value(config));
        (void)VXInternet::load();
    }
    void settle() {
        for (int i = 0; i < 500 && VXInternet::probing(); ++i) {
            rt().http().waitForCompletion(std::chrono::milliseconds(20));
            rt().stepFrame();
        }
        ASSERT_FALSE(VXInternet::probing());
    }
    // The global as a game calls it: the results it gives.
    Values execute(std::vector<std::string>& ran, const std::string& tag) {
        auto f = vxlibrary::requireGlobal("executeIfInternet").asFunction();
        return (*f)(
            {Value(platform::makeFunction([&ran, tag](const Values&) { ran.push_back(tag + " yes"); })),
             Value(platform::makeFunction([&ran, tag](const Values&) { ran.push_back(tag + " no"); }))});
    }

    test::LocalServer server;
};

TEST_F(VXInternetTest, AnyAnswerIsConnectedAFailedRequestIsNot) {
    test::RefusingPort refusing;
    server.answer("/", {200, "<html>home</html>"});
    server.answer("/error", {503, "busy"});
    server.answer("/big", {200, std::string(VXInternet::kMaxAnswerBytes * 2, 'x')});
    server.answer("/held", {200, "late", "text/plain", {}, true});
    struct Case {
        std::string url;
        bool connected;
    } cases[] = {
        {server.url("/"), true},
        {server.url("/error"), true},
        {server.url("/missing"), true},  // 404
        {server.url("/big"), true},      // cut off at the cap, still an answer
        {"http://127.0.0.1:" + std::to_string(refusing.port()) + "/", false},
        {server.url("/held"), false},  // past the time-out
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        TearDown();
        SetUp();
        const auto started = std::chrono::steady_clock::now();
        load(c.url, 0.5);
        EXPECT_FALSE(VXInternet::answer().has_value());
        EXPECT_TRUE(vxlibrary::global("internet").isNil());
        settle();
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
        EXPECT_EQ(vxlibrary::global("internet"), Value(c.connected));
    }
    server.release();
}

TEST_F(VXInternetTest, WithoutAProbeAddressTheAnswerIsFalseAtOnceAndNothingIsSent) {
    platform::log::Capture log;
    load("");
    EXPECT_EQ(VXInternet::answer(), std::optional<bool>(false));
    EXPECT_FALSE(VXInternet::probing());
    std::vector<std::string> ran;
    EXPECT_EQ(execute(ran, "a"), (Values{Value(false)}));
    EXPECT_EQ(ran, (std::vector<std::string>{"a no"}));
    EXPECT_TRUE(server.requests().empty());
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(VXInternetTest, CallsBeforeTheAnswerRunLastFirstLaterOnesAtOnce) {
    server.answer("/", {200, "home", "text/plain", {}, true});
    load(server.url("/"));
    std::vector<std::string> ran;
    for (const char* tag : {"1", "2", "3"}) EXPECT_TRUE(execute(ran, tag).empty());
    // A call queued from C++ that calls again when it runs: the second call runs at once.
    std::optional<bool> nested;
    (void)VXInternet::executeIfInternet(
        [&] { nested = VXInternet::executeIfInternet([&] { ran.push_back("nested yes"); }, {}); }, {});
    EXPECT_EQ(VXInternet::waiting(), 4u);
    rt().advance(200);
    EXPECT_TRUE(ran.empty());

    // A second load sends no second probe.
    (void)VXInternet::load();
    server.release();
    settle();
    EXPECT_EQ(ran, (std::vector<std::string>{"nested yes", "3 yes", "2 yes", "1 yes"}));
    EXPECT_EQ(nested, std::optional<bool>(true));
    EXPECT_EQ(VXInternet::waiting(), 0u);

    EXPECT_EQ(execute(ran, "4"), (Values{Value(true)}));
    EXPECT_EQ(ran.back(), "4 yes");
    (void)VXInternet::load();
    rt().advance(200);
    EXPECT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(ran.size(), 5u);
}

TEST_F(VXInternetTest, ExecuteIfInternetTakesFunctionsOrNothing) {
    load("");
    auto f = vxlibrary::requireGlobal("executeIfInternet").asFunction();
    EXPECT_EQ((*f)({}), (Values{Value(false)}));  // neither given: nothing runs
    EXPECT_THROW((*f)({Value(), Value("no")}), platform::LibraryError);
}

TEST_F(VXInternetTest, TheWebPopupIsWrappedAndDrawsAPlaceholderInTheSimulator) {
    std::vector<std::string> calls;
    auto& operations = vxlibrary::webPopupOperations();
    operations.show = [&calls](double x, double y, double w, double h, const std::string& address,
                               platform::popups::WebPopupOptions options) {
        calls.push_back("show " + address + " " + std::to_string(int(x)) + "," + std::to_string(int(y)) +
                        " " + std::to_string(int(w)) + "x" + std::to_string(int(h)) +
                        (options.hasBackground ? "" : " no background"));
    };
    operations.cancel = [&calls] { calls.push_back("cancel"); };
    load("");

    // The platform's own, kept.
    auto saved =
        vxlibrary::VXOld()->get(VXInternet::kOldWebPopup).asObjectOf<VXInternet::SavedWebPopupOperations>();
    ASSERT_TRUE(saved);
    saved->operations.cancel();
    EXPECT_EQ(calls, (std::vector<std::string>{"cancel"}));
    calls.clear();

    // Without the flag all six arguments go through.
    platform::popups::WebPopupOptions options;
    options.hasBackground = false;
    vxlibrary::showWebPopup(10, 20, 300, 400, "https://zuu.example/page", options);
    EXPECT_EQ(calls, (std::vector<std::string>{"show https://zuu.example/page 10,20 300x400 no background"}));
    calls.clear();

    vxlibrary::publish("simulator", true);
    const auto children = rt().stage().root()->numChildren();
    vxlibrary::showWebPopup(10, 20, 100, 50, "https://zuu.example/page", {});
    auto first = VXInternet::placeholder();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->fillColor(), platform::display::Color::rgba(100, 100, 100));
    const auto b = first->contentBounds();
    EXPECT_EQ(b.xMin, 10);
    EXPECT_EQ(b.yMin, 20);
    EXPECT_EQ(b.xMax, 110);
    EXPECT_EQ(b.yMax, 70);
    // A second show takes the first one's place.
    vxlibrary::showWebPopup(0, 0, 320, 480, "https://zuu.example/other", {});
    EXPECT_FALSE(first->parent());
    ASSERT_TRUE(VXInternet::placeholder());
    EXPECT_EQ(rt().stage().root()->numChildren(), children + 1);
    EXPECT_TRUE(calls.empty());

    // Cancel removes the placeholder; the next cancel is the platform's own.
    vxlibrary::cancelWebPopup();
    EXPECT_FALSE(VXInternet::placeholder());
    EXPECT_EQ(rt().stage().root()->numChildren(), children);
    EXPECT_TRUE(calls.empty());
    vxlibrary::cancelWebPopup();
    EXPECT_EQ(calls, (std::vector<std::string>{"cancel"}));
    calls.clear();

    // A later load wraps nothing twice: one show reaches the platform once.
    vxlibrary::publish("simulator", Value());
    (void)VXInternet::load();
    vxlibrary::showWebPopup(1, 2, 3, 4, "https://zuu.example/again", {});
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(
        vxlibrary::VXOld()->get(VXInternet::kOldWebPopup).asObjectOf<VXInternet::SavedWebPopupOperations>(),
        saved);
}

TEST_F(VXInternetTest, WithoutTheFlagThePlatformsOwnPopupShowsAndCancels) {
    load("");
    vxlibrary::showWebPopup(20, 40, 280, 400, "https://127.0.0.1:1/page", {});
    EXPECT_TRUE(rt().popups().webPopupShowing());
    EXPECT_FALSE(VXInternet::placeholder());
    vxlibrary::cancelWebPopup();
    EXPECT_FALSE(rt().popups().webPopupShowing());
}

}  // namespace
