#pragma once

// The network "revmob": banners and interstitials through the ad network's software kit
// (platform::services::AdKit, the runtime's services). One session per run, started by the first
// init; at most one preload chain, started by the first cacheScreen, renewed after each preloaded
// advert is clicked or closed and ended for the run by an "adNotReceived". Placements and
// identifiers are keyed by the platform's name: "Android" on Android, "iPhone OS" elsewhere.

#include <map>
#include <memory>
#include <string>

#include "platform/services/AdKit.hpp"
#include "vxlibrary/VXAds/VXAdNetworkModule.hpp"

namespace vxlibrary {

class VXRevMob : public VXAdNetworkModule, public std::enable_shared_from_this<VXRevMob> {
  public:
    static constexpr const char* kName = "revmob";
    static constexpr double kBannerWidth = 320;
    static constexpr double kBannerHeight = 50;

    std::string networkName() const override { return kName; }
    // networkParams: applicationId (a text), locationsIDs (occasion to placement), testMode. Raises
    // without an applicationId text on the first call.
    void init(const platform::TableRef& networkParams, Callback onClicked, Callback onClosed) override;

    void showBanner(double x, double y, std::optional<AnchorPoint> anchor, BannerResult result) override;
    void hideBanner() override;

    void showInterstitial(const std::string& occasion, InterstitialResult result) override;
    void interstitialEnabled(bool flag) override { enabled_ = flag; }
    void cacheScreen(const std::string& occasion) override;

    // "Android" or "iPhone OS", from the global platform description.
    static std::string platformName();
    bool sessionStarted() const { return sessionStarted_; }
    bool hasReadyAdvert() const { return ready_ != nullptr; }

  private:
    using Fullscreen = std::shared_ptr<platform::services::AdKitFullscreen>;
    platform::services::PlatformKeyed placementFor(const std::string& occasion) const;
    void passOn(const std::string& type);
    void preload(const platform::services::PlatformKeyed& placement);

    bool sessionStarted_ = false;
    bool preloadStarted_ = false;
    bool enabled_ = false;
    std::shared_ptr<platform::services::AdKitBanner> banner_;
    Fullscreen ready_, current_, preloading_;
    Callback onClicked_, onClosed_;
    InterstitialResult result_;
    std::map<std::string, platform::services::PlatformKeyed> placements_;
};

}  // namespace vxlibrary
