#pragma once

// Moves a value onto a ladder of display values, up or down (analytics buckets). A ladder is in
// ascending order and is walked from its first value.

#include <memory>
#include <string>
#include <vector>

#include "platform/Value.hpp"

namespace vxlibrary {

class VXNormalizer : public platform::Object {
  public:
    static std::shared_ptr<VXNormalizer> load();
    std::string typeName() const override { return "VXNormalizer"; }

    // 1 to 20 by 1, 25 to 50 by 5, 60 to 100 by 10, 120 to 200 by 20, 300 to 1000 by 100.
    static const std::vector<double>& defaultLadder();

    // The first ladder value v with x / scale <= v, times scale; the last one when x / scale is above all.
    static double normalizeCeil(double x, double scale = 1,
                                const std::vector<double>& ladder = defaultLadder());
    // 0 below the first value; else the v with v <= x / scale < the next value, times scale.
    static double normalizeFloor(double x, double scale = 1,
                                 const std::vector<double>& ladder = defaultLadder());
};

}  // namespace vxlibrary
