#pragma once

// Picture kinds: a frame's "kind" selects the painter that draws it, its "params" tune it. A painter
// draws into the frame's rectangle only; for a trimmed frame it draws in canvas coordinates, so
// frames of one canvas (body, outline and patterns; eye, lids and irises) stay in register, and the
// picture touches all four sides of the rectangle (its trimmed bounds are the rectangle).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "art/Manifest.hpp"
#include "art/Raster.hpp"

namespace art {

// Deterministic numbers for a painter (seeded from the frame's name, so a picture never changes
// between builds).
class Rng {
  public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next();
    double uniform(double lo, double hi);  // [lo, hi)

  private:
    std::uint64_t state_;
};

std::uint64_t hashText(const std::string& text);

struct PaintJob {
    const FrameSpec& frame;
    const Params& params;
    Box rect;  // the frame's rectangle in drawing units: on the canvas when trimmed, else (0, 0, w, h)
    Box canvas;
    Raster& raster;
    Rng rng;
};

using Painter = std::function<void(PaintJob&)>;

// Nothing for an unknown kind.
const Painter* findPainter(const std::string& kind);
std::vector<std::string> painterKinds();

// Paints one frame at `scale` pixels to the unit: the result is (width x scale) x (height x scale).
// Throws std::runtime_error naming the frame for an unknown kind or bad parameters.
Raster paintFrame(const FrameSpec& frame, int grid, int scale);

}  // namespace art
