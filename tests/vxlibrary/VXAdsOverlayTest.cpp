// The advert overlay at scale 2 on a tall screen: the dimming layer over the letterbox too, the
// house web advert in the top square with its link opening outside, the close button (a touch
// that ends off it does nothing), and the advert going with the overlay however it goes.

#include "vxlibrary/VXAdsOverlay.hpp"

#include <gtest/gtest.h>

#include "platform/ContentArea.hpp"
#include "platform/display/Rect.hpp"
#include "platform/input/Input.hpp"
#include "platform/popups/Popups.hpp"
#include "platform/popups/WebView.hpp"
#include "platform/scenes/SceneManager.hpp"
#include "platform/services/Services.hpp"
#include "platform/support/TestRuntime.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXAds.hpp"
#include "vxlibrary/VXBackKeyListeners.hpp"
#include "vxlibrary/VXLibrary.hpp"
#include "vxlibrary/VXScreenDimensions.hpp"

using platform::Table;
using platform::TableRef;
using platform::input::Phase;
using vxlibrary::VXAds;
using vxlibrary::VXAdsOverlay;

namespace {

constexpr const char* kSite = "https://maker.example/site";

class Room : public platform::scenes::Scene {};

}  // namespace

class VXAdsOverlayTest : public test::RuntimeFixture {
  protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        // A tall phone at scale 2: the content is letterboxed above and below.
        rt().contentArea().pixelWidth = 640;
        // At scale 2 this gives 320 by 568 units. The height beyond the content leaves the
        // letterbox the first test relies on, where screenTop must lie below -40.
        rt().contentArea().pixelHeight = 1136;
        // makerSite goes out before VXAds::load() below, and is the one link the house advert is
        // later expected to carry.
        vxlibrary::publish("configVX",
                           Table::record({{"makerSite", kSite}, {"libAssetsFolder", "vxlibrary/VXAssets/"}}));
        vxlibrary::registerLibraryModules(rt().modules());
        // Two scenes are registered so that a scene change has somewhere to go. Both must be known
        // by name before gotoScene() asks for one.
        platform::scenes::registerScene(rt().modules(), "test.Room", [] { return std::make_shared<Room>(); });
        platform::scenes::registerScene(rt().modules(), "test.Other",
                                        [] { return std::make_shared<Room>(); });
        ads = VXAds::load();
        // Kept by the fixture so that a test can still ask, once the overlay is gone, whether its
        // back key listener is gone too.
        keys = vxlibrary::VXBackKeyListeners::load();
        rt().scenes().gotoScene("test.Room");
        settle();
    }
    void TearDown() override {
        // The fixture's own references are dropped before the runtime is torn down, so they do not
        // hold the managers past it.
        ads.reset();
        keys.reset();
        RuntimeFixture::TearDown();
    }
    void settle() {
        for (int i = 0; i < 10; ++i) rt().stepFrame();
    }
    // Opens over whatever scene is current and proves both halves are up, the overlay and its web
    // popup. A failing ASSERT ends only this helper, not the test that called it.
    void open() {
        rt().scenes().showOverlay(VXAdsOverlay::kPath);
        settle();
        ASSERT_EQ(rt().scenes().overlayName(), VXAdsOverlay::kPath);
        ASSERT_TRUE(rt().popups().webPopupShowing());
    }
    bool overlayShows() { return !rt().scenes().overlayName().empty(); }
    // Worked out from the content area at each call, so the expected edges follow the sizes set in
    // SetUp() instead of repeating fixed numbers.
    vxlibrary::VXScreenDimensions::ScreenDimensions screen() {
        return vxlibrary::VXScreenDimensions::compute(rt().contentArea(), "Desktop");
    }

    std::shared_ptr<VXAds> ads;
    std::shared_ptr<vxlibrary::VXBackKeyListeners> keys;
};

TEST_F(VXAdsOverlayTest, DimsTheWholeScreenAndShowsTheHouseAdvertInTheTopSquare) {
    open();
    const auto d = screen();
    ASSERT_LT(d.screenTop, -40) << "the test's screen is letterboxed";
    auto view = rt().scenes().overlay()->view();
    ASSERT_EQ(view->numChildren(), 2u);
    // The cast gives null when the lowest child is not a Rect, and the ASSERT stops the test
    // before the pointer is used.
    auto dim = std::dynamic_pointer_cast<platform::display::Rect>(view->child(0));
    ASSERT_TRUE(dim) << "the dimming layer lies at the bottom";
    const auto b = dim->contentBounds();
    EXPECT_EQ(b.xMin, d.screenLeft);
    EXPECT_EQ(b.yMin, d.screenTop);
    EXPECT_EQ(b.xMax, d.screenRight);
    EXPECT_EQ(b.yMax, d.screenBottom);
    EXPECT_EQ(dim->fillColor().a, 190);
    auto button = view->child(1);
    EXPECT_EQ(button->name(), VXAdsOverlay::kCloseButtonId);
    // Both offsets are taken from the edges of the screen, not from those of the content.
    EXPECT_EQ(button->x(), d.screenRight - 18);
    EXPECT_EQ(button->y(), d.screenBottom - 18);

    auto web = rt().popups().webPopup();
    ASSERT_TRUE(web);
    const auto frame = web->contentBounds();
    EXPECT_EQ(frame.xMin, 0);
    EXPECT_EQ(frame.yMin, 0);
    EXPECT_EQ(web->viewWidth(), 320);
    EXPECT_EQ(web->viewHeight(), 320);
    EXPECT_NE(web->url().find(VXAds::kFullWebViewPage), std::string::npos) << web->url();
    EXPECT_EQ(web->showing(), "text");
    // Comparing the whole list also proves that the page has no second link.
    ASSERT_EQ(web->links(), std::vector<std::string>{kSite});

    web->follow(kSite);
    settle();
    EXPECT_EQ(rt().services().links().opened(), std::vector<std::string>{kSite}) << "the link opens outside";
    EXPECT_NE(web->url().find(VXAds::kFullWebViewPage), std::string::npos) << "the page stays";
}

TEST_F(VXAdsOverlayTest, CloseButtonHidesTheAdvertFirstThenTheOverlay) {
    open();
    const auto d = screen();
    const double bx = d.screenRight - 18, by = d.screenBottom - 18;
    rt().input().touch(1, Phase::Began, bx, by);
    // The same touch id carries on, now 80 units away on both axes, so the release falls outside
    // the button on which the touch began.
    rt().input().touch(1, Phase::Moved, bx - 80, by - 80);
    rt().input().touch(1, Phase::Ended, bx - 80, by - 80);
    settle();
    EXPECT_TRUE(overlayShows()) << "a touch that ends off the button closes nothing";
    EXPECT_TRUE(rt().popups().webPopupShowing());

    rt().input().touch(1, Phase::Began, bx, by);
    rt().input().touch(1, Phase::Ended, bx, by);
    // No frame has run since the release, so this line and the next see the state in between: web
    // popup gone, overlay still up. Calling settle() first would hide that order.
    EXPECT_FALSE(rt().popups().webPopupShowing()) << "the advert goes at the release";
    EXPECT_TRUE(overlayShows()) << "the overlay after it";
    settle();
    EXPECT_FALSE(overlayShows());
    EXPECT_FALSE(ads->showingFull());
}

TEST_F(VXAdsOverlayTest, AdvertGoesHoweverTheOverlayGoes) {
    struct Way {
        const char* what;
        std::function<void(platform::Runtime&)> go;
    } ways[] = {
        {"back key", [](platform::Runtime& rt) { rt.input().pressKey(platform::input::kBackKey); }},
        {"hidden from elsewhere", [](platform::Runtime& rt) { rt.scenes().hideOverlay("fade", 200); }},
        {"a scene change", [](platform::Runtime& rt) { rt.scenes().gotoScene("test.Other"); }},
    };
    // The rounds share one runtime, so each open() also shows that the closing before it left the
    // overlay able to open again. The scene change comes last because it leaves test.Other as the
    // current scene.
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        open();
        way.go(rt());
        // Runs longer than settle() because one of the ways hides the overlay with a fade of 200.
        for (int i = 0; i < 30; ++i) rt().stepFrame();
        EXPECT_FALSE(overlayShows());
        EXPECT_FALSE(rt().popups().webPopupShowing());
        EXPECT_FALSE(keys->backKeyListener()) << "the overlay's back key went with it";
    }
}
