/*
 * Describes the network to the shared base class as data: record() fills one traits object at its
 * first call, and the constructor hands that same object to the base for every instance. The size
 * function is stored in it as a callback.
 */
#include "vxlibrary/VXNatives/VXAmazonAds.hpp"

namespace vxlibrary {

using Step = NativeAdTraits::Step;
using Arg = NativeAdTraits::Arg;

namespace {

BannerSize size(const NativeDevice& d, const std::string& name) {
    if (!d.tablet) return nativeBanner::phone(d);
    // Only the exact name smallBanner, which is also the default, gives 600 x 90; any other name
    // on a tablet gives 728 x 90.
    return name == "smallBanner" ? nativeBanner::scaled(600, 90, d, true)
                                 : nativeBanner::scaled(728, 90, d, true);
}

}  // namespace

const NativeAdTraits& VXAmazonAds::record() {
    static const NativeAdTraits traits = [] {
        NativeAdTraits t;
        t.plugin = kPlugin;
        t.network = kNetwork;
        t.banners = true;
        t.requiredAll = {"appId"};
        t.checkError = "VXAds :: Error :: VXAmazonAds requires an appId";
        t.setup = {Step::Init, Step::FakeSuspend, Step::AdsLoaded};
        t.initArgs = {{Arg::Param, "appId"}};
        t.sizeKeys = {"tabletBannerSize"};
        t.defaultSize = "smallBanner";
        t.bannerSize = &size;
        t.convertPosition = false;
        t.bannerCall = NativeAdTraits::BannerCall::PhoneAndSize;
        t.reports = NativeAdTraits::Reports::BannersByKind;
        return t;
    }();
    return traits;
}

}  // namespace vxlibrary
