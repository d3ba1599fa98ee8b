#pragma once

// What display objects draw onto. A canvas maps content units to its own pixels; objects hand it
// triangles and bitmaps in their local coordinates together with the accumulated draw state.
// The renderer implements it on SDL; tests record the calls.

#include <span>

#include "platform/display/Bitmap.hpp"
#include "platform/display/Geometry.hpp"

namespace platform::display {

// Accumulated from the root down: local to content units, and the product of the alphas.
struct DrawState {
    Matrix matrix;
    double alpha = 1;
};

class Canvas {
  public:
    virtual ~Canvas() = default;
    // Pixels per content unit; texts are rasterised at this scale so they stay sharp.
    virtual double pixelScale() const = 0;
    // Filled triangles, three points each, in local coordinates; the colour's alpha is multiplied
    // by the state's.
    virtual void fillTriangles(const DrawState& state, std::span<const Point> vertices,
                               const Color& color) = 0;
    // The whole bitmap stretched over dest (local coordinates), its colours multiplied by modulate.
    virtual void drawBitmap(const DrawState& state, const Bitmap& bitmap, const Bounds& dest,
                            const Color& modulate) = 0;
};

}  // namespace platform::display
