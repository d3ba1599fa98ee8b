/*
 * Facts are built anew per call from the current content area; display inches and density keep
 * their defaults.
 */
#include "platform/services/DeviceInfo.hpp"

namespace platform::services {

DeviceFacts DesktopDeviceInfo::facts() const {
    DeviceFacts f;
    f.platformName = "Linux";
    f.model = "Desktop";
    f.contentScale = area_.scale();
    f.screenOriginX = area_.screenOriginX();
    f.screenOriginY = area_.screenOriginY();
    return f;
}

}  // namespace platform::services
