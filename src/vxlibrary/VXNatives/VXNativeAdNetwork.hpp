#pragma once

// The one core of the native advert wrappers. A wrapper is this core with its network's record
// (NativeAdTraits): which kinds it serves, the order of its plug-in calls at init and which of them run
// once or on every call, the parameters it checks and reads, its banner sizes, how it places a
// banner and what it hands its plug-in, and how the plug-in's load reports reach the callbacks.
//
// The plug-in is looked up once, when the wrapper is made (missing: reported once, and every
// operation then does nothing). The tablet, iPad and Android flags are read from the global platform
// at the same time; content scale, density and screen origin come from the platform's device facts
// when a size is computed (init) or a banner placed (showBanner).
//
// The plug-in's handlers hold the wrapper weakly: a report after the wrapper went is dropped, and so
// is a report of a kind whose callback is not set. Callbacks stay until replaced (a refreshed banner
// reports again to the same one).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Value.hpp"
#include "vxlibrary/VXAds/VXAdNetworkModule.hpp"
#include "vxlibrary/VXNatives/VXNativePlugin.hpp"

namespace vxlibrary {

// The device as a wrapper sizes and places a banner.
struct NativeDevice {
    bool android = false;
    bool iPad = false;
    bool tablet = false;
    double contentScaleX = 1;  // content units per device pixel
    double contentScaleY = 1;
    double density = 160;  // approximate dots per inch
    double originX = 0;    // content coordinates of the visible screen's top-left corner
    double originY = 0;
    bool iPadHighDensity() const { return iPad && contentScaleX < 0.3; }
};

struct BannerSize {
    double width = 320;
    double height = 50;
};

namespace nativeBanner {
// 320 x 50; on Android times density / 160 and the content scale.
BannerSize phone(const NativeDevice& device);
// Times the content scale, doubled on an iPad at high density and, when androidDensity, times
// density / 160 on Android.
BannerSize scaled(double width, double height, const NativeDevice& device, bool androidDensity);
}  // namespace nativeBanner

struct NativeAdTraits {
    const char* plugin = "";   // the native plug-in it stands for
    const char* network = "";  // the network's name in the advert document and its banner reports

    bool banners = false;
    bool interstitials = false;
    bool moreGames = false;      // registerMoreGamesClosedListener, showMoreGames
    bool rewardedVideo = false;  // showIncentivizedInterstitial, hasOfferAvailable

    // Steps of init that reach the plug-in (Click and Close only when that callback is given).
    enum class Step { Click, Close, Init, AdsLoaded, FakeSuspend, Autorefresh, IncentivizedClosed };
    enum class Guard {
        Once,            // the first call that passes the check sets the wrapper up
        OnceWithPlugin,  // the first call with the plug-in present does
        EveryCall,       // every call sets it up again
    };
    Guard guard = Guard::Once;
    bool initNeedsPlugin = false;      // without the plug-in init does nothing at all, no check either
    bool checkEveryCall = false;       // the check runs before the guard
    std::vector<Step> everyCallFirst;  // before the guard, on every call
    std::vector<Step> setup;           // behind the guard
    std::vector<Step> everyCallLast;   // after it, on every call

    // The check: every key of requiredAll, and at least one of requiredAny, present; else checkError.
    std::vector<const char*> requiredAll;
    std::vector<const char*> requiredAny;
    const char* checkError = "";

    // Identifiers, by device kind (the same key twice for a network without the pair).
    // phoneBannerId, phoneInterstitialId on a phone, tabletBannerId, tabletInterstitialId on a tablet.
    void identifiersByDeviceKind() {
        phoneBannerKey = "phoneBannerId";
        tabletBannerKey = "tabletBannerId";
        phoneInterstitialKey = "phoneInterstitialId";
        tabletInterstitialKey = "tabletInterstitialId";
    }
    const char* phoneBannerKey = nullptr;
    const char* tabletBannerKey = nullptr;
    const char* phoneInterstitialKey = nullptr;
    const char* tabletInterstitialKey = nullptr;
    // The size name: the first of these keys present, else defaultSize (nullptr: none).
    std::vector<const char*> sizeKeys;
    const char* defaultSize = nullptr;

    // What the plug-in's init gets, in order.
    enum class Arg {
        PublisherAlias,  // configVX.jumpTapPublisherAlias, a deployment setting
        PublisherId,     // configVX.smaatoPublisherId, a deployment setting
        Param,           // the parameter named by key, as given
        BannerId,
        InterstitialId,
        SizeName,
        SizeNameOnTablet,  // only on a tablet, and only when there is a size name
        TestMode,          // testMode, default false
    };
    struct InitArg {
        Arg arg;
        const char* key = nullptr;
    };
    std::vector<InitArg> initArgs;
    bool initNeedsInterstitialId = false;  // no interstitial identifier: the plug-in's init is skipped

    // The banner's size in content units from the device and the size name ("" when none).
    BannerSize (*bannerSize)(const NativeDevice&, const std::string& sizeName) = nullptr;
    bool shiftX = true;           // false: the anchor moves y only, and x goes out as 0
    bool convertPosition = true;  // false: content coordinates go to the plug-in unconverted
    enum class BannerCall {
        PhoneAndSize,      // showBanner(x, y, isPhone, sizeName)
        Fixed320x50,       // showBanner(x, y, 320, 50)
        BannerIdAndPhone,  // showBanner(x, y, bannerId, isPhone)
        Phone,             // showBanner(x, y, isPhone)
        Position,          // showBanner(x, y)
        PositionAndParam,  // showBanner(x, y, the parameter bannerKeptParam)
    };
    BannerCall bannerCall = BannerCall::Position;
    const char* bannerKeptParam = nullptr;
    const char* bannerKeptDefault = nullptr;
    bool bannerNeedsId = false;      // without a banner identifier the failure is reported at once
    bool keepBannerCallback = true;  // false: every showBanner replaces it, also with none

    enum class Occasion { None, AsGiven, LowerCase };
    Occasion occasion = Occasion::None;  // what showInterstitial and cacheInterstitial get
    bool interstitialNeedsId = false;
    bool cachesScreens = true;

    enum class Reports {
        ByKind,         // (success, kind): "banner" to the banner callback, "interstitial" to the other
        BannersByKind,  // (success, kind): banner reports only
        Interstitial,   // (success) to the interstitial callback
        Banner,         // (success) to the banner callback
    };
    Reports reports = Reports::ByKind;
};

class VXNativeAdNetwork : public VXAdNetworkModule, public std::enable_shared_from_this<VXNativeAdNetwork> {
  public:
    explicit VXNativeAdNetwork(const NativeAdTraits& traits);

    std::string networkName() const override { return traits_.network; }
    const NativeAdTraits& traits() const { return traits_; }
    bool pluginPresent() const { return plugin_.present(); }

    void init(const platform::TableRef& networkParams, Callback onClicked = {},
              Callback onClosed = {}) override;
    void showBanner(double x, double y, std::optional<AnchorPoint> anchor, BannerResult result) override;
    void hideBanner() override;
    void showInterstitial(const std::string& occasion, InterstitialResult result) override;
    void interstitialEnabled(bool flag) override;
    void cacheScreen(const std::string& occasion) override;
    void registerMoreGamesClosedListener(Callback listener) override;
    void showMoreGames() override;
    bool hasOfferAvailable() override;
    void showIncentivizedInterstitial(IncentivizedResult result, bool showCloseButton) override;

    // The banner's size in content units (320 x 50 until init computes it).
    BannerSize bannerSize() const { return size_; }
    // The device now: the flags read when the wrapper was made, the rest from the device facts.
    NativeDevice device() const;

  private:
    void check(const platform::TableRef& params) const;
    void readParams(const platform::TableRef& params);
    void run(const std::vector<NativeAdTraits::Step>& steps, const Callback& onClicked,
             const Callback& onClosed);
    platform::Values initArgs() const;
    platform::Values occasionArgs(const std::string& occasion) const;
    void report(const platform::Values& args);
    bool hasBannerId() const { return bannerId_.truthy(); }
    bool hasInterstitialId() const { return interstitialId_.truthy(); }

    const NativeAdTraits& traits_;
    VXNativePlugin plugin_;
    bool android_ = false;
    bool iPad_ = false;
    bool tablet_ = false;
    bool initDone_ = false;
    BannerSize size_;
    platform::TableRef params_;
    platform::Value bannerId_, interstitialId_, sizeName_, bannerKept_;
    bool autorefresh_ = false;
    BannerResult bannerCallback_;
    InterstitialResult interstitialCallback_;
    IncentivizedResult incentivizedCallback_;
};

}  // namespace vxlibrary
