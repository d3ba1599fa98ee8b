/*
 * Puts scores and play counts on a ladder by handing them to VXNormalizer with a step list and a
 * scale. Scores use the configured scale, read afresh on each call; play counts use scale 1 and a
 * ladder of their own.
 */
#include "vxlibrary/VXScoreNormalizer.hpp"

#include <cmath>
#include <cstdio>

#include "platform/LibraryError.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXNormalizer.hpp"

namespace vxlibrary {

using platform::Value;

namespace {

constexpr const char* kModule = "VXScoreNormalizer";

// A missing table or a missing scale means 1, but a scale that is present and wrong raises instead
// of falling back.
double scale() {
    Value config = global("configVXScore");
    if (!config.isTable()) return 1;
    Value s = config.asTable()->get("scale");
    if (s.isNil()) return 1;
    if (!s.isNumber() || !std::isfinite(s.asNumber()) || s.asNumber() <= 0)
        platform::raise(kModule, "normalize",
                        "configVXScore.scale expected a positive number got " + s.toString() + " instead.");
    return s.asNumber();
}

}  // namespace

std::shared_ptr<VXScoreNormalizer> VXScoreNormalizer::load() {
    auto module = std::make_shared<VXScoreNormalizer>();
    publish(kModule, Value(module));
    return module;
}

// Built on first use and then shared: 27 steps in rising order.
const std::vector<double>& VXScoreNormalizer::playCountLadder() {
    static const std::vector<double> ladder = [] {
        std::vector<double> v;
        for (int i = 1; i <= 20; ++i) v.push_back(i);
        for (int i = 25; i <= 50; i += 5) v.push_back(i);
        v.push_back(100);
        return v;
    }();
    return ladder;
}

double VXScoreNormalizer::normalize(double score) {
    return VXNormalizer::normalizeCeil(score, scale(), VXNormalizer::defaultLadder());
}

Value VXScoreNormalizer::normalizePlayCount(double count) {
    const double bucket = VXNormalizer::normalizeFloor(count, 1, playCountLadder());
    // Written as a negated comparison so that NaN, too, takes the plain number branch. A count of
    // exactly 20 already becomes a text.
    if (!(count >= 20)) return Value(bucket);
    char text[32];
    std::snprintf(text, sizeof text, "%.0f+", bucket);
    return Value(std::string(text));
}

}  // namespace vxlibrary
