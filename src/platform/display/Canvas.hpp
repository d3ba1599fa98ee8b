#pragma once

// What display objects draw onto. A canvas maps content units to its own pixels; objects hand it
// triangles and bitmaps in their local coordinates together with the accumulated draw state.
// The renderer implements it on SDL; tests record the calls.

#include <optional>
#include <span>
#include <string_view>

#include "platform/display/Bitmap.hpp"
#include "platform/display/Geometry.hpp"

namespace platform::display {

// How an object's colours combine with what lies below: "normal" (over), "add" (brightens),
// "multiply" (darkens), "screen" (lightens, never past white).
enum class BlendMode { Normal, Add, Multiply, Screen };

// "normal", "add", "multiply", "screen"; nothing for another name.
std::optional<BlendMode> blendModeNamed(std::string_view name);
const char* blendModeName(BlendMode mode);

// Accumulated from the root down: local to content units, the product of the alphas, and the
// blend mode (an object's own, or its group's when its own is normal).
struct DrawState {
    Matrix matrix;
    double alpha = 1;
    BlendMode blend = BlendMode::Normal;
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
    // The same with a colour for each vertex, blended across each triangle (gradients).
    virtual void fillShadedTriangles(const DrawState& state, std::span<const Point> vertices,
                                     std::span<const Color> colors) = 0;
    // The source rectangle of the bitmap (in its pixels) stretched over dest (local coordinates),
    // its colours multiplied by modulate.
    virtual void drawBitmap(const DrawState& state, const Bitmap& bitmap, const Bounds& source,
                            const Bounds& dest, const Color& modulate) = 0;
    // What is drawn until popMask shows only where the mask covers it: the mask's pixel (px, py)
    // lies at maskToLocal.apply(px, py) in the state's local coordinates, and its luminance times
    // its alpha is how much shows there; nothing shows outside the mask. False when nothing of the
    // mask is on the canvas: then there is nothing to draw and no popMask follows.
    virtual bool pushMask(const DrawState& state, const Bitmap& mask, const Matrix& maskToLocal) = 0;
    virtual void popMask() = 0;
    // What is drawn until popClip stays inside the content-aligned bounds of a local rectangle
    // (exact while the object is not turned). False when nothing of it is on the canvas: then no
    // popClip follows.
    virtual bool pushClip(const DrawState& state, const Bounds& local) = 0;
    virtual void popClip() = 0;
};

}  // namespace platform::display
