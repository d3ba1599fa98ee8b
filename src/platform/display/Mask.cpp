/*
 * Fades pixels by the luminance and alpha of a mask picture. MaskPlacement gives the matrix from
 * mask pixels to local units, while applyMaskCoverage takes one the other way, from the target's
 * points to mask pixels. A mask that is not turned is read from the MaskCoverage table a row at a
 * time; a turned one is sampled from the bitmap point by point through maskCoverage. Both ways
 * blend the four nearest pixels by the same rule, so a change to one must be made to the other.
 */
#include "platform/display/Mask.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/LibraryError.hpp"

namespace platform::display {

namespace {

double pixelCoverage(const Bitmap& mask, int x, int y) {
    // Neighbours past the right or bottom edge may be asked for by the blend, and count as 0
    // instead of reading outside the picture.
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
    // The translation applies first, so scale and rotation turn about the picture's centre. With
    // default settings, pixel corner (0,0) of a 100 x 60 mask lands at (-50,-30).
    return place * Matrix::translation(-mask.width() / 2.0, -mask.height() / 2.0);
}

double maskCoverage(const Bitmap& mask, double px, double py) {
    // The negated test also gives 0 for NaN coordinates.
    if (!(px >= 0 && py >= 0 && px <= mask.width() && py <= mask.height())) return 0;
    // Between the centres of the four nearest pixels; the picture's own edge pixels reach its edge.
    const double fx = std::clamp(px - 0.5, 0.0, mask.width() - 1.0);
    // Pixel centres lie at halves: px 1.25 gives fx 0.75, so a quarter of pixel 0 and three
    // quarters of pixel 1. At the far edge the clamp leaves a weight of 0 for the neighbour
    // outside.
    const double fy = std::clamp(py - 0.5, 0.0, mask.height() - 1.0);
    const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    const double tx = fx - x0, ty = fy - y0;
    const double top = pixelCoverage(mask, x0, y0) * (1 - tx) + pixelCoverage(mask, x0 + 1, y0) * tx;
    const double bottom =
        pixelCoverage(mask, x0, y0 + 1) * (1 - tx) + pixelCoverage(mask, x0 + 1, y0 + 1) * tx;
    const double c = top * (1 - ty) + bottom * ty;
    return std::clamp(c, 0.0, 1.0);
}

// width_ and height_ must stay declared before values_, whose size is worked out from them. The
// loops leave the extra column and row at 0.
MaskCoverage::MaskCoverage(const Bitmap& mask)
    : width_(mask.width()),
      height_(mask.height()),
      values_(static_cast<std::size_t>(std::max(0, width_) + 1) * (std::max(0, height_) + 1), 0.0) {
    // The same values maskCoverage works out per point.
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            values_[static_cast<std::size_t>(y) * (width_ + 1) + x] = pixelCoverage(mask, x, y);
}

void applyMaskCoverage(std::uint8_t* pixels, int w, int h, double originX, double originY, const Bitmap& mask,
                       const Matrix& toMask) {
    if (w <= 0 || h <= 0) return;
    // Works the table out anew for this call; a caller that masks many frames can keep a
    // MaskCoverage and use the other overload.
    applyMaskCoverage(pixels, w, h, originX, originY, MaskCoverage(mask), mask, toMask);
}

void applyMaskCoverage(std::uint8_t* pixels, int w, int h, double originX, double originY,
                       const MaskCoverage& coverage, const Bitmap& mask, const Matrix& toMask) {
    const int mw = mask.width(), mh = mask.height();
    // A table made from a mask of another size would be read at wrong places, so the pixels are
    // then left as they are.
    if (w <= 0 || h <= 0 || coverage.width() != mw || coverage.height() != mh) return;
    auto scale = [](std::uint8_t* p, double c) {
        if (c >= 1) return;
        // Colour and alpha shrink together because the bytes are premultiplied: at a coverage of
        // 0.5, 200 becomes 100.
        for (int k = 0; k < 4; ++k) p[k] = static_cast<std::uint8_t>(std::lround(p[k] * c));
    };
    struct Axis {
        bool inside;
        int i;
        double t;
    };
    // One direction of maskCoverage's lookup: the lower pixel's index and the weight of the one
    // after it.
    auto axis = [](double m, int size) {
        if (!(m >= 0 && m <= size)) return Axis{false, 0, 0};
        const double f = std::clamp(m - 0.5, 0.0, size - 1.0);
        const int i = static_cast<int>(f);
        return Axis{true, i, f - i};
    };
    // The sizes are tested because the clamp in axis needs an upper limit of at least 0.
    if (toMask.b == 0 && toMask.c == 0 && mw > 0 && mh > 0) {
        // Not turned: the mask column depends on x alone and the row on y alone.
        std::vector<Axis> columns(static_cast<std::size_t>(w));
        for (int x = 0; x < w; ++x) columns[x] = axis(toMask.a * (originX + x + 0.5) + toMask.tx, mw);
        for (int y = 0; y < h; ++y) {
            std::uint8_t* row = pixels + static_cast<std::size_t>(y) * w * 4;
            const Axis ry = axis(toMask.d * (originY + y + 0.5) + toMask.ty, mh);
            if (!ry.inside) {
                // Nothing shows outside the mask, so the whole row is cleared without looking at
                // its columns.
                std::fill(row, row + static_cast<std::size_t>(w) * 4, std::uint8_t{0});
                continue;
            }
            const double* top = coverage.row(ry.i);
            // For the mask's last row this is the table's extra row of zeros, read with a weight
            // of 0.
            const double* bottom = coverage.row(ry.i + 1);
            for (int x = 0; x < w; ++x) {
                std::uint8_t* p = row + x * 4;
                if (p[3] == 0) continue;
                const Axis& cx = columns[x];
                if (!cx.inside) {
                    p[0] = p[1] = p[2] = p[3] = 0;
                    continue;
                }
                const double upper = top[cx.i] * (1 - cx.t) + top[cx.i + 1] * cx.t;
                const double lower = bottom[cx.i] * (1 - cx.t) + bottom[cx.i + 1] * cx.t;
                scale(p, std::clamp(upper * (1 - ry.t) + lower * ry.t, 0.0, 1.0));
            }
        }
        return;
    }
    for (int y = 0; y < h; ++y) {
        std::uint8_t* row = pixels + static_cast<std::size_t>(y) * w * 4;
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = row + x * 4;
            // A premultiplied pixel without alpha has nothing left to fade, so the matrix and the
            // blend are skipped.
            if (p[3] == 0) continue;
            const Point m = toMask.apply({originX + x + 0.5, originY + y + 0.5});
            scale(p, maskCoverage(mask, m.x, m.y));
        }
    }
}

std::shared_ptr<const Bitmap> loadMask(const std::filesystem::path& file) {
    auto bitmap = Bitmap::loadShared(file);
    // A bitmap without pixels is refused like an unreadable file, so a mask returned from here has
    // at least one pixel.
    if (!bitmap || bitmap->width() <= 0 || bitmap->height() <= 0) {
        warn("Mask", "load", "cannot read the mask file \"" + file.string() + "\"");
        return nullptr;
    }
    return bitmap;
}

}  // namespace platform::display
