#pragma once

// Turns a score or a play count into a coarse value on a fixed ladder. The score ladder is the
// normalizer's default one, stretched by configVXScore.scale (1 when absent); the play-count ladder
// stops at 100 and counts from 20 on read as "N+".

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/Value.hpp"

namespace vxlibrary {

class VXScoreNormalizer : public platform::Object {
  public:
    // Publishes the module as VXScoreNormalizer.
    static std::shared_ptr<VXScoreNormalizer> load();
    std::string typeName() const override { return "VXScoreNormalizer"; }

    // 1 to 20 by 1, 25 to 50 by 5, then 100.
    static const std::vector<double>& playCountLadder();
    // Raises for a configured scale that is not a positive number (it divides the score).
    static double normalize(double score);
    // A number below 20, a text such as "25+" from 20 on.
    static platform::Value normalizePlayCount(double count);
};

}  // namespace vxlibrary
