/*
 * Drives the web pop-up through the runtime's Popups object against a local HTTP server and files
 * in the temporary folder. Opening or following an address first asks the urlRequest listener,
 * whose answer decides whether it loads; a failure reaches the same listener with an error code.
 * The fixture's recording() collects these calls in `heard`, and `allow` is the answer it gives.
 * Loading over HTTP takes several frames, so a test calls settle() before it looks at the content,
 * while file pages and refused addresses are checked without it. The last test swaps the
 * operations through which library code reaches the pop-up.
 */
#include "platform/popups/WebView.hpp"

#include <gtest/gtest.h>

#include "platform/Files.hpp"
#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/Rect.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/Text.hpp"
#include "platform/input/Input.hpp"
#include "platform/popups/Popups.hpp"
#include "platform/support/TestRuntime.hpp"
#include "support/LocalServer.hpp"
#include "vxlibrary/VXWebPopup.hpp"

using namespace platform;
using namespace platform::popups;
using input::Phase;

namespace {

// A small PNG's bytes.
std::string pngBytes(int w, int h, const std::filesystem::path& scratch) {
    display::Bitmap bitmap(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) bitmap.setPixel(x, y, {200, 30, 30, 255});
    EXPECT_TRUE(bitmap.savePng(scratch));
    // The scratch file stays on disk after its bytes are returned, and some callers want just that
    // file and drop the result.
    return Files::read(scratch).value_or("");
}

class WebPopupTest : public test::RuntimeFixture {
  protected:
    Popups& popups() { return rt().popups(); }
    // Records what the listener heard; it answers `allow`.
    WebPopupOptions recording(bool inTemporaryFolder = false) {
        WebPopupOptions o;
        o.inTemporaryFolder = inTemporaryFolder;
        o.urlRequest = [this](const WebRequest& r) {
            heard.push_back(r.errorCode.empty() ? r.url : r.errorCode + " " + r.url);
            return allow;
        };
        return o;
    }
    // Waits for the HTTP side and steps a frame in turns until the view stops loading or is gone.
    // The 500 passes of up to 20 ms bound the HTTP waiting to about ten seconds, so a load that
    // hangs shows up in the checks that follow instead of blocking the run. The view is fetched
    // anew on each pass because it can be closed or replaced meanwhile.
    void settle() {
        for (int i = 0; i < 500; ++i) {
            auto view = popups().webPopup();
            if (!view || !view->loading()) break;
            rt().http().waitForCompletion(std::chrono::milliseconds(20));
            rt().stepFrame();
        }
        rt().stepFrame();
    }
    void tap(double x, double y) {
        rt().input().touch(1, Phase::Began, x, y);
        rt().input().touch(1, Phase::Ended, x, y);
        // Runs the work put off by the touch, so the effect of the tap can be checked as soon as
        // this returns.
        rt().runDeferred();
    }
    // Taps the middle of the view's n-th tap area (from 0).
    void tapLink(std::size_t n) {
        auto view = popups().webPopup();
        // In a helper, a failed ASSERT or FAIL leaves the helper but not the test that called it.
        ASSERT_TRUE(view);
        std::size_t seen = 0;
        for (const auto& child :
             std::static_pointer_cast<display::Group>(view->findByName("webViewContent"))->children()) {
            if (child->name() != "webLink") continue;
            // `seen` grows with each link passed: for n = 1 the first link compares 0 with 1 and
            // is skipped, the second compares 1 with 1 and is tapped.
            if (seen++ != n) continue;
            auto b = child->contentBounds();
            tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
            // Leaves the loop right after the tap, which may have loaded another page and replaced
            // these children.
            return;
        }
        FAIL() << "no link " << n;
    }
    // Lists the strings of the text objects in the order they sit in the content group. The result
    // is empty both when no pop-up is open and when the view shows no text, so a test that must
    // tell these apart checks the pop-up itself.
    std::vector<std::string> texts() {
        std::vector<std::string> out;
        auto view = popups().webPopup();
        if (!view) return out;
        for (const auto& child :
             std::static_pointer_cast<display::Group>(view->findByName("webViewContent"))->children())
            if (auto t = std::dynamic_pointer_cast<display::Text>(child)) out.push_back(t->text());
        return out;
    }

    test::LocalServer server;
    std::vector<std::string> heard;
    bool allow = true;
};

}  // namespace

TEST_F(WebPopupTest, APageShowsItsTextAndItsLinksGoToTheListener) {
    server.answer(
        "/more",
        {.body = "<h1>More games</h1><a href='/next'>Next page</a><a href='market://details?id=z'>Store</a>",
         .contentType = "text/html"});
    server.answer("/next", {.body = "<p>Second page</p>", .contentType = "text/html"});
    popups().showWebPopup(10, 50, 300, 400, server.url("/more"), recording());
    EXPECT_TRUE(popups().webPopupShowing());
    // settle() has not run yet, so the listener must have been asked within showWebPopup() itself.
    EXPECT_EQ(heard, std::vector<std::string>{server.url("/more")});  // asked before it loads
    settle();
    auto view = popups().webPopup();
    EXPECT_EQ(view->showing(), "text");
    EXPECT_EQ(texts(), (std::vector<std::string>{"More games", "Next page", "Store"}));
    EXPECT_EQ(view->links(), (std::vector<std::string>{server.url("/next"), "market://details?id=z"}));
    // ASSERT stops the test here if the count is wrong, since the next line reads element 0.
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].header("Accept"), "text/html");

    // Link 1 is the store address. The listener still hears of it, but its refusal leaves the page
    // in place, so the tap on link 0 below finds the same links.
    allow = false;  // refused: nothing loads
    tapLink(1);
    EXPECT_EQ(heard.back(), "market://details?id=z");
    allow = true;
    tapLink(0);
    EXPECT_EQ(heard.back(), server.url("/next"));
    settle();
    EXPECT_EQ(texts(), std::vector<std::string>{"Second page"});
    EXPECT_EQ(view->url(), server.url("/next"));
    // One request for /more and one for /next; the refused link added none.
    EXPECT_EQ(server.requests().size(), 2u);
}

TEST_F(WebPopupTest, ThePageTakesTheTouchesInsideItsRectangleOnly) {
    // Covers the whole stage beneath the pop-up and so catches whatever the pop-up lets through.
    auto under = display::Rect::create(0, 0, 320, 480);
    rt().stage().root()->insert(under);
    int touched = 0;
    auto sub = under->addEventListener("touch", [&](const TableRef& e) {
        // Adds one for the "began" phase and zero for others, so a full tap counts once.
        touched += e->get("phase") == Value("began");
        return true;
    });
    server.answer("/p", {.body = "<p>x</p>", .contentType = "text/html"});
    // The pop-up spans 20 to 120 both ways: (50, 50) lies inside it and (200, 300) outside.
    popups().showWebPopup(20, 20, 100, 100, server.url("/p"), recording());
    settle();
    tap(50, 50);
    EXPECT_EQ(touched, 0);
    tap(200, 300);
    EXPECT_EQ(touched, 1);
    popups().cancelWebPopup();
    EXPECT_FALSE(popups().webPopupShowing());
    // The same point that was swallowed before now reaches the rectangle, so a cancelled pop-up
    // leaves no touch area behind.
    tap(50, 50);
    EXPECT_EQ(touched, 2);
}

TEST_F(WebPopupTest, ThePagesFirstImageIsDrawnAndItsLinkTapped) {
    const std::string png = pngBytes(640, 100, dataDir() / "b.png");
    // The relative source resolves against the page: img/b.png on /banner becomes /img/b.png, the
    // address answered below.
    server.answer("/banner",
                  {.body = "<p>Fallback</p><a href='http://ads.example/go'><img src='img/b.png'></a>",
                   .contentType = "text/html"});
    server.answer("/img/b.png", {.body = png, .contentType = "image/png"});
    popups().showWebPopup(0, 430, 320, 50, server.url("/banner"), recording());
    settle();
    auto view = popups().webPopup();
    ASSERT_EQ(view->showing(), "image");
    auto image = view->findByName("webImage");
    ASSERT_TRUE(image);
    // The picture is 640 by 100 and the pop-up 320 by 50, so both directions scale by 0.5 and the
    // image fills the rectangle exactly, from y 430 to 480.
    auto b = image->contentBounds();  // scaled to fit, centred
    EXPECT_DOUBLE_EQ(b.xMin, 0);
    EXPECT_DOUBLE_EQ(b.xMax, 320);
    EXPECT_DOUBLE_EQ(b.yMin, 430);
    EXPECT_DOUBLE_EQ(b.yMax, 480);
    // In image mode the link is the one around the picture.
    EXPECT_EQ(view->links(), std::vector<std::string>{"http://ads.example/go"});
    // Refusing keeps the tap from starting a load of an outside address.
    allow = false;
    tapLink(0);
    EXPECT_EQ(heard.back(), "http://ads.example/go");
}

TEST_F(WebPopupTest, LoadErrorsAreToldToTheListener) {
    server.answer("/missing", {.status = 404, .body = "<p>Not found page</p>", .contentType = "text/html"});
    popups().showWebPopup(0, 0, 320, 480, server.url("/missing"), recording());
    settle();
    EXPECT_EQ(heard.back(), "badStatus " + server.url("/missing"));
    EXPECT_TRUE(texts().empty());  // an error answer's page is not shown

    // Gives a port that turns connections away, to get a failure without any HTTP status.
    test::RefusingPort refusing;
    const std::string refused = "http://127.0.0.1:" + std::to_string(refusing.port()) + "/x";
    popups().showWebPopup(0, 0, 320, 480, refused, recording());
    settle();
    EXPECT_EQ(heard.back(), "noConnection " + refused);

    // A link followed while a page is on its way cancels that load.
    server.answer("/slow", {.body = "<p>slow</p>", .contentType = "text/html", .hold = true});
    server.answer("/fast", {.body = "<p>fast</p>", .contentType = "text/html"});
    popups().showWebPopup(0, 0, 320, 480, server.url("/slow"), recording());
    // No settle() before this: the first load must still be under way, and the held answer makes
    // sure that it is.
    popups().webPopup()->follow(server.url("/fast"));
    // Asked about the new address first; its load then cancels the older one.
    EXPECT_EQ(heard[heard.size() - 2], server.url("/fast"));
    EXPECT_EQ(heard.back(), "cancelled " + server.url("/slow"));
    // Lets the held answer go after its load was cancelled; the late page must not replace the
    // fast one.
    server.release();
    settle();
    EXPECT_EQ(texts(), std::vector<std::string>{"fast"});

    // Only a page is drawn as one: broken JSON, and a page that moved to another host, are load
    // errors with the view's own words, never the HTTP library's.
    platform::log::Capture log;
    server.answer("/json", {.body = "{\"broken\": ", .contentType = "application/json"});
    server.answer("/moved", {.status = 302,
                             .body = "",
                             .contentType = "text/plain",
                             .headers = {{"Location", "http://localhost:1/elsewhere"}}});
    for (const char* path : {"/json", "/moved"}) {
        SCOPED_TRACE(path);
        std::string message;
        WebPopupOptions o;
        // A listener of its own, as recording() does not keep errorMessage. Each call overwrites
        // `message`, so after settle() it holds the text of the last report, the error.
        o.urlRequest = [&](const WebRequest& r) {
            message = r.errorMessage;
            heard.push_back(r.errorCode.empty() ? r.url : r.errorCode + " " + r.url);
            return true;
        };
        popups().showWebPopup(0, 0, 320, 480, server.url(path), o);
        settle();
        EXPECT_EQ(heard.back(), "badStatus " + server.url(path));
        EXPECT_TRUE(texts().empty());
        EXPECT_TRUE(message == "The answer is not a page" ||
                    message == "The page moved to an address that is not followed")
            << message;
    }
    EXPECT_NE(log.text().find("WARNING : HTTP : request - the answer is not of the type text/html"),
              std::string::npos);

    // A scheme that cannot be loaded is still put to the listener first and then reported as an
    // error, both inside the call, so no settle() is needed.
    heard.clear();
    popups().showWebPopup(0, 0, 320, 480, "ftp://example.org/x", recording());
    EXPECT_EQ(heard, (std::vector<std::string>{"ftp://example.org/x", "badStatus ftp://example.org/x"}));
}

TEST_F(WebPopupTest, APageFileOfTheTemporaryFolderReachesNoOtherFile) {
    const auto tmp = rt().files().folder(Folder::Temporary);
    ASSERT_TRUE(
        Files::writeAtomic(tmp / "page.html",
                           "<p>Own page</p><a href='other.html'>Other</a><a href='page.html?again'>Again</a>"
                           "<img src='secret.png'>"));
    ASSERT_TRUE(Files::writeAtomic(tmp / "other.html", "<p>SECRET</p>"));
    log::Capture capture;
    popups().showWebPopup(0, 0, 320, 480, "page.html?1767225600", recording(true));
    // The address without its query, since the tests below add different queries to the same file.
    const std::string own = "file://" + (tmp / "page.html").string();
    ASSERT_EQ(heard, std::vector<std::string>{own + "?1767225600"});
    auto view = popups().webPopup();
    EXPECT_EQ(view->showing(), "text");  // the relative picture is a file: never fetched
    // A page file is read within the call, so its text is there without any settle().
    EXPECT_FALSE(view->loading());
    EXPECT_EQ(texts(), (std::vector<std::string>{"Own page", "Other", "Again"}));

    tapLink(0);  // the listener lets it through; the view still refuses another file
    EXPECT_EQ(heard.back(), "file://" + (tmp / "other.html").string());
    EXPECT_EQ(texts(), (std::vector<std::string>{"Own page", "Other", "Again"}));
    EXPECT_NE(capture.text().find("WARNING : WebView : load - a page opens no file but its own"),
              std::string::npos);
    // The query does not count when files are compared: page.html?again is still the page's own
    // file and may load, although the view then shows a new address.
    tapLink(1);  // its own file again
    EXPECT_EQ(heard.back(), own + "?again");
    EXPECT_EQ(view->url(), own + "?again");

    // A path that climbs out of the folder opens nothing.
    heard.clear();
    popups().showWebPopup(0, 0, 320, 480, "../page.html", recording(true));
    // Unlike the ftp address, this one is not offered to the listener first: the single entry is
    // the error, with the path as it was given.
    EXPECT_EQ(heard, std::vector<std::string>{"badStatus file://../page.html"});
}

TEST_F(WebPopupTest, TheOwnPageShowsAPictureBesideItAndNoOtherFile) {
    const auto tmp = rt().files().folder(Folder::Temporary);
    // The folder has to exist before a picture can be saved into it.
    std::filesystem::create_directories(tmp / "sub");
    (void)pngBytes(640, 100, tmp / "banner.png");
    (void)pngBytes(640, 100, tmp / "sub" / "deeper.png");
    (void)pngBytes(640, 100, dataDir() / "outside.png");
    // `source` goes into the page's img tag, and `showing` is the mode the view must end up in.
    struct Case {
        std::string source;
        const char* showing;
    };
    // Just the picture directly beside the page is drawn. One in a subfolder, one reached by
    // climbing out and one named by a full file address leave the view on the page's text:
    // sub/../../outside.png enters sub, leaves it again and then goes one folder above the page's
    // own.
    const Case cases[] = {{"banner.png", "image"},
                          {"sub/deeper.png", "text"},
                          {"sub/../../outside.png", "text"},
                          {"file://" + (dataDir() / "outside.png").string(), "text"}};
    for (const auto& c : cases) {
        // Each case rewrites the same page file, so the pop-up has to read it afresh each time.
        ASSERT_TRUE(Files::writeAtomic(
            tmp / "page.html", "<p>Own</p><a href='https://x.example/'><img src='" + c.source + "'></a>"));
        popups().showWebPopup(0, 430, 320, 50, "page.html?1", recording(true));
        settle();
        EXPECT_EQ(popups().webPopup()->showing(), c.showing) << c.source;
    }
    // A downloaded page reaches no file, not even one beside the pop-up's own page.
    server.answer("/p", {.body = "<img src='file://" + (tmp / "banner.png").string() + "'>",
                         .contentType = "text/html"});
    popups().showWebPopup(0, 0, 320, 480, server.url("/p"), recording());
    settle();
    // This page has no text to fall back on, so the check just rules out the image.
    EXPECT_NE(popups().webPopup()->showing(), "image");
}

TEST_F(WebPopupTest, OnePopupAtATimeAndTheBackKeyClosesItWhenAutoCancelling) {
    server.answer("/a", {.body = "<p>a</p>", .contentType = "text/html"});
    popups().showWebPopup(0, 0, 100, 100, server.url("/a"), recording());
    // Holding the first view keeps it alive after it is replaced, so its state can still be looked
    // at.
    auto first = popups().webPopup();
    auto options = recording();
    options.autoCancel = false;
    popups().showWebPopup(0, 0, 100, 100, server.url("/a"), options);
    // The second pop-up took the first off the stage and ended its load, although that one was
    // never settled.
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_FALSE(first->loading());
    EXPECT_NE(popups().webPopup(), first);
    EXPECT_FALSE(rt().input().key("back", "down"));  // not handled by the pop-up
    EXPECT_TRUE(popups().webPopupShowing());
    // recording() leaves autoCancel at its default, so this pop-up does take the back key.
    popups().showWebPopup(0, 0, 100, 100, server.url("/a"), recording());
    EXPECT_TRUE(rt().input().key("back", "down"));
    EXPECT_FALSE(popups().webPopupShowing());
    // With the pop-up gone, the key is free for others again.
    EXPECT_FALSE(rt().input().key("back", "down"));
}

TEST_F(WebPopupTest, LibraryCodeGoesThroughOperationsThatCanBeReplaced) {
    std::vector<std::string> calls;
    auto& ops = vxlibrary::webPopupOperations();
    // A copy, not a reference, so the assignments below leave it untouched.
    const auto old = ops;
    ops.show = [&](double x, double, double, double, const std::string& address, WebPopupOptions) {
        calls.push_back("show " + address + " " + std::to_string(static_cast<int>(x)));
    };
    ops.cancel = [&] { calls.push_back("cancel"); };
    vxlibrary::showWebPopup(5, 0, 10, 10, "page.html", {});
    vxlibrary::cancelWebPopup();
    EXPECT_EQ(calls, (std::vector<std::string>{"show page.html 5", "cancel"}));
    // The calls ended in the replacements, so the platform opened nothing.
    EXPECT_FALSE(popups().webPopupShowing());
    // The operations are shared beyond this test and the lambdas refer to its local `calls`, so
    // leaving them in place would let later code use a destroyed vector.
    ops = old;  // the platform's own again
    // An address that cannot be loaded still opens a pop-up, which makes this check independent of
    // the server.
    vxlibrary::showWebPopup(0, 0, 10, 10, "ftp://x", {});
    EXPECT_TRUE(popups().webPopupShowing());
    vxlibrary::cancelWebPopup();
    EXPECT_FALSE(popups().webPopupShowing());
}
