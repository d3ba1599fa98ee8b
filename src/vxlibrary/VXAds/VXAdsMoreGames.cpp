/*
 * Keeps the networks that can show a more-games page and picks one by weight when asked.
 * addNetwork admits a network only after its module has started, so the other methods deal with
 * started modules alone.
 */
#include "vxlibrary/VXAds/VXAdsMoreGames.hpp"

#include "platform/LibraryError.hpp"
#include "platform/Log.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXAds/AdsFields.hpp"
#include "vxlibrary/VXMath.hpp"
#include "vxlibrary/VXNotification.hpp"

namespace vxlibrary {

using platform::TableRef;
using platform::Value;

void VXAdsMoreGames::addNetwork(const TableRef& entry) {
    auto module = adsFields::servedModule(entry, "chartboost", "VXAdsMoreGames");
    if (!module) return;
    const std::string name = module->networkName();
    if (!adsFields::initModule(*module, adsFields::table(entry, "networkParams", "network '" + name + "'"),
                               "VXAdsMoreGames"))
        return;
    // The notification centre is looked up when the page closes, not now, and its absence is
    // tolerated.
    module->registerMoreGamesClosedListener([] {
        if (auto centre = global("VXNotification").asObjectOf<VXNotification>())
            centre->notify(kMoreGamesClosedNotification);
    });
    // A second entry of the same name replaces the first, weight included.
    networks_[name] =
        Network{module, adsFields::number(entry, "moreGamesWeight", 1, "network '" + name + "'")};
}

// Uses the same test as showMoreGames: a weight of 0 keeps a network registered but never chosen.
bool VXAdsMoreGames::hasMoreGamesNetwork() const {
    for (const auto& [name, network] : networks_)
        if (network.moreGamesWeight > 0) return true;
    return false;
}

void VXAdsMoreGames::showMoreGames() {
    std::vector<VXMath::DistributionEntry> candidates;
    for (const auto& [name, network] : networks_)
        if (network.moreGamesWeight > 0) candidates.push_back({Value(name), network.moreGamesWeight});
    if (candidates.empty()) return;
    const Value chosen = VXMath::drawNumberFromDistribution(candidates);
    if (chosen.isString()) networks_.at(chosen.asString()).module->showMoreGames();
}

}  // namespace vxlibrary
