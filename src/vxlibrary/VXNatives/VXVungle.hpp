#pragma once

// The wrapper of the native plug-in VXNVungle (network "vungle"): interstitials and rewarded videos; appId is
// checked on every call, the plug-in and its two handlers set up once, the close and click callbacks
// registered on every call that gives them.

#include "vxlibrary/VXNatives/VXNativeAdNetwork.hpp"

namespace vxlibrary {

class VXVungle final : public VXNativeAdNetwork {
  public:
    static constexpr const char* kPlugin = "VXNVungle";
    static constexpr const char* kNetwork = "vungle";
    static const NativeAdTraits& record();
    VXVungle() : VXNativeAdNetwork(record()) {}
};

}  // namespace vxlibrary
