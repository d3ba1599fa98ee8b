#pragma once

// The global platform: which system the game runs on and whether the device is a tablet.

#include <optional>
#include <string>

#include "platform/Value.hpp"

namespace vxlibrary {

// What the system tells about the device.
struct DeviceFacts {
    std::string platformName;
    std::string model;
    // Android only; absent when the system does not tell.
    std::optional<double> displayWidthInches;
    std::optional<double> displayHeightInches;
};

// The facts of the desktop the game runs on.
DeviceFacts desktopDeviceFacts();

namespace VXDevices {

// {name, android | ios | win | mac (only the running one, true), iPad, tablet}.
platform::TableRef describe(const DeviceFacts& facts);
// The module's load-time code: publishes platform for the desktop.
platform::Value load();

}  // namespace VXDevices
}  // namespace vxlibrary
