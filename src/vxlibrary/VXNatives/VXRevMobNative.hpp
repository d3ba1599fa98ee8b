#pragma once

// The wrapper of the native plug-in VXNRevMob (network "revmob_native"): banners and interstitials; without
// its plug-in init does nothing at all, and click and close callbacks are never registered.

#include "vxlibrary/VXNatives/VXNativeAdNetwork.hpp"

namespace vxlibrary {

class VXRevMobNative final : public VXNativeAdNetwork {
  public:
    static constexpr const char* kPlugin = "VXNRevMob";
    static constexpr const char* kNetwork = "revmob_native";
    static const NativeAdTraits& record();
    VXRevMobNative() : VXNativeAdNetwork(record()) {}
};

}  // namespace vxlibrary
