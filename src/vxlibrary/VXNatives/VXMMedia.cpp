/*
 * Fills the record that makes the shared wrapper core serve this network, and picks its banner
 * sizes. The record is built once, on first use, and the core keeps a reference to it, so it has
 * to stay a static.
 */
#include "vxlibrary/VXNatives/VXMMedia.hpp"

namespace vxlibrary {

using Step = NativeAdTraits::Step;
using Arg = NativeAdTraits::Arg;

namespace {

BannerSize size(const NativeDevice& d, const std::string& name) {
    // Phones ignore the size name, though showBanner still hands it to the plug-in.
    if (!d.tablet) return nativeBanner::phone(d);
    return name == "smallBanner" ? nativeBanner::scaled(480, 60, d, true)
                                 : nativeBanner::scaled(728, 90, d, true);
}

}  // namespace

const NativeAdTraits& VXMMedia::record() {
    static const NativeAdTraits traits = [] {
        NativeAdTraits t;
        t.plugin = kPlugin;
        t.network = kNetwork;
        t.banners = true;
        t.interstitials = true;
        // These run ahead of the check, so callbacks are registered even when the identifiers then
        // fail it.
        t.everyCallFirst = {Step::Click, Step::Close};
        t.setup = {Step::Init, Step::FakeSuspend, Step::AdsLoaded, Step::Autorefresh};
        t.requiredAny = {"bannerId", "interstitialId"};
        t.checkError = "VXAds :: Error :: VXMMedia requires at least a bannerId or an interstitialId";
        t.phoneBannerKey = t.tabletBannerKey = "bannerId";
        t.phoneInterstitialKey = t.tabletInterstitialKey = "interstitialId";
        t.sizeKeys = {"tabletBannerSize"};
        t.defaultSize = "smallBanner";
        // Both identifiers go out by position; a missing one is passed as nil, not left out.
        t.initArgs = {{Arg::BannerId}, {Arg::InterstitialId}};
        t.bannerSize = &size;
        t.bannerCall = NativeAdTraits::BannerCall::PhoneAndSize;
        t.bannerNeedsId = true;
        t.interstitialNeedsId = true;
        return t;
    }();
    return traits;
}

}  // namespace vxlibrary
