// The desktop's house adverts behind the advert plug-ins, reached the way the game reaches them:
// the bundled desktop document, the wrappers, the scheduler and the rewarded-offer path.

#include "platform/services/HouseAdverts.hpp"

#include <gtest/gtest.h>

#include "platform/Files.hpp"
#include "platform/Json.hpp"
#include "platform/SheetDescriptor.hpp"
#include "platform/adclients/AdClients.hpp"
#include "platform/display/Rect.hpp"
#include "platform/display/Stage.hpp"
#include "platform/input/Input.hpp"
#include "platform/popups/Popups.hpp"
#include "platform/popups/TextInput.hpp"
#include "platform/support/TestRuntime.hpp"
#include "vxlibrary/VXAds.hpp"
#include "vxlibrary/VXAds/VXBanner.hpp"
#include "vxlibrary/VXInterstitial/VXInterstitial.hpp"
#include "vxlibrary/support/FakeAdNetwork.hpp"

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::input::Phase;
using platform::services::HouseAdverts;

namespace {

// Puts the house adverts behind the plug-ins and loads VXAds on top, so a test asks through ads,
// reads what is on screen from house, and finds the reported clicks and closes in events.
class HouseAdvertsTest : public test::RuntimeFixture {
  protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        auto plugins = std::make_unique<platform::services::HouseAdvertPlugins>();
        // The pointer is taken before the plug-ins are moved into the services; both then share
        // the same adverts object.
        house = plugins->adverts();
        house->setLink("https://maker.example/games");
        rt().services().setPlugins(std::move(plugins));
        test::publishAdvertGlobals("");
        ads = vxlibrary::VXAds::load();
        // Both outcomes go into one list, so tests can check their order and that only one of them
        // was reported.
        for (const char* name : {"clickedInterstitial", "closedInterstitial"})
            subs.push_back(rt().events().addEventListener(name, [this](const TableRef& e) {
                events.push_back((*e)["name"].stringOr(""));
                return false;
            }));
    }
    // Subscriptions go first, since their listeners write to this fixture; the adverts follow, and
    // the runtime is taken down last.
    void TearDown() override {
        subs.clear();
        ads.reset();
        house.reset();
        RuntimeFixture::TearDown();
    }
    // Press and release share the touch id 1 and the same point, with no time between them.
    void tap(double x, double y) {
        rt().input().touch(1, Phase::Began, x, y);
        rt().input().touch(1, Phase::Ended, x, y);
    }
    // The close button is found 22 units in from the top right corner of the visible area, not of
    // the content area. With an origin of 0, 0 and a visible width of 320 that is the point 298,
    // 22.
    void tapClose() {
        const auto& a = rt().contentArea();
        tap(a.screenOriginX() + a.visibleWidth() - 22, a.screenOriginY() + 22);
    }
    // The occasion's advert from that network, past its chance and cut-off.
    void showFrom(const std::string& occasion, const std::string& network) {
        ads->interstitial().interstitialEnabled(true);
        ads->interstitial().showInterstitial(occasion, network);
        // The advert comes kArrivalMs after the request; 50 ms more lets it reach the screen.
        rt().advance(HouseAdverts::kArrivalMs + 50);
    }

    std::shared_ptr<HouseAdverts> house;
    std::shared_ptr<vxlibrary::VXAds> ads;
    std::vector<std::string> events;
    std::vector<platform::Subscription> subs;
};

TEST_F(HouseAdvertsTest, TheDesktopDocumentNamesServedNetworksTheGamesOccasionsAndFramesThatExist) {
    auto file = rt().files().pathFor(vxlibrary::VXAds::kDesktopDocument, platform::Folder::Resource);
    ASSERT_TRUE(file);
    // A file that cannot be read becomes an empty text, which fails the decode check below instead
    // of reading an empty optional.
    auto decoded = platform::json::decode(platform::Files::read(*file).value_or(""));
    ASSERT_TRUE(decoded.ok());
    TableRef doc = decoded.value.asTable();
    const auto& served = vxlibrary::VXInterstitial::servedNetworks();
    for (const Value& entry : (*doc)["networks"].asTable()->listPart()) {
        const std::string name = (*entry.asTable())["name"].asString();
        // Client library entries carry their own pictures and have no network module, so they skip
        // the checks further down.
        if (platform::adclients::isClientLibraryKey(name)) {
            // The house banners: each picture it names is in the resource folder.
            TableRef params = (*entry.asTable())["networkParams"].asTable();
            for (const Value& pair : (*params)["ads"].asTable()->listPart()) {
                const std::string image = (*pair.asTable())["image"].asString();
                auto picture = rt().files().pathFor(
                    std::string(platform::adclients::kHouseBannerFolder) + "/" + image + ".png",
                    platform::Folder::Resource);
                EXPECT_TRUE(picture && platform::Files::exists(*picture)) << image;
            }
            continue;
        }
        // A network named in the document must pass three checks: a module exists for it, the
        // interstitials list it as served, and the house adverts stand behind its plug-in. Any
        // name but chartboost is looked up under the Vungle plug-in.
        EXPECT_TRUE(vxlibrary::hasNetworkModule(name)) << name;
        EXPECT_NE(std::find(served.begin(), served.end(), name), served.end()) << name;
        EXPECT_TRUE(house->serves(name == "chartboost" ? "VXNChartboost" : "VXNVungle")) << name;
    }
    const std::vector<std::string> game = {"GameScreen", "ExitScreen", "GameOverScreen"};
    // This direction catches an occasion in the document that the game never asks for; the
    // probability loop below goes the other way, over the game's own three.
    for (const Value& key : (*(*doc)["types"].asTable())["interstitials"].asTable()->keys())
        EXPECT_NE(std::find(game.begin(), game.end(), key.asString()), game.end()) << key.asString();
    // Applied, as there is no address: both networks registered, every occasion read.
    EXPECT_EQ(ads->interstitial().networks().size(), 2u);
    EXPECT_EQ(ads->incentivized().networks().size(), 1u);
    // The rotator is returned as a more general type; the pointer cast gives null, not an
    // exception, if it is something else, and the ASSERT stops there.
    auto* banner = dynamic_cast<vxlibrary::VXBanner*>(&ads->bannerRotator());
    ASSERT_TRUE(banner);
    ASSERT_EQ(banner->networks().size(), 1u);
    EXPECT_EQ(banner->networks()[0].key, "client_houseads");
    for (const auto& occasion : game) EXPECT_LT(ads->interstitial().occasion(occasion).probability, 1);
    auto sheet = platform::loadSheetDescriptor(HouseAdverts::kSheet);
    // Frames are numbered from 1 up to and including kAdvertCount.
    for (int i = 1; i <= HouseAdverts::kAdvertCount; ++i)
        EXPECT_TRUE(sheet->getFrameIndex("advert_" + std::to_string(i)));
    EXPECT_TRUE(sheet->getFrameIndex("close"));
}

TEST_F(HouseAdvertsTest, AnInterstitialCoversTheScreenItsTapOpensTheLinkAndItsCloseIsReported) {
    int below = 0;
    // Covers the 320 by 480 content area beneath the adverts and counts each touch that gets
    // through to it.
    auto under = platform::display::Rect::create(0, 0, 320, 480);
    rt().stage().root()->insert(under);
    auto listener = under->addEventListener("touch", [&](const TableRef&) {
        ++below;
        return true;
    });
    for (const char* network : {"chartboost", "vungle"}) {
        SCOPED_TRACE(network);
        events.clear();
        showFrom("GameOverScreen", network);
        ASSERT_EQ(house->showing(), "interstitial");
        EXPECT_TRUE(ads->interstitial().pending().empty());  // the network answered
        tap(20, 470);                                        // beside the picture: taken, nothing happens
        EXPECT_EQ(house->showing(), "interstitial");
        // The middle of the picture. A click closes the advert but is reported as a click alone,
        // with no closedInterstitial after it.
        tap(160, 240);
        EXPECT_EQ(house->showing(), "");
        EXPECT_EQ(events, std::vector<std::string>{"clickedInterstitial"});
        showFrom("GameOverScreen", network);
        tapClose();
        EXPECT_EQ(house->showing(), "");
        // The list was not cleared between the two showings, so it holds the first one's click and
        // the second one's close.
        EXPECT_EQ(events, (std::vector<std::string>{"clickedInterstitial", "closedInterstitial"}));
    }
    EXPECT_EQ(below, 0);
    // One opened link per network, from the tap on the picture; neither the close button nor the
    // tap beside the picture opens any.
    EXPECT_EQ(rt().services().links().opened().size(), 2u);
    // The back key closes it too.
    showFrom("GameScreen", "chartboost");
    // A true result means that the advert took the key.
    EXPECT_TRUE(rt().input().pressKey(platform::input::kBackKey));
    EXPECT_EQ(house->showing(), "");
    EXPECT_EQ(events.back(), "closedInterstitial");
}

TEST_F(HouseAdvertsTest, NoAdvertShowsWithoutALinkOrOverATextBoxThatHoldsTheKeyboard) {
    house->setLink("");
    showFrom("GameOverScreen", "chartboost");
    rt().advance(2000);  // the backfill to the other network, which has none either
    EXPECT_EQ(house->showing(), "");
    EXPECT_TRUE(ads->interstitial().pending().empty()) << "both networks answered that none came";

    house->setLink("https://maker.example/games");
    auto box = platform::popups::TextInput::create(rt().popups(), 40, 100, 240, 30);
    // Showing an advert over the box would take the screen from someone who is typing, so the
    // focus alone must hold it back, even with a link set.
    rt().popups().setKeyboardFocus(box);
    showFrom("GameOverScreen", "chartboost");
    rt().advance(2000);
    EXPECT_EQ(house->showing(), "");
    EXPECT_TRUE(ads->interstitial().pending().empty());
    rt().popups().setKeyboardFocus(nullptr);
    showFrom("GameOverScreen", "chartboost");
    EXPECT_EQ(house->showing(), "interstitial") << "the keyboard given back, the next one shows";
    // Showing an advert opens nothing by itself; only a tap does.
    EXPECT_TRUE(rt().services().links().opened().empty());
}

TEST_F(HouseAdvertsTest, AnAdvertDroppedBeforeItArrivesNeverShows) {
    ads->interstitial().interstitialEnabled(true);
    ads->interstitial().showInterstitial("GameOverScreen", "chartboost");
    // Must stay shorter than kArrivalMs: the request has to be under way but not yet answered when
    // it is dropped.
    rt().advance(20);
    ads->ignorePendingInterstitial();
    // Long enough for the arrival and for a backfill to the other network, neither of which may
    // bring an advert now.
    rt().advance(2000);
    EXPECT_EQ(house->showing(), "");
    EXPECT_TRUE(ads->interstitial().pending().empty());  // the chain ended without an advert
    EXPECT_TRUE(events.empty());
}

TEST_F(HouseAdvertsTest, ARewardedVideoPaysOnceEvenAfterTheAskingObjectHasGone) {
    double wallet = 0;
    std::vector<std::string> outcomes;
    auto ask = [&](const Value& options) {
        // Stands for the screen that asks for the offer. The callback holds it only weakly, while
        // the wallet is captured directly, so the payment does not depend on the asker being
        // alive.
        auto asking = std::make_shared<int>(0);
        std::weak_ptr<int> weak = asking;
        ads->showIncentivizedOffer(
            Value(platform::makeFunction([&wallet, &outcomes, weak](const platform::Values& a) {
                const std::string outcome = a.empty() ? "" : a[0].stringOr("");
                outcomes.push_back(outcome);
                if (outcome == HouseAdverts::kCompleted) wallet += 25;
                if (auto still = weak.lock()) ++*still;
            })),
            Value(vxlibrary::kVXAdsIncentivizedInterstitialType), options);
        // Handed back so that the test decides when the asker goes.
        return asking;
    };
    ASSERT_TRUE(ads->hasIncentivizedOfferAvailable());
    auto asking = ask(Value());
    ASSERT_EQ(house->showing(), "video");
    EXPECT_FALSE(ads->hasIncentivizedOfferAvailable());  // one at a time
    // The last owner lets go while the video is still playing.
    asking.reset();
    // The whole video and 1.5 s more, so that its end has been reported.
    rt().advance(HouseAdverts::kVideoSeconds * 1000 + 1500);
    EXPECT_EQ(house->showing(), "");
    EXPECT_EQ(outcomes, std::vector<std::string>{HouseAdverts::kCompleted});
    // Five more seconds would bring out a second payment; the wallet must still hold 25.
    rt().advance(5000);
    EXPECT_EQ(wallet, 25);

    // Closed early: skipped, nothing paid.
    outcomes.clear();
    asking = ask(Value());
    // Three seconds in, before the end of the video, so the close counts as a skip.
    rt().advance(3000);
    tapClose();
    EXPECT_EQ(outcomes, std::vector<std::string>{HouseAdverts::kSkipped});
    EXPECT_EQ(wallet, 25);

    // Without a close button it cannot be closed, not even with the back key.
    outcomes.clear();
    // An options table without any settings gives no close button, unlike the nil options used
    // above.
    asking = ask(Value(Table::make()));
    tapClose();
    rt().input().pressKey(platform::input::kBackKey);
    EXPECT_EQ(house->showing(), "video");
    rt().advance(HouseAdverts::kVideoSeconds * 1000 + 1500);
    EXPECT_EQ(outcomes, std::vector<std::string>{HouseAdverts::kCompleted});
    // 25 from the first video and 25 from this one; the skipped one added nothing.
    EXPECT_EQ(wallet, 50);
}

}  // namespace
