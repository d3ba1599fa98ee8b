#pragma once

// The wrapper of the native plug-in VXNAmazonAds (network "amazon"): banners only; init runs once and takes
// no callbacks; banners are placed in content coordinates.

#include "vxlibrary/VXNatives/VXNativeAdNetwork.hpp"

namespace vxlibrary {

class VXAmazonAds final : public VXNativeAdNetwork {
  public:
    static constexpr const char* kPlugin = "VXNAmazonAds";
    static constexpr const char* kNetwork = "amazon";
    static const NativeAdTraits& record();
    VXAmazonAds() : VXNativeAdNetwork(record()) {}
};

}  // namespace vxlibrary
