#pragma once

// The wrapper of the native plug-in VXNPlayhaven (network "playhaven"): interstitials by placement, the
// occasion in lower case; every init starts the plug-in and registers its handler and callbacks again.

#include "vxlibrary/VXNatives/VXNativeAdNetwork.hpp"

namespace vxlibrary {

class VXPlayhaven final : public VXNativeAdNetwork {
  public:
    static constexpr const char* kPlugin = "VXNPlayhaven";
    static constexpr const char* kNetwork = "playhaven";
    static const NativeAdTraits& record();
    VXPlayhaven() : VXNativeAdNetwork(record()) {}
};

}  // namespace vxlibrary
