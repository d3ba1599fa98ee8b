/*
 * Supplies the shared wrapper core with this network's static record and its banner size rule.
 */
#include "vxlibrary/VXNatives/VXMobclix.hpp"

namespace vxlibrary {

using Step = NativeAdTraits::Step;
using Arg = NativeAdTraits::Arg;

namespace {

// The second test overrides the first: an iPad gets 468 x 60 times the content scale unless the
// name is "largeBanner", which gives 728 x 90. Other devices without that name keep the plain 320
// x 50.
BannerSize size(const NativeDevice& d, const std::string& name) {
    BannerSize s;
    if (d.iPad) s = {468 * d.contentScaleX, 60 * d.contentScaleY};
    if (d.tablet && name == "largeBanner") s = nativeBanner::scaled(728, 90, d, true);
    return s;
}

}  // namespace

const NativeAdTraits& VXMobclix::record() {
    static const NativeAdTraits traits = [] {
        NativeAdTraits t;
        t.plugin = kPlugin;
        t.network = kNetwork;
        t.banners = true;
        t.initNeedsPlugin = true;
        t.guard = NativeAdTraits::Guard::EveryCall;
        t.setup = {Step::Init, Step::AdsLoaded, Step::Autorefresh};
        t.sizeKeys = {"ipadBannerSize", "tabletBannerSize"};
        // The size name may be left out, so it stands last and shifts no other argument.
        t.initArgs = {{Arg::Param, "applicationId"}, {Arg::SizeNameOnTablet}};
        t.bannerSize = &size;
        t.bannerCall = NativeAdTraits::BannerCall::Position;
        t.reports = NativeAdTraits::Reports::Banner;
        return t;
    }();
    return traits;
}

}  // namespace vxlibrary
