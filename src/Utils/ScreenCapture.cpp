/*
 * Turns a rectangle of the stage into an image object, with a notification on either side of the
 * work. captureBounds posts the first one, lets capture redraw, read and crop the pixels, and
 * posts the second whether or not a picture came out. Because the redraw follows the first
 * notification, a change its listeners make to the stage shows in the picture.
 */
#include "Utils/ScreenCapture.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/LibraryError.hpp"
#include "platform/Renderer.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Stage.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXNotification.hpp"

namespace Utils::ScreenCapture {

using platform::Table;
using platform::Value;
using platform::display::Bitmap;
using platform::display::Image;

namespace {

void post(platform::TableRef payload) {
    const std::string name = vxlibrary::requireGlobal("kScreenCaptureNotification").asString();
    (void)vxlibrary::VXNotification::shared()->notify(name, {payload});
}

// The part of the content area's pixels inside bounds; nothing when that part is empty.
std::shared_ptr<Image> capture(const CaptureBounds& bounds) {
    auto& rt = platform::Runtime::current();
    auto* renderer = rt.renderer();
    if (!renderer) {
        platform::warn("ScreenCapture", "captureBounds", "no renderer to capture the screen from");
        return nullptr;
    }
    auto& stage = rt.stage();
    renderer->draw(stage);  // without what the listeners of "willCapture" hid
    auto content = renderer->readContent(stage);
    const auto& area = stage.contentArea();
    if (!content || area.contentWidth <= 0 || area.contentHeight <= 0) {
        platform::warn("ScreenCapture", "captureBounds", "the screen could not be read");
        return nullptr;
    }
    // Pixels per content unit on each axis: 640 pixels across 320 units gives sx = 2, so bounds
    // from 10 to 50 cover pixel columns 20 to 99.
    const double sx = content->width() / area.contentWidth, sy = content->height() / area.contentHeight;
    const double xMin = std::clamp(bounds.xMin, 0.0, area.contentWidth);
    const double xMax = std::clamp(bounds.xMax, 0.0, area.contentWidth);
    const double yMin = std::clamp(bounds.yMin, 0.0, area.contentHeight);
    const double yMax = std::clamp(bounds.yMax, 0.0, area.contentHeight);
    const int px0 = static_cast<int>(std::lround(xMin * sx)), px1 = static_cast<int>(std::lround(xMax * sx));
    const int py0 = static_cast<int>(std::lround(yMin * sy)), py1 = static_cast<int>(std::lround(yMax * sy));
    // Bounds that are reversed, lie outside the area or round to the same pixel edge all end here,
    // before a bitmap without size is made.
    if (px1 <= px0 || py1 <= py0) {
        platform::warn("ScreenCapture", "captureBounds", "the bounds hold no part of the screen");
        return nullptr;
    }
    auto picture = std::make_shared<Bitmap>(px1 - px0, py1 - py0);
    const auto rowBytes = static_cast<std::size_t>(px1 - px0) * 4;
    // A source row spans the whole content width and a target row only the cut, so rows are copied
    // one by one.
    for (int y = py0; y < py1; ++y)
        std::memcpy(picture->pixels() + static_cast<std::size_t>(y - py0) * rowBytes,
                    content->pixels() + (static_cast<std::size_t>(y) * content->width() + px0) * 4, rowBytes);
    // Sized in content units rather than pixels, so the picture covers the area it was taken from.
    auto image = Image::fromBitmap(picture, xMax - xMin, yMax - yMin);
    image->setPosition((xMin + xMax) / 2, (yMin + yMax) / 2);
    stage.root()->insert(image);
    return image;
}

}  // namespace

std::shared_ptr<Image> captureBounds(const CaptureBounds& bounds) {
    post(Table::record({{"phase", "willCapture"}}));
    auto image = capture(bounds);
    auto did = Table::record({{"phase", "didCapture"}});
    if (image) did->set("capture", Value(image));
    post(did);
    return image;
}

}  // namespace Utils::ScreenCapture
