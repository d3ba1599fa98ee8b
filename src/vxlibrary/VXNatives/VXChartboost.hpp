#pragma once

// The wrapper of the native plug-in VXNChartboost (network "chartboost"): interstitials and a more-games
// page; appId and appSignature are checked on every call, the plug-in and its callbacks set up at the first
// call with the plug-in present.

#include "vxlibrary/VXNatives/VXNativeAdNetwork.hpp"

namespace vxlibrary {

class VXChartboost final : public VXNativeAdNetwork {
  public:
    static constexpr const char* kPlugin = "VXNChartboost";
    static constexpr const char* kNetwork = "chartboost";
    static const NativeAdTraits& record();
    VXChartboost() : VXNativeAdNetwork(record()) {}
};

}  // namespace vxlibrary
