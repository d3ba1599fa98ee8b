#pragma once

// The empty template of an interstitial network module: the four entry points by which the
// interstitial scheduler drives a network, each taking its arguments and doing nothing. A new
// network starts from a copy of this file and fills in the bodies. The scheduler does not list it
// among its networks, so nothing ever drives it as it stands: asked for an interstitial it never
// answers, and the scheduler's own 30 s wait then clears the request.

#include <string>

#include "vxlibrary/VXAds/VXAdNetworkModule.hpp"

namespace vxlibrary {

class VXInterstitialModule : public VXAdNetworkModule {
  public:
    static constexpr const char* kName = "VXInterstitialModule";

    std::string networkName() const override { return kName; }

    // Once, when the network is added from the advert document. A filled-in module sets up its
    // network here and calls onClicked when the player touches an interstitial, onClosed when one
    // is closed.
    void init(const platform::TableRef& networkParams, Callback onClicked, Callback onClosed) override;
    // Shows an interstitial for the occasion; a filled-in module calls result(true) when one shows
    // and result(false) when none can.
    void showInterstitial(const std::string& occasion, InterstitialResult result) override;
    // Before every request, for every registered network: allows or forbids this network's adverts.
    void interstitialEnabled(bool flag) override;
    // For each occasion that lists the network, when the network's `cache` is set: fetches ahead.
    void cacheScreen(const std::string& occasion) override;
};

}  // namespace vxlibrary
