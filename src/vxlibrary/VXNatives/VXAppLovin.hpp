#pragma once

// The wrapper of the native plug-in VXNAppLovin (network "applovin"): banners and interstitials without
// identifiers; a 320 x 50 banner on every device.

#include "vxlibrary/VXNatives/VXNativeAdNetwork.hpp"

namespace vxlibrary {

class VXAppLovin final : public VXNativeAdNetwork {
  public:
    static constexpr const char* kPlugin = "VXNAppLovin";
    static constexpr const char* kNetwork = "applovin";
    static const NativeAdTraits& record();
    VXAppLovin() : VXNativeAdNetwork(record()) {}
};

}  // namespace vxlibrary
