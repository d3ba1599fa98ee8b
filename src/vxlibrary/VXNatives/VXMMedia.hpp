#pragma once

// The wrapper of the native plug-in VXNMMedia (network "mmedia"): banners and interstitials, one identifier
// of each for every device.

#include "vxlibrary/VXNatives/VXNativeAdNetwork.hpp"

namespace vxlibrary {

class VXMMedia final : public VXNativeAdNetwork {
  public:
    static constexpr const char* kPlugin = "VXNMMedia";
    static constexpr const char* kNetwork = "mmedia";
    static const NativeAdTraits& record();
    VXMMedia() : VXNativeAdNetwork(record()) {}
};

}  // namespace vxlibrary
