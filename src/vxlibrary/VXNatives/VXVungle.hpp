#pragma once

// The wrapper of the native plug-in VXNVungle (network "vungle"): interstitials and rewarded videos.
// init needs appId on every call; the plug-in and its two handlers are set up once, the close and
// click callbacks on every call that gives them.

#include <memory>
#include <string>

#include "vxlibrary/VXAds/VXAdNetworkModule.hpp"
#include "vxlibrary/VXNatives/VXNativePlugin.hpp"

namespace vxlibrary {

class VXVungle : public VXAdNetworkModule, public std::enable_shared_from_this<VXVungle> {
  public:
    static constexpr const char* kPlugin = "VXNVungle";
    VXVungle();
    std::string networkName() const override { return "vungle"; }
    void init(const platform::TableRef& networkParams, Callback onClicked = {},
              Callback onClosed = {}) override;
    void showInterstitial(const std::string& occasion, InterstitialResult result) override;
    void interstitialEnabled(bool flag) override;
    // Vungle loads its own; nothing to ask.
    void cacheScreen(const std::string&) override {}
    bool hasOfferAvailable() override;
    void showIncentivizedInterstitial(IncentivizedResult result, bool showCloseButton) override;

  private:
    VXNativePlugin plugin_;
    bool initDone_ = false;
    InterstitialResult interstitialCallback_;
    IncentivizedResult incentivizedCallback_;
};

}  // namespace vxlibrary
