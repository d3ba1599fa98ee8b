#pragma once

// The wrapper of the native plug-in VXNFlurryAds (network "flurryads"): banners at a named position (only the
// height counts: x goes out as 0) and interstitials; callbacks on every init, the rest once.

#include "vxlibrary/VXNatives/VXNativeAdNetwork.hpp"

namespace vxlibrary {

class VXFlurryAds final : public VXNativeAdNetwork {
  public:
    static constexpr const char* kPlugin = "VXNFlurryAds";
    static constexpr const char* kNetwork = "flurryads";
    static const NativeAdTraits& record();
    VXFlurryAds() : VXNativeAdNetwork(record()) {}
};

}  // namespace vxlibrary
