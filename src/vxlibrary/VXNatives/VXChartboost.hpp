#pragma once

// The wrapper of the native plug-in VXNChartboost (network "chartboost"): interstitials and a
// more-games page. init needs appId and appSignature on every call; the plug-in is started and its
// handlers registered once, at the first call with the plug-in present.

#include <memory>
#include <string>

#include "vxlibrary/VXAds/VXAdNetworkModule.hpp"
#include "vxlibrary/VXNatives/VXNativePlugin.hpp"

namespace vxlibrary {

class VXChartboost : public VXAdNetworkModule, public std::enable_shared_from_this<VXChartboost> {
  public:
    static constexpr const char* kPlugin = "VXNChartboost";
    VXChartboost();
    std::string networkName() const override { return "chartboost"; }
    void init(const platform::TableRef& networkParams, Callback onClicked = {},
              Callback onClosed = {}) override;
    void showInterstitial(const std::string& occasion, InterstitialResult result) override;
    void interstitialEnabled(bool flag) override;
    void cacheScreen(const std::string& occasion) override;
    void registerMoreGamesClosedListener(Callback listener) override;
    void showMoreGames() override;

  private:
    VXNativePlugin plugin_;
    bool initDone_ = false;
    InterstitialResult interstitialCallback_;
};

}  // namespace vxlibrary
