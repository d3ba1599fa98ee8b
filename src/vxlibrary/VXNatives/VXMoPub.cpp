/*
 * Describes this network to the shared wrapper core through one static record, with a banner size
 * that depends on the device alone.
 */
#include "vxlibrary/VXNatives/VXMoPub.hpp"

namespace vxlibrary {

using Step = NativeAdTraits::Step;
using Arg = NativeAdTraits::Arg;

namespace {

BannerSize size(const NativeDevice& d, const std::string& name) {
    (void)name;
    return d.tablet ? nativeBanner::scaled(728, 90, d, true) : nativeBanner::phone(d);
}

}  // namespace

const NativeAdTraits& VXMoPub::record() {
    static const NativeAdTraits traits = [] {
        NativeAdTraits t;
        t.plugin = kPlugin;
        t.network = kNetwork;
        t.banners = true;
        t.interstitials = true;
        t.setup = {Step::Init, Step::AdsLoaded, Step::Autorefresh};
        // The check accepts a key of either device kind. A tablet given just phoneBannerId passes,
        // but its banner identifier stays nil and showBanner reports failure at once.
        t.requiredAny = {"phoneBannerId", "phoneInterstitialId", "tabletBannerId", "tabletInterstitialId"};
        t.checkError = "VXAds :: Error :: VXMoPub requires at least one bannerId or one interstitialId";
        t.identifiersByDeviceKind();
        t.initArgs = {{Arg::InterstitialId}};
        // This skips the init step alone; the load handler and autorefresh are still set.
        t.initNeedsInterstitialId = true;
        t.bannerSize = &size;
        t.bannerCall = NativeAdTraits::BannerCall::BannerIdAndPhone;
        t.bannerNeedsId = true;
        t.interstitialNeedsId = true;
        return t;
    }();
    return traits;
}

}  // namespace vxlibrary
