#include "platform/display/Mask.hpp"

#include <cmath>
#include <numbers>

#include "platform/LibraryError.hpp"

namespace platform::display {

namespace {

double pixelCoverage(const Bitmap& mask, int x, int y) {
    if (x < 0 || y < 0 || x >= mask.width() || y >= mask.height()) return 0;
    const std::uint8_t* p = mask.pixels() + (static_cast<std::size_t>(y) * mask.width() + x) * 4;
    // Luminance (Rec. 601 weights) times alpha, both 0..255.
    return (0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]) * p[3] / (255.0 * 255.0);
}

}  // namespace

Matrix MaskPlacement::toLocal(const Bitmap& mask) const {
    const double radians = rotation * std::numbers::pi / 180.0;
    const double cs = rotation == 0 ? 1 : std::cos(radians), sn = rotation == 0 ? 0 : std::sin(radians);
    const Matrix place{cs * xScale, sn * xScale, -sn * yScale, cs * yScale, x, y};
    return place * Matrix::translation(-mask.width() / 2.0, -mask.height() / 2.0);
}

double maskCoverage(const Bitmap& mask, double px, double py) {
    if (!(px >= 0 && py >= 0 && px <= mask.width() && py <= mask.height())) return 0;
    // Between the centres of the four nearest pixels; the picture's own edge pixels reach its edge.
    const double fx = std::clamp(px - 0.5, 0.0, mask.width() - 1.0);
    const double fy = std::clamp(py - 0.5, 0.0, mask.height() - 1.0);
    const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    const double tx = fx - x0, ty = fy - y0;
    const double top = pixelCoverage(mask, x0, y0) * (1 - tx) + pixelCoverage(mask, x0 + 1, y0) * tx;
    const double bottom =
        pixelCoverage(mask, x0, y0 + 1) * (1 - tx) + pixelCoverage(mask, x0 + 1, y0 + 1) * tx;
    const double c = top * (1 - ty) + bottom * ty;
    return std::clamp(c, 0.0, 1.0);
}

std::shared_ptr<const Bitmap> loadMask(const std::filesystem::path& file) {
    auto bitmap = Bitmap::loadShared(file);
    if (!bitmap || bitmap->width() <= 0 || bitmap->height() <= 0) {
        warn("Mask", "load", "cannot read the mask file \"" + file.string() + "\"");
        return nullptr;
    }
    return bitmap;
}

}  // namespace platform::display
