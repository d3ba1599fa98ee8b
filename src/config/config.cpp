#include "config/config.hpp"

#include "vxlibrary/Globals.hpp"

namespace config::config {

using platform::Table;
using platform::Value;

Value load() {
    auto content = Table::record({
        {"width", 320},
        {"height", 480},
        {"bgWidth", 512},
        {"bgHeight", 384},
        {"scale", "letterbox"},
        {"xAlign", "center"},
        {"yAlign", "center"},
        {"fps", 60},
        // From these display scales on, the variant images are used; they are this much larger.
        {"imageSuffix", Table::record({{"-ipad", 1.5}, {"-ipadhd", 4}})},
        {"imageFactor", Table::record({{"-ipad", 2}, {"-ipadhd", 4}})},
    });
    auto application = Table::record({
        {"content", content},
        {"notification", Table::record({{"types", Table::list({"badge", "sound", "alert"})}})},
    });
    vxlibrary::publish("application", application);
    return application;
}

}  // namespace config::config
