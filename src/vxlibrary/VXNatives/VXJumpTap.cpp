/*
 * Fills one constant traits record at the first call of record(), which the constructor passes to
 * the shared base class; the size function goes along as a callback.
 */
#include "vxlibrary/VXNatives/VXJumpTap.hpp"

namespace vxlibrary {

using Step = NativeAdTraits::Step;
using Arg = NativeAdTraits::Arg;

namespace {

BannerSize size(const NativeDevice& d, const std::string& name) {
    if (!d.tablet) return nativeBanner::phone(d);
    // Only largeBanner gives 728 x 90 on a tablet; the default smallBanner and any unknown name
    // give 468 x 60.
    return name == "largeBanner" ? nativeBanner::scaled(728, 90, d, true)
                                 : nativeBanner::scaled(468, 60, d, true);
}

}  // namespace

const NativeAdTraits& VXJumpTap::record() {
    static const NativeAdTraits traits = [] {
        NativeAdTraits t;
        t.plugin = kPlugin;
        t.network = kNetwork;
        t.banners = true;
        t.interstitials = true;
        t.everyCallFirst = {Step::Click, Step::Close};
        t.setup = {Step::Init, Step::AdsLoaded, Step::FakeSuspend, Step::Autorefresh};
        // One of the four is enough to pass, so a set-up may have identifiers for one device kind
        // or one kind of ad only; the two NeedsId flags below cover each kind of ad separately.
        t.requiredAny = {"phoneBannerId", "phoneInterstitialId", "tabletBannerId", "tabletInterstitialId"};
        t.checkError = "VXAds :: Error :: VXJumpTap requires at least one bannerId or one interstitialId";
        t.identifiersByDeviceKind();
        t.sizeKeys = {"bannerSize"};
        t.defaultSize = "smallBanner";
        t.initArgs = {{Arg::PublisherAlias}, {Arg::Param, "appId"}, {Arg::BannerId}, {Arg::InterstitialId}};
        t.bannerSize = &size;
        t.bannerCall = NativeAdTraits::BannerCall::PhoneAndSize;
        t.bannerNeedsId = true;
        t.interstitialNeedsId = true;
        return t;
    }();
    return traits;
}

}  // namespace vxlibrary
