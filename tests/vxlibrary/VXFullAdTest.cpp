// The full-screen picture advert over a local server: the list and picture downloads, the cached
// picture's age boundary, `purge` as text against a boolean, the fallbacks of configVXFullAd, the
// not-ready warning, names that are not plain file names, cut-off pictures, and the advert on the
// screen (backdrop, slide, link, close).

#include "vxlibrary/VXFullAd.hpp"

#include <gtest/gtest.h>

#include <chrono>

#include "platform/Files.hpp"
#include "platform/Log.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/Rect.hpp"
#include "platform/display/Stage.hpp"
#include "platform/input/Input.hpp"
#include "platform/services/Services.hpp"
#include "platform/support/TestRuntime.hpp"
#include "support/FakeServices.hpp"
#include "support/LocalServer.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXAnalytics.hpp"
#include "vxlibrary/VXScreenDimensions.hpp"
#include "vxlibrary/VXTransition.hpp"

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::input::Phase;
using vxlibrary::VXFullAd;

namespace {

// SetUp publishes this as `androidBundle`, and entry() puts it second in its default apps list, so
// a default entry matches this app while one listing only "other.app" does not.
constexpr const char* kApp = "com.test.zuu";

// A small real JPEG, written by the platform's own encoder.
std::string jpegBytes(const std::filesystem::path& scratch) {
    platform::display::Bitmap bitmap(16, 16);
    // Green rises with x to at most 15 * 15 = 225, so narrowing it to eight bits loses nothing.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) bitmap.setPixel(x, y, {200, static_cast<std::uint8_t>(x * 15), 40, 255});
    // EXPECT rather than ASSERT, because an ASSERT needs a function returning void. If the file
    // cannot be read the result is an empty string, and the size check in SetUp then stops the
    // test.
    EXPECT_TRUE(bitmap.saveFile(scratch));
    return platform::Files::read(scratch).value_or("");
}

// Callers join several entries with ", " themselves; only the outer braces are added here.
std::string list(const std::string& body) {
    return "{" + body + "}";
}

// `purge` and `apps` are pasted in as raw JSON, so the caller brings the quotes: "\"true\"" gives
// the text and "true" gives the boolean. `name` and `img` are quoted here without escaping.
std::string entry(const std::string& name, const std::string& img, const std::string& purge = "\"no\"",
                  const std::string& apps = std::string("[\"other.app\", \"") + kApp + "\"]") {
    return "\"" + name + "\": {\"apps\": " + apps + ", \"img\": \"" + img +
           "\", \"url\": \"https://example.org/" + name + "\", \"purge\": " + purge + "}";
}

}  // namespace

// Each test drives one loaded module against a local server, with real files in the runtime's
// temporary folder. Ages and dates are taken from the runtime's clock, not the machine's.
class VXFullAdTest : public test::RuntimeFixture {
  protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        // The configuration is published before load(), so the bundle id and the asset folder are
        // there whenever the module reads them.
        vxlibrary::publish(
            "configVX", Table::record({{"androidBundle", kApp}, {"libAssetsFolder", "vxlibrary/VXAssets/"}}));
        jpeg = jpegBytes(dataDir() / "scratch.jpg");
        // Also keeps the cut-off picture test meaningful, since half of an empty picture would be
        // no picture at all.
        ASSERT_GT(jpeg.size(), 100u);
        ad = VXFullAd::load();
    }
    void TearDown() override {
        // The fixture's reference goes before the base class runs its own teardown, so it does not
        // keep the module alive past it.
        ad.reset();
        RuntimeFixture::TearDown();
    }
    std::filesystem::path temporary(const std::string& name) {
        return rt().files().folder(platform::Folder::Temporary) / name;
    }
    // Frames run until the module has nothing in flight.
    void settle() {
        // Each round waits at most 20 ms for a transfer and then runs frames, which is where the
        // module gets to act on it. The 500 rounds bound the wait at about ten seconds, so a stuck
        // download fails instead of hanging. The ASSERT after the loop leaves only this helper;
        // the calling test goes on.
        for (int i = 0; i < 500 && ad->downloading(); ++i) {
            rt().http().waitForCompletion(std::chrono::milliseconds(20));
            rt().advance(16);
        }
        ASSERT_FALSE(ad->downloading());
    }
    void serveList(const std::string& body) { server.answer("/list.json", {200, body, "application/json"}); }
    void servePicture(const std::string& path) { server.answer(path, {200, jpeg, "image/jpeg"}); }
    // Counts over the server's whole life, so a test that loops over cases needs a path of its own
    // for each case.
    std::size_t requestsFor(const std::string& path) const {
        std::size_t n = 0;
        for (const auto& r : server.requests())
            if (r.path == path) ++n;
        return n;
    }
    void useFallbacks(bool android = true, bool ios = true) {
        // A fresh table on each call, so a platform that is switched off is absent rather than
        // left over from an earlier call. Both platforms name the same image; only the url tells
        // them apart.
        auto config = Table::make();
        if (android)
            config->set("androidDefault", Table::record({{"img", "vxlibrary/VXAssets/VXClose_button.png"},
                                                         {"url", "https://example.org/android"}}));
        if (ios)
            config->set("iosDefault", Table::record({{"img", "vxlibrary/VXAssets/VXClose_button.png"},
                                                     {"url", "https://example.org/ios"}}));
        vxlibrary::publish("configVXFullAd", config);
    }
    // A cached picture whose last change lies that many seconds back on the runtime's clock.
    void cachePicture(const std::string& name, double age) {
        // The date is set after the write, because writing gives the file a new one.
        ASSERT_TRUE(platform::Files::writeAtomic(temporary(name), jpeg));
        ASSERT_TRUE(platform::Files::setModificationTime(temporary(name), rt().clock().wallSeconds() - age));
    }
    // One fixed touch id, so a Began and the Ended after it belong to the same finger.
    bool touch(Phase phase, double x, double y) { return rt().input().touch(1, phase, x, y); }

    test::LocalServer server;
    std::string jpeg;
    std::shared_ptr<VXFullAd> ad;
};

TEST_F(VXFullAdTest, DownloadsTheListAndTheAppsPictureIntoTheTemporaryFolder) {
    // The first entry lists only another app. It has to be passed over without its picture being
    // requested, which the count for /other.jpg checks below.
    serveList(list(entry("notOurs", server.url("/other.jpg"), "\"no\"", "[\"other.app\"]") + ", " +
                   entry("promo-1", server.url("/promo.jpg"))));
    servePicture("/promo.jpg");
    ad->init(server.url("/list.json"));
    EXPECT_FALSE(ad->ready()) << "nothing is held before the list has come";
    settle();

    ASSERT_TRUE(ad->ready());
    // The file name is made from the entry's key plus ".jpg", not from the picture's address,
    // which ends in /promo.jpg.
    EXPECT_EQ(ad->advert()->img, "promo-1.jpg");
    EXPECT_EQ(ad->advert()->url, "https://example.org/promo-1");
    EXPECT_FALSE(ad->fellBack());
    EXPECT_EQ(platform::Files::read(temporary("promo-1.jpg")), jpeg);
    EXPECT_TRUE(platform::Files::exists(temporary(VXFullAd::kListFile)));
    EXPECT_EQ(requestsFor("/other.jpg"), 0u);
    auto dated = platform::Files::modificationTime(temporary("promo-1.jpg"));
    ASSERT_TRUE(dated);
    EXPECT_NEAR(*dated, rt().clock().wallSeconds(), 1) << "dated by the runtime's clock";
}

// The boundary is inclusive: at 3600 seconds the cached file is still used, at 3601 it is fetched
// again. At 10 seconds only the exact text "true" forces a download; the boolean true and the text
// "TRUE" leave the cache in use.
TEST_F(VXFullAdTest, CachedPictureIsUsedUpToAnHourOldAndPurgeOnlyAsTheTextTrue) {
    struct Case {
        double age;
        const char* purge;
        bool downloads;
    } cases[] = {
        {3600, "\"no\"", false}, {3601, "\"no\"", true},  {10, "\"true\"", true},
        {10, "true", false},     {10, "\"TRUE\"", false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE("age " + std::to_string(c.age) + " purge " + c.purge);
        const std::string name = "cached" + std::to_string(n);
        // Name and path share the number, which moves on here: the first case uses cached0.jpg and
        // /pic0.jpg, the second cached1.jpg and /pic1.jpg. No case can then find another's file or
        // count another's requests.
        const std::string path = "/pic" + std::to_string(n++) + ".jpg";
        cachePicture(name + ".jpg", c.age);
        serveList(list(entry(name, server.url(path), c.purge)));
        servePicture(path);
        ad->init(server.url("/list.json"));
        settle();
        EXPECT_EQ(requestsFor(path), c.downloads ? 1u : 0u);
        ASSERT_TRUE(ad->ready());
        EXPECT_EQ(ad->advert()->img, name + ".jpg");
    }
}

// All cases run on the same module one after the other, so this also shows that a failure leaves
// it able to take the next init().
TEST_F(VXFullAdTest, EveryFailureFallsBackWithItsWarning) {
    struct Case {
        const char* what;
        int listStatus;
        std::string listBody;
        int pictureStatus;
        const char* warning;
    } cases[] = {
        {"list 500", 500, "{}", 200, "WARNING: Fullbanner Info Download failed, using default"},
        {"list not json", 200, "<html>", 200, "WARNING: Fullbanner Info Download failed, using default"},
        {"list is an array", 200, "[1, 2]", 200, "WARNING: Fullbanner Info Download failed, using default"},
        {"no entry for the app", 200, list(entry("x", "http://127.0.0.1:1/x.jpg", "\"no\"", "[\"other\"]")),
         200, "WARNING: No fullbanner for this app, using default"},
        {"entry without apps", 200, R"({"x": {"img": "http://127.0.0.1:1/x.jpg", "url": "u"}})", 200,
         "WARNING: No fullbanner for this app, using default"},
        {"picture 404", 200, "", 404, "WARNING: Fullbanner Img Download failed, using default"},
    };
    useFallbacks();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty `listBody` stands for a good list naming /pic.jpg, which lets the last case get
        // as far as the picture.
        const std::string body = c.listBody.empty() ? list(entry("pic", server.url("/pic.jpg"))) : c.listBody;
        server.answer("/list.json", {c.listStatus, body, "application/json"});
        // The 404 answer still carries the complete JPEG, so the status alone must make it a
        // failure, and the body must not reach the cache.
        server.answer("/pic.jpg", {c.pictureStatus, jpeg, "image/jpeg"});
        // A new capture for each case, so a warning from the case before cannot satisfy this one.
        platform::log::Capture log;
        ad->init(server.url("/list.json"));
        settle();
        EXPECT_TRUE(log.contains(c.warning)) << log.text();
        EXPECT_TRUE(ad->fellBack());
        ASSERT_TRUE(ad->ready());
        EXPECT_EQ(ad->advert()->url, "https://example.org/android");
        // Marks `img` as an asset path from the configuration rather than a file name in the
        // temporary folder.
        EXPECT_TRUE(ad->advert()->fromResources);
        EXPECT_FALSE(platform::Files::exists(temporary("pic.jpg")));
    }
}

TEST_F(VXFullAdTest, FallbackWithoutAnAddressTakesAndroidThenIosOrStaysNotReady) {
    platform::log::Capture log;
    // Without an address there is nothing to download, so the outcome is settled when init()
    // returns and no frames are run.
    ad->init("");
    EXPECT_TRUE(log.contains("WARNING: No json url specified, using default"));
    EXPECT_TRUE(ad->fellBack());
    EXPECT_FALSE(ad->ready()) << "no configVXFullAd: nothing to fall back on";
    ad->showFullAd();
    EXPECT_TRUE(log.contains("WARNING: VXFullAd not initiated yet, call init first"));
    EXPECT_FALSE(ad->showing());

    useFallbacks(/*android*/ false, /*ios*/ true);
    ad->init("");
    ASSERT_TRUE(ad->ready());
    EXPECT_EQ(ad->advert()->url, "https://example.org/ios");
    // With both platforms configured Android wins, and it also replaces the iOS advert already
    // held from the init() before.
    useFallbacks(true, true);
    ad->init("");
    EXPECT_EQ(ad->advert()->url, "https://example.org/android");
}

TEST_F(VXFullAdTest, LaterGoodListReplacesTheFallbackAdvert) {
    useFallbacks();
    ad->init("");
    ASSERT_TRUE(ad->fellBack());
    serveList(list(entry("fresh", server.url("/fresh.jpg"))));
    servePicture("/fresh.jpg");
    // A second init() on a module that already holds an advert. The old one stays usable until the
    // new picture is there, and only then does fellBack() turn false.
    ad->init(server.url("/list.json"));
    EXPECT_TRUE(ad->ready()) << "the fallback stays while the list comes";
    settle();
    EXPECT_FALSE(ad->fellBack());
    EXPECT_EQ(ad->advert()->img, "fresh.jpg");
    EXPECT_FALSE(ad->advert()->fromResources);
}

TEST_F(VXFullAdTest, NotReadyWhileTheFirstPictureDownloads) {
    serveList(list(entry("slow", server.url("/slow.jpg"))));
    // The server keeps this answer back until release(), which freezes the module between the list
    // and its picture. No fallback is configured, so nothing else could make it ready.
    server.answer("/slow.jpg", {200, jpeg, "image/jpeg", {}, /*hold*/ true});
    ad->init(server.url("/list.json"));
    // settle() cannot be used here, since downloading() would stay true until the answer is
    // released. The loop ends once the picture's request has reached the server, which means the
    // list has already been read.
    for (int i = 0; i < 500 && requestsFor("/slow.jpg") == 0; ++i) {
        rt().http().waitForCompletion(std::chrono::milliseconds(10));
        rt().advance(16);
    }
    platform::log::Capture log;
    ad->showFullAd();
    EXPECT_TRUE(log.contains("WARNING: VXFullAd not initiated yet, call init first"));
    server.release();
    settle();
    EXPECT_TRUE(ad->ready());
}

TEST_F(VXFullAdTest, NameThatIsNotAPlainFileNameIsSkipped) {
    // One name climbing out of the folder, one with a subfolder, one with a dot and an empty one.
    // The good entry has an underscore, and another test passes a name with a hyphen, so those two
    // characters are accepted.
    const std::string bad[] = {"../escape", "a/b", "dot.name", ""};
    std::string body;
    for (const auto& name : bad) body += entry(name, server.url("/bad.jpg")) + ", ";
    body += entry("good_one", server.url("/good.jpg"));
    serveList(list(body));
    servePicture("/bad.jpg");
    servePicture("/good.jpg");
    platform::log::Capture log;
    ad->init(server.url("/list.json"));
    settle();
    EXPECT_EQ(log.count("not a plain file name; skipped"), 4u);
    EXPECT_EQ(requestsFor("/bad.jpg"), 0u);
    ASSERT_TRUE(ad->ready());
    EXPECT_EQ(ad->advert()->img, "good_one.jpg");
    // Where "../escape" plus ".jpg" would have landed: one level above the temporary folder.
    EXPECT_FALSE(platform::Files::exists(rt().files().folder(platform::Folder::Temporary).parent_path() /
                                         "escape.jpg"));
}

TEST_F(VXFullAdTest, CutOffPictureIsNeverCachedAndTheOldOneStays) {
    cachePicture("promo.jpg", 7200);  // stale, so it is fetched again
    const std::string before = *platform::Files::read(temporary("promo.jpg"));
    serveList(list(entry("promo", server.url("/promo.jpg"))));
    // Half the bytes under status 200, so only a look at the picture itself can tell that it is
    // incomplete.
    server.answer("/promo.jpg", {200, jpeg.substr(0, jpeg.size() / 2), "image/jpeg"});
    useFallbacks();
    platform::log::Capture log;
    ad->init(server.url("/list.json"));
    settle();
    EXPECT_TRUE(log.contains("WARNING: Fullbanner Img Download failed, using default"));
    EXPECT_EQ(platform::Files::read(temporary("promo.jpg")), before);
    // The stale file keeps its bytes on disk, yet the module turns to the fallback instead of
    // using it.
    EXPECT_TRUE(ad->fellBack());
}

TEST_F(VXFullAdTest, ShownAdvertSlidesUpSwallowsTouchesAndOpensItsLink) {
    auto fake = std::make_unique<test::FakeAnalytics>();
    // The pointer is taken before ownership moves to the services. Moving the unique_ptr leaves
    // the object where it is, so the pointer stays good while the services keep it.
    auto* analytics = fake.get();
    rt().services().setAnalytics(std::move(fake));
    vxlibrary::publish("VXStore", Table::record({{"google", true}}));
    (void)vxlibrary::VXAnalytics::load();
    // Age 0 means the picture counts as fresh, so only the list has to be downloaded.
    cachePicture("promo.jpg", 0);
    serveList(list(entry("promo", server.url("/promo.jpg"))));
    ad->init(server.url("/list.json"));
    settle();

    // Something below that must hear nothing while the advert shows.
    int below = 0;
    auto under = platform::display::Rect::create(-100, -100, 600, 800);
    rt().stage().root()->insert(under);
    auto heard = under->addEventListener("touch", [&below](const TableRef&) {
        ++below;
        return true;
    });

    ad->showFullAd();
    ASSERT_TRUE(ad->showing());
    ad->showFullAd();  // one at a time
    // Still one impression after two calls: showing an advert that is already up reports nothing.
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0].first, VXFullAd::kImpressionEvent);
    EXPECT_EQ(analytics->events[0].second, nullptr);
    auto& group = *ad->group();
    ASSERT_EQ(group.numChildren(), 3u);
    // The expected positions come from the same computation over the current content area, so they
    // are not tied to fixed screen numbers.
    const auto d = vxlibrary::VXScreenDimensions::compute(rt().contentArea(), "Desktop");
    auto picture = group.child(2);
    // The slide starts below the bottom edge, and y shrinks as the picture moves up.
    EXPECT_EQ(picture->y(), d.screenBottom + 160);
    // Even steps a frame: the same distance each frame while it slides.
    rt().stepFrame();
    rt().stepFrame();
    const double first = picture->y();
    rt().stepFrame();
    const double step = first - picture->y();
    rt().stepFrame();
    EXPECT_GT(step, 0);
    // With a step of 20, a picture at 600 would be at 580 and then 560. An easing curve would make
    // the second step differ from the first.
    EXPECT_NEAR(first - 2 * step, picture->y(), 0.01) << "linear";
    rt().advance(250);
    // An exact comparison on purpose: the finished slide has to land on the centre itself, not
    // merely near it.
    EXPECT_EQ(picture->y(), d.centerY);
    EXPECT_EQ(picture->x(), d.centerX);

    touch(Phase::Began, 20, 440);  // the backdrop
    touch(Phase::Ended, 20, 440);
    EXPECT_EQ(below, 0);
    EXPECT_TRUE(ad->showing());

    touch(Phase::Began, 160, 240);  // the picture
    // The advert is gone on Began already. The link is looked at only after Ended, so the phase
    // that opens it is not fixed here; the single element in the list shows that it opened once.
    EXPECT_FALSE(ad->showing());
    touch(Phase::Ended, 160, 240);
    EXPECT_EQ(rt().services().links().opened(), std::vector<std::string>{"https://example.org/promo"});
}

TEST_F(VXFullAdTest, ClosingDuringTheSlideStopsItAndTakesEverythingAway) {
    cachePicture("promo.jpg", 0);
    serveList(list(entry("promo", server.url("/promo.jpg"))));
    ad->init(server.url("/list.json"));
    settle();
    ad->showFullAd();
    ASSERT_TRUE(ad->showing());
    auto group = ad->group();
    // The group is held strongly so it can be inspected after closing, the picture only weakly, so
    // that the test itself does not keep it alive.
    std::weak_ptr<platform::display::DisplayObject> picture = group->child(2);
    // Far enough for the slide to have begun, short enough for it to be still running, as the
    // tween count confirms.
    rt().advance(100);
    EXPECT_EQ(rt().tweens().running(), 1u);
    const auto d = vxlibrary::VXScreenDimensions::compute(rt().contentArea(), "Desktop");
    touch(Phase::Began, d.screenRight - 22, d.screenTop + 22);  // the close image
    EXPECT_FALSE(ad->showing());
    EXPECT_EQ(rt().tweens().running(), 0u);
    EXPECT_EQ(group->parent(), nullptr);
    EXPECT_EQ(group->numChildren(), 2u) << "the picture was taken out";
    group.reset();
    // Runs on past the slide's end, so that anything still holding the picture for a later frame
    // has had its turn.
    rt().advance(300);
    EXPECT_TRUE(picture.expired()) << "nothing holds the picture any more";
    EXPECT_TRUE(rt().services().links().opened().empty());
    ad->showFullAd();
    EXPECT_TRUE(ad->showing()) << "it can show again";
}

TEST_F(VXFullAdTest, TheSlideIsTrackedSoCancellingEveryTweenHoldsThePicture) {
    auto module = vxlibrary::VXTransition::load();
    cachePicture("promo.jpg", 0);
    serveList(list(entry("promo", server.url("/promo.jpg"))));
    ad->init(server.url("/list.json"));
    settle();
    ad->showFullAd();
    ASSERT_TRUE(ad->showing());
    ASSERT_EQ(module->trackedTweens().size(), 1u);
    auto picture = ad->group()->child(2);
    rt().advance(100);
    // The slide is not cancelled through the advert but through the transition module, which can
    // reach it only because the tween was entered in its list.
    module->cancelAllTweens();
    const double y = picture->y();
    rt().advance(300);
    EXPECT_EQ(picture->y(), y);
    const auto d = vxlibrary::VXScreenDimensions::compute(rt().contentArea(), "Desktop");
    // Proves the cancel came in mid-slide. Had the picture already arrived, the unchanged y would
    // say nothing.
    EXPECT_GT(y, d.centerY);
}
