#pragma once

// Numbers from outside (stored documents, the database, scripts) are doubles; a double past the
// range of the integer it becomes is undefined behaviour, so such conversions go through here.

#include <cmath>
#include <limits>

namespace platform {

// Toward zero, clamped to the range of T; not a number gives 0.
template <typename T>
T clampedInteger(double d) {
    static_assert(std::numeric_limits<T>::is_integer);
    if (std::isnan(d)) return 0;
    // 2^digits is exact as a double and the first value past T's range.
    const double past = std::ldexp(1.0, std::numeric_limits<T>::digits);
    const double lowest = static_cast<double>(std::numeric_limits<T>::lowest());
    if (d >= past) return std::numeric_limits<T>::max();
    if (d <= lowest) return std::numeric_limits<T>::lowest();
    return static_cast<T>(std::trunc(d));
}

}  // namespace platform
