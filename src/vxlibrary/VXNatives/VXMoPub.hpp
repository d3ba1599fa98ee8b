#pragma once

// The wrapper of the native plug-in VXNMoPub (network "mopub"): banners and interstitials by device kind;
// init runs once, never registers click or close callbacks, and starts the plug-in only with an interstitial
// identifier.

#include "vxlibrary/VXNatives/VXNativeAdNetwork.hpp"

namespace vxlibrary {

class VXMoPub final : public VXNativeAdNetwork {
  public:
    static constexpr const char* kPlugin = "VXNMoPub";
    static constexpr const char* kNetwork = "mopub";
    static const NativeAdTraits& record();
    VXMoPub() : VXNativeAdNetwork(record()) {}
};

}  // namespace vxlibrary
