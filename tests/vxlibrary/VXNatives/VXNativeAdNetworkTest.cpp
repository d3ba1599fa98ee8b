// The native advert wrappers over a registry of recording plug-ins: what reaches each plug-in at init
// and which calls run once or on every call, the identifier checks, the banner geometry per device
// kind, the load reports routed by kind, fake suspends, the interstitial, rewarded-video and
// more-games calls, and every wrapper without its plug-in.

#include "vxlibrary/VXNatives/VXNativeAdNetwork.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/Json.hpp"
#include "platform/LibraryError.hpp"
#include "platform/Log.hpp"
#include "platform/input/Input.hpp"
#include "platform/support/TestRuntime.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXAds/VXAdNetworkModule.hpp"
#include "vxlibrary/VXNatives/VXAmazonAds.hpp"
#include "vxlibrary/VXNatives/VXAppLovin.hpp"
#include "vxlibrary/VXNatives/VXChartboost.hpp"
#include "vxlibrary/VXNatives/VXFlurryAds.hpp"
#include "vxlibrary/VXNatives/VXInnerActive.hpp"
#include "vxlibrary/VXNatives/VXJumpTap.hpp"
#include "vxlibrary/VXNatives/VXMMedia.hpp"
#include "vxlibrary/VXNatives/VXMoPub.hpp"
#include "vxlibrary/VXNatives/VXMobclix.hpp"
#include "vxlibrary/VXNatives/VXPlayhaven.hpp"
#include "vxlibrary/VXNatives/VXRevMobNative.hpp"
#include "vxlibrary/VXNatives/VXSmaato.hpp"
#include "vxlibrary/VXNatives/VXVungle.hpp"
#include "vxlibrary/support/RecordingPlugins.hpp"

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;
using vxlibrary::AnchorPoint;
using vxlibrary::VXNativeAdNetwork;
using Lines = std::vector<std::string>;

namespace {

// Every operation any of the plug-ins takes.
const std::vector<std::string> kOperations = {"init",
                                              "registerDidClickCallback",
                                              "registerDidCloseCallback",
                                              "registerAdsLoadedCallback",
                                              "registerFakeSuspend",
                                              "setAutorefresh",
                                              "showBanner",
                                              "hideBanner",
                                              "showInterstitial",
                                              "interstitialEnabled",
                                              "cacheInterstitial",
                                              "registerMoreGamesClosedListener",
                                              "showMoreGames",
                                              "registerIncentivizedClosedCallback",
                                              "showIncentivizedInterstitial",
                                              "hasOfferAvailable"};

// Ties a wrapper class to the name its plug-in is registered under. The factory is kept instead of
// a finished wrapper because a wrapper looks for its plug-in while it is built, so the registry
// has to be filled first.
struct Member {
    const char* name;
    const char* plugin;
    std::function<std::shared_ptr<VXNativeAdNetwork>()> make;
};

template <class W>
Member member(const char* name) {
    // The lambda captures nothing and builds a new wrapper on each call, so no once-guard or
    // callback carries over from one test case to the next.
    return {name, W::kPlugin, [] { return std::make_shared<W>(); }};
}

// The thirteen wrappers under test. The first ten are those the advert managers can find by
// network name; the last three can only be made directly, as the last test shows. A new wrapper
// added here is also run through the test without plug-ins.
const std::vector<Member>& members() {
    // Built at the first call and kept until the program ends, so the references that find()
    // returns stay valid.
    static const std::vector<Member> all = {
        member<vxlibrary::VXAmazonAds>("VXAmazonAds"),   member<vxlibrary::VXAppLovin>("VXAppLovin"),
        member<vxlibrary::VXChartboost>("VXChartboost"), member<vxlibrary::VXJumpTap>("VXJumpTap"),
        member<vxlibrary::VXMMedia>("VXMMedia"),         member<vxlibrary::VXMoPub>("VXMoPub"),
        member<vxlibrary::VXPlayhaven>("VXPlayhaven"),   member<vxlibrary::VXRevMobNative>("VXRevMobNative"),
        member<vxlibrary::VXSmaato>("VXSmaato"),         member<vxlibrary::VXVungle>("VXVungle"),
        member<vxlibrary::VXFlurryAds>("VXFlurryAds"),   member<vxlibrary::VXInnerActive>("VXInnerActive"),
        member<vxlibrary::VXMobclix>("VXMobclix"),
    };
    return all;
}

// Compares by content, as name is a std::string, and returns a reference into the static list.
const Member& find(const std::string& name) {
    for (const auto& m : members())
        if (name == m.name) return m;
    // A misspelt member name in a case table ends the test with this error instead of running it
    // against some other wrapper.
    throw std::logic_error("no member " + name);
}

// Turns a case's JSON text into the table that init takes. Tests that mean no table at all pass
// nullptr themselves, which is a different input from "{}".
TableRef params(const char* json) {
    auto decoded = platform::json::decode(json);
    return decoded.value.tableOr();
}

// A device kind: the global platform's flags and the facts the platform gives.
struct Device {
    const char* name;
    bool android, iPad, tablet;
    // Factor from content units to pixels: with 2, a banner corner at y = 435 goes out as 870.
    double pixelsPerUnit;
    // Dots per inch. On Android the banner size is multiplied by density / 160, so 240 gives 1.5
    // and 160 gives 1.
    double density;
    // The visible screen's origin in content units. It stays 0 except in the two letterboxed
    // cases, where it is negative and is subtracted from the banner's position.
    double originX = 0, originY = 0;
};

const Device kIPhone{"iPhone", false, false, false, 2, 326};
// Differs from the tablet below only in the tablet flag, so a different result between the two
// comes from the device kind and not from scale or density.
const Device kAndroidPhone{"Android phone", true, false, false, 2, 240};
const Device kAndroidTablet{"Android tablet", true, false, true, 2, 240};
const Device kIPad{"iPad", false, true, true, 2, 132};
// Four pixels to a unit. Positions for this device are worked out in pixels and then halved, so
// they come out equal to those of kIPad.
const Device kIPadHigh{"iPad at high density", false, true, true, 4, 264};

}  // namespace

// Supplies the published globals, a fake device, a recording plug-in for the wrapper under test
// and callbacks that write what they receive into one list. A test usually picks a device with
// on(), builds a wrapper with make(), calls init and then compares the plug-in's calls or the seen
// list with the expected lines.
class VXNativeAdNetworkTest : public test::RuntimeFixture {
  protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        // Two wrappers take their publisher from here and not from the init parameters: JumpTap's
        // init starts with alias_of_publisher and Smaato's with 123456789.
        vxlibrary::publish("configVX", Table::record({{"jumpTapPublisherAlias", "alias_of_publisher"},
                                                      {"smaatoPublisherId", "123456789"}}));
        // A test that does not call on() therefore runs as an iPhone, and the identifiers that
        // count for it are those with the phone prefix.
        on(kIPhone);
    }
    // Sets both sources of device facts together, the published platform flags and the device
    // service, so that they agree. Call it before the wrapper's init, because the banner size and
    // the choice of identifiers are settled there.
    void on(const Device& d) {
        vxlibrary::publish("platform", Table::record({{"name", d.android ? "android" : "iphone os"},
                                                      {"android", d.android},
                                                      {"iPad", d.iPad},
                                                      {"tablet", d.tablet}}));
        auto info = std::make_unique<test::FakeDeviceInfo>();
        // Filled by position, so the order must follow the fields of the fake's value: the origin
        // comes before two zeros, and the density is last.
        info->value = {d.android ? "Android" : "iPhone OS",
                       d.iPad ? "iPad" : "phone",
                       d.pixelsPerUnit,
                       d.originX,
                       d.originY,
                       0,
                       0,
                       d.density};
        rt().services().setDevice(std::move(info));
    }
    // The member made over a registry holding its plug-in (with every operation), or none.
    std::shared_ptr<VXNativeAdNetwork> make(const std::string& name, bool withPlugin = true) {
        const Member& m = find(name);
        // Replaces the recorder of the previous make(), so plugin refers to the newest wrapper
        // alone. The tests finish with one wrapper before they make the next.
        plugin = std::make_unique<test::RecordingPlugin>(m.plugin);
        plugin->offer(kOperations);
        // Without the plug-in the registry is empty, but the recorder still exists, so a test can
        // check that nothing reached it.
        test::installPlugins(withPlugin ? std::vector<const test::RecordingPlugin*>{plugin.get()}
                                        : std::vector<const test::RecordingPlugin*>{});
        // Comes after installPlugins because the wrapper looks for its plug-in while it is built;
        // a message about an absent one is already in the log when this returns.
        return m.make();
    }

    std::unique_ptr<test::RecordingPlugin> plugin;
    // Shared by the four callbacks below, so it shows the order of different kinds of report as
    // well as their content. Tests that loop over several wrappers clear it between cases.
    Lines seen;
    vxlibrary::VXAdNetworkModule::Callback clicked = [this] { seen.push_back("clicked"); };
    vxlibrary::VXAdNetworkModule::Callback closed = [this] { seen.push_back("closed"); };
    // Writes lines such as "banner true jumptap". The network name comes from the wrapper, which
    // adds it to the plug-in's bare report.
    vxlibrary::VXAdNetworkModule::BannerResult bannerResult = [this](bool ok, const std::string& network) {
        seen.push_back(std::string("banner ") + (ok ? "true " : "false ") + network);
    };
    // Carries no network name, unlike the banner result, so the line is just "interstitial true"
    // or "interstitial false".
    vxlibrary::VXAdNetworkModule::InterstitialResult interstitialResult = [this](bool ok) {
        seen.push_back(std::string("interstitial ") + (ok ? "true" : "false"));
    };
};

// Pins the exact sequence of plug-in calls for a first and a second init on one wrapper. The order
// matters: members that register click and close before their once-guard repeat those two on the
// second init, while members that guard the whole body make no call at all.
TEST_F(VXNativeAdNetworkTest, InitCallsThePluginInEachMembersOrderAndASecondInitOnlyWhatRunsEveryCall) {
    struct Case {
        const char* member;
        const char* first;
        const char* second;
        // The full list in order, not a subset, so an added, dropped or moved call fails the case.
        // A parameter that is absent in the middle is kept as nil: Flurry without an interstitial
        // identifier sends init(fb, nil, true).
        Lines firstCalls;
        Lines secondCalls;
    };
    // What a second init repeats for AppLovin, JumpTap, MMedia, Smaato and Flurry. Vungle repeats
    // them too but registers close before click, so its lines are written out.
    const Lines clickClose = {"registerDidClickCallback(fn)", "registerDidCloseCallback(fn)"};
    // A second init with the once-guard set neither checks nor reads its parameters: "{}" passes.
    const Case cases[] = {
        {"VXAmazonAds",
         R"({"appId": "am"})",
         "{}",
         {"init(am)", "registerFakeSuspend(fn)", "registerAdsLoadedCallback(fn)"},
         {}},
        {"VXAppLovin",
         R"({"autorefresh": true})",
         "{}",
         {"registerDidClickCallback(fn)", "registerDidCloseCallback(fn)", "init()",
          "registerAdsLoadedCallback(fn)", "setAutorefresh(true)"},
         clickClose},
        {"VXChartboost",
         R"({"appId": "a", "appSignature": "s"})",
         R"({"appId": "b", "appSignature": "t"})",
         {"init(a, s)", "registerAdsLoadedCallback(fn)", "registerDidClickCallback(fn)",
          "registerDidCloseCallback(fn)"},
         {}},
        {"VXJumpTap",
         R"({"appId": "j", "phoneBannerId": "pb", "phoneInterstitialId": "pi", "tabletBannerId": "tb"})",
         "{}",
         {"registerDidClickCallback(fn)", "registerDidCloseCallback(fn)",
          "init(alias_of_publisher, j, pb, pi)", "registerAdsLoadedCallback(fn)", "registerFakeSuspend(fn)",
          "setAutorefresh(false)"},
         clickClose},
        {"VXMMedia",
         R"({"bannerId": "b", "interstitialId": "i", "autorefresh": true})",
         "{}",
         {"registerDidClickCallback(fn)", "registerDidCloseCallback(fn)", "init(b, i)",
          "registerFakeSuspend(fn)", "registerAdsLoadedCallback(fn)", "setAutorefresh(true)"},
         clickClose},
        {"VXMoPub",
         R"({"phoneInterstitialId": "mi"})",
         "{}",
         {"init(mi)", "registerAdsLoadedCallback(fn)", "setAutorefresh(false)"},
         {}},
        // Without an interstitial identifier for the device the plug-in's init is not called.
        {"VXMoPub",
         R"({"phoneBannerId": "mb", "tabletInterstitialId": "ti"})",
         "{}",
         {"registerAdsLoadedCallback(fn)", "setAutorefresh(false)"},
         {}},
        {"VXPlayhaven",
         R"({"appToken": "t", "appSecret": "s"})",
         R"({"appToken": "t2", "appSecret": "s2"})",
         {"init(t, s)", "registerAdsLoadedCallback(fn)", "registerDidClickCallback(fn)",
          "registerDidCloseCallback(fn)"},
         {"init(t2, s2)", "registerAdsLoadedCallback(fn)", "registerDidClickCallback(fn)",
          "registerDidCloseCallback(fn)"}},
        {"VXRevMobNative",
         R"({"applicationId": "r"})",
         "{}",
         {"init(r, nil)", "registerAdsLoadedCallback(fn)"},
         {}},
        {"VXSmaato",
         R"({"phoneBannerId": "sb", "phoneInterstitialId": "si"})",
         "{}",
         {"registerDidClickCallback(fn)", "registerDidCloseCallback(fn)", "init(123456789, sb)",
          "registerFakeSuspend(fn)", "setAutorefresh(false)", "registerAdsLoadedCallback(fn)"},
         clickClose},
        {"VXVungle",
         R"({"appId": "v"})",
         R"({"appId": "w"})",
         {"init(v)", "registerAdsLoadedCallback(fn)", "registerIncentivizedClosedCallback(fn)",
          "registerDidCloseCallback(fn)", "registerDidClickCallback(fn)"},
         {"registerDidCloseCallback(fn)", "registerDidClickCallback(fn)"}},
        {"VXFlurryAds",
         R"({"bannerId": "fb", "testMode": true})",
         "{}",
         {"registerDidClickCallback(fn)", "registerDidCloseCallback(fn)", "init(fb, nil, true)",
          "registerAdsLoadedCallback(fn)", "setAutorefresh(false)"},
         clickClose},
        {"VXInnerActive",
         R"({"appID": "ia", "autorefresh": true})",
         R"({"appID": "ib"})",
         {"init(ia)", "registerAdsLoadedCallback(fn)", "setAutorefresh(true)"},
         {"init(ib)", "registerAdsLoadedCallback(fn)", "setAutorefresh(false)"}},
        {"VXMobclix",
         R"({"applicationId": "mc", "tabletBannerSize": "largeBanner"})",
         R"({"applicationId": "md"})",
         {"init(mc)", "registerAdsLoadedCallback(fn)", "setAutorefresh(false)"},
         {"init(md)", "registerAdsLoadedCallback(fn)", "setAutorefresh(false)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.member);
        // A new wrapper for each case. MoPub appears twice and its second case is set up afresh,
        // which shows that the once-guard belongs to the wrapper object and not to the class.
        auto wrapper = make(c.member);
        wrapper->init(params(c.first), clicked, closed);
        EXPECT_EQ(plugin->calls(), c.firstCalls);
        // Drops the calls of the first init, so the next comparison sees the second one alone.
        plugin->clear();
        wrapper->init(params(c.second), clicked, closed);
        EXPECT_EQ(plugin->calls(), c.secondCalls);
        // Handing the callbacks to the plug-in must not run them.
        EXPECT_TRUE(seen.empty());
    }
}

// Both phone and tablet identifiers are given in several cases, so a wrapper that took the phone
// one would show it in its init call. Where no size is given, InnerActive passes smallBanner.
TEST_F(VXNativeAdNetworkTest, ATabletGetsTheTabletIdentifiersAndTheSizeNameWhereTheMemberPassesIt) {
    // Must precede init, which reads the device kind to choose between the phone and tablet keys.
    on(kAndroidTablet);
    struct Case {
        const char* member;
        const char* params;
        std::string init;
    };
    const Case cases[] = {
        {"VXJumpTap",
         R"({"appId": "j", "phoneBannerId": "pb", "tabletBannerId": "tb", "tabletInterstitialId": "ti"})",
         "init(alias_of_publisher, j, tb, ti)"},
        {"VXMoPub", R"({"phoneInterstitialId": "pi", "tabletInterstitialId": "ti"})", "init(ti)"},
        {"VXSmaato", R"({"phoneBannerId": "pb", "tabletBannerId": "tb"})", "init(123456789, tb)"},
        {"VXRevMobNative", R"({"applicationId": "r", "tabletBannerSize": "largeBanner"})",
         "init(r, largeBanner)"},
        {"VXInnerActive", R"({"appID": "ia"})", "init(ia, smallBanner)"},
        // ipadBannerSize is taken before tabletBannerSize.
        {"VXMobclix", R"({"applicationId": "mc", "ipadBannerSize": "x", "tabletBannerSize": "y"})",
         "init(mc, x)"},
        {"VXFlurryAds", R"({"bannerId": "b", "interstitialId": "i"})", "init(b, i, false)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.member);
        auto wrapper = make(c.member);
        // No callbacks are passed, so JumpTap, Smaato and Flurry register neither click nor close
        // first, and init is the first call for each member here.
        wrapper->init(params(c.params));
        // Stops the test on an empty list, since the next line reads its first element.
        ASSERT_FALSE(plugin->calls().empty());
        EXPECT_EQ(plugin->calls()[0], c.init);
    }
}

// The checks look at the exact keys a member reads. MMedia reads bannerId, so phoneBannerId alone
// fails; MoPub wants a key for a device kind, so bannerId alone fails; JumpTap does not count a
// bannerSize as an identifier; and for Vungle an appId of false is as good as none.
TEST_F(VXNativeAdNetworkTest, MissingIdentifiersFailInitWithTheMembersTextAndLeaveItUninitialised) {
    struct Case {
        const char* member;
        const char* params;
        const char* error;
    };
    const Case cases[] = {
        {"VXAmazonAds", "{}", "VXAds :: Error :: VXAmazonAds requires an appId"},
        {"VXChartboost", R"({"appId": "a"})", "VXChartboost - missing app info"},
        {"VXJumpTap", R"({"appId": "j", "bannerSize": "largeBanner"})",
         "VXAds :: Error :: VXJumpTap requires at least one bannerId or one interstitialId"},
        {"VXMMedia", R"({"phoneBannerId": "p"})",
         "VXAds :: Error :: VXMMedia requires at least a bannerId or an interstitialId"},
        {"VXMoPub", R"({"bannerId": "b"})",
         "VXAds :: Error :: VXMoPub requires at least one bannerId or one interstitialId"},
        {"VXPlayhaven", R"({"appToken": "t"})",
         "VXAds :: Error :: VXPlayhaven requires an appToken and an appSecret"},
        {"VXSmaato", "{}", "VXAds :: Error :: VXSmaato requires at least one bannerId or one interstitialId"},
        {"VXVungle", R"({"appId": false})", "VXVungle - missing app info"},
        {"VXFlurryAds", "{}",
         "VXAds :: Error :: VXFlurryAds requires at least a bannerId or an interstitialId"},
    };
    // Run with and without the plug-in because these members check their parameters before they
    // look whether the plug-in is there, so a wrong configuration is reported either way.
    for (bool withPlugin : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.member) + (withPlugin ? " with" : " without") + " its plug-in");
            auto wrapper = make(c.member, withPlugin);
            try {
                wrapper->init(params(c.params), clicked, closed);
                // Reached only when init returned normally; without it a check that had stopped
                // throwing would pass unnoticed.
                ADD_FAILURE() << "no error";
            } catch (const std::exception& e) {
                // The whole text is compared, as the wording and prefix differ between members:
                // Chartboost and Vungle lack the "VXAds :: Error ::" prefix the others have.
                EXPECT_STREQ(e.what(), c.error);
            }
            // Callbacks registered before the check stay; the plug-in was not started.
            for (const auto& call : plugin->calls())
                EXPECT_TRUE(call == "registerDidClickCallback(fn)" || call == "registerDidCloseCallback(fn)")
                    << call;
            if (!withPlugin) {
                // Not even the click and close registrations may be recorded here, since there is
                // no plug-in to take them.
                EXPECT_TRUE(plugin->calls().empty());
            }
            // The failed call did not count as the first: the next good one sets the plug-in up.
            wrapper->init(params(R"({"appId": "a", "appSignature": "s", "appToken": "t", "appSecret": "s",
                                    "phoneBannerId": "b", "phoneInterstitialId": "i", "bannerId": "b"})"));
            if (withPlugin) {
                // One copy, so that begin() and end() belong to the same container. The list is
                // searched and not read by index because it may still start with the click and
                // close registrations of the failed call.
                Lines calls = plugin->calls();
                EXPECT_NE(std::find_if(calls.begin(), calls.end(),
                                       [](const std::string& s) { return s.rfind("init(", 0) == 0; }),
                          calls.end());
            }
        }
    }
    // Members without a check accept anything, a missing table too; without its plug-in the RevMob
    // wrapper does nothing at all.
    for (const char* name : {"VXAppLovin", "VXRevMobNative", "VXInnerActive", "VXMobclix"}) {
        // A null table must be accepted as well as an empty one, so these wrappers may not read
        // from the table without testing it.
        EXPECT_NO_THROW(make(name)->init(nullptr)) << name;
        EXPECT_NO_THROW(make(name, false)->init(nullptr)) << name;
    }
}

// Chartboost, Vungle and Playhaven check before their once-guard or have none, so a bad second
// init throws even after a good first. JumpTap checks behind its guard and lets the same mistake
// pass.
TEST_F(VXNativeAdNetworkTest, ChecksRunOnEveryCallOnlyWhereTheMemberSaysSo) {
    auto chartboost = make("VXChartboost");
    chartboost->init(params(R"({"appId": "a", "appSignature": "s"})"));
    EXPECT_THROW(chartboost->init(params(R"({"appId": "a"})")), platform::LibraryError);
    auto vungle = make("VXVungle");
    vungle->init(params(R"({"appId": "a"})"));
    // A null table counts as a table without an appId and gives the library's own error.
    EXPECT_THROW(vungle->init(nullptr), platform::LibraryError);
    auto playhaven = make("VXPlayhaven");
    playhaven->init(params(R"({"appToken": "t", "appSecret": "s"})"));
    EXPECT_THROW(playhaven->init(params("{}")), platform::LibraryError);
    auto jumptap = make("VXJumpTap");
    jumptap->init(params(R"({"phoneBannerId": "b"})"));
    // The empty table names no identifier, yet it passes because the guard was set by the call
    // above.
    EXPECT_NO_THROW(jumptap->init(params("{}")));
}

// Follows a banner from the device and parameters to the numbers the plug-in receives. Init fixes
// the size, showBanner moves the given point by the anchor's share of that size, takes off the
// visible origin where there is one and, for most members, converts to device units. The members
// differ in which of these steps they take, hence a line for each variation.
TEST_F(VXNativeAdNetworkTest, BannersAreSizedByDeviceKindShiftedByTheirAnchorAndPlacedInDeviceUnits) {
    struct Case {
        const char* member;
        Device device;
        const char* params;
        // The point handed to showBanner, in content units. The anchor says which point of the
        // banner is to lie there.
        double x, y;
        // With no anchor the given point goes out as the banner's corner, with no shift by its
        // size.
        std::optional<AnchorPoint> anchor;
        // The size bannerSize() reports, in content units, before any conversion to pixels. The
        // anchor shift is worked out from these values.
        double width, height;
        // The true or false in some calls is the phone flag: true on iPhone and Android phones,
        // false on iPads and Android tablets.
        std::string call;
    };
    // The middle of the bottom edge: the corner is (x - width / 2, y - height). For MoPub on kIPad
    // the size is 728 x 0.5 = 364 by 90 x 0.5 = 45, the corner (160 - 182, 480 - 45) = (-22, 435),
    // and times 2 it goes out as (-44, 870).
    const AnchorPoint bottomCentre{0.5, 1};
    // For the letterboxed Android phone the density is 160 / 160 = 1, so the size is 320 x 0.5 =
    // 160 by 25. Its origin of (-16, -24) turns the point (0, 0) into (16, 24), which at 2 pixels
    // to a unit is (32, 48). The letterboxed iPhone stays in content units and sends (10, 20).
    const Case cases[] = {
        // 480 x 0.5 x 1.5 = 360 by 60 x 0.5 x 1.5 = 45; the corner at (-20, 435), in pixels (-40, 870).
        {"VXMMedia", kAndroidTablet, R"({"bannerId": "b", "tabletBannerSize": "smallBanner"})", 160, 480,
         bottomCentre, 360, 45, "showBanner(-40, 870, false, smallBanner)"},
        {"VXMMedia", kAndroidTablet, R"({"bannerId": "b", "tabletBannerSize": "wide"})", 0, 0, std::nullopt,
         546, 67.5, "showBanner(0, 0, false, wide)"},
        // An iPhone keeps 320 x 50 and its content coordinates.
        {"VXJumpTap", kIPhone, R"({"phoneBannerId": "b"})", 160, 480, bottomCentre, 320, 50,
         "showBanner(0, 430, true, smallBanner)"},
        // An Android phone: 320 x 1.5 x 0.5 by 50 x 1.5 x 0.5.
        {"VXJumpTap", kAndroidPhone, R"({"phoneBannerId": "b"})", 160, 480, bottomCentre, 240, 37.5,
         "showBanner(80, 885, true, smallBanner)"},
        // An iPad at high density: scaled, doubled; in pixels, then halved into points.
        {"VXJumpTap", kIPadHigh, R"({"tabletBannerId": "b", "bannerSize": "largeBanner"})", 160, 480,
         bottomCentre, 364, 45, "showBanner(-44, 870, false, largeBanner)"},
        {"VXJumpTap", kIPad, R"({"tabletBannerId": "b"})", 0, 0, std::nullopt, 234, 30,
         "showBanner(0, 0, false, smallBanner)"},
        // Amazon places the banner in content coordinates.
        {"VXAmazonAds", kAndroidTablet, R"({"appId": "a"})", 160, 480, bottomCentre, 450, 67.5,
         "showBanner(-65, 412.5, false, smallBanner)"},
        {"VXAmazonAds", kAndroidPhone, R"({"appId": "a", "tabletBannerSize": "largeBanner"})", 160, 480,
         bottomCentre, 240, 37.5, "showBanner(40, 442.5, true, largeBanner)"},
        {"VXAppLovin", kIPad, "{}", 160, 480, bottomCentre, 320, 50, "showBanner(0, 860, 320, 50)"},
        {"VXAppLovin", kAndroidTablet, "{}", 0, 0, std::nullopt, 320, 50, "showBanner(0, 0, 320, 50)"},
        {"VXMoPub", kIPad, R"({"tabletBannerId": "tb"})", 160, 480, bottomCentre, 364, 45,
         "showBanner(-44, 870, tb, false)"},
        {"VXMoPub", kAndroidPhone, R"({"phoneBannerId": "pb"})", 0, 0, std::nullopt, 240, 37.5,
         "showBanner(0, 0, pb, true)"},
        // 768, not 728, for RevMob's large banner; any other name stays 320 x 50, never scaled.
        {"VXRevMobNative", kAndroidTablet, R"({"tabletBannerSize": "largeBanner"})", 10, 20,
         AnchorPoint{0, 0}, 576, 67.5, "showBanner(20, 40)"},
        {"VXRevMobNative", kAndroidPhone, "{}", 160, 480, bottomCentre, 320, 50, "showBanner(0, 860)"},
        {"VXSmaato", kAndroidPhone, R"({"phoneBannerId": "b"})", 160, 480, bottomCentre, 240, 37.5,
         "showBanner(80, 885, true)"},
        {"VXSmaato", kIPadHigh, R"({"tabletBannerId": "b"})", 0, 0, std::nullopt, 364, 45,
         "showBanner(0, 0, false)"},
        // Flurry: only the height, and only y moves; x goes out as 0. A phone keeps 50 on Android too.
        {"VXFlurryAds", kIPadHigh, R"({"bannerId": "b"})", 160, 480, bottomCentre, 320, 45,
         "showBanner(0, 870, TopBanner)"},
        {"VXFlurryAds", kAndroidPhone, R"({"bannerId": "b", "bannerPosition": "BottomBanner"})", 100, 480,
         bottomCentre, 320, 50, "showBanner(0, 860, BottomBanner)"},
        // InnerActive on a tablet: scaled without the Android density.
        {"VXInnerActive", kAndroidTablet, "{}", 160, 480, bottomCentre, 234, 30, "showBanner(86, 900)"},
        {"VXInnerActive", kIPadHigh, R"({"tabletBannerSize": "largeBanner"})", 0, 0, std::nullopt, 364, 45,
         "showBanner(0, 0)"},
        {"VXInnerActive", kAndroidPhone, "{}", 160, 480, bottomCentre, 320, 50, "showBanner(0, 860)"},
        // Mobclix: an iPad's own 468 x 60, kept for a size other than the large one.
        {"VXMobclix", kIPad, R"({"tabletBannerSize": "smallBanner"})", 160, 480, bottomCentre, 234, 30,
         "showBanner(86, 900)"},
        {"VXMobclix", kIPad, R"({"ipadBannerSize": "largeBanner"})", 160, 480, bottomCentre, 364, 45,
         "showBanner(-44, 870)"},
        {"VXMobclix", kAndroidTablet, R"({"tabletBannerSize": "largeBanner"})", 160, 480, bottomCentre, 546,
         67.5, "showBanner(-226, 825)"},
        {"VXMobclix", kAndroidTablet, "{}", 0, 0, std::nullopt, 320, 50, "showBanner(0, 0)"},
        // The visible screen's origin comes off first.
        {"VXJumpTap", Device{"Android phone, letterboxed", true, false, false, 2, 160, -16, -24},
         R"({"phoneBannerId": "b"})", 0, 0, std::nullopt, 160, 25, "showBanner(32, 48, true, smallBanner)"},
        {"VXJumpTap", Device{"iPhone, letterboxed", false, false, false, 2, 326, -10, -20},
         R"({"phoneBannerId": "b"})", 0, 0, std::nullopt, 320, 50, "showBanner(10, 20, true, smallBanner)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.member) + " on " + c.device.name + " " + c.params);
        // Set before make() and init, so the size is worked out for this case's device and not for
        // the one before.
        on(c.device);
        auto wrapper = make(c.member);
        wrapper->init(params(c.params));
        // Read before showBanner on purpose: init alone has to settle the size, and callers can
        // rely on it for layout before a banner is up.
        EXPECT_DOUBLE_EQ(wrapper->bannerSize().width, c.width);
        EXPECT_DOUBLE_EQ(wrapper->bannerSize().height, c.height);
        // Removes the setup calls, so the comparison below also proves that showBanner makes
        // exactly one call.
        plugin->clear();
        wrapper->showBanner(c.x, c.y, c.anchor, bannerResult);
        EXPECT_EQ(plugin->calls(), Lines{c.call});
        wrapper->hideBanner();
        // The banner call is still in the list, so only the last entry is compared.
        EXPECT_EQ(plugin->calls().back(), "hideBanner()");
    }
}

// On this tablet largeBanner is 728 x 0.5 x 1.5 = 546 wide, while smallBanner would be 468 x 0.5 x
// 1.5 = 351. A second init with other parameters changes neither the size nor the size name sent
// with the banner.
TEST_F(VXNativeAdNetworkTest, TheSizeStaysAsTheFirstInitSetIt) {
    on(kAndroidTablet);
    auto jumptap = make("VXJumpTap");
    jumptap->init(params(R"({"tabletBannerId": "b", "bannerSize": "largeBanner"})"));
    jumptap->init(params(R"({"tabletBannerId": "c", "bannerSize": "smallBanner"})"));
    EXPECT_DOUBLE_EQ(jumptap->bannerSize().width, 546);
    plugin->clear();
    jumptap->showBanner(0, 0, std::nullopt, bannerResult);
    EXPECT_EQ(plugin->calls(), Lines{"showBanner(0, 0, false, largeBanner)"});
}

// A phone identifier is enough to pass the check in init, which asks for at least one, but it is
// of no use on a tablet. The wrapper then has to report the failure itself, because the plug-in is
// never asked and so can send no report.
TEST_F(VXNativeAdNetworkTest, WithoutAnIdentifierForTheDeviceKindBannersAndInterstitialsFailDuringTheCall) {
    on(kAndroidTablet);
    for (const char* name : {"VXJumpTap", "VXMoPub", "VXSmaato"}) {
        SCOPED_TRACE(name);
        seen.clear();
        auto wrapper = make(name);
        wrapper->init(params(R"({"phoneBannerId": "pb", "phoneInterstitialId": "pi"})"), clicked, closed);
        // The setup calls go, so the later empty list speaks for the show and cache calls alone.
        plugin->clear();
        wrapper->showBanner(160, 480, AnchorPoint{0.5, 1}, bannerResult);
        wrapper->showInterstitial("GameScreen", interstitialResult);
        // Caching has no result callback, so without an identifier it does nothing and adds no
        // line to seen.
        wrapper->cacheScreen("GameScreen");
        // Compared straight after the calls, without advancing the runtime: both failures arrive
        // before the show calls return.
        EXPECT_EQ(seen, (Lines{"banner false " + wrapper->networkName(), "interstitial false"}));
        EXPECT_TRUE(plugin->calls().empty());
    }
    // MMedia and Flurry have one identifier of each kind for every device.
    for (const char* name : {"VXMMedia", "VXFlurryAds"}) {
        SCOPED_TRACE(name);
        seen.clear();
        auto wrapper = make(name);
        // Just the interstitial identifier is given, so the banner fails at once while the
        // interstitial goes to the plug-in. Its result would come with a load report, and none is
        // sent here, hence the single line in seen.
        wrapper->init(params(R"({"interstitialId": "i"})"));
        plugin->clear();
        wrapper->showBanner(0, 0, std::nullopt, bannerResult);
        wrapper->showInterstitial("GameScreen", interstitialResult);
        EXPECT_EQ(seen, (Lines{"banner false " + wrapper->networkName()}));
        EXPECT_EQ(plugin->calls(), Lines{"showInterstitial()"});
    }
}

// A plug-in has one load handler for all its adverts. The report's second value names the kind and
// the wrapper picks the callback by it; members with one kind of advert need no such value.
TEST_F(VXNativeAdNetworkTest, LoadReportsGoToTheCallbackOfTheirKindAndUnsetOrUnknownKindsAreDropped) {
    struct Case {
        const char* member;
        // Holds a banner and an interstitial identifier where the member wants them. Without them
        // the show calls below would report failures at once and add lines of their own to seen.
        const char* params;
        // Each entry is the argument list of one report: whether the advert loaded, then the kind
        // if the plug-in sends one.
        std::vector<Values> reports;
        Lines expected;
    };
    // The kind "video" matches neither callback. In the JumpTap case the four reports banner,
    // failed interstitial, video, banner therefore leave three lines.
    const Values banner{Value(true), Value("banner")},
        failedInterstitial{Value(false), Value("interstitial")}, other{Value(true), Value("video")};
    const Case cases[] = {
        {"VXJumpTap",
         R"({"phoneBannerId": "b", "phoneInterstitialId": "i"})",
         {banner, failedInterstitial, other, banner},
         {"banner true jumptap", "interstitial false", "banner true jumptap"}},
        {"VXMMedia",
         R"({"bannerId": "b", "interstitialId": "i"})",
         {banner, failedInterstitial},
         {"banner true mmedia", "interstitial false"}},
        {"VXAppLovin", "{}", {failedInterstitial, banner}, {"interstitial false", "banner true applovin"}},
        {"VXRevMobNative", "{}", {banner}, {"banner true revmob_native"}},
        {"VXSmaato",
         R"({"phoneBannerId": "b", "phoneInterstitialId": "i"})",
         {banner},
         {"banner true smaato"}},
        {"VXMoPub", R"({"phoneBannerId": "b", "phoneInterstitialId": "i"})", {banner}, {"banner true mopub"}},
        {"VXFlurryAds",
         R"({"bannerId": "b", "interstitialId": "i"})",
         {banner, failedInterstitial},
         {"banner true flurryads", "interstitial false"}},
        // Banner reports only.
        {"VXAmazonAds", R"({"appId": "a"})", {failedInterstitial, banner}, {"banner true amazon"}},
        {"VXInnerActive", "{}", {failedInterstitial, banner}, {"banner true inneractive_native"}},
        // A report without a kind.
        {"VXMobclix", "{}", {{Value(false)}}, {"banner false mobclix"}},
        {"VXChartboost",
         R"({"appId": "a", "appSignature": "s"})",
         {{Value(true)}, {Value(false)}},
         {"interstitial true", "interstitial false"}},
        {"VXPlayhaven", R"({"appToken": "t", "appSecret": "s"})", {{Value(true)}}, {"interstitial true"}},
        {"VXVungle", R"({"appId": "v"})", {{Value(false)}}, {"interstitial false"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.member);
        seen.clear();
        // A new wrapper has no result callback yet, which the first round of reports depends on.
        auto wrapper = make(c.member);
        wrapper->init(params(c.params));
        // Before any callback is set every report is dropped.
        for (const auto& r : c.reports) ASSERT_TRUE(plugin->report("registerAdsLoadedCallback", r));
        EXPECT_TRUE(seen.empty());
        // These two calls hand over the callbacks, and both are made for each member. That way
        // Amazon and InnerActive, which pass on banner reports alone, have been given an
        // interstitial callback and still leave it uncalled.
        wrapper->showBanner(0, 0, std::nullopt, bannerResult);
        wrapper->showInterstitial("GameScreen", interstitialResult);
        for (const auto& r : c.reports) plugin->report("registerAdsLoadedCallback", r);
        EXPECT_EQ(seen, c.expected);
        // The handler holds the wrapper weakly: a report after it went reaches nobody.
        seen.clear();
        // Gives up the test's reference to the wrapper. The plug-in keeps its handler, so a strong
        // reference inside it would keep the wrapper alive and the next reports would still reach
        // seen.
        wrapper.reset();
        for (const auto& r : c.reports) plugin->report("registerAdsLoadedCallback", r);
        EXPECT_TRUE(seen.empty());
    }
}

// Covers a show call that brings no callback. JumpTap goes on reporting to the last banner
// callback it was given, while RevMob overwrites it with the empty one and so drops the report.
TEST_F(VXNativeAdNetworkTest, TheBannerCallbackIsKeptWithoutANewOneExceptInRevMob) {
    auto jumptap = make("VXJumpTap");
    jumptap->init(params(R"({"phoneBannerId": "b"})"));
    jumptap->showBanner(0, 0, std::nullopt, bannerResult);
    jumptap->showBanner(0, 0, std::nullopt, {});
    plugin->report("registerAdsLoadedCallback", {Value(true), Value("banner")});
    EXPECT_EQ(seen, Lines{"banner true jumptap"});

    // The JumpTap line above must go before RevMob is checked for silence.
    seen.clear();
    auto revmob = make("VXRevMobNative");
    revmob->init(nullptr);
    revmob->showBanner(0, 0, std::nullopt, bannerResult);
    // The empty callback replaces bannerResult, so the report below finds nobody to tell.
    revmob->showBanner(0, 0, std::nullopt, {});
    plugin->report("registerAdsLoadedCallback", {Value(true), Value("banner")});
    EXPECT_TRUE(seen.empty());

    // The interstitial callback is replaced on every call, also by none.
    seen.clear();
    auto chartboost = make("VXChartboost");
    chartboost->init(params(R"({"appId": "a", "appSignature": "s"})"));
    chartboost->showInterstitial("GameScreen", interstitialResult);
    // An interstitial result belongs to the latest call alone, so the first call's callback must
    // not hear about the second.
    chartboost->showInterstitial("GameScreen", {});
    plugin->report("registerAdsLoadedCallback", {Value(true)});
    EXPECT_TRUE(seen.empty());
}

// Some plug-ins cover the game without the system suspending it. Their wrappers turn the plug-in's
// report into an ordinary applicationSuspend event, and the next input is taken as the sign that
// the player is back.
TEST_F(VXNativeAdNetworkTest, AFakeSuspendFromThePluginGoesOutAsASuspendAndResumesAtTheNextInput) {
    Lines system;
    // Records the type of each system event, so the tests below see the order of suspend and
    // resume.
    auto sub = rt().events().addEventListener("system", [&](const TableRef& e) {
        system.push_back((*e)["type"].stringOr(""));
        return false;
    });
    const std::pair<const char*, const char*> registering[] = {{"VXAmazonAds", R"({"appId": "a"})"},
                                                               {"VXJumpTap", R"({"phoneBannerId": "b"})"},
                                                               {"VXMMedia", R"({"bannerId": "b"})"},
                                                               {"VXSmaato", R"({"phoneBannerId": "b"})"}};
    for (const auto& [name, p] : registering) {
        SCOPED_TRACE(name);
        // The listener stays in place for all four members, so lines left by the one before must
        // go.
        system.clear();
        auto wrapper = make(name);
        wrapper->init(params(p));
        ASSERT_TRUE(plugin->report("registerFakeSuspend"));
        ASSERT_TRUE(plugin->report("registerFakeSuspend"));  // while one waits: nothing more
        // The runtime has to move on before the events are compared. After it there is one suspend
        // for two reports.
        rt().advance(100);
        EXPECT_EQ(system, Lines{"applicationSuspend"});
        // Besides checking the resume, the key press ends the wait, so the next member in the loop
        // starts with no suspend pending.
        rt().input().pressKey("a");
        EXPECT_EQ(system, (Lines{"applicationSuspend", "applicationResume"}));
    }
    // These members must not register the handler at all. The parameters hold both banner keys
    // because MoPub reads phoneBannerId and Flurry bannerId, and either would fail init without
    // its own.
    for (const char* name :
         {"VXAppLovin", "VXMoPub", "VXRevMobNative", "VXFlurryAds", "VXInnerActive", "VXMobclix"}) {
        auto wrapper = make(name);
        wrapper->init(params(R"({"phoneBannerId": "b", "bannerId": "b"})"));
        EXPECT_TRUE(plugin->args("registerFakeSuspend").empty()) << name;
    }
}

// Chartboost and Vungle pass the occasion as it is and Playhaven in lower case, so GameOverScreen
// becomes gameoverscreen. JumpTap, AppLovin, RevMob and Flurry leave it out. Vungle has no cache
// call, so cacheScreen adds nothing to its list.
TEST_F(VXNativeAdNetworkTest, InterstitialsAndCachingPassTheOccasionAsEachMemberDoes) {
    struct Case {
        const char* member;
        const char* params;
        // Expected in the order the loop makes the calls: show, cache, enabled. An empty list
        // means the wrapper accepts all three calls and passes none on.
        Lines calls;
    };
    const Case cases[] = {
        {"VXChartboost",
         R"({"appId": "a", "appSignature": "s"})",
         {"showInterstitial(GameOverScreen)", "cacheInterstitial(GameOverScreen)",
          "interstitialEnabled(false)"}},
        {"VXPlayhaven",
         R"({"appToken": "t", "appSecret": "s"})",
         {"showInterstitial(gameoverscreen)", "cacheInterstitial(gameoverscreen)",
          "interstitialEnabled(false)"}},
        {"VXVungle", R"({"appId": "v"})", {"showInterstitial(GameOverScreen)", "interstitialEnabled(false)"}},
        {"VXJumpTap",
         R"({"phoneInterstitialId": "i"})",
         {"showInterstitial()", "cacheInterstitial()", "interstitialEnabled(false)"}},
        {"VXAppLovin", "{}", {"showInterstitial()", "cacheInterstitial()", "interstitialEnabled(false)"}},
        {"VXRevMobNative", "{}", {"showInterstitial()", "cacheInterstitial()", "interstitialEnabled(false)"}},
        {"VXFlurryAds",
         R"({"interstitialId": "i"})",
         {"showInterstitial()", "cacheInterstitial()", "interstitialEnabled(false)"}},
        // Banner-only members take no interstitial calls.
        {"VXAmazonAds", R"({"appId": "a"})", {}},
        {"VXMobclix", "{}", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.member);
        auto wrapper = make(c.member);
        wrapper->init(params(c.params));
        // Leaves out the setup calls, so that for the banner-only members an empty list can be
        // expected.
        plugin->clear();
        wrapper->showInterstitial("GameOverScreen", interstitialResult);
        wrapper->cacheScreen("GameOverScreen");
        wrapper->interstitialEnabled(false);
        EXPECT_EQ(plugin->calls(), c.calls);
    }
}

TEST_F(VXNativeAdNetworkTest, VungleShowsRewardedVideosAndChartboostItsMoreGamesPage) {
    auto vungle = make("VXVungle");
    vungle->init(params(R"({"appId": "v"})"));
    // The recorder has been given no answer yet, and the wrapper has to read that as no offer.
    EXPECT_FALSE(vungle->hasOfferAvailable());
    plugin->answer("hasOfferAvailable", {Value(true)});
    // The same question now gives the new answer, so the wrapper asks the plug-in each time and
    // does not keep the first result.
    EXPECT_TRUE(vungle->hasOfferAvailable());
    Lines outcomes;
    plugin->report("registerIncentivizedClosedCallback", {Value("early")});  // no callback yet: dropped
    // The flag goes on to the plug-in unchanged. The callback is stored in the wrapper, and the
    // handler registered at init passes the later report to it.
    vungle->showIncentivizedInterstitial([&](const Value& v) { outcomes.push_back(v.toString()); }, true);
    EXPECT_EQ(plugin->calls().back(), "showIncentivizedInterstitial(true)");
    plugin->report("registerIncentivizedClosedCallback", {Value("completed")});
    // Holds one entry: the "early" report sent before there was a callback was not kept for later
    // delivery.
    EXPECT_EQ(outcomes, Lines{"completed"});

    auto chartboost = make("VXChartboost");
    chartboost->init(params(R"({"appId": "a", "appSignature": "s"})"));
    // Removes Chartboost's setup calls, so the list below is the more-games calls alone.
    plugin->clear();
    int closes = 0;
    chartboost->registerMoreGamesClosedListener([&] { ++closes; });
    chartboost->showMoreGames();
    EXPECT_EQ(plugin->calls(), (Lines{"registerMoreGamesClosedListener(fn)", "showMoreGames()"}));
    // Stands for the player closing the page: the listener registered above must then run once.
    plugin->report("registerMoreGamesClosedListener");
    EXPECT_EQ(closes, 1);
    // Others have no such page or video.
    auto jumptap = make("VXJumpTap");
    jumptap->showMoreGames();
    jumptap->showIncentivizedInterstitial([&](const Value&) { outcomes.push_back("jumptap"); }, false);
    EXPECT_FALSE(jumptap->hasOfferAvailable());
    EXPECT_TRUE(plugin->calls().empty());
}

// Two managers may share one wrapper, and the first init can come from the one that has no click
// and close callbacks. They are registered ahead of the once-guard so that the second init can
// still deliver them.
TEST_F(VXNativeAdNetworkTest, ClickAndCloseReachTheCallbacksRegisteredWithThePlugin) {
    auto jumptap = make("VXJumpTap");
    jumptap->init(params(R"({"phoneBannerId": "b"})"));  // as the banner rotator: no callbacks
    // The empty table passes because the first init set the guard; the two registrations are all
    // this call adds.
    jumptap->init(params("{}"), clicked, closed);        // as the interstitial scheduler
    plugin->report("registerDidClickCallback");
    plugin->report("registerDidCloseCallback");
    EXPECT_EQ(seen, (Lines{"clicked", "closed"}));
}

// A build may lack any of these plug-ins, so each wrapper has to take the whole set of calls
// without failing, reporting a result or repeating its message.
TEST_F(VXNativeAdNetworkTest, WithoutItsPluginEveryMemberSaysSoOnceAndEveryOperationDoesNothing) {
    on(kAndroidTablet);
    for (const auto& m : members()) {
        SCOPED_TRACE(m.name);
        seen.clear();
        // Opened before make(), since the message is logged while the wrapper is built, and anew
        // for each member, so one line is expected each time.
        platform::log::Capture log;
        auto wrapper = make(m.name, false);
        // Names the plug-in and not the wrapper class, which is why Member keeps both.
        EXPECT_EQ(log.lines(), Lines{std::string("Nimbo Enterprise: ") + m.plugin + " missing."});
        EXPECT_FALSE(wrapper->pluginPresent());
        // Carries what the members' checks ask for, since those run without a plug-in too and
        // would throw here.
        wrapper->init(params(R"({"appId": "a", "appSignature": "s", "appToken": "t", "appSecret": "s",
                                "phoneBannerId": "b", "bannerId": "b"})"),
                      clicked, closed);
        // Not even Flurry without a banner identifier reports.
        wrapper->showBanner(0, 0, AnchorPoint{0.5, 1}, bannerResult);
        wrapper->hideBanner();
        wrapper->showInterstitial("GameScreen", interstitialResult);
        wrapper->interstitialEnabled(true);
        wrapper->cacheScreen("GameScreen");
        wrapper->showMoreGames();
        wrapper->showIncentivizedInterstitial([&](const Value&) { seen.push_back("video"); }, true);
        EXPECT_FALSE(wrapper->hasOfferAvailable());
        EXPECT_TRUE(seen.empty());
        EXPECT_TRUE(plugin->calls().empty());
        // Counted again after all the operations: still the one line from construction.
        EXPECT_EQ(log.lines().size(), 1u);
    }
}

// A manager finds a network by the same name the wrapper reports in its banner results. Flurry,
// InnerActive and Mobclix have such names too but no entry in the lookup, so they must not turn up
// there.
TEST_F(VXNativeAdNetworkTest, TheAdvertManagersFindTheTenNetworksButNotTheThreeNoManagerServes) {
    for (const char* name : {"amazon", "applovin", "chartboost", "jumptap", "mmedia", "mopub", "playhaven",
                             "revmob_native", "smaato", "vungle"}) {
        auto module = vxlibrary::networkModule(name);
        // Ends the test on an empty pointer, as the next line dereferences it.
        ASSERT_TRUE(module) << name;
        EXPECT_EQ(module->networkName(), name);
        EXPECT_EQ(vxlibrary::networkModule(name), module);  // one module per runtime
    }
    for (const char* name : {"flurryads", "inneractive_native", "mobclix"})
        EXPECT_FALSE(vxlibrary::hasNetworkModule(name)) << name;
}
