#pragma once

// The wrapper of the native plug-in VXNMobclix (network "mobclix"): banners; every init starts the plug-in
// again, without it init does nothing; its load report has no kind.

#include "vxlibrary/VXNatives/VXNativeAdNetwork.hpp"

namespace vxlibrary {

class VXMobclix final : public VXNativeAdNetwork {
  public:
    static constexpr const char* kPlugin = "VXNMobclix";
    static constexpr const char* kNetwork = "mobclix";
    static const NativeAdTraits& record();
    VXMobclix() : VXNativeAdNetwork(record()) {}
};

}  // namespace vxlibrary
