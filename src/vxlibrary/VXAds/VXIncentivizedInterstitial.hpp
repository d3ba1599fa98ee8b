#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/Value.hpp"
#include "vxlibrary/VXAds/VXAdNetworkModule.hpp"

namespace vxlibrary {

// The rewarded-video networks: only "vungle" is served; its weight is incentivizedInterstitialWeight,
// else weight, else 0.
class VXIncentivizedInterstitial {
  public:
    struct Network {
        std::shared_ptr<VXAdNetworkModule> module;
        double incentivizedInterWeight = 0;
    };
    void addNetwork(const platform::TableRef& entry);
    void setConfiguration(const platform::TableRef& configuration);
    // Whether any registered network has a video ready, whatever its weight.
    bool hasOfferAvailable() const;
    // False (after the warning) when no network with a weight has a video ready: the result is not
    // called then.
    bool showIncentivizedInterstitial(VXAdNetworkModule::IncentivizedResult result, bool showCloseButton);
    const std::map<std::string, Network>& networks() const { return networks_; }

  private:
    std::map<std::string, Network> networks_;
};

}  // namespace vxlibrary
