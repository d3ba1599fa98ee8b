#pragma once

// The second loader, the module "vxlibrary.VX": the library modules that stand on the first
// loader's, ending with the one that defines unrequire.

#include <vector>

#include "vxlibrary/VXLibrary.hpp"

namespace vxlibrary::VXLoader2 {

inline constexpr const char* kPath = "vxlibrary.VX";
const std::vector<LoaderLine>& lines();
// The module's load-time code: runs the second loader.
platform::Value load();

}  // namespace vxlibrary::VXLoader2
