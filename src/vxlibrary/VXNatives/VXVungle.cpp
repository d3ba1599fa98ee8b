/*
 * Supplies the settings record for the vungle plug-in, which the class constructor hands to the
 * shared base.
 */
#include "vxlibrary/VXNatives/VXVungle.hpp"

namespace vxlibrary {

using Step = NativeAdTraits::Step;
using Arg = NativeAdTraits::Arg;

const NativeAdTraits& VXVungle::record() {
    static const NativeAdTraits traits = [] {
        NativeAdTraits t;
        t.plugin = kPlugin;
        t.network = kNetwork;
        t.interstitials = true;
        t.rewardedVideo = true;
        t.guard = NativeAdTraits::Guard::OnceWithPlugin;
        t.checkEveryCall = true;
        t.requiredAll = {"appId"};
        t.checkError = "VXVungle - missing app info";
        // Close and Click are kept out of this list and put in everyCallLast, because setup is
        // guarded to run once while those callbacks may change from call to call.
        t.setup = {Step::Init, Step::AdsLoaded, Step::IncentivizedClosed};
        t.everyCallLast = {Step::Close, Step::Click};
        t.initArgs = {{Arg::Param, "appId"}};
        t.occasion = NativeAdTraits::Occasion::AsGiven;
        // The network loads its own; there is nothing to ask.
        t.cachesScreens = false;
        t.reports = NativeAdTraits::Reports::Interstitial;
        return t;
    }();
    return traits;
}

}  // namespace vxlibrary
