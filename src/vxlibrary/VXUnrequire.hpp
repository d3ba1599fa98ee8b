#pragma once

// Defines the global unrequire (module path): the next load of that path runs the module afresh,
// and the dropped module is released once nothing else holds it.

#include <string_view>

#include "platform/Value.hpp"

namespace vxlibrary {

void unrequire(std::string_view path);

namespace VXUnrequire {
// The module's load-time code: publishes the global unrequire.
platform::Value load();
}  // namespace VXUnrequire

}  // namespace vxlibrary
