#pragma once

// Shared arithmetic: distances and point-in-shape tests, rectangles, vectors, weighted and other
// random draws (on the runtime's generator), next primes and bits of numbers. Angles are radians;
// y grows downwards. load() defines the module's globals as values for table-based callers.

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <numbers>
#include <utility>
#include <vector>

#include "platform/Value.hpp"

namespace platform::display {
class DisplayObject;
}

namespace vxlibrary::VXMath {

struct Point {
    double x = 0;
    double y = 0;
};

// top <= bottom. corners: top-left, top-right, bottom-right, bottom-left.
struct Rect {
    double left = 0;
    double right = 0;
    double top = 0;
    double bottom = 0;
    std::array<Point, 4> corners{};
};

inline constexpr double kRadiansToDegrees = 180 / std::numbers::pi;
inline constexpr double kDegreesToRadians = std::numbers::pi / 180;

namespace detail {
constexpr bool isPrime(int n) {
    if (n < 2) return false;
    for (int d = 2; d * d <= n; ++d)
        if (n % d == 0) return false;
    return true;
}
constexpr std::array<int, 113> nextPrimes() {
    std::array<int, 113> table{};
    for (int n = 0; n < 113; ++n) {
        int p = n + 1;
        while (!isPrime(p)) ++p;
        table[static_cast<std::size_t>(n)] = p;
    }
    return table;
}
}  // namespace detail

// nextPrime[n], n from 0 to 112: the smallest prime above n.
inline constexpr std::array<int, 113> nextPrime = detail::nextPrimes();

double distanceBetweenTwoPoints(const Point& p, const Point& q);
// Edges and corners are inside; a triangle without area contains nothing.
bool pPointInTriangle(const Point& p, const Point& a, const Point& b, const Point& c);
// In one of the triangles abc, acd or bcd.
bool pPointInRect(const Point& p, const Point& a, const Point& b, const Point& c, const Point& d);
// A point on the circle is outside.
bool pPointInCircle(const Point& p, const Point& centre, double radius);
// 0 for a line of no length.
double closestPointOnLineU(const Point& p, const Point& a, const Point& b);
Point closestPointOnLineSegment(const Point& p, const Point& a, const Point& b);
double distanceToLineSegment(const Point& p, const Point& a, const Point& b);
// Corners given top-left, top-right, bottom-left, bottom-right.
double distanceToBox(const Point& p, const Point& a, const Point& b, const Point& c, const Point& d);
double distanceToRect(const Point& p, const Rect& rect);
// Rectangles that touch intersect.
bool rectIntersectsRect(const Rect& r1, const Rect& r2);
// The rectangle of an object: centred on the content position of its local origin, as large as its
// content size.
Rect getObjectRect(const Point& contentOrigin, double contentWidth, double contentHeight);
Rect getObjectRect(const platform::display::DisplayObject& object);

double vectorNorm(const Point& v);
// A vector of no length stays as it is.
void normalizeVector(Point& v);
Point& rotateVector(Point& v, double angle);

struct DistributionEntry {
    platform::Value number;  // the value drawn, of any kind
    double freq = 0;         // its weight
};
// Each entry with probability weight / total; nil when no weight is above 0.
platform::Value drawNumberFromDistribution(const std::vector<DistributionEntry>& distribution);
// A list of tables {number = ..., freq = ...}.
platform::Value drawNumberFromDistribution(const platform::TableRef& distribution);
// x = a cos t, y = -b sin t at a random t in [startAngle, startAngle + angleRange), turned by rotation.
Point drawPointOnElipsis(double a, double b, double startAngle, double angleRange, double rotation = 0);
// The mean of count uniform draws from [min, max).
double normalRandom(double min, double max, int count = 25);

// Bits count from 1, the least significant; numbers are taken as non-negative whole numbers.
double bitMask(std::initializer_list<bool> flags);
double bitMask(const std::vector<bool>& flags);
bool getBit(double n, std::int64_t i);
using BitOperation = std::function<bool(int oldBit, bool flag)>;
// Bit i replaced by operation(old bit, flag); every other bit and any fraction stay.
double modifyBit(const BitOperation& operation, double n, std::int64_t i, bool flag);
double setBit(double n, std::int64_t i, bool flag);
double andBit(double n, std::int64_t i, bool flag);
double orBit(double n, std::int64_t i, bool flag);
double xandBit(double n, std::int64_t i, bool flag);
double xorBit(double n, std::int64_t i, bool flag);

using BitList = std::vector<std::pair<std::int64_t, bool>>;
// (index, bit) from 1 to last, or from first to last; an empty interval is an error.
BitList bitRange(double n, std::int64_t last);
BitList bitRange(double n, std::int64_t first, std::int64_t last);
// The same over values, with the argument checks; last nil means from 1 to first.
BitList bitRange(const platform::Value& n, const platform::Value& first, const platform::Value& last = {});

// Defines the globals: the constants, nextPrime (keys 0 to 112) and the functions over tables
// ({x, y} points, rectangle records); bitRange gives an iterator function, getObjectRect takes a
// display object and gives a rectangle record with its corners at 1 to 4.
void load();

}  // namespace vxlibrary::VXMath
