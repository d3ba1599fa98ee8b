/*
 * Maps network names to module objects and keeps one object per name for the current runtime.
 * networkModule looks among the objects already there first, and only then asks the fixed factory
 * table to make one, which it stores for the next caller. setNetworkModule writes to the same
 * store, so what it puts in is found before any factory is tried.
 */
#include "vxlibrary/VXAds/VXAdNetworkModule.hpp"

#include <functional>
#include <map>

#include "platform/Runtime.hpp"
#include "vxlibrary/VXAds/VXDummyBanner.hpp"
#include "vxlibrary/VXAds/VXRevMob.hpp"
#include "vxlibrary/VXInterstitial/VXDummyInterstitial.hpp"
#include "vxlibrary/VXInterstitial/VXInterstitialHTML.hpp"
#include "vxlibrary/VXNatives/VXAmazonAds.hpp"
#include "vxlibrary/VXNatives/VXAppLovin.hpp"
#include "vxlibrary/VXNatives/VXChartboost.hpp"
#include "vxlibrary/VXNatives/VXJumpTap.hpp"
#include "vxlibrary/VXNatives/VXMMedia.hpp"
#include "vxlibrary/VXNatives/VXMoPub.hpp"
#include "vxlibrary/VXNatives/VXPlayhaven.hpp"
#include "vxlibrary/VXNatives/VXRevMobNative.hpp"
#include "vxlibrary/VXNatives/VXSmaato.hpp"
#include "vxlibrary/VXNatives/VXVungle.hpp"

namespace vxlibrary {

namespace {

using Factory = std::function<std::shared_ptr<VXAdNetworkModule>()>;

// Built on the first call and shared from then on. It holds only recipes; no module is made until
// networkModule asks for it.
const std::map<std::string, Factory>& factories() {
    static const std::map<std::string, Factory> table = {
        // The native wrappers the advert managers know. VXFlurryAds, VXInnerActive and VXMobclix
        // are left out on purpose: no manager serves those networks.
        {VXAmazonAds::kNetwork, [] { return std::make_shared<VXAmazonAds>(); }},
        {VXAppLovin::kNetwork, [] { return std::make_shared<VXAppLovin>(); }},
        {VXChartboost::kNetwork, [] { return std::make_shared<VXChartboost>(); }},
        {VXJumpTap::kNetwork, [] { return std::make_shared<VXJumpTap>(); }},
        {VXMMedia::kNetwork, [] { return std::make_shared<VXMMedia>(); }},
        {VXMoPub::kNetwork, [] { return std::make_shared<VXMoPub>(); }},
        {VXPlayhaven::kNetwork, [] { return std::make_shared<VXPlayhaven>(); }},
        {VXRevMobNative::kNetwork, [] { return std::make_shared<VXRevMobNative>(); }},
        {VXSmaato::kNetwork, [] { return std::make_shared<VXSmaato>(); }},
        {VXVungle::kNetwork, [] { return std::make_shared<VXVungle>(); }},
        {VXDummyInterstitial::kName, [] { return std::make_shared<VXDummyInterstitial>(); }},
        {VXRevMob::kName, [] { return std::make_shared<VXRevMob>(); }},
        {VXInterstitialHTML::kName, [] { return std::make_shared<VXInterstitialHTML>(); }},
        {VXDummyBanner::kName, [] { return std::make_shared<VXDummyBanner>(); }},
    };
    return table;
}

// The runtime's modules by network name: made once, shared by every manager.
struct LoadedNetworks {
    std::map<std::string, std::shared_ptr<VXAdNetworkModule>> modules;
};

}  // namespace

// Looks at the factories alone: a module put in by setNetworkModule under a name without a factory
// is not counted.
bool hasNetworkModule(const std::string& name) {
    return factories().count(name) > 0;
}

std::shared_ptr<VXAdNetworkModule> networkModule(const std::string& name) {
    auto loaded = platform::Runtime::current().cache<LoadedNetworks>();
    // A slot holding null counts as not made yet, which covers a factory that threw after its slot
    // was added below.
    if (auto given = loaded->modules.find(name); given != loaded->modules.end() && given->second)
        return given->second;
    auto found = factories().find(name);
    if (found == factories().end()) return nullptr;
    // The slot is added only once a factory is known, so unknown names leave nothing behind. A
    // std::map reference stays valid even if the factory adds other entries.
    auto& slot = loaded->modules[name];
    slot = found->second();
    return slot;
}

// Affects later lookups only: a manager that already holds the earlier module keeps its own shared
// pointer to it.
void setNetworkModule(const std::string& name, std::shared_ptr<VXAdNetworkModule> module) {
    auto loaded = platform::Runtime::current().cache<LoadedNetworks>();
    if (module) {
        loaded->modules[name] = std::move(module);
    } else {
        // If the name has a factory, the next networkModule call makes a fresh module.
        loaded->modules.erase(name);
    }
}

}  // namespace vxlibrary
