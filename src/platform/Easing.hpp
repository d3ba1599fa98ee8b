#pragma once

// The 31 named easing curves ("linear", "inQuad" ... "inOutBounce") that both tween engines use.
// An equation is f(elapsed t, start b, change c, duration d), t and d in the same unit.

#include <string_view>

namespace platform::easing {

using Equation = double (*)(double t, double b, double c, double d);

// Nothing for a name that is not one of the curves.
Equation named(std::string_view name);

}  // namespace platform::easing
