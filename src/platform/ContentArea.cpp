/*
 * Fits the content into the window by the smaller axis ratio; visible size and origin follow from
 * that scale.
 */
#include "platform/ContentArea.hpp"

#include <algorithm>

namespace platform {

double ContentArea::scale() const {
    if (contentWidth <= 0 || contentHeight <= 0 || pixelWidth <= 0 || pixelHeight <= 0) return 1;
    return std::min(pixelWidth / contentWidth, pixelHeight / contentHeight);
}

double ContentArea::visibleWidth() const {
    return pixelWidth / scale();
}
double ContentArea::visibleHeight() const {
    return pixelHeight / scale();
}
double ContentArea::screenOriginX() const {
    // A 960 x 720 window has scale 1.5 and shows 640 units across, so its left edge is at -160.
    return -(visibleWidth() - contentWidth) / 2;
}
double ContentArea::screenOriginY() const {
    return -(visibleHeight() - contentHeight) / 2;
}

}  // namespace platform
