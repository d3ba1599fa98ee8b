#include "vxlibrary/VXLoader2.hpp"

#include "vxlibrary/VXUnrequire.hpp"

namespace vxlibrary::VXLoader2 {

using platform::Value;

const std::vector<LoaderLine>& lines() {
    static const std::vector<LoaderLine> table = {
        {"VXUnrequire", {}, &VXUnrequire::load},
    };
    return table;
}

Value load() {
    runLoader("VX", lines());
    return {};
}

}  // namespace vxlibrary::VXLoader2
