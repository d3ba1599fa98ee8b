/*
 * Computes a tweened value at a given time along one of a fixed set of curves, which named finds
 * by name. The curves keep no state, so one function pointer can serve many tweens at once. An in
 * curve does its special movement at the start and an out curve at the end; an inOut curve joins
 * two half-size halves at d / 2. They divide by the duration, so it must be above zero, and they
 * do not clamp the time.
 */
#include "platform/Easing.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

namespace platform::easing {

namespace {

// Each is f(elapsed t, start b, change c, duration d), all in ms.

constexpr double kPi = std::numbers::pi;
constexpr double kOvershoot = 1.70158;

double linear(double t, double b, double c, double d) {
    return c * t / d + b;
}

double inQuad(double t, double b, double c, double d) {
    t /= d;
    return c * t * t + b;
}
// With b = 0, c = 100 and d = 1000, time 500 gives t = 0.5 and -100 * 0.5 * -1.5 = 75.
double outQuad(double t, double b, double c, double d) {
    t /= d;
    return -c * t * (t - 2) + b;
}
// Time is scaled to 0..2, so t < 1 is the first half. With b = 0, c = 100 and d = 1000, time 750
// gives 1.5, then 0.5 after the shift, and -50 * (0.5 * -1.5 - 1) = 87.5.
double inOutQuad(double t, double b, double c, double d) {
    t = t / d * 2;
    if (t < 1) return c / 2 * t * t + b;
    t -= 1;
    return -c / 2 * (t * (t - 2) - 1) + b;
}

double inCubic(double t, double b, double c, double d) {
    t /= d;
    return c * t * t * t + b;
}
double outCubic(double t, double b, double c, double d) {
    t = t / d - 1;
    return c * (t * t * t + 1) + b;
}
double inOutCubic(double t, double b, double c, double d) {
    t = t / d * 2;
    if (t < 1) return c / 2 * t * t * t + b;
    // The second half now runs from -1 to 0. At the join the cube is -1, giving c / 2, the same
    // value the first half ends on.
    t -= 2;
    return c / 2 * (t * t * t + 2) + b;
}

double inQuart(double t, double b, double c, double d) {
    t /= d;
    return c * t * t * t * t + b;
}
double outQuart(double t, double b, double c, double d) {
    t = t / d - 1;
    // An even power loses the sign of t, so the bracket runs from 0 to -1 and the factor is -c,
    // where the odd powers use +1 and c.
    return -c * (t * t * t * t - 1) + b;
}
double inOutQuart(double t, double b, double c, double d) {
    t = t / d * 2;
    if (t < 1) return c / 2 * t * t * t * t + b;
    t -= 2;
    return -c / 2 * (t * t * t * t - 2) + b;
}

double inQuint(double t, double b, double c, double d) {
    t /= d;
    return c * t * t * t * t * t + b;
}
double outQuint(double t, double b, double c, double d) {
    t = t / d - 1;
    return c * (t * t * t * t * t + 1) + b;
}
double inOutQuint(double t, double b, double c, double d) {
    t = t / d * 2;
    if (t < 1) return c / 2 * t * t * t * t * t + b;
    t -= 2;
    return c / 2 * (t * t * t * t * t + 2) + b;
}

// Exact at the ends, without the correction factor some variants subtract.
double inExpo(double t, double b, double c, double d) {
    // The formula alone would start at b + c / 1024, since 2^-10 is not 0; at the end the power is
    // 1 and needs no test.
    return t == 0 ? b : c * std::pow(2, 10 * (t / d - 1)) + b;
}
double outExpo(double t, double b, double c, double d) {
    return t == d ? b + c : c * (-std::pow(2, -10 * t / d) + 1) + b;
}
double inOutExpo(double t, double b, double c, double d) {
    if (t == 0) return b;
    if (t == d) return b + c;
    t = t / d * 2;
    if (t < 1) return c / 2 * std::pow(2, 10 * (t - 1)) + b;
    return c / 2 * (-std::pow(2, -10 * (t - 1)) + 2) + b;
}

double inSine(double t, double b, double c, double d) {
    return -c * std::cos(t / d * (kPi / 2)) + c + b;
}
double outSine(double t, double b, double c, double d) {
    return c * std::sin(t / d * (kPi / 2)) + b;
}
double inOutSine(double t, double b, double c, double d) {
    // The cosine falls from 1 to -1, so the bracket runs from 0 to -2 and the product from 0 to c.
    return -c / 2 * (std::cos(kPi * t / d) - 1) + b;
}

// The root is clamped so that a time just past the end cannot give NaN.
double root(double v) {
    return std::sqrt(std::max(0.0, v));
}
double inCirc(double t, double b, double c, double d) {
    t /= d;
    // For a time past the end the root is 0, so the value stays at b + c.
    return -c * (root(1 - t * t) - 1) + b;
}
double outCirc(double t, double b, double c, double d) {
    t = t / d - 1;
    return c * root(1 - t * t) + b;
}
double inOutCirc(double t, double b, double c, double d) {
    t = t / d * 2;
    if (t < 1) return -c / 2 * (root(1 - t * t) - 1) + b;
    t -= 2;
    return c / 2 * (root(1 - t * t) + 1) + b;
}

// Amplitude |c| with the phase a quarter period towards c is the same curve as amplitude c with the phase
// a quarter period forwards, which needs no sign test. A change of 0 stays at b.
double inElastic(double t, double b, double c, double d) {
    if (t == 0 || c == 0) return b;
    t /= d;
    if (t == 1) return b + c;
    // The wave has a period of 0.3 d, and s is a quarter of it. As t nears 0 after the shift
    // below, the sine nears -1 and the value nears b + c, so the curve meets its end without a
    // jump.
    const double p = d * 0.3;
    const double s = p / 4;
    t -= 1;
    return -(c * std::pow(2, 10 * t) * std::sin((t * d - s) * (2 * kPi) / p)) + b;
}
double outElastic(double t, double b, double c, double d) {
    if (t == 0 || c == 0) return b;
    t /= d;
    if (t == 1) return b + c;
    const double p = d * 0.3;
    const double s = p / 4;
    // At the start the sine is -1, which cancels the + c and leaves b. At the end the wave has
    // shrunk to 1/1024 of its size but not to 0, hence the early return for t == 1.
    return c * std::pow(2, -10 * t) * std::sin((t * d - s) * (2 * kPi) / p) + c + b;
}
double inOutElastic(double t, double b, double c, double d) {
    if (t == 0 || c == 0) return b;
    t = t / d * 2;
    if (t == 2) return b + c;
    const double p = d * 0.45;
    const double s = p / 4;
    t -= 1;
    // t now runs from -1 to 1: the wave grows up to the middle and fades after it. At t = 0 both
    // formulas give b + c / 2.
    if (t < 0) return -0.5 * (c * std::pow(2, 10 * t) * std::sin((t * d - s) * (2 * kPi) / p)) + b;
    return c * std::pow(2, -10 * t) * std::sin((t * d - s) * (2 * kPi) / p) * 0.5 + c + b;
}

double inBack(double t, double b, double c, double d) {
    const double s = kOvershoot;
    t /= d;
    // With this s the curve first dips to about b - 0.1 c, near 42 percent of the duration, before
    // it heads for b + c.
    return c * t * t * ((s + 1) * t - s) + b;
}
double outBack(double t, double b, double c, double d) {
    const double s = kOvershoot;
    t = t / d - 1;
    return c * (t * t * ((s + 1) * t + s) + 1) + b;
}
double inOutBack(double t, double b, double c, double d) {
    // Each half covers only c / 2, so s is enlarged to keep the swing beyond either end at about
    // 0.1 c.
    const double s = kOvershoot * 1.525;
    t = t / d * 2;
    if (t < 1) return c / 2 * (t * t * ((s + 1) * t - s)) + b;
    t -= 2;
    return c / 2 * (t * t * ((s + 1) * t + s) + 2) + b;
}

// Four parabolas share the factor 7.5625 = 2.75 squared and meet at b + c. The first gets there at
// t = 1 / 2.75. The second is centred on 1.5 / 2.75, where it is at 0.75 c, and is back at 0.25 +
// 0.75 = 1 times c at both its ends; the others follow the same pattern with smaller dips.
double outBounce(double t, double b, double c, double d) {
    t /= d;
    if (t < 1 / 2.75) return c * (7.5625 * t * t) + b;
    if (t < 2 / 2.75) {
        t -= 1.5 / 2.75;
        return c * (7.5625 * t * t + 0.75) + b;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return c * (7.5625 * t * t + 0.9375) + b;
    }
    t -= 2.625 / 2.75;
    return c * (7.5625 * t * t + 0.984375) + b;
}
double inBounce(double t, double b, double c, double d) {
    // outBounce mirrored in time and in value. It is called with a start of 0 so that b is added
    // only once.
    return c - outBounce(d - t, 0, c, d) + b;
}
double inOutBounce(double t, double b, double c, double d) {
    // Each half runs at double speed and half size; at t = d / 2 the second branch starts from
    // outBounce(0) = 0 and gives b + c / 2.
    if (t < d / 2) return inBounce(t * 2, 0, c, d) * 0.5 + b;
    return outBounce(t * 2 - d, 0, c, d) * 0.5 + c * 0.5 + b;
}

struct Named {
    std::string_view name;
    Equation equation;
};

constexpr Named kEasings[] = {
    {"linear", linear},
    {"inQuad", inQuad},
    {"outQuad", outQuad},
    {"inOutQuad", inOutQuad},
    {"inCubic", inCubic},
    {"outCubic", outCubic},
    {"inOutCubic", inOutCubic},
    {"inQuart", inQuart},
    {"outQuart", outQuart},
    {"inOutQuart", inOutQuart},
    {"inQuint", inQuint},
    {"outQuint", outQuint},
    {"inOutQuint", inOutQuint},
    {"inExpo", inExpo},
    {"outExpo", outExpo},
    {"inOutExpo", inOutExpo},
    {"inSine", inSine},
    {"outSine", outSine},
    {"inOutSine", inOutSine},
    {"inCirc", inCirc},
    {"outCirc", outCirc},
    {"inOutCirc", inOutCirc},
    {"inElastic", inElastic},
    {"outElastic", outElastic},
    {"inOutElastic", inOutElastic},
    {"inBack", inBack},
    {"outBack", outBack},
    {"inOutBack", inOutBack},
    {"outBounce", outBounce},
    {"inBounce", inBounce},
    {"inOutBounce", inOutBounce},
};
// A curve added to or removed from the table has to change this count too.
static_assert(std::size(kEasings) == 31);

}  // namespace

// The match is exact, including case. An unknown name gives nullptr, so the caller must test the
// result before calling it.
Equation named(std::string_view name) {
    for (const auto& e : kEasings)
        if (e.name == name) return e.equation;
    return nullptr;
}

}  // namespace platform::easing
