/*
 * Fills one constant traits record at the first call of record(), which the constructor passes to
 * the shared base class.
 */
#include "vxlibrary/VXNatives/VXChartboost.hpp"

namespace vxlibrary {

using Step = NativeAdTraits::Step;
using Arg = NativeAdTraits::Arg;

const NativeAdTraits& VXChartboost::record() {
    static const NativeAdTraits traits = [] {
        NativeAdTraits t;
        t.plugin = kPlugin;
        t.network = kNetwork;
        t.interstitials = true;
        t.moreGames = true;
        t.guard = NativeAdTraits::Guard::OnceWithPlugin;
        t.checkEveryCall = true;
        t.requiredAll = {"appId", "appSignature"};
        t.checkError = "VXChartboost - missing app info";
        t.setup = {Step::Init, Step::AdsLoaded, Step::Click, Step::Close};
        // These are the two keys listed in requiredAll; keep both lists in step, so that the check
        // covers each value listed for init.
        t.initArgs = {{Arg::Param, "appId"}, {Arg::Param, "appSignature"}};
        t.occasion = NativeAdTraits::Occasion::AsGiven;
        t.reports = NativeAdTraits::Reports::Interstitial;
        return t;
    }();
    return traits;
}

}  // namespace vxlibrary
