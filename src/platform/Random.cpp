/*
 * Scales raw 64-bit engine output to a fraction, and that to an integer interval.
 */
#include "platform/Random.hpp"

#include <cmath>
#include <stdexcept>

namespace platform {

double Random::uniform() {
    // Keeps 53 bits, which a double holds exactly, so the result never rounds up to 1.
    return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

std::int64_t Random::range(std::int64_t low, std::int64_t high) {
    if (high < low) throw std::invalid_argument("bad argument to 'random' (interval is empty)");
    // Both ends count: 1 to 6 gives span 6, offsets 0 to 5.
    double span = static_cast<double>(high - low) + 1.0;
    auto offset = static_cast<std::int64_t>(std::floor(uniform() * span));
    return low + offset;
}

}  // namespace platform
