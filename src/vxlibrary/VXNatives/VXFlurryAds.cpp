/*
 * Fills one constant traits record at the first call of record() and shares it between all
 * instances, with a size function as callback.
 */
#include "vxlibrary/VXNatives/VXFlurryAds.hpp"

namespace vxlibrary {

using Step = NativeAdTraits::Step;
using Arg = NativeAdTraits::Arg;

namespace {

BannerSize size(const NativeDevice& d, const std::string& name) {
    (void)name;
    if (!d.tablet) return {};
    // The name plays no part in the size. With contentScaleY 0.5 the height is 90 * 0.5 = 45, or
    // 90 on a high-density iPad.
    return {320, 90 * d.contentScaleY * (d.iPadHighDensity() ? 2 : 1)};
}

}  // namespace

const NativeAdTraits& VXFlurryAds::record() {
    static const NativeAdTraits traits = [] {
        NativeAdTraits t;
        t.plugin = kPlugin;
        t.network = kNetwork;
        t.banners = true;
        t.interstitials = true;
        t.everyCallFirst = {Step::Click, Step::Close};
        t.setup = {Step::Init, Step::AdsLoaded, Step::Autorefresh};
        t.requiredAny = {"bannerId", "interstitialId"};
        t.checkError = "VXAds :: Error :: VXFlurryAds requires at least a bannerId or an interstitialId";
        // Phones and tablets share one key for each kind of ad.
        t.phoneBannerKey = t.tabletBannerKey = "bannerId";
        t.phoneInterstitialKey = t.tabletInterstitialKey = "interstitialId";
        t.initArgs = {{Arg::BannerId}, {Arg::InterstitialId}, {Arg::TestMode}};
        t.bannerSize = &size;
        t.shiftX = false;
        t.bannerCall = NativeAdTraits::BannerCall::PositionAndParam;
        t.bannerKeptParam = "bannerPosition";
        t.bannerKeptDefault = "TopBanner";
        // One identifier is enough for requiredAny, so each kind of ad is also marked as needing
        // its own.
        t.bannerNeedsId = true;
        t.interstitialNeedsId = true;
        return t;
    }();
    return traits;
}

}  // namespace vxlibrary
