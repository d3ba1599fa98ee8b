#pragma once

// The wrapper of the native plug-in VXNJumpTap (network "jumptap"): banners and interstitials by device kind,
// with the publisher alias of the deployment settings.

#include "vxlibrary/VXNatives/VXNativeAdNetwork.hpp"

namespace vxlibrary {

class VXJumpTap final : public VXNativeAdNetwork {
  public:
    static constexpr const char* kPlugin = "VXNJumpTap";
    static constexpr const char* kNetwork = "jumptap";
    static const NativeAdTraits& record();
    VXJumpTap() : VXNativeAdNetwork(record()) {}
};

}  // namespace vxlibrary
