#pragma once

// What every advert network module offers its managers. A module serves some kinds (banner,
// interstitial, more games, rewarded video); the operations of a kind it does not serve do nothing.
// One module object per network name is shared by every manager that registers it
// (networkModule); each manager keeps its own weights for it.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/Value.hpp"

namespace vxlibrary {

// A banner position names this point of the banner: fractions of its width and height.
struct AnchorPoint {
    double dx = 0;
    double dy = 0;
};

class VXAdNetworkModule {
  public:
    using Callback = std::function<void()>;
    using BannerResult = std::function<void(bool success, const std::string& network)>;
    using InterstitialResult = std::function<void(bool success)>;
    // The network's closing report of a rewarded video, as it gives it.
    using IncentivizedResult = std::function<void(const platform::Value& outcome)>;

    virtual ~VXAdNetworkModule() = default;
    virtual std::string networkName() const = 0;

    // Starts the network. onClicked and onClosed are given by the interstitial scheduler only.
    virtual void init(const platform::TableRef& networkParams, Callback onClicked = {},
                      Callback onClosed = {}) = 0;

    virtual void showBanner(double /*x*/, double /*y*/, std::optional<AnchorPoint> /*anchor*/,
                            BannerResult /*result*/) {}
    virtual void hideBanner() {}

    // Returns at once; the result comes later (or during the call), true when an advert came.
    virtual void showInterstitial(const std::string& /*occasion*/, InterstitialResult /*result*/) {}
    virtual void interstitialEnabled(bool /*flag*/) {}
    virtual void cacheScreen(const std::string& /*occasion*/) {}

    virtual void registerMoreGamesClosedListener(Callback /*listener*/) {}
    virtual void showMoreGames() {}

    virtual bool hasOfferAvailable() { return false; }
    virtual void showIncentivizedInterstitial(IncentivizedResult /*result*/, bool /*showCloseButton*/) {}
};

// The runtime's one module of that network name, made on first use; null for a name whose module
// this build does not have.
std::shared_ptr<VXAdNetworkModule> networkModule(const std::string& name);
// Whether this build has a module of that name.
bool hasNetworkModule(const std::string& name);
// Puts a module of the runtime's own under a network name (tests stand in for a network this way);
// null takes it away again.
void setNetworkModule(const std::string& name, std::shared_ptr<VXAdNetworkModule> module);

}  // namespace vxlibrary
