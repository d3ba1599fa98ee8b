/*
 * Builds the picker wheel's sizes, colours and image names as one nested table and hands it back
 * only as the return value, publishing no global.
 */
#include "config/WidgetTheme.hpp"

#include "platform/Runtime.hpp"

namespace config::WidgetTheme {

using platform::Table;
using platform::Value;

Value load() {
    // Taken from the runtime that is current when load is called, and stored below as plain text.
    const auto& resources = platform::Runtime::current().files().folder(platform::Folder::Resource);
    // The 222 of height is repeated in bgImageHeight and overlayHeight, so change them together;
    // the selection spans 90 to 90 + 46 = 136.
    auto picker = Table::record({
        {"width", 296},
        {"height", 222},
        {"bgWidth", 296},
        {"selectionTop", 90},
        {"selectionHeight", 46},
        {"font", "kronika"},
        {"fontSize", 11},
        {"fontColor", Table::list({0, 0, 0, 255})},
        {"columnColor", Table::list({255, 255, 255, 255})},
        {"maskFile", "assets/Widget/widget_theme_pickerWheel_mask.png"},
        {"bgImage", "assets/Widget/picker_bg.png"},
        {"bgImageWidth", 200},
        {"bgImageHeight", 222},
        {"overlayImage", "assets/Widget/picker_overlay.png"},
        {"overlayWidth", 320},
        {"overlayHeight", 222},
        {"separator", "assets/Widget/picker_separator.png"},
        {"separatorWidth", 4},
        {"separatorHeight", 1},
        {"baseDir", resources.string()},
    });
    return Value(Table::record({{"pickerWheel", picker}}));
}

}  // namespace config::WidgetTheme
