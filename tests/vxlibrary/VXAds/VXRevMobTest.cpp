/*
 * Drives the RevMob module against a scripted ad kit that records the sessions, adverts and
 * banners requested and lets a test play the kit's events by hand. The fixture gives the kit to
 * the runtime, then start publishes the platform, initialises the module and switches
 * interstitials on or off. Callbacks write words into one list, so a test can check both what was
 * reported and when. The last test does without the scripted kit and checks the answers of the
 * runtime's own one.
 */
#include "vxlibrary/VXAds/VXRevMob.hpp"

#include <gtest/gtest.h>

#include "platform/LibraryError.hpp"
#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "platform/support/TestRuntime.hpp"
#include "support/ScriptedAdKit.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXAds.hpp"

using platform::Table;
using platform::TableRef;
using platform::services::PlatformKeyed;
using vxlibrary::VXRevMob;

namespace {

class VXRevMobTest : public test::RuntimeFixture {
  protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        auto k = std::make_unique<test::ScriptedAdKit>();
        // The services take ownership of the kit in the next step, so this plain pointer is kept
        // for the tests and is valid only while the runtime holds the kit.
        kit = k.get();
        rt().services().setAdKit(std::move(k));
        revmob = std::make_shared<VXRevMob>();
    }
    void TearDown() override {
        revmob.reset();
        RuntimeFixture::TearDown();
    }
    // The platform has to be published before init, because the session is keyed by the platform's
    // name.
    void start(bool android = false, bool enabled = true) {
        vxlibrary::publish("platform", Table::record({{"android", android}}));
        revmob->init(
            Table::record({{"applicationId", "app-1"},
                           {"locationsIDs", Table::record({{"GameOverScreen", "P"}})},
                           {"testMode", true}}),
            [this] { events.push_back("clicked"); }, [this] { events.push_back("closed"); });
        revmob->interstitialEnabled(enabled);
    }
    vxlibrary::VXAdNetworkModule::InterstitialResult recordResult() {
        return [this](bool ok) { events.push_back(ok ? "result true" : "result false"); };
    }
    // Adverts are numbered in the order they were requested, and at throws if that one was never
    // made. The frame step lets the callback run before the test looks at events.
    void emit(std::size_t advert, const char* type) {
        kit->emit(kit->adverts.at(advert), type);
        rt().stepFrame();
    }

    test::ScriptedAdKit* kit = nullptr;
    std::shared_ptr<VXRevMob> revmob;
    std::vector<std::string> events;
};

}  // namespace

TEST_F(VXRevMobTest, OneSessionAndPlacementsKeyedByThePlatformName) {
    start(true);
    revmob->init(Table::record({{"applicationId", "other"}}), {}, {});  // no second session
    ASSERT_EQ(kit->sessions.size(), 1u);
    EXPECT_EQ(kit->sessions[0], (PlatformKeyed{{"Android", "app-1"}}));
    EXPECT_EQ(kit->testingModes, 1);
    revmob->showInterstitial("GameOverScreen", {});
    // locationsIDs has no entry for this occasion, so the placement stays empty.
    revmob->showInterstitial("GameScreen", {});
    ASSERT_EQ(kit->adverts.size(), 2u);
    EXPECT_EQ(kit->adverts[0]->placement, (PlatformKeyed{{"Android", "P"}}));
    EXPECT_TRUE(kit->adverts[1]->placement.empty());  // the kit's default placement
    // The last init decides the click and close functions: the second gave none.
    emit(0, "adClicked");
    EXPECT_TRUE(events.empty());

    // The single session is kept per module object: a second object opens its own. It gives no
    // testMode, so the count of testing modes stays at one.
    auto other = std::make_shared<VXRevMob>();
    vxlibrary::publish("platform", Table::record({{"android", false}}));
    other->init(Table::record({{"applicationId", "ios-app"}}), {}, {});
    EXPECT_EQ(kit->sessions.back(), (PlatformKeyed{{"iPhone OS", "ios-app"}}));
    EXPECT_EQ(kit->testingModes, 1);
    // An init without an applicationId throws.
    EXPECT_THROW(std::make_shared<VXRevMob>()->init(Table::make(), {}, {}), platform::LibraryError);
}

TEST_F(VXRevMobTest, AnInterstitialReportsItsArrivalAndShowsOnlyWhileEnabled) {
    start();
    revmob->showInterstitial("GameScreen", recordResult());
    EXPECT_TRUE(events.empty());
    emit(0, "adReceived");
    EXPECT_EQ(events, std::vector<std::string>{"result true"});
    EXPECT_EQ(kit->adverts[0]->shown, 1);
    emit(0, "adClicked");
    EXPECT_EQ(events.back(), "clicked");

    revmob->showInterstitial("GameScreen", recordResult());
    emit(1, "adNotReceived");
    EXPECT_EQ(events.back(), "result false");

    // Switched off before it arrives: served, not shown.
    revmob->showInterstitial("GameScreen", recordResult());
    // The switch is read when the advert arrives, not when it is requested. It holds back only the
    // display: the result is still true and the close is still reported.
    revmob->interstitialEnabled(false);
    emit(2, "adReceived");
    EXPECT_EQ(events.back(), "result true");
    EXPECT_EQ(kit->adverts[2]->shown, 0);
    emit(2, "adClosed");
    EXPECT_EQ(events.back(), "closed");
}

TEST_F(VXRevMobTest, ThePreloadChainStartsOnceAndRenewsAfterEachClose) {
    start(true);
    revmob->cacheScreen("GameOverScreen");
    revmob->cacheScreen("GameScreen");  // ignored: only the first occasion is preloaded
    ASSERT_EQ(kit->adverts.size(), 1u);
    EXPECT_EQ(kit->adverts[0]->placement, (PlatformKeyed{{"Android", "P"}}));
    emit(0, "adReceived");
    EXPECT_TRUE(revmob->hasReadyAdvert());

    // A preloaded advert is shown at once, but its result waits for adDisplayed. A freshly
    // requested one reports already on adReceived.
    revmob->showInterstitial("GameScreen", recordResult());
    EXPECT_EQ(kit->adverts.size(), 1u);  // the ready one, no new request
    EXPECT_EQ(kit->adverts[0]->shown, 1);
    EXPECT_TRUE(events.empty());
    emit(0, "adDisplayed");
    EXPECT_EQ(events, std::vector<std::string>{"result true"});
    emit(0, "adClosed");
    EXPECT_EQ(events.back(), "closed");
    EXPECT_FALSE(revmob->hasReadyAdvert());
    ASSERT_EQ(kit->adverts.size(), 2u);  // the next preload, same placement
    EXPECT_EQ(kit->adverts[1]->placement, (PlatformKeyed{{"Android", "P"}}));

    emit(1, "adNotReceived");  // the chain ends for the run
    EXPECT_FALSE(revmob->hasReadyAdvert());
    // With no advert ready, the show makes a request of its own, the third. It does not restart
    // the chain, so the later cacheScreen adds no fourth.
    revmob->showInterstitial("GameScreen", recordResult());
    ASSERT_EQ(kit->adverts.size(), 3u);
    emit(2, "adReceived");
    EXPECT_EQ(kit->adverts[2]->shown, 1);
    revmob->cacheScreen("GameScreen");
    EXPECT_EQ(kit->adverts.size(), 3u);
}

TEST_F(VXRevMobTest, BannersArePlacedByTheirAnchorAndReportTheirArrival) {
    start();
    std::vector<std::string> results;
    auto record = [&](bool ok, const std::string& network) {
        results.push_back(network + (ok ? " yes" : " no"));
    };
    // The kit places a banner by its centre. Anchored at the bottom centre, 50 units high, it has
    // its middle at 480 - 25 = 455.
    revmob->showBanner(160, 480, vxlibrary::VXAds::bottomCenter, record);
    ASSERT_EQ(kit->banners.size(), 1u);
    auto first = kit->banners[0];
    EXPECT_DOUBLE_EQ(first->x, 160);
    EXPECT_DOUBLE_EQ(first->y, 455);
    EXPECT_DOUBLE_EQ(first->width, 320);
    EXPECT_DOUBLE_EQ(first->height, 50);
    kit->emit(first, "adReceived");
    rt().stepFrame();
    EXPECT_EQ(results, std::vector<std::string>{"revmob yes"});

    // From a top-left corner at (10, 20) the centre lies half a banner further: 10 + 160 = 170 and
    // 20 + 25 = 45.
    revmob->showBanner(10, 20, std::nullopt, record);  // the top-left corner; the old banner goes
    EXPECT_TRUE(first->released);
    auto second = kit->banners.at(1);
    EXPECT_DOUBLE_EQ(second->x, 170);
    EXPECT_DOUBLE_EQ(second->y, 45);
    kit->emit(second, "adNotReceived");
    rt().stepFrame();
    EXPECT_EQ(results.back(), "revmob no");
    revmob->hideBanner();
    EXPECT_TRUE(second->released);
}

using VXRevMobDesktopTest = test::RuntimeFixture;

// Uses the plain runtime fixture, so no scripted kit is set. Both requests fail, but not inside
// the call: the list is empty until the next frame, then holds the answers in the order of the
// requests.
TEST_F(VXRevMobDesktopTest, TheDesktopKitSaysOnceItIsNotAvailableAndAnswersOnTheNextFrame) {
    platform::log::Capture capture;
    vxlibrary::publish("platform", Table::record({{"android", false}}));
    auto revmob = std::make_shared<VXRevMob>();
    revmob->init(Table::record({{"applicationId", "x"}}), {}, {});
    revmob->interstitialEnabled(true);
    std::vector<std::string> got;
    revmob->showInterstitial("GameScreen", [&](bool ok) { got.push_back(ok ? "true" : "false"); });
    revmob->showBanner(0, 0, std::nullopt,
                       [&](bool ok, const std::string& n) { got.push_back(n + (ok ? " yes" : " no")); });
    EXPECT_TRUE(got.empty());
    rt().stepFrame();
    EXPECT_EQ(got, (std::vector<std::string>{"false", "revmob no"}));
    revmob->showInterstitial("GameScreen", [&](bool ok) { got.push_back(ok ? "true" : "false"); });
    rt().stepFrame();
    EXPECT_EQ(got.back(), "false");
    // Three requests were refused, yet the message was logged once.
    EXPECT_EQ(capture.count("the ad network's kit is not available"), 1u);
}
