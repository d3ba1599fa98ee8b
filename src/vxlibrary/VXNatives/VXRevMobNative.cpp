/*
 * Supplies the settings record for the revmob_native plug-in, along with the banner size function
 * that the record points to.
 */
#include "vxlibrary/VXNatives/VXRevMobNative.hpp"

namespace vxlibrary {

using Step = NativeAdTraits::Step;
using Arg = NativeAdTraits::Arg;

namespace {

// Only a tablet asking for "largeBanner" gets a scaled size. A phone, or a tablet with another
// name, gets a default-made BannerSize, so a new size name needs its own case here.
BannerSize size(const NativeDevice& d, const std::string& name) {
    // 768 wide, not 728: the network's own large banner.
    if (d.tablet && name == "largeBanner") return nativeBanner::scaled(768, 90, d, true);
    return {};
}

}  // namespace

const NativeAdTraits& VXRevMobNative::record() {
    static const NativeAdTraits traits = [] {
        NativeAdTraits t;
        t.plugin = kPlugin;
        t.network = kNetwork;
        t.banners = true;
        t.interstitials = true;
        t.initNeedsPlugin = true;
        t.setup = {Step::Init, Step::AdsLoaded};
        t.sizeKeys = {"tabletBannerSize"};
        t.initArgs = {{Arg::Param, "applicationId"}, {Arg::SizeName}};
        t.bannerSize = &size;
        t.bannerCall = NativeAdTraits::BannerCall::Position;
        t.keepBannerCallback = false;
        return t;
    }();
    return traits;
}

}  // namespace vxlibrary
