/*
 * Runs an HTML advert from request to pop-up against a local server: how parameters are encoded,
 * where the page is written, what is shown, and how it closes. The fixture's init() sets the
 * address and callbacks, show() asks for the advert and waits for the request to end, and what the
 * advert reports is gathered in events in order. "true" or "false" tells whether it was shown, and
 * "clicked" or "closed" how it went away. Cached pages are tested by calling cacheScreen() and
 * settle() before show().
 */
#include "vxlibrary/VXInterstitial/VXInterstitialHTML.hpp"

#include <gtest/gtest.h>

#include "platform/Files.hpp"
#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Stage.hpp"
#include "platform/input/Input.hpp"
#include "platform/popups/Popups.hpp"
#include "platform/popups/WebView.hpp"
#include "platform/support/TestRuntime.hpp"
#include "support/LocalServer.hpp"
#include "vxlibrary/VXUI.hpp"
#include "vxlibrary/support/FakeAdNetwork.hpp"

using platform::Table;
using platform::TableRef;
using vxlibrary::VXInterstitialHTML;

namespace {

class VXInterstitialHTMLTest : public test::RuntimeFixture {
  protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        test::publishAdvertGlobals();
        (void)vxlibrary::VXUI::load();
        html = std::make_shared<VXInterstitialHTML>();
    }
    void TearDown() override {
        // Released while the runtime still stands, since the base class takes that down next.
        html.reset();
        RuntimeFixture::TearDown();
    }
    void init(const std::string& type, TableRef params) {
        auto p = Table::record({{"requestUrl", server.url("/ad")}, {"requestType", type}});
        if (params) p->set("requestParams", params);
        html->init(
            p, [this] { events.push_back("clicked"); }, [this] { events.push_back("closed"); });
        html->interstitialEnabled(true);
    }
    void settle() {
        // Waits for the network and then steps a frame, so that the answer is handled on the
        // runtime's own loop. The limit of 500 rounds makes a stuck request fail the test instead
        // of hanging it. With no request under way the loop ends at once, as for a cached page.
        for (int i = 0; i < 500 && html->requesting(); ++i) {
            rt().http().waitForCompletion(std::chrono::milliseconds(20));
            rt().stepFrame();
        }
        ASSERT_FALSE(html->requesting());
    }
    void show() {
        html->showInterstitial("GameScreen", [this](bool ok) { events.push_back(ok ? "true" : "false"); });
        settle();
    }
    std::string pageFile() {
        return (rt().files().folder(platform::Folder::Temporary) / VXInterstitialHTML::kPageFile).string();
    }
    void tapAt(double x, double y) {
        rt().input().touch(1, platform::input::Phase::Began, x, y);
        rt().input().touch(1, platform::input::Phase::Ended, x, y);
        rt().runDeferred();
    }

    test::LocalServer server;
    std::shared_ptr<VXInterstitialHTML> html;
    std::vector<std::string> events;
};

}  // namespace

TEST_F(VXInterstitialHTMLTest, ValuesAreFormEncoded) {
    // A space becomes a plus sign and a line feed becomes CR LF. Everything else outside letters
    // and digits is escaped byte by byte in upper-case hex, including - _ . and ~, which many URL
    // encoders leave alone.
    const std::pair<const char*, const char*> cases[] = {
        {"a b&c", "a+b%26c"},
        {"line\nnext", "line%0D%0Anext"},
        {"x-y_z.~", "x%2Dy%5Fz%2E%7E"},
        {"\xc3\xa9", "%C3%A9"},
        {"", ""},
        {"Zz09", "Zz09"},
    };
    for (const auto& [value, encoded] : cases)
        EXPECT_EQ(VXInterstitialHTML::formValue(value), encoded) << value;
}

TEST_F(VXInterstitialHTMLTest, RequestsGoAsAQueryOrAFormBody) {
    server.answer("/ad", {.body = "<p>Ad</p>", .contentType = "text/html"});
    init("GET", Table::record({{"q", "a b&c"}, {"n", 3}}));
    html->cacheScreen("GameScreen");
    init("GET", nullptr);
    html->cacheScreen("GameScreen");
    init("POST", Table::record({{"k", "v w"}}));
    html->cacheScreen("GameScreen");
    init("POST", nullptr);
    html->cacheScreen("GameScreen");
    settle();
    auto got = server.requests();
    ASSERT_EQ(got.size(), 4u);
    // The four requests may arrive in any order, so they are sorted by method, target and body.
    // That puts the GET without parameters first and the POST with a body last.
    std::sort(got.begin(), got.end(), [](const auto& a, const auto& b) {
        return a.method + a.target + a.body < b.method + b.target + b.body;
    });
    EXPECT_EQ(got[0].method, "GET");
    // The question mark stays even without parameters, and each pair ends in an ampersand, the
    // last one too.
    EXPECT_EQ(got[0].target, "/ad?");
    EXPECT_EQ(got[1].target, "/ad?q=a+b%26c&n=3&");
    EXPECT_EQ(got[2].method, "POST");
    EXPECT_EQ(got[2].body, "");
    EXPECT_EQ(got[3].body, "k=v+w&");
    EXPECT_EQ(got[3].target, "/ad");
    EXPECT_EQ(got[3].header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(got[3].header("Accept"), "text/html");
}

TEST_F(VXInterstitialHTMLTest, AnAnswerIsWrittenToThePageFileAndShownInThePopup) {
    server.answer("/ad", {.body = "<h1>Play Zuu Hop</h1>", .contentType = "text/html"});
    init("GET", nullptr);
    platform::log::Capture log;
    show();
    EXPECT_EQ(events, std::vector<std::string>{"true"});
    EXPECT_TRUE(log.contains("Requesting new ad"));
    EXPECT_TRUE(log.contains("---- Displaying ----"));
    EXPECT_EQ(platform::Files::read(pageFile()).value_or(""), "<h1>Play Zuu Hop</h1>");
    ASSERT_TRUE(html->view());
    auto& popups = rt().popups();
    ASSERT_TRUE(popups.webPopupShowing());
    auto view = popups.webPopup();
    EXPECT_EQ(view->url(), "file://" + pageFile());
    EXPECT_EQ(view->showing(), "text");
    const auto b = view->contentBounds();
    const auto& area = rt().contentArea();
    // The pop-up leaves 22 units free on either side, hence 44 off the width. The tap below, 11 in
    // from the right edge, lands in the middle of that strip, outside the page.
    EXPECT_DOUBLE_EQ(b.xMin, area.screenOriginX() + 22);
    EXPECT_DOUBLE_EQ(b.width(), area.visibleWidth() - 44);
    EXPECT_DOUBLE_EQ(b.height(), area.visibleHeight() - 44);

    // The close button, top right, reports a close and takes the pop-up with it.
    tapAt(area.screenOriginX() + area.visibleWidth() - 11, area.screenOriginY() + 11);
    EXPECT_EQ(events.back(), "closed");
    EXPECT_FALSE(html->view());
    EXPECT_FALSE(popups.webPopupShowing());
}

TEST_F(VXInterstitialHTMLTest, FailedAnswersShowNothing) {
    // A page with an error status, an empty body and a body that is not a page all count as
    // failures, and none may leave a page file behind.
    for (const test::LocalServer::Answer& answer :
         {test::LocalServer::Answer{.status = 404, .body = "<p>Not here</p>", .contentType = "text/html"},
          test::LocalServer::Answer{.status = 200, .body = "", .contentType = "text/html"},
          // Not a page: broken JSON is never drawn as one.
          test::LocalServer::Answer{.status = 200, .body = "{\"ad\": ", .contentType = "application/json"}}) {
        events.clear();
        server.answer("/ad", answer);
        init("GET", nullptr);
        show();
        EXPECT_EQ(events, std::vector<std::string>{"false"}) << answer.status;
        EXPECT_FALSE(html->view());
        EXPECT_FALSE(rt().popups().webPopupShowing());
        EXPECT_FALSE(platform::Files::exists(pageFile()));
    }
    // No address: nothing is sent, a failed advert.
    events.clear();
    // Both callbacks are empty here, so the "false" comes from the one that show() passes in.
    html->init(Table::make(), {}, {});
    show();
    EXPECT_EQ(events, std::vector<std::string>{"false"});
}

TEST_F(VXInterstitialHTMLTest, ACachedPageIsShownWithoutANewRequestUntilAPreloadFails) {
    server.answer("/ad", {.body = "<p>Cached</p>", .contentType = "text/html"});
    init("GET", nullptr);
    html->cacheScreen("GameScreen");
    settle();
    EXPECT_TRUE(html->cached());
    platform::log::Capture log;
    // Shows the page twice to prove that closing it does not use up the cache: the server has
    // still seen one request at the end.
    for (int i = 0; i < 2; ++i) {
        show();
        EXPECT_TRUE(html->view());
        rt().input().pressKey(platform::input::kBackKey);  // closes as the close button does
        EXPECT_FALSE(html->view());
    }
    EXPECT_EQ(log.count("Loading from cache"), 2u);
    EXPECT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(events, (std::vector<std::string>{"true", "closed", "true", "closed"}));

    server.answer("/ad", {.status = 500, .body = "x"});
    // A failed preload also discards the page cached earlier, so old content is not kept as a
    // fallback.
    html->cacheScreen("GameScreen");
    settle();
    EXPECT_FALSE(html->cached());
}

TEST_F(VXInterstitialHTMLTest, AFollowedLinkClosesAsClickedAndOpensOutside) {
    server.answer("/ad",
                  {.body = "<a href='https://games.example/zuu?x=1'>Get it</a>", .contentType = "text/html"});
    init("GET", nullptr);
    show();
    auto view = rt().popups().webPopup();
    ASSERT_TRUE(view);
    ASSERT_EQ(view->links(), std::vector<std::string>{"https://games.example/zuu?x=1"});
    auto link = view->findByName("webLink");
    ASSERT_TRUE(link);
    const auto b = link->contentBounds();
    tapAt((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    EXPECT_TRUE(html->view());  // 10 ms later
    // The tap does not close the pop-up itself; a short timer does, so time has to advance first.
    // The advert then reports "clicked" and no "closed" after it, and the address goes to the
    // links service.
    rt().advance(20);
    EXPECT_FALSE(html->view());
    EXPECT_FALSE(rt().popups().webPopupShowing());
    EXPECT_EQ(events, (std::vector<std::string>{"true", "clicked"}));
    EXPECT_EQ(rt().services().links().opened(), std::vector<std::string>{"https://games.example/zuu?x=1"});
    EXPECT_EQ(server.requests().size(), 1u);  // never loaded in the pop-up
}
