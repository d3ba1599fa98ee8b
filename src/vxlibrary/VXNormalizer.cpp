/*
 * Rounds a value up or down to a step of a ladder, after dividing it by a scale and before
 * multiplying the step back. Both directions are static and keep no state; load only publishes a
 * shared module object.
 */
#include "vxlibrary/VXNormalizer.hpp"

#include "platform/LibraryError.hpp"
#include "vxlibrary/Globals.hpp"

namespace vxlibrary {

std::shared_ptr<VXNormalizer> VXNormalizer::load() {
    if (auto existing = global("VXNormalizer").asObjectOf<VXNormalizer>()) return existing;
    auto module = std::make_shared<VXNormalizer>();
    publish("VXNormalizer", module);
    return module;
}

const std::vector<double>& VXNormalizer::defaultLadder() {
    static const std::vector<double> ladder = [] {
        std::vector<double> l;
        for (int v = 1; v <= 20; ++v) l.push_back(v);
        for (int v = 25; v <= 50; v += 5) l.push_back(v);
        for (int v = 60; v <= 100; v += 10) l.push_back(v);
        for (int v = 120; v <= 200; v += 20) l.push_back(v);
        for (int v = 300; v <= 1000; v += 100) l.push_back(v);
        return l;
    }();
    return ladder;
}

// With scale 10, x = 230 gives 23, the first default step not below it is 25, and the result is
// 250.
double VXNormalizer::normalizeCeil(double x, double scale, const std::vector<double>& ladder) {
    if (ladder.empty()) platform::raise("VXNormalizer", "normalizeCeil", "the ladder is empty");
    double scaled = x / scale;
    for (double v : ladder)
        if (scaled <= v) return v * scale;
    return ladder.back() * scale;
}

// With scale 10, x = 230 gives 23, which lies between 20 and 25, so the result is 200.
double VXNormalizer::normalizeFloor(double x, double scale, const std::vector<double>& ladder) {
    if (ladder.empty()) platform::raise("VXNormalizer", "normalizeFloor", "the ladder is empty");
    double scaled = x / scale;
    if (scaled < ladder.front()) return 0;
    for (std::size_t i = 0; i + 1 < ladder.size(); ++i)
        if (ladder[i] <= scaled && scaled < ladder[i + 1]) return ladder[i] * scale;
    // Reached when the scaled value is at or above the last step: 1500 on the default ladder gives
    // 1000.
    return ladder.back() * scale;
}

}  // namespace vxlibrary
