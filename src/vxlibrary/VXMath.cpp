/*
 * Geometry, random draws and bit tests on plain numbers, offered twice: as C++ functions and, once
 * load() has run, as script globals. The upper part works on Point and Rect values and keeps no
 * state of its own; its random functions draw from the current runtime's generator. The lower part
 * turns script arguments into those types, calls the same functions and turns the results back
 * into values or tables. Bits are numbered from 1 and live in a double, so masks stay exact only
 * up to 53 bits.
 */
#include "vxlibrary/VXMath.hpp"
#include "vxlibrary/VXUtil.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/Format.hpp"
#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/DisplayObject.hpp"
#include "vxlibrary/Globals.hpp"

namespace vxlibrary::VXMath {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;

namespace {

double dot(const Point& a, const Point& b) {
    return a.x * b.x + a.y * b.y;
}
Point minus(const Point& a, const Point& b) {
    return {a.x - b.x, a.y - b.y};
}

// Draws come from the runtime's generator, so they advance the same sequence as other users of it.
// The callers below treat the result as a share from 0 to 1.
double uniform() {
    return platform::Runtime::current().random().uniform();
}

// Scaling by ldexp gives an exact power of two, where an integer shift would be limited by the
// width of its type.
double power2(std::int64_t exponent) {
    return std::ldexp(1.0, static_cast<int>(exponent));
}

}  // namespace

double distanceBetweenTwoPoints(const Point& p, const Point& q) {
    return std::hypot(q.x - p.x, q.y - p.y);
}

// Writes p - a as u * (c - a) + v * (b - a) and tests the two weights, so the winding of the
// corners does not matter and the border counts as inside. With a (0,0), b (4,0), c (0,4) and p
// (1,1), the denominator is 256 and u = v = 64 / 256 = 0.25; the sum 0.5 puts p inside.
bool pPointInTriangle(const Point& p, const Point& a, const Point& b, const Point& c) {
    Point e0 = minus(c, a), e1 = minus(b, a), e2 = minus(p, a);
    double d00 = dot(e0, e0), d01 = dot(e0, e1), d02 = dot(e0, e2), d11 = dot(e1, e1), d12 = dot(e1, e2);
    double denominator = d00 * d11 - d01 * d01;
    // Without area the divisions give NaN or infinities, and the comparisons below fail.
    double u = (d11 * d02 - d01 * d12) / denominator;
    double v = (d00 * d12 - d01 * d02) / denominator;
    return u >= 0 && v >= 0 && u + v <= 1;
}

// The first two triangles cover a rectangle whose corners run round the outline. The third serves
// corners given row by row, as distanceToBox takes them, where abc and bcd are the two halves.
bool pPointInRect(const Point& p, const Point& a, const Point& b, const Point& c, const Point& d) {
    return pPointInTriangle(p, a, b, c) || pPointInTriangle(p, a, c, d) || pPointInTriangle(p, b, c, d);
}

// Compares squares to spare the root. A point exactly on the circle is outside: at distance 5 with
// radius 5, 25 < 25 fails.
bool pPointInCircle(const Point& p, const Point& centre, double radius) {
    Point d = minus(p, centre);
    return dot(d, d) < radius * radius;
}

// Gives the place of p's perpendicular foot along the line as a share of ab: 0 at a, 1 at b, and
// beyond that range outside the segment. For a (0,0), b (10,0) and p (15,3) it is 150 / 100 = 1.5.
// When a and b coincide it is 0, which stands for a and avoids a division by zero.
double closestPointOnLineU(const Point& p, const Point& a, const Point& b) {
    Point ab = minus(b, a);
    double length2 = dot(ab, ab);
    if (length2 == 0) return 0;
    return dot(minus(p, a), ab) / length2;
}

Point closestPointOnLineSegment(const Point& p, const Point& a, const Point& b) {
    // Clamping moves a foot outside the segment to the nearer end; a share of 1.5 becomes 1 and
    // yields b.
    double u = std::clamp(closestPointOnLineU(p, a, b), 0.0, 1.0);
    return {a.x + u * (b.x - a.x), a.y + u * (b.y - a.y)};
}

double distanceToLineSegment(const Point& p, const Point& a, const Point& b) {
    return distanceBetweenTwoPoints(p, closestPointOnLineSegment(p, a, b));
}

// The edges used are ab, cd, ac and bd, so the corners must come row by row, with d opposite a; in
// ring order two of these would be diagonals. The distance is to the outline, so a point inside
// gets a positive value, not 0.
double distanceToBox(const Point& p, const Point& a, const Point& b, const Point& c, const Point& d) {
    return std::min({distanceToLineSegment(p, a, b), distanceToLineSegment(p, c, d),
                     distanceToLineSegment(p, a, c), distanceToLineSegment(p, b, d)});
}

// Unlike distanceToBox, the corners are joined in ring order, the order getObjectRect stores them
// in. Only the corners count here; the four side values are not read.
double distanceToRect(const Point& p, const Rect& rect) {
    const auto& k = rect.corners;
    return std::min({distanceToLineSegment(p, k[0], k[1]), distanceToLineSegment(p, k[1], k[2]),
                     distanceToLineSegment(p, k[2], k[3]), distanceToLineSegment(p, k[3], k[0])});
}

// Two rects are apart only if one lies wholly beyond a side of the other, so rects that merely
// share an edge do intersect. Needs left <= right and top <= bottom.
bool rectIntersectsRect(const Rect& r1, const Rect& r2) {
    return !(r2.right < r1.left || r2.left > r1.right || r2.bottom < r1.top || r2.top > r1.bottom);
}

// The origin is taken as the rect's centre: origin (10,20) with size 6 by 4 gives left 7, right
// 13, top 18, bottom 22.
Rect getObjectRect(const Point& contentOrigin, double contentWidth, double contentHeight) {
    Rect r;
    r.left = contentOrigin.x - contentWidth / 2;
    r.right = contentOrigin.x + contentWidth / 2;
    r.top = contentOrigin.y - contentHeight / 2;
    r.bottom = contentOrigin.y + contentHeight / 2;
    r.corners = {Point{r.left, r.top}, Point{r.right, r.top}, Point{r.right, r.bottom},
                 Point{r.left, r.bottom}};
    return r;
}

// The centre is where the object's local (0,0) lands in content coordinates, while the size comes
// from the content bounds, so the result matches those bounds when the local origin is their
// middle.
Rect getObjectRect(const platform::display::DisplayObject& object) {
    const auto origin = object.localToContent({0, 0});
    const auto bounds = object.contentBounds();
    return getObjectRect(Point{origin.x, origin.y}, bounds.width(), bounds.height());
}

double vectorNorm(const Point& v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

// Changes v in place. A zero vector has no direction and stays as it is, which avoids NaN from
// dividing by 0.
void normalizeVector(Point& v) {
    double norm = vectorNorm(v);
    if (norm == 0) return;
    v.x /= norm;
    v.y /= norm;
}

// Turns v in place by an angle in radians and returns the same v. A quarter turn takes (1,0) to
// (0,1), which is clockwise where y grows downward.
Point& rotateVector(Point& v, double angle) {
    double c = std::cos(angle), s = std::sin(angle);
    // Both results are worked out before v is written, because y still needs the old v.x.
    double x = c * v.x - s * v.y;
    double y = s * v.x + c * v.y;
    v.x = x;
    v.y = y;
    return v;
}

// Picks an entry with a chance proportional to its freq; the weights need not add up to 1. With
// weights 1 and 3 and a uniform draw of 0.5, r is 2, the first entry takes off 1, and 1 <= 3 picks
// the second.
Value drawNumberFromDistribution(const std::vector<DistributionEntry>& distribution) {
    double total = 0;
    for (const auto& e : distribution)
        if (e.freq > 0) total += e.freq;
    // An empty list, or one without a positive weight, gives nil. Past this point at least one
    // entry can be drawn, so lastDrawable is set before the loop ends.
    if (total <= 0) return {};
    double r = total * uniform();
    const DistributionEntry* lastDrawable = nullptr;
    for (const auto& e : distribution) {
        // Without this skip a draw of exactly 0 would pick an entry of weight 0, and a negative
        // weight would raise r.
        if (e.freq <= 0) continue;
        if (r <= e.freq) return e.number;
        r -= e.freq;
        lastDrawable = &e;
    }
    // Only rounding in the subtractions gets here; the draw belongs to the last entry.
    return lastDrawable->number;
}

Value drawNumberFromDistribution(const TableRef& distribution) {
    std::vector<DistributionEntry> entries;
    if (distribution) {
        for (const auto& v : distribution->listPart()) {
            TableRef entry = v.tableOr();
            // List items that are not tables are passed over, and a missing list acts as an empty
            // one, so the draw gives nil.
            if (!entry) continue;
            entries.push_back({entry->get("number"), entry->get("freq").asNumber()});
        }
    }
    return drawNumberFromDistribution(entries);
}

// The point is relative to the ellipse's centre. The minus sign makes growing angles run
// counter-clockwise where y grows downward: a 10, b 5 and a quarter turn give (0,-5). A positive
// rotation turns the other way, as rotateVector does. The draw is even in the angle, not in the
// length along the curve.
Point drawPointOnElipsis(double a, double b, double startAngle, double angleRange, double rotation) {
    double t = startAngle + uniform() * angleRange;
    Point p{a * std::cos(t), -b * std::sin(t)};
    if (rotation != 0) rotateVector(p, rotation);
    return p;
}

// The mean of count even draws gathers round the midpoint in a bell shape but never leaves the
// range. The spread is (max - min) / sqrt(12 * count): for 0 to 12 about 3.46 with one draw and
// 0.69 with 25. A count below 1 is raised to 1, which also keeps the division valid.
double normalRandom(double min, double max, int count) {
    count = std::max(1, count);
    double sum = 0;
    for (int i = 0; i < count; ++i) sum += min + uniform() * (max - min);
    return sum / count;
}

double bitMask(std::initializer_list<bool> flags) {
    return bitMask(std::vector<bool>(flags));
}

// Flag 0 of the vector becomes bit 1 for getBit: {true, false, true} gives 1 + 4 = 5.
double bitMask(const std::vector<bool>& flags) {
    double n = 0;
    for (std::size_t i = 0; i < flags.size(); ++i)
        if (flags[i]) n += power2(static_cast<std::int64_t>(i));
    return n;
}

// Shifts bit i to the units place by division, drops the rest and tests for odd. For n = 5, bit 3
// is floor(1.25) = 1, so set; bit 2 is floor(2.5) = 2, so clear. Needs n >= 0, since fmod keeps
// the sign of its first operand.
bool getBit(double n, std::int64_t i) {
    return std::fmod(std::floor(n / power2(i - 1)), 2) == 1;
}

// Adds only the difference between new and old bit, so the others stay put and an unchanged bit
// returns n itself. Setting bit 2 of 5 adds 2 and gives 7.
double modifyBit(const BitOperation& operation, double n, std::int64_t i, bool flag) {
    int oldBit = getBit(n, i) ? 1 : 0;
    int newBit = operation(oldBit, flag) ? 1 : 0;
    return n + (newBit - oldBit) * power2(i - 1);
}

double setBit(double n, std::int64_t i, bool flag) {
    return modifyBit([](int, bool f) { return f; }, n, i, flag);
}
double andBit(double n, std::int64_t i, bool flag) {
    return modifyBit([](int old, bool f) { return old == 1 && f; }, n, i, flag);
}
double orBit(double n, std::int64_t i, bool flag) {
    return modifyBit([](int old, bool f) { return old == 1 || f; }, n, i, flag);
}
// True when old bit and flag agree: a true flag keeps the bit, a false one inverts it.
double xandBit(double n, std::int64_t i, bool flag) {
    return modifyBit([](int old, bool f) { return (old == 1) == f; }, n, i, flag);
}
// A true flag inverts the bit, a false one keeps it.
double xorBit(double n, std::int64_t i, bool flag) {
    return modifyBit([](int old, bool f) { return (old == 1) != f; }, n, i, flag);
}

BitList bitRange(double n, std::int64_t last) {
    return bitRange(n, 1, last);
}

// Gives (index, bit) pairs in rising order, both ends included. A reversed interval is an error
// rather than an empty list, so the two-argument form also rejects a last index below 1.
BitList bitRange(double n, std::int64_t first, std::int64_t last) {
    if (first > last)
        platform::raiseText(platform::formatValues(
            "VXMath : bitRange : ERROR : index interval [%d,%d] is empty.", first, last));
    BitList out;
    for (std::int64_t i = first; i <= last; ++i) out.emplace_back(i, getBit(n, i));
    return out;
}

BitList bitRange(const Value& n, const Value& firstIndex, const Value& lastIndex) {
    Value first = firstIndex, last = lastIndex;
    // With a single index given, it is the end and the range starts at 1: n = 5 with index 3
    // yields true, false, true. A wrong type in that one argument is therefore reported as
    // lastIndex.
    if (last.isNil()) {
        last = first;
        first = 1;
    }
    if (!first.isNumber())
        platform::raiseText(
            platform::formatValues("VXMath : bitRange : ERROR : type error in argument firstIndex : expected "
                                   "number, got %s instead.",
                                   VXUtil::injectiveToString(first)));
    if (!last.isNumber())
        platform::raiseText(platform::formatValues(
            "VXMath : bitRange : ERROR : type error in argument lastIndex : expected number, got %s instead.",
            VXUtil::injectiveToString(last)));
    return bitRange(n.asNumber(), static_cast<std::int64_t>(first.asNumber()),
                    static_cast<std::int64_t>(last.asNumber()));
}

// ---------------------------------------------------------------- the globals

namespace {

// Script calls may leave out trailing arguments; those read as nil instead of running past the end
// of the list.
Value arg(const Values& args, std::size_t i) {
    return i < args.size() ? args[i] : Value();
}

Point pointOf(const Value& v) {
    const TableRef& t = v.asTable();
    return {t->get("x").asNumber(), t->get("y").asNumber()};
}

TableRef pointTable(const Point& p) {
    return Table::record({{"x", p.x}, {"y", p.y}});
}

// Writes into the caller's own table, so whoever holds it sees the new coordinates.
void storePoint(const Value& v, const Point& p) {
    v.asTable()->set("x", p.x);
    v.asTable()->set("y", p.y);
}

// Absent sides become 0, and corners that are not tables keep the Rect's initial values. List
// positions 1 to 4 map to corners 0 to 3.
Rect rectOf(const Value& v) {
    const TableRef& t = v.asTable();
    Rect r;
    r.left = t->get("left").numberOr(0);
    r.right = t->get("right").numberOr(0);
    r.top = t->get("top").numberOr(0);
    r.bottom = t->get("bottom").numberOr(0);
    for (std::int64_t i = 1; i <= 4; ++i)
        if (t->at(i).isTable()) r.corners[static_cast<std::size_t>(i - 1)] = pointOf(t->at(i));
    return r;
}

// Mirrors what rectOf reads, so a rect handed to a script can be passed back to the rect
// functions.
TableRef rectTable(const Rect& r) {
    auto t = Table::record({{"left", r.left}, {"right", r.right}, {"top", r.top}, {"bottom", r.bottom}});
    for (const auto& corner : r.corners) t->append(Value(pointTable(corner)));
    return t;
}

Point p(const Values& a, std::size_t i) {
    return pointOf(arg(a, i));
}
double num(const Values& a, std::size_t i) {
    return arg(a, i).asNumber();
}
std::int64_t index(const Values& a, std::size_t i) {
    return static_cast<std::int64_t>(arg(a, i).asNumber());
}

template <typename F>
void define(const char* name, F&& f) {
    publish(name, platform::makeFunction(std::forward<F>(f)));
}

}  // namespace

void load() {
    publish("kRadiansToDegrees", kRadiansToDegrees);
    publish("kDegreesToRadians", kDegreesToRadians);
    auto primes = Table::make();
    // Keys start at 0, as in the C++ container, so scripts and C++ look up the same index.
    for (std::size_t n = 0; n < nextPrime.size(); ++n) primes->set(static_cast<double>(n), nextPrime[n]);
    publish("nextPrime", primes);

    define("distanceBetweenTwoPoints",
           [](const Values& a) -> Value { return distanceBetweenTwoPoints(p(a, 0), p(a, 1)); });
    define("pPointInTriangle",
           [](const Values& a) -> Value { return pPointInTriangle(p(a, 0), p(a, 1), p(a, 2), p(a, 3)); });
    define("pPointInRect", [](const Values& a) -> Value {
        return pPointInRect(p(a, 0), p(a, 1), p(a, 2), p(a, 3), p(a, 4));
    });
    define("pPointInCircle",
           [](const Values& a) -> Value { return pPointInCircle(p(a, 0), p(a, 1), num(a, 2)); });
    define("closestPointOnLineU",
           [](const Values& a) -> Value { return closestPointOnLineU(p(a, 0), p(a, 1), p(a, 2)); });
    define("closestPointOnLineSegment", [](const Values& a) -> Value {
        return pointTable(closestPointOnLineSegment(p(a, 0), p(a, 1), p(a, 2)));
    });
    define("distanceToLineSegment",
           [](const Values& a) -> Value { return distanceToLineSegment(p(a, 0), p(a, 1), p(a, 2)); });
    define("distanceToBox", [](const Values& a) -> Value {
        return distanceToBox(p(a, 0), p(a, 1), p(a, 2), p(a, 3), p(a, 4));
    });
    define("distanceToRect",
           [](const Values& a) -> Value { return distanceToRect(p(a, 0), rectOf(arg(a, 1))); });
    define("rectIntersectsRect",
           [](const Values& a) -> Value { return rectIntersectsRect(rectOf(arg(a, 0)), rectOf(arg(a, 1))); });

    // The object is checked first, because the C++ overload takes a reference and could not report
    // a wrong argument.
    define("getObjectRect", [](const Values& a) -> Value {
        auto object = arg(a, 0).asObjectOf<platform::display::DisplayObject>();
        if (!object) platform::raise("VXMath", "getObjectRect", "display object expected");
        return rectTable(getObjectRect(*object));
    });

    define("vectorNorm", [](const Values& a) -> Value { return vectorNorm(p(a, 0)); });
    // Works on a copy and then stores it back, so the script's vector changes in place and nothing
    // is returned.
    define("normalizeVector", [](const Values& a) {
        Point v = p(a, 0);
        normalizeVector(v);
        storePoint(arg(a, 0), v);
    });
    define("rotateVector", [](const Values& a) -> Value {
        Point v = p(a, 0);
        storePoint(arg(a, 0), rotateVector(v, num(a, 1)));
        // Returns the very table that was passed in, now rotated, so calls can be nested.
        return arg(a, 0);
    });

    define("drawNumberFromDistribution",
           [](const Values& a) -> Value { return drawNumberFromDistribution(arg(a, 0).tableOr()); });
    define("drawPointOnElipsis", [](const Values& a) -> Values {
        Point q = drawPointOnElipsis(num(a, 0), num(a, 1), num(a, 2), num(a, 3), arg(a, 4).numberOr(0));
        // Two separate results, x and y, not a point table as closestPointOnLineSegment gives.
        return {q.x, q.y};
    });
    define("normalRandom", [](const Values& a) -> Value {
        return normalRandom(num(a, 0), num(a, 1), static_cast<int>(arg(a, 2).numberOr(25)));
    });

    define("bitMask", [](const Values& a) -> Value {
        std::vector<bool> flags;
        // Each argument passed supplies one bit by its truth value, the first one being bit 1.
        for (const auto& v : a) flags.push_back(v.truthy());
        return bitMask(flags);
    });
    define("getBit", [](const Values& a) -> Value { return getBit(num(a, 0), index(a, 1)); });
    define("modifyBit", [](const Values& a) -> Value {
        auto operation = arg(a, 0).asFunction();
        return modifyBit(
            [operation](int old, bool flag) {
                Values r = (*operation)({old, flag});
                // An operation that returns nothing clears the bit.
                if (r.empty()) return false;
                // Either a true-or-false answer or the new bit as 0 or 1.
                return r[0].isNumber() ? r[0].asNumber() != 0 : r[0].truthy();
            },
            num(a, 1), index(a, 2), arg(a, 3).truthy());
    });
    define("setBit",
           [](const Values& a) -> Value { return setBit(num(a, 0), index(a, 1), arg(a, 2).truthy()); });
    define("andBit",
           [](const Values& a) -> Value { return andBit(num(a, 0), index(a, 1), arg(a, 2).truthy()); });
    define("orBit",
           [](const Values& a) -> Value { return orBit(num(a, 0), index(a, 1), arg(a, 2).truthy()); });
    define("xandBit",
           [](const Values& a) -> Value { return xandBit(num(a, 0), index(a, 1), arg(a, 2).truthy()); });
    define("xorBit",
           [](const Values& a) -> Value { return xorBit(num(a, 0), index(a, 1), arg(a, 2).truthy()); });
    define("bitRange", [](const Values& a) -> Value {
        // The range is worked out here, so argument errors surface at this call and not during the
        // iteration. The list and the position are shared pointers because the returned function
        // outlives this call and must advance between its own calls; once used up, it stays at the
        // end.
        auto bits = std::make_shared<BitList>(bitRange(arg(a, 0), arg(a, 1), arg(a, 2)));
        auto next = std::make_shared<std::size_t>(0);
        // Each call gives the next index and its bit, then nothing.
        return platform::makeFunction([bits, next](const Values&) -> Values {
            if (*next >= bits->size()) return {};
            const auto& [i, bit] = (*bits)[(*next)++];
            return {i, bit};
        });
    });
}

}  // namespace vxlibrary::VXMath
