#pragma once

// What the game may ask about the device and its screen.

#include <string>

#include "platform/ContentArea.hpp"

namespace platform::services {

struct DeviceFacts {
    std::string platformName;  // as a phone names its system; "Linux" here
    std::string model;
    double contentScale = 1;   // pixels per content unit
    double screenOriginX = 0;  // content coordinates of the screen's top-left corner
    double screenOriginY = 0;
    // The display's size in inches, 0 where the system does not tell (it only matters on Android).
    double displayWidthInches = 0;
    double displayHeightInches = 0;
    // The screen's approximate dots per inch (the advert wrappers size Android banners by it).
    double density = 160;
};

class DeviceInfo {
  public:
    virtual ~DeviceInfo() = default;
    virtual DeviceFacts facts() const = 0;
};

class DesktopDeviceInfo : public DeviceInfo {
  public:
    explicit DesktopDeviceInfo(ContentArea area = {}) : area_(area) {}
    // The window (or headless surface) decides scale and origin.
    void setContentArea(const ContentArea& area) { area_ = area; }
    DeviceFacts facts() const override;

  private:
    ContentArea area_;
};

}  // namespace platform::services
