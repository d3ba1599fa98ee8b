/*
 * Fills one constant traits record at the first call of record() and shares it between all
 * instances; it names no required parameters and no init arguments, so those fields keep their
 * defaults.
 */
#include "vxlibrary/VXNatives/VXAppLovin.hpp"

namespace vxlibrary {

using Step = NativeAdTraits::Step;

const NativeAdTraits& VXAppLovin::record() {
    static const NativeAdTraits traits = [] {
        NativeAdTraits t;
        t.plugin = kPlugin;
        t.network = kNetwork;
        t.banners = true;
        t.interstitials = true;
        t.everyCallFirst = {Step::Click, Step::Close};
        t.setup = {Step::Init, Step::AdsLoaded, Step::Autorefresh};
        t.bannerCall = NativeAdTraits::BannerCall::Fixed320x50;
        return t;
    }();
    return traits;
}

}  // namespace vxlibrary
