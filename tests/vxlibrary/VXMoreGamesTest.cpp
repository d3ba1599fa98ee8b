/*
 * Drives the more games page against a local web server and watches what it does through
 * notifications, opened links and alerts. SetUp publishes the configuration, loads the module and
 * records its opened and closed notifications in notes. The tests then open the page and either
 * feed addresses straight into filter or tap a link on the loaded page. Closes that follow an
 * address or an error happen with time, so the tests advance the runtime before they look at the
 * result.
 */
#include "vxlibrary/VXMoreGames.hpp"

#include <gtest/gtest.h>

#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Stage.hpp"
#include "platform/input/Input.hpp"
#include "platform/popups/Popups.hpp"
#include "platform/support/TestRuntime.hpp"
#include "support/LocalServer.hpp"
#include "vxlibrary/VXAds.hpp"
#include "vxlibrary/VXUI.hpp"
#include "vxlibrary/support/FakeAdNetwork.hpp"

using platform::Table;
using platform::Value;
using platform::popups::WebRequest;
using vxlibrary::VXMoreGames;

namespace {

class VXMoreGamesTest : public test::RuntimeFixture {
  protected:
    // The base class comes first because it brings up the runtime that the rest works with. The
    // advert globals and the configuration are in place before the module loads.
    void SetUp() override {
        RuntimeFixture::SetUp();
        test::publishAdvertGlobals();
        server.answer("/more", {.body = "<p>Our games</p>", .contentType = "text/html"});
        configure(server.url("/more?game=zuu"));
        record = Table::record({{"ops", VXMoreGames::load()}});
        module = VXMoreGames::current();
        auto centre = vxlibrary::VXNotification::shared();
        for (const char* name :
             {vxlibrary::kMoreGamesOpenedNotification, vxlibrary::kMoreGamesClosedNotification}) {
            const std::string n = name;
            // Held here: a handler without an owner is held weakly by the centre.
            handlers.push_back(platform::makeFunction([this, n](const platform::Values&) {
                notes.push_back(n == vxlibrary::kMoreGamesOpenedNotification ? "opened" : "closed");
            }));
            centre->registerHandler(n, Value(), handlers.back());
        }
    }
    // The module and the record are let go while the runtime still exists; the base class takes it
    // down last.
    void TearDown() override {
        module.reset();
        record.reset();
        RuntimeFixture::TearDown();
    }
    // Publishes a fresh record under the same global, so a test can call it again to change the
    // address after the module has loaded.
    void configure(const std::string& url) {
        vxlibrary::publish("configVXMoreGames", Table::record({{"url", url},
                                                               {"appleStoreHost", "apps.apple.example"},
                                                               {"googleStoreHost", "play.google.example"}}));
    }
    // Steps the runtime until the web view has finished loading. A round waits up to 20 ms for the
    // server and then runs a frame, so a page that hangs gives up after about 500 * 20 ms = 10 s
    // instead of blocking the run. Without a web view it returns at once.
    void settle() {
        for (int i = 0; i < 500 && module->webView() && module->webView()->loading(); ++i) {
            rt().http().waitForCompletion(std::chrono::milliseconds(20));
            rt().stepFrame();
        }
    }
    // The addresses handed to the system to open outside the page, oldest first.
    std::vector<std::string> opened() { return rt().services().links().opened(); }

    test::LocalServer server;
    platform::TableRef record;
    std::shared_ptr<VXMoreGames> module;
    std::vector<std::string> notes;
    std::vector<platform::FunctionRef> handlers;
};

}  // namespace

TEST_F(VXMoreGamesTest, OpenShowsThePageOfTheConfiguredAddressOnce) {
    // Goes through the function in the ops table, the way a script would, while the later calls
    // use the C++ object.
    auto open = (*(*record)["ops"].asTable())["open"].asFunction();
    (*open)({});
    ASSERT_TRUE(module->isOpen());
    EXPECT_EQ(notes, std::vector<std::string>{"opened"});
    EXPECT_EQ(module->address(), server.url("/more?game=zuu"));
    settle();
    auto view = module->webView();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->showing(), "text");
    const auto b = view->contentBounds();
    // The web view starts 44 units below the top of the screen and leaves that strip free.
    EXPECT_DOUBLE_EQ(b.yMin, rt().contentArea().screenOriginY() + 44);
    EXPECT_TRUE(module->group()->findByName("moreGamesTitle"));
    module->open();  // builds no second page
    EXPECT_EQ(notes.size(), 1u);
    // The page is the last child of the root, so it is drawn in front of everything else there.
    EXPECT_EQ(rt().stage().root()->children().back(), module->group());
    module->close();
    // Closing a closed page does nothing: the list below still has a single "closed".
    module->close();
    EXPECT_EQ(notes, (std::vector<std::string>{"opened", "closed"}));
    EXPECT_FALSE(module->group());
}

TEST_F(VXMoreGamesTest, TheAmazonBuildAddsItsStoreAndNoAddressFetchesNothing) {
    vxlibrary::global("VXStore").asTable()->set("amazon", true);
    module->open(server.url("/more?game=zuu"));
    // The address already has a query, so the store is joined on with "&" rather than "?".
    EXPECT_EQ(module->address(), server.url("/more?game=zuu&store=amz"));
    module->close();

    configure("");
    // Called without an argument, open takes the address from the configuration published last, so
    // the module need not be loaded again.
    module->open();
    ASSERT_TRUE(module->isOpen());
    // The page still opens, with a notice where the web view would be.
    EXPECT_FALSE(module->webView());
    EXPECT_TRUE(module->group()->findByName("moreGamesNotAvailable"));
}

TEST_F(VXMoreGamesTest, AMoreGamesNetworkTakesThePageOver) {
    test::FakeNetworks fakes;
    // The fake network is registered before VXAds loads, so that the document applied later can
    // refer to it by name.
    auto chartboost = fakes.add("chartboost");
    auto ads = vxlibrary::VXAds::load();
    module->open();  // before the document: the web page
    EXPECT_TRUE(module->isOpen());
    module->close();
    ads->applyDocument(R"({"networks": [{"name": "chartboost", "type": ["moreGames"], "enabled": true,
                          "networkParams": {"appId": "a", "appSignature": "s"}}]})");
    // The web page above has already left "opened" and "closed" in the list; clearing it leaves
    // just what the network causes.
    notes.clear();
    module->open();
    // The network shows its own page, so the module has none open, yet the opened notification is
    // still posted for listeners.
    EXPECT_FALSE(module->isOpen());
    EXPECT_EQ(notes, std::vector<std::string>{"opened"});
    EXPECT_EQ(fakes.log->back(), "chartboost:moreGames");
}

TEST_F(VXMoreGamesTest, TheAddressFilterSendsStoreLinksOutsideAndLetsOtherPagesLoad) {
    struct Case {
        const char* url;
        // What filter returns: true lets the web view load the address, false stops it.
        bool loads;
        const char* opensOutside;  // "" for nothing
    };
    // The two https store hosts are the ones set in configure. An Apple link keeps its path and
    // query and changes the scheme. From a Google link just the id is kept, cut at the second "?",
    // so "com.maker.zuu?ref=x" becomes "com.maker.zuu".
    const Case cases[] = {
        {"https://other.example/page", true, ""},
        {"nimbo:close", false, ""},
        {"https://apps.apple.example/app/id123?mt=8", false, "itms-apps://apps.apple.example/app/id123?mt=8"},
        {"itms-apps://apps.apple.example/app/id123", false, "itms-apps://apps.apple.example/app/id123"},
        {"https://play.google.example/store/apps/details?id=com.maker.zuu?ref=x", false,
         "market://details?id=com.maker.zuu"},
        {"market://details?id=com.maker.hop_2", false, "market://details?id=com.maker.hop_2"},
        {"market://details?id=com.maker;rm%20-rf", false, ""},  // not an id: nothing opens
        {"https://play.google.example/store/apps", true, ""},   // no id: an ordinary page
    };
    for (const auto& c : cases) {
        // A fresh page for every address, since some of the cases close it.
        module->open(server.url("/more"));
        EXPECT_EQ(module->filter(WebRequest{c.url, "", ""}), c.loads) << c.url;
        // Counted after filter has returned but before time moves on, so a link opened with the
        // delayed close would raise the count and fail the last check.
        const auto before = opened().size();
        rt().advance(20);
        // The page closes for an address that opens outside and for the close command. The
        // malformed id is in neither group: it is not loaded, and the page stays open. Both texts
        // are wrapped in std::string because comparing the plain pointers would not compare the
        // characters.
        const bool closes = std::string(c.opensOutside) != "" || std::string(c.url) == "nimbo:close";
        EXPECT_EQ(module->isOpen(), !closes) << c.url;
        if (*c.opensOutside) {
            // back() on an empty list is undefined, so the test stops here first.
            ASSERT_FALSE(opened().empty());
            EXPECT_EQ(opened().back(), c.opensOutside) << c.url;
        }
        EXPECT_EQ(opened().size(), before) << "opened at once, not after the close";
        module->close();
    }
}

TEST_F(VXMoreGamesTest, AStoreLinkTappedOnThePageOpensOutsideAndClosesIt) {
    // Replaces the answer from SetUp; it must be set before open requests the page.
    server.answer("/more", {.body = "<h1>Zuu Hop</h1><a href='market://details?id=com.maker.hop'>Get it</a>",
                            .contentType = "text/html"});
    module->open();
    // The link object is looked up on the loaded page, so loading has to finish first.
    settle();
    auto link = module->webView()->findByName("webLink");
    ASSERT_TRUE(link);
    const auto b = link->contentBounds();
    // Began and Ended at the same point, the middle of the link, make a tap.
    rt().input().touch(1, platform::input::Phase::Began, (b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    rt().input().touch(1, platform::input::Phase::Ended, (b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    rt().stepFrame();
    rt().stepFrame();
    EXPECT_FALSE(module->isOpen());
    // Comparing the whole list also shows that the tap opened the link just once.
    EXPECT_EQ(opened(), std::vector<std::string>{"market://details?id=com.maker.hop"});
    EXPECT_EQ(notes, (std::vector<std::string>{"opened", "closed"}));
}

TEST_F(VXMoreGamesTest, LoadErrorsCloseThePageOnceASecondLater) {
    module->open(server.url("/more"));
    (void)module->filter(
        WebRequest{"https://maker.example/more", "noConnection", "Received HTTP/0.9 when not allowed"});
    auto alert = rt().popups().topAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "Error");
    // The user sees a general text; the technical one passed to filter does not appear in it.
    EXPECT_EQ(alert->message(), "The page could not be loaded. Please try again later.");
    EXPECT_EQ(alert->buttons(), std::vector<std::string>{"Ok"});
    // The close button within the second; the delayed close then does nothing.
    module->close();
    module->open(server.url("/more"));
    // The first page's error was due to close after a second, and 1100 ms take the clock past that
    // moment while the second page is showing.
    rt().advance(1100);
    EXPECT_TRUE(module->isOpen());  // a later page is not closed by an earlier one's delay
    EXPECT_EQ(notes, (std::vector<std::string>{"opened", "closed", "opened"}));

    EXPECT_FALSE(module->filter(WebRequest{"https://maker.example/more", "cancelled", "cancelled"}));
    rt().advance(1100);
    EXPECT_TRUE(module->isOpen());  // a cancelled load is ignored
    (void)module->filter(WebRequest{"https://maker.example/more", "badStatus", "404"});
    // The page is still there 900 ms after the error and gone after 1100, which brackets the delay
    // of one second.
    rt().advance(900);
    EXPECT_TRUE(module->isOpen());
    rt().advance(200);
    EXPECT_FALSE(module->isOpen());
    EXPECT_EQ(notes.back(), "closed");
}
