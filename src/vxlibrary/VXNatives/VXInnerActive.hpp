#pragma once

// The wrapper of the native plug-in VXNInneractive (network "inneractive_native"): banners; every init starts
// the plug-in again, without it init does nothing, and callbacks are ignored.

#include "vxlibrary/VXNatives/VXNativeAdNetwork.hpp"

namespace vxlibrary {

class VXInnerActive final : public VXNativeAdNetwork {
  public:
    static constexpr const char* kPlugin = "VXNInneractive";
    static constexpr const char* kNetwork = "inneractive_native";
    static const NativeAdTraits& record();
    VXInnerActive() : VXNativeAdNetwork(record()) {}
};

}  // namespace vxlibrary
