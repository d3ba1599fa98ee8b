#pragma once

// The wrapper of the native plug-in VXNSmaato (network "smaato"): banners and interstitials by device kind,
// with the publisher identifier of the deployment settings.

#include "vxlibrary/VXNatives/VXNativeAdNetwork.hpp"

namespace vxlibrary {

class VXSmaato final : public VXNativeAdNetwork {
  public:
    static constexpr const char* kPlugin = "VXNSmaato";
    static constexpr const char* kNetwork = "smaato";
    static const NativeAdTraits& record();
    VXSmaato() : VXNativeAdNetwork(record()) {}
};

}  // namespace vxlibrary
