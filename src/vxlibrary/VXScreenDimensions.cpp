/*
 * Works out the visible screen rectangle from the content area and makes it known to the rest of
 * the program. compute() is pure arithmetic; load() publishes its results as globals and then
 * replaces the content size the display reports.
 */
#include "vxlibrary/VXScreenDimensions.hpp"

#include "platform/Runtime.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXDevices.hpp"

namespace vxlibrary::VXScreenDimensions {

using platform::Table;
using platform::Value;

ScreenDimensions compute(const platform::ContentArea& area, const std::string& model) {
    ScreenDimensions d;
    d.centerX = area.contentWidth / 2;
    d.centerY = area.contentHeight / 2;
    d.screenX = area.screenOriginX();
    d.screenY = area.screenOriginY();
    // The margin is the same on both sides, so it counts twice: with a content width of 320 and
    // screenX -20 the width is 360, from -20 to 340.
    d.screenWidth = area.contentWidth - 2 * d.screenX;
    d.screenHeight = area.contentHeight - 2 * d.screenY;
    // Taking 10 off the height and 5 off the centre keeps the top edge in place. This must come
    // before the edges below, which are derived from the height.
    if (model == "Kindle Fire") {
        d.screenHeight -= 10;
        d.centerY -= 5;
    }
    d.screenLeft = d.screenX;
    d.screenTop = d.screenY;
    d.screenRight = d.screenX + d.screenWidth;
    d.screenBottom = d.screenY + d.screenHeight;
    return d;
}

Value load() {
    auto& rt = platform::Runtime::current();
    ScreenDimensions d = compute(rt.contentArea(), desktopDeviceFacts().model);
    const std::pair<const char*, double> globals[] = {
        {"centerX", d.centerX},           {"centerY", d.centerY},         {"screenX", d.screenX},
        {"screenY", d.screenY},           {"screenWidth", d.screenWidth}, {"screenHeight", d.screenHeight},
        {"screenLeft", d.screenLeft},     {"screenTop", d.screenTop},     {"screenRight", d.screenRight},
        {"screenBottom", d.screenBottom},
    };
    for (const auto& [name, value] : globals) publish(name, value);

    // A reference into the runtime, so the old size has to be saved before the two assignments
    // overwrite it.
    auto& reported = rt.reportedContentSize();
    VXOld()->set("display",
                 Table::record({{"contentWidth", reported.width}, {"contentHeight", reported.height}}));
    reported.width = d.screenWidth;
    reported.height = d.screenHeight;
    return {};
}

}  // namespace vxlibrary::VXScreenDimensions
