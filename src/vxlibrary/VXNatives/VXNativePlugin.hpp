#pragma once

// A native plug-in as its wrapper sees it: looked up once, by name, when the wrapper is made; a
// missing one is reported once ("Nimbo Enterprise: NAME missing.") and every call then does nothing.

#include <string>

#include "platform/Value.hpp"

namespace vxlibrary {

class VXNativePlugin {
  public:
    explicit VXNativePlugin(const std::string& name);
    bool present() const { return module_ != nullptr; }
    // Calls the plug-in's operation; nothing without the plug-in or the operation.
    platform::Values call(const char* operation, const platform::Values& args = {}) const;

  private:
    platform::TableRef module_;
};

}  // namespace vxlibrary
