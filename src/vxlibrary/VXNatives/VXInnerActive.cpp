/*
 * Fills one constant traits record at the first call of record() and shares it between all
 * instances, with a size function as callback for tablets.
 */
#include "vxlibrary/VXNatives/VXInnerActive.hpp"

namespace vxlibrary {

using Step = NativeAdTraits::Step;
using Arg = NativeAdTraits::Arg;

namespace {

BannerSize size(const NativeDevice& d, const std::string& name) {
    if (!d.tablet) return {};
    // The default smallBanner gives 468 x 60 before scaling; any other name gives 728 x 90.
    return name == "smallBanner" ? nativeBanner::scaled(468, 60, d, false)
                                 : nativeBanner::scaled(728, 90, d, false);
}

}  // namespace

const NativeAdTraits& VXInnerActive::record() {
    static const NativeAdTraits traits = [] {
        NativeAdTraits t;
        t.plugin = kPlugin;
        t.network = kNetwork;
        t.banners = true;
        t.initNeedsPlugin = true;
        t.guard = NativeAdTraits::Guard::EveryCall;
        t.setup = {Step::Init, Step::AdsLoaded, Step::Autorefresh};
        t.sizeKeys = {"tabletBannerSize"};
        t.defaultSize = "smallBanner";
        // The key is spelt appID here, while other wrappers read appId.
        t.initArgs = {{Arg::Param, "appID"}, {Arg::SizeNameOnTablet}};
        t.bannerSize = &size;
        t.bannerCall = NativeAdTraits::BannerCall::Position;
        return t;
    }();
    return traits;
}

}  // namespace vxlibrary
