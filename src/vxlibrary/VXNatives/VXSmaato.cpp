/*
 * Supplies the settings record for the smaato plug-in, with a size function that goes by device
 * kind alone.
 */
#include "vxlibrary/VXNatives/VXSmaato.hpp"

namespace vxlibrary {

using Step = NativeAdTraits::Step;
using Arg = NativeAdTraits::Arg;

namespace {

// The signature is the one the record's bannerSize pointer takes, so the name must stay although
// it plays no part: a tablet starts from 728 x 90, a phone takes the common phone size.
BannerSize size(const NativeDevice& d, const std::string& name) {
    (void)name;
    return d.tablet ? nativeBanner::scaled(728, 90, d, true) : nativeBanner::phone(d);
}

}  // namespace

const NativeAdTraits& VXSmaato::record() {
    static const NativeAdTraits traits = [] {
        NativeAdTraits t;
        t.plugin = kPlugin;
        t.network = kNetwork;
        t.banners = true;
        t.interstitials = true;
        t.everyCallFirst = {Step::Click, Step::Close};
        t.setup = {Step::Init, Step::FakeSuspend, Step::Autorefresh, Step::AdsLoaded};
        // These four are alternatives, unlike a requiredAll list: one banner or interstitial
        // identifier, for either device kind, is enough.
        t.requiredAny = {"phoneBannerId", "phoneInterstitialId", "tabletBannerId", "tabletInterstitialId"};
        t.checkError = "VXAds :: Error :: VXSmaato requires at least one bannerId or one interstitialId";
        t.identifiersByDeviceKind();
        // The interstitial identifier only decides whether interstitials are asked for.
        t.initArgs = {{Arg::PublisherId}, {Arg::BannerId}};
        t.bannerSize = &size;
        t.bannerCall = NativeAdTraits::BannerCall::Phone;
        t.bannerNeedsId = true;
        t.interstitialNeedsId = true;
        return t;
    }();
    return traits;
}

}  // namespace vxlibrary
