#pragma once

// Masks: a picture whose luminance times alpha says how much of the masked object shows at each
// point (white shows, black and transparent hide); nothing shows outside the picture. A mask is
// centred on the object's local origin, one mask pixel to one local unit, then scaled, turned
// (degrees, clockwise) and moved (local units) by its own settings.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/display/Bitmap.hpp"
#include "platform/display/Geometry.hpp"

namespace platform::display {

struct MaskPlacement {
    double x = 0, y = 0;
    double xScale = 1, yScale = 1;
    double rotation = 0;

    // Mask pixels to the object's local coordinates.
    Matrix toLocal(const Bitmap& mask) const;
};

// How much shows at a point of the mask picture (its pixels, 0 to width and height), from 0 to 1;
// blended between pixel centres, 0 outside.
double maskCoverage(const Bitmap& mask, double px, double py);

// Each pixel's coverage of a mask picture, worked out once for every frame that uses the mask.
class MaskCoverage {
  public:
    explicit MaskCoverage(const Bitmap& mask);
    int width() const { return width_; }
    int height() const { return height_; }
    // (width + 1) x (height + 1) values: a ring of 0 below and to the right, so that the blend
    // between pixel centres never reads outside.
    const double* row(int y) const { return values_.data() + static_cast<std::size_t>(y) * (width_ + 1); }

  private:
    int width_ = 0, height_ = 0;
    std::vector<double> values_;
};

// Multiplies each pixel of `pixels` (w x h, four premultiplied bytes each) by the coverage at its
// centre, where `toMask` takes the point (originX + x + 0.5, originY + y + 0.5) to mask pixels.
void applyMaskCoverage(std::uint8_t* pixels, int w, int h, double originX, double originY, const Bitmap& mask,
                       const Matrix& toMask);
void applyMaskCoverage(std::uint8_t* pixels, int w, int h, double originX, double originY,
                       const MaskCoverage& coverage, const Bitmap& mask, const Matrix& toMask);

// The mask picture of a file, shared with other users of the file; nothing, with a warning, when
// it cannot be read.
std::shared_ptr<const Bitmap> loadMask(const std::filesystem::path& file);

}  // namespace platform::display
