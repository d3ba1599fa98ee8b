// The main menu's More Games in the whole game, its address on a local server (set in zuu.conf):
// the page opens over the menu with its title bar, close button and the maker's page; a store link
// on it opens outside and closes the page with one closed notification; the close button closes it.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "Application/Application.hpp"
#include "Navigation/SceneFiles.hpp"
#include "Screens/support/OverlayFixture.hpp"
#include "Startup.hpp"
#include "e2e/support/InProcessScript.hpp"
#include "platform/Json.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/scenes/SceneManager.hpp"
#include "platform/support/TestRuntime.hpp"
#include "support/FakeServices.hpp"
#include "support/FirstRun.hpp"
#include "support/LocalServer.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXMoreGames.hpp"
#include "vxlibrary/VXNotification.hpp"

using platform::Table;
using platform::Value;
namespace fs = std::filesystem;

namespace {

// Three kinds of link for the tests: an https address on the configured store host, a market
// address, and a relative one that has to be resolved against the local server before it can be
// followed.
const char* kPage = R"(<html><head><title>More games</title><script>track()</script></head><body>
<h2>More games from the makers of Zuu</h2>
<p>Zuu Hop: jump from cloud to cloud.</p><a href="https://play.google.example/store/apps/details?id=com.maker.zuuhop">Get Zuu Hop</a>
<p>Zuu Slide: put the picture back together.</p><a href="market://details?id=com.maker.zuuslide">Get Zuu Slide</a>
<p><a href="/more/news">What's new</a></p></body></html>)";

class MoreGamesRun : public test::RuntimeFixture {
  protected:
    // The order matters: the server's answer, zuu.conf, the fake analytics, the headless surface
    // and the first-run data are all in place before zuu::startup, so the game starts up with
    // them. The notification handlers come last, so notes holds only what is posted after the room
    // is reached.
    void SetUp() override {
        RuntimeFixture::SetUp();
        shots = test::freshFolder("moregames-shots");  // kept for a look after the run
        server.answer("/more", {.body = kPage, .contentType = "text/html"});
        // The page's address is known only at run time, from the server, so the conf is built
        // here; storeHostGoogle names the host used by the first link of kPage.
        const std::string conf = platform::json::encode(Value(Table::record(
            {{"moreGamesUrl", server.url("/more?game=myzuu")}, {"storeHostGoogle", "play.google.example"}})));
        ASSERT_TRUE(platform::Files::writeAtomic(dataDir() / "zuu.conf", conf));
        auto analytics = std::make_unique<test::FakeAnalytics>();
        // The raw pointer is taken before the move hands ownership to the services; it is valid
        // only while they keep this fake.
        events = analytics.get();
        rt().services().setAnalytics(std::move(analytics));
        test::attachHeadlessSurface(rt(), 2);
        test::seedFirstRunSeen(dataDir());
        zuu::startup(rt());
        test::goToStandInRoom(rt(), nullptr);
        rt().advance(500);
        auto centre = vxlibrary::VXNotification::shared();
        for (const char* name :
             {vxlibrary::kMoreGamesOpenedNotification, vxlibrary::kMoreGamesClosedNotification}) {
            // A std::string copy, captured by value, gives each handler its own name and makes the
            // comparison below one of text, not of pointers.
            const std::string n = name;
            // Held here: a handler without an owner is held weakly by the centre.
            handlers.push_back(platform::makeFunction([this, n](const platform::Values&) {
                notes.push_back(n == vxlibrary::kMoreGamesOpenedNotification ? "opened" : "closed");
            }));
            centre->registerHandler(n, Value(), handlers.back());
        }
    }
    std::string run(const std::string& lines) { return test::runScript(rt(), lines, shots); }
    // Page loads run over a real socket, which virtual time does not hurry, so this waits in real
    // time between frames: at most 400 rounds of 20 ms, about 8 s. It returns without an error if
    // a request is still pending then; the callers' checks have to catch that.
    void settle() {
        for (int i = 0; i < 400 && rt().http().pending() > 0; ++i) {
            rt().http().waitForCompletion(std::chrono::milliseconds(20));
            rt().stepFrame();
        }
        rt().advance(100);
    }
    // Returns the script's problem, empty on success. The tap only starts the load, hence settle
    // before returning.
    std::string openMoreGames() {
        rt().scenes().showOverlay(Navigation::sceneFile("menuScreen"),
                                  Table::record({{"effect", ""}, {"params", Table::make()}}));
        std::string problem = run("wait 600\ntap 228 316\nwait 100\n");
        settle();
        return problem;
    }
    std::string tapLink(const std::string& address) {
        auto view = vxlibrary::VXMoreGames::current()->webView();
        if (!view) return "no web view";
        auto content = std::static_pointer_cast<platform::display::Group>(view->findByName("webViewContent"));
        // Only the webLink children advance n, so the second webLink is matched with links().at(1)
        // however much text lies between them. This relies on both being in page order.
        std::size_t n = 0;
        for (const auto& child : content->children()) {
            if (child->name() != "webLink") continue;
            if (view->links().at(n++) == address) return run(test::tapLine(*child) + "wait 100\n");
        }
        // A text instead of a failure here, so that the caller's ASSERT_EQ with "" prints the
        // reason.
        return "no link to " + address;
    }

    test::LocalServer server;
    fs::path shots;
    test::FakeAnalytics* events = nullptr;
    std::vector<std::string> notes;
    std::vector<platform::FunctionRef> handlers;
};

}  // namespace

TEST_F(MoreGamesRun, TheMenuOpensThePageAndAStoreLinkLeavesForTheStore) {
    ASSERT_EQ(openMoreGames(), "");
    auto module = vxlibrary::VXMoreGames::current();
    ASSERT_TRUE(module->isOpen());
    bool logged = false;
    // Other events may be logged too, so the name is looked for anywhere in the list.
    for (const auto& [name, params] : events->events) logged = logged || name == "MoreGames";
    EXPECT_TRUE(logged);
    ASSERT_EQ(run("screenshot moregames-page\n"), "");
    auto shot = platform::display::Bitmap::readFile(shots / "moregames-page.png");
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width(), 640);
    // Pixels are twice the script's coordinates: (320, 20) is the point (160, 10), and (20, 940)
    // is (10, 470), near the bottom of the page.
    EXPECT_EQ(shot->pixel(320, 20), (platform::display::Bitmap::Rgba{45, 45, 45, 255}));     // the title bar
    EXPECT_EQ(shot->pixel(20, 940), (platform::display::Bitmap::Rgba{255, 255, 255, 255}));  // the page
    EXPECT_EQ(server.requests().at(0).target, "/more?game=myzuu");

    const std::string store = "https://play.google.example/store/apps/details?id=com.maker.zuuhop";
    ASSERT_EQ(tapLink(store), "");
    EXPECT_FALSE(module->isOpen());
    // The https address tapped reaches the opener once, rewritten to the market form with the same
    // id.
    EXPECT_EQ(rt().services().links().opened(),
              std::vector<std::string>{"market://details?id=com.maker.zuuhop"});
    EXPECT_EQ(notes, (std::vector<std::string>{"opened", "closed"}));
    // More time passes before the second look at notes, so a late duplicate of the closed
    // notification would show up.
    ASSERT_EQ(run("wait 1500\nscreenshot moregames-closed\n"), "");
    EXPECT_EQ(notes, (std::vector<std::string>{"opened", "closed"}));
}

TEST_F(MoreGamesRun, ThePageLoadsOtherPagesInsideAndTheCloseButtonClosesIt) {
    server.answer("/more/news", {.body = "<p>Zuu Slide has new pictures.</p>", .contentType = "text/html"});
    ASSERT_EQ(openMoreGames(), "");
    auto module = vxlibrary::VXMoreGames::current();
    ASSERT_EQ(tapLink(server.url("/more/news")), "");
    // The tapped link starts a second load, which needs its own wait before the view is inspected.
    settle();
    ASSERT_TRUE(module->isOpen());
    EXPECT_EQ(module->webView()->url(), server.url("/more/news"));
    ASSERT_EQ(run("screenshot moregames-news\ntap 298 22\nwait 100\n"), "");
    EXPECT_FALSE(module->isOpen());
    EXPECT_EQ(notes, (std::vector<std::string>{"opened", "closed"}));
    // A link to the page's own server stays in the web view and is not handed to the outside
    // opener.
    EXPECT_TRUE(rt().services().links().opened().empty());
}
