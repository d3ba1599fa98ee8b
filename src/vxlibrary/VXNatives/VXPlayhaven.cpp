/*
 * Supplies the fixed settings record from which the shared ad network base drives the playhaven
 * plug-in; no ad call is made here, only data filled in.
 */
#include "vxlibrary/VXNatives/VXPlayhaven.hpp"

namespace vxlibrary {

using Step = NativeAdTraits::Step;
using Arg = NativeAdTraits::Arg;

const NativeAdTraits& VXPlayhaven::record() {
    // Built on the first call and shared by later ones, so the reference given out stays valid.
    static const NativeAdTraits traits = [] {
        NativeAdTraits t;
        t.plugin = kPlugin;
        t.network = kNetwork;
        t.interstitials = true;
        t.guard = NativeAdTraits::Guard::EveryCall;
        t.requiredAll = {"appToken", "appSecret"};
        t.checkError = "VXAds :: Error :: VXPlayhaven requires an appToken and an appSecret";
        t.setup = {Step::Init, Step::AdsLoaded, Step::Click, Step::Close};
        t.initArgs = {{Arg::Param, "appToken"}, {Arg::Param, "appSecret"}};
        t.occasion = NativeAdTraits::Occasion::LowerCase;
        t.reports = NativeAdTraits::Reports::Interstitial;
        return t;
    }();
    return traits;
}

}  // namespace vxlibrary
