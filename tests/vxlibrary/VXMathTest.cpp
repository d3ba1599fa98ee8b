/*
 * Checks the geometry, prime, random and bit helpers of VXMath along two routes. Most tests call
 * the C++ functions directly and compare with small worked numbers. Two tests first run M::load()
 * and then reach the functions through the published globals, where points and rects are tables
 * and results come back as a list of values. The random draws take their numbers from the
 * fixture's runtime, so seeding rt().random() makes them repeat.
 */
#include "vxlibrary/VXMath.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/LibraryError.hpp"
#include "platform/display/Group.hpp"
#include "platform/display/Rect.hpp"
#include "platform/support/TestRuntime.hpp"
#include "vxlibrary/Globals.hpp"

using platform::Table;
using platform::Value;
using platform::Values;
namespace M = vxlibrary::VXMath;
using M::Point;

class VXMathTest : public test::RuntimeFixture {};

// The triangle has its long side on x + y = 10. So (5,5) lies on that side and counts as inside,
// while (6,6) with a sum of 12 is outside.
TEST_F(VXMathTest, PointInShapeEdgesAndCorners) {
    Point a{0, 0}, b{10, 0}, c{0, 10};
    struct Case {
        Point p;
        bool inTriangle;
    } cases[] = {{{1, 1}, true}, {{5, 0}, true},  {{0, 0}, true},
                 {{5, 5}, true}, {{6, 6}, false}, {{-1, 1}, false}};
    for (const auto& k : cases)
        EXPECT_EQ(M::pPointInTriangle(k.p, a, b, c), k.inTriangle) << k.p.x << "," << k.p.y;
    // The three corners lie on one line, so the answer is false even though the point equals a
    // corner.
    EXPECT_FALSE(M::pPointInTriangle({0, 0}, {0, 0}, {1, 1}, {2, 2}));  // no area
    EXPECT_TRUE(M::pPointInRect({9, 9}, {0, 0}, {10, 0}, {10, 10}, {0, 10}));
    // The circle leaves out its own rim, unlike the triangle. The point (3,4) is exactly 5 from
    // the centre and fails, while (3,3.9) gives 9 + 15.21 = 24.21, below 25.
    EXPECT_FALSE(M::pPointInCircle({3, 4}, {0, 0}, 5));
    EXPECT_TRUE(M::pPointInCircle({3, 3.9}, {0, 0}, 5));
}

TEST_F(VXMathTest, DistancesAndRectangles) {
    EXPECT_EQ(M::distanceBetweenTwoPoints({0, 0}, {3, 4}), 5);
    // The result is a fraction of the way from the first end to the second: (5,5) projects to
    // (5,0), halfway along a length of 10.
    EXPECT_EQ(M::closestPointOnLineU({5, 5}, {0, 0}, {10, 0}), 0.5);
    // Equal ends give no direction and a length of zero, so the fraction is defined as 0 instead
    // of coming from a division by zero.
    EXPECT_EQ(M::closestPointOnLineU({5, 5}, {1, 1}, {1, 1}), 0);
    // On the endless line the projection would be at x = 20, but the segment version stops at the
    // end, x = 10.
    Point q = M::closestPointOnLineSegment({20, 3}, {0, 0}, {10, 0});
    EXPECT_EQ(q.x, 10);
    EXPECT_EQ(M::distanceToLineSegment({-3, 4}, {0, 0}, {10, 0}), 5);
    // The corners go in row by row, not around the outline. A point inside gets its distance to
    // the nearest side, not 0: (5,3) is 3 from y = 0 and at least 5 from the other sides.
    EXPECT_EQ(M::distanceToBox({5, 3}, {0, 0}, {10, 0}, {0, 10}, {10, 10}), 3);
    // The arguments are centre, width and height: x runs from 5 - 5 = 0 to 10 and y from 5 - 2 = 3
    // to 7. corners[2] is the right bottom corner, counted from 0.
    auto r = M::getObjectRect({5, 5}, 10, 4);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.bottom, 7);
    EXPECT_EQ(r.corners[2].x, 10);
    EXPECT_EQ(r.corners[2].y, 7);
    EXPECT_EQ(M::distanceToRect({5, 6}, r), 1);
    EXPECT_TRUE(M::rectIntersectsRect(r, M::getObjectRect({15, 5}, 10, 4)));  // one shared edge
    // Moving the centre by 0.5 puts the left side at 10.5, past the right side of r at 10. At 15
    // both sides meet at 10, which still counts as an intersection.
    EXPECT_FALSE(M::rectIntersectsRect(r, M::getObjectRect({15.5, 5}, 10, 4)));
    Point v{3, 4};
    M::normalizeVector(v);
    EXPECT_DOUBLE_EQ(v.x, 0.6);
    Point w{1, 0};
    // A quarter turn takes (1,0) to (0,1). The cosine of the rounded pi/2 is not exactly 0, hence
    // the tolerance.
    M::rotateVector(w, std::numbers::pi / 2);
    EXPECT_NEAR(w.x, 0, 1e-12);
    EXPECT_NEAR(w.y, 1, 1e-12);
}

TEST_F(VXMathTest, NextPrimes) {
    // The entry is the smallest prime strictly above the index: 7 gives 11, not 7. The index
    // starts at 0.
    for (auto [n, p] : {std::pair{0, 2}, {1, 2}, {2, 3}, {7, 11}, {10, 11}, {11, 13}, {112, 113}})
        EXPECT_EQ(M::nextPrime[n], p) << n;
}

TEST_F(VXMathTest, WeightedDrawFollowsTheWeightsAndNeverDrawsWeightZero) {
    std::vector<M::DistributionEntry> distribution{{"first", 1}, {"never", 0}, {"third", 3}};
    int first = 0, never = 0;
    const int draws = 4000;
    for (int i = 0; i < draws; ++i) {
        Value v = M::drawNumberFromDistribution(distribution);
        first += v == Value("first");
        never += v == Value("never");
    }
    // The weights add up to 4, so "first" is due in 1/4 of the draws. With 4000 draws the standard
    // deviation is about 0.007, so 0.03 leaves more than four of them before chance alone fails
    // the test.
    EXPECT_NEAR(first / double(draws), 0.25, 0.03);
    EXPECT_EQ(never, 0);
    // With a total weight of zero nothing can be drawn, and the result is nil.
    EXPECT_TRUE(M::drawNumberFromDistribution({{"a", 0}, {"b", 0}}).isNil());

    // The same seed gives the same draws; tables work as well.
    auto table = Table::list(
        {Table::record({{"number", 1}, {"freq", 1}}), Table::record({{"number", 2}, {"freq", 1}})});
    rt().random().seed(7);
    std::vector<Value> once, again;
    for (int i = 0; i < 20; ++i) once.push_back(M::drawNumberFromDistribution(table));
    // The draws use up numbers from the runtime's generator, so without this second seeding the
    // next twenty would continue the sequence instead of repeating it.
    rt().random().seed(7);
    for (int i = 0; i < 20; ++i) again.push_back(M::drawNumberFromDistribution(table));
    EXPECT_EQ(once, again);
}

TEST_F(VXMathTest, OtherRandomDraws) {
    for (int i = 0; i < 50; ++i) {
        Point p = M::drawPointOnElipsis(125, 25, -0.2 * std::numbers::pi, -0.6 * std::numbers::pi, 0);
        // The half axes are 125 and 25, so a point on the curve satisfies the ellipse equation
        // with a sum of 1.
        EXPECT_NEAR(std::pow(p.x / 125, 2) + std::pow(p.y / 25, 2), 1, 1e-9);
        EXPECT_GT(p.y, 0);  // the lower part on screen
        double n = M::normalRandom(10, 20);
        // The lower bound may be drawn, the upper one may not.
        EXPECT_GE(n, 10);
        EXPECT_LT(n, 20);
    }
}

TEST_F(VXMathTest, Bits) {
    // Bits are numbered from 1, and the first list entry is the lowest bit: 1 + 4 = 5.
    EXPECT_EQ(M::bitMask({true, false, true}), 5);
    EXPECT_EQ(M::setBit(5, 2, true), 7);
    EXPECT_EQ(M::setBit(5.5, 1, false), 4.5);  // the fraction stays
    EXPECT_TRUE(M::getBit(5, 3));
    EXPECT_FALSE(M::getBit(5, 2));
    EXPECT_EQ(M::andBit(5, 1, false), 4);
    EXPECT_EQ(M::orBit(4, 2, true), 6);
    // xandBit sets the bit when both sides are equal: bit 2 of 5 is off and the argument is false,
    // so the bit goes on and 5 becomes 7.
    EXPECT_EQ(M::xandBit(5, 2, false), 7);
    EXPECT_EQ(M::xorBit(5, 1, true), 4);
    // A single index is the end of a range that starts at 1; with two, the first is the start.
    EXPECT_EQ(M::bitRange(5, 3), (M::BitList{{1, true}, {2, false}, {3, true}}));
    EXPECT_EQ(M::bitRange(5, 2, 3), (M::BitList{{2, false}, {3, true}}));
}

TEST_F(VXMathTest, BitRangeArgumentErrors) {
    // The indexes are passed as Values, so wrong types reach bitRange itself. When the last index
    // is nil, the first takes its place, which is why two nils are reported for lastIndex and a
    // lone 0 as the interval [1,0].
    struct Case {
        Value first, last;
        const char* message;
    } cases[] = {
        {"a", 3,
         "VXMath : bitRange : ERROR : type error in argument firstIndex : expected number, got \"a\" "
         "instead."},
        {1, true,
         "VXMath : bitRange : ERROR : type error in argument lastIndex : expected number, got true instead."},
        {Value(), Value(),
         "VXMath : bitRange : ERROR : type error in argument lastIndex : expected number, got nil instead."},
        {4, 2, "VXMath : bitRange : ERROR : index interval [4,2] is empty."},
        {0, Value(), "VXMath : bitRange : ERROR : index interval [1,0] is empty."},
    };
    for (const auto& k : cases) {
        try {
            (void)M::bitRange(Value(5), k.first, k.last);
            // Without this a call that raises nothing would pass unnoticed.
            ADD_FAILURE() << "no error for " << k.message;
        } catch (const platform::LibraryError& e) {
            EXPECT_STREQ(e.what(), k.message);
        }
    }
}

TEST_F(VXMathTest, LoadingDefinesTheGlobals) {
    M::load();
    EXPECT_DOUBLE_EQ(
        vxlibrary::global("kRadiansToDegrees").asNumber() * vxlibrary::global("kDegreesToRadians").asNumber(),
        1);
    EXPECT_EQ(vxlibrary::global("nextPrime").asTable()->get(0), Value(2));
    EXPECT_EQ(vxlibrary::global("nextPrime").asTable()->get(112), Value(113));
    auto call = [](const char* name, Values args) { return (*vxlibrary::global(name).asFunction())(args); };
    auto point = [](double x, double y) { return Table::record({{"x", x}, {"y", y}}); };
    EXPECT_EQ(call("distanceBetweenTwoPoints", {point(0, 0), point(3, 4)}).at(0), Value(5));
    auto v = point(0, 2);
    // The table passed in comes back as the result, and the next check reads the turned point from
    // v: half a turn takes (0,2) to (0,-2).
    EXPECT_EQ(call("rotateVector", {v, std::numbers::pi}).at(0), Value(v));  // in place
    EXPECT_NEAR(v->get("y").asNumber(), -2, 1e-12);
    // The four sides are enough for the global; no corners are given.
    auto rect = [&](double l, double r) {
        return Table::record({{"left", l}, {"right", r}, {"top", 0}, {"bottom", 1}});
    };
    EXPECT_EQ(call("rectIntersectsRect", {rect(0, 1), rect(1, 2)}).at(0), Value(true));
    auto distribution = Table::list({Table::record({{"number", "only"}, {"freq", 2}})});
    EXPECT_EQ(call("drawNumberFromDistribution", {distribution}).at(0), Value("only"));
    EXPECT_EQ(call("bitMask", {true, false, true}).at(0), Value(5));
    // Unlike the C++ version, the global returns an iterator. Successive calls give an index with
    // its bit, and an empty result ends the loop.
    Value next = call("bitRange", {5, 2}).at(0);
    EXPECT_EQ((*next.asFunction())({}), (Values{1, true}));
    EXPECT_EQ((*next.asFunction())({}), (Values{2, false}));
    EXPECT_TRUE((*next.asFunction())({}).empty());
    // A bad index raises at this call, before there is any iterator to step.
    EXPECT_THROW(call("bitRange", {5, "x"}), platform::LibraryError);
}

TEST_F(VXMathTest, ObjectRectIsTheContentSizeAroundTheContentOrigin) {
    M::load();
    auto group = platform::display::Group::create();
    group->setPosition(100, 50);
    group->setScale(2, 2);
    auto box = platform::display::Rect::create(0, 0, 40, 20);
    group->insert(box);
    // The group's scale doubles 40 by 20 to 80 by 40, and its position puts the left top corner at
    // (100,50), so the rect ends at (180,90).
    const M::Rect r = M::getObjectRect(*box);
    EXPECT_DOUBLE_EQ(r.left, 100);
    EXPECT_DOUBLE_EQ(r.right, 180);
    EXPECT_DOUBLE_EQ(r.top, 50);
    EXPECT_DOUBLE_EQ(r.bottom, 90);

    auto record = (*vxlibrary::global("getObjectRect").asFunction())({Value(box)}).at(0).asTable();
    EXPECT_EQ(record->get("left"), Value(100));
    EXPECT_EQ(record->get("bottom"), Value(90));
    // The same table holds the sides under names and the corners as list items 1 to 4, clockwise
    // on screen from the left top.
    ASSERT_EQ(record->length(), 4u);
    const double corners[4][2] = {{100, 50}, {180, 50}, {180, 90}, {100, 90}};
    for (std::int64_t i = 1; i <= 4; ++i) {
        EXPECT_EQ(record->at(i).asTable()->get("x"), Value(corners[i - 1][0])) << "corner " << i;
        EXPECT_EQ(record->at(i).asTable()->get("y"), Value(corners[i - 1][1])) << "corner " << i;
    }
    try {
        (void)(*vxlibrary::global("getObjectRect").asFunction())({Value(5)});
        ADD_FAILURE() << "no error";
    } catch (const platform::LibraryError& e) {
        EXPECT_STREQ(e.what(), "ERROR : VXMath : getObjectRect - display object expected");
    }
}
