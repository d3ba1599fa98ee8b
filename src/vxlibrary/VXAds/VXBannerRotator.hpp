#pragma once

// What the advert manager asks of its banner rotator (VXBanner; tests put recorders in its place).

#include <optional>

#include "platform/Value.hpp"
#include "vxlibrary/VXAds/VXAdNetworkModule.hpp"

namespace vxlibrary {

class VXBannerRotator {
  public:
    virtual ~VXBannerRotator() = default;
    virtual void setDebugMode(bool) {}
    virtual void setConfiguration(const platform::TableRef&) {}
    virtual void addNetwork(const platform::TableRef&) {}
    virtual void showBanner() {}
    virtual void hideBanner() {}
    virtual void setBannerPosition(double, double) {}
    virtual void setAnchorPoint(AnchorPoint) {}
};

}  // namespace vxlibrary
