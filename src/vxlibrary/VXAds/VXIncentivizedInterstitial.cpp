/*
 * Keeps the rewarded-video modules by network name and, for a show, draws one by weight among
 * those with a video ready. A module enters the map only once its init has succeeded. Readiness is
 * asked of the modules at each call and not stored.
 */
#include "vxlibrary/VXAds/VXIncentivizedInterstitial.hpp"

#include "platform/Log.hpp"
#include "vxlibrary/VXAds/AdsFields.hpp"
#include "vxlibrary/VXMath.hpp"

namespace vxlibrary {

using platform::TableRef;
using platform::Value;

void VXIncentivizedInterstitial::addNetwork(const TableRef& entry) {
    auto module = adsFields::servedModule(entry, "vungle", "VXIncentivizedInterstitial");
    if (!module) return;
    const std::string name = module->networkName();
    const std::string where = "network '" + name + "'";
    // A failed init leaves the map untouched, so an earlier entry under the same name stays in
    // use; a successful one replaces both module and weight.
    if (!adsFields::initModule(*module, adsFields::table(entry, "networkParams", where),
                               "VXIncentivizedInterstitial"))
        return;
    networks_[name] = Network{module, adsFields::number(entry, "incentivizedInterstitialWeight",
                                                        adsFields::number(entry, "weight", 0, where), where)};
}

void VXIncentivizedInterstitial::setConfiguration(const TableRef&) {
    platform::log::print("Nothing for now");
}

// True here does not promise a show: a lone network with weight 0 and a ready video gives true
// here, yet showIncentivizedInterstitial returns false.
bool VXIncentivizedInterstitial::hasOfferAvailable() const {
    for (const auto& [name, network] : networks_)
        if (network.module->hasOfferAvailable()) return true;
    return false;
}

bool VXIncentivizedInterstitial::showIncentivizedInterstitial(VXAdNetworkModule::IncentivizedResult result,
                                                              bool showCloseButton) {
    std::vector<VXMath::DistributionEntry> candidates;
    for (const auto& [name, network] : networks_)
        if (network.incentivizedInterWeight > 0 && network.module->hasOfferAvailable())
            candidates.push_back({Value(name), network.incentivizedInterWeight});
    if (candidates.empty()) {
        platform::log::print(
            "VXAds :: Warning :: Trying to display incentivized interstitial with no network enabled");
        return false;
    }
    // A single candidate is taken without a draw, whatever the size of its weight.
    const Value chosen =
        candidates.size() == 1 ? candidates.front().number : VXMath::drawNumberFromDistribution(candidates);
    if (!chosen.isString()) return false;
    // The chosen name came from networks_, so at() finds it. Returning true means the request was
    // handed to the module; the outcome is left to the result callback.
    networks_.at(chosen.asString()).module->showIncentivizedInterstitial(std::move(result), showCloseButton);
    return true;
}

}  // namespace vxlibrary
