#pragma once

// Places the frames of one sheet in its image: no two rectangles overlap and any two stand at
// least `gap` apart, every place is a multiple of `grid`, pinned frames keep their places. With a
// fixed content size the search restarts in new orders (from a fixed seed, so a build gives the
// same packing as the last) until everything fits; without one it looks for the smallest image.

#include <cstdint>
#include <optional>
#include <vector>

#include "art/Manifest.hpp"

namespace art {

struct PackItem {
    Size size;
    std::optional<Point> at;  // pinned
};

struct PackRequest {
    std::vector<PackItem> items;
    std::optional<Size> content;  // fixed image size
    bool tight = false;           // content must be exactly the bounding box, from (0, 0)
    int gap = 2;
    int grid = 1;
    std::uint64_t seed = 1;
    int maxAttempts = 20000;
};

struct PackResult {
    std::vector<Point> places;  // in item order
    Size content;
    int attempts = 0;  // orders tried until one fitted
};

// Nothing when the items cannot be placed (a fixed content size too small, pinned frames that
// overlap or leave the image).
std::optional<PackResult> pack(const PackRequest& request);

}  // namespace art
