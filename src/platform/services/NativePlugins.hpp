#pragma once

// Native plug-ins: modules of a phone's shell known by name. The desktop has one of its own,
// "VXNNativeInfo" (getUserAgent: the game's desktop user agent); every other look-up says there is
// none, and callers report the missing plug-in themselves.

#include <string>

#include "platform/Value.hpp"

namespace platform::services {

class NativePlugins {
  public:
    virtual ~NativePlugins() = default;
    virtual bool has(const std::string& name) const = 0;
    // The plug-in's module, or null when there is none of that name.
    virtual TableRef load(const std::string& name) = 0;
};

class DesktopNativePlugins : public NativePlugins {
  public:
    static constexpr const char* kNativeInfo = "VXNNativeInfo";
    bool has(const std::string& name) const override;
    TableRef load(const std::string& name) override;

  private:
    TableRef nativeInfo_;  // made at its first load
};

// What the desktop's VXNNativeInfo answers to getUserAgent.
std::string desktopUserAgent();

}  // namespace platform::services
