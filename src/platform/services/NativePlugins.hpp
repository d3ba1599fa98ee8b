#pragma once

// Native plug-ins: modules of a phone's shell known by name. The desktop has none, so its registry is
// empty and every look-up says so; callers report the missing plug-in themselves.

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
    bool has(const std::string&) const override { return false; }
    TableRef load(const std::string&) override { return nullptr; }
};

}  // namespace platform::services
