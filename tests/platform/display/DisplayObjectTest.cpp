/*
 * Checks the geometry and tree rules of display objects without drawing anything. Shapes are built
 * from corners or points, changed through setters or by property name, and then read back through
 * positions, bounds and conversions between local and content coordinates. The Group tests cover
 * child order, the link between parent and child, and the refusal of cycles. Values that pass
 * through a rotation are compared with a small tolerance, most others exactly.
 */
#include "platform/display/DisplayObject.hpp"

#include <gtest/gtest.h>

#include "platform/LibraryError.hpp"
#include "platform/display/Circle.hpp"
#include "platform/display/Group.hpp"
#include "platform/display/Line.hpp"
#include "platform/display/Rect.hpp"
#include "platform/display/RoundedRect.hpp"
#include "platform/display/Text.hpp"

using namespace platform::display;

namespace {

// Rotations go through sine and cosine, so exact equality would fail on the last bits.
void expectPoint(Point actual, double x, double y) {
    EXPECT_NEAR(actual.x, x, 1e-9);
    EXPECT_NEAR(actual.y, y, 1e-9);
}

}  // namespace

TEST(DisplayObject, ShapesArePlacedByTheirCentreAndLinesByTheirFirstPoint) {
    auto r = Rect::create(10, 20, 100, 40);
    EXPECT_EQ(r->x(), 60);
    EXPECT_EQ(r->y(), 40);
    expectPoint(r->localToContent({-50, -20}), 10, 20);
    auto rr = RoundedRect::create(0, 0, 20, 10, 30);
    EXPECT_EQ(rr->cornerRadius(), 5);  // never more than half the shorter side
    auto l = Line::create(5, 5, 25, 15);
    // Points are given in the parent's coordinates but kept relative to the first one: (45, 5)
    // less (5, 5) is stored as (40, 0). Width and height span all the points, here 40 by 10.
    l->append(45, 5);
    EXPECT_EQ(l->x(), 5);
    ASSERT_EQ(l->points().size(), 3u);
    expectPoint(l->points()[2], 40, 0);
    EXPECT_EQ(l->width(), 40);
    EXPECT_EQ(l->height(), 10);
}

TEST(DisplayObject, ReferencePointMovesThePivotWithoutMovingTheObject) {
    auto r = Rect::create(0, 0, 100, 50);  // centre (50, 25)
    r->setRotation(30);
    r->setScale(2, 0.5);
    Point corner = r->localToContent({50, 25});
    // The pivot is kept in unscaled local units, so it reads (50, 25), half of 100 x 50, despite
    // the scale of 2 and 0.5. To keep the object still, x and y move to where that corner already
    // was, about (130.35, 85.83).
    r->setReferencePoint(ReferencePoint::BottomRight);
    EXPECT_EQ(r->xReference(), 50);
    EXPECT_EQ(r->yReference(), 25);
    // The same local corner stays where it was, and the position now addresses it.
    expectPoint(r->localToContent({50, 25}), corner.x, corner.y);
    EXPECT_NEAR(r->x(), corner.x, 1e-9);
    EXPECT_NEAR(r->y(), corner.y, 1e-9);
    // Rotating further turns about that corner.
    r->setRotation(120);
    expectPoint(r->localToContent({50, 25}), corner.x, corner.y);
}

TEST(DisplayObject, PointsConvertThroughNestedTransformedGroups) {
    auto outer = Group::create();
    outer->setPosition(100, 200);
    outer->setRotation(90);
    auto inner = Group::create();
    inner->setPosition(10, 0);
    inner->setScale(2, 3);
    outer->insert(inner);
    auto dot = Circle::create(5, 5, 1);
    inner->insert(dot);
    // dot (0, 0) -> inner (5, 5) -> scaled (10, 15) + (10, 0) = (20, 15) in outer
    // -> rotated 90 degrees clockwise (x, y) -> (-y, x) = (-15, 20) -> + (100, 200).
    expectPoint(dot->localToContent({0, 0}), 85, 220);
    auto back = dot->contentToLocal({85, 220});
    ASSERT_TRUE(back);
    expectPoint(*back, 0, 0);
    // A zero scale flattens the group to a line, so many local points share one content point and
    // there is no inverse. The result is empty, not infinite or not a number.
    inner->setXScale(0);
    EXPECT_FALSE(dot->contentToLocal({85, 220}));
}

TEST(DisplayObject, NumericPropertiesByName) {
    auto r = Rect::create(0, 0, 10, 10);
    struct Case {
        const char* name;
        double value;
    };
    // The values pile up on one rectangle: width still reads 30 with xScale at 2, and height 12
    // with yScale at 0.5, so these properties are sizes before scaling.
    for (const Case c : {Case{"x", 3},
                         {"y", -4},
                         {"rotation", 45},
                         {"xScale", 2},
                         {"yScale", 0.5},
                         {"alpha", 0.25},
                         {"width", 30},
                         {"height", 12},
                         {"strokeWidth", 2}}) {
        EXPECT_TRUE(r->setProperty(c.name, c.value)) << c.name;
        EXPECT_EQ(r->property(c.name), c.value) << c.name;
    }
    EXPECT_TRUE(r->setProperty("alpha", 7));
    EXPECT_EQ(r->alpha(), 1);  // clamped
    EXPECT_FALSE(r->setProperty("nope", 1));
    EXPECT_FALSE(r->property("nope"));

    auto c = Circle::create(0, 0, 5);
    EXPECT_TRUE(c->setProperty("radius", 8));
    EXPECT_EQ(c->property("width"), 16);
    EXPECT_FALSE(c->setProperty("width", 3));  // a circle's size is its radius

    auto t = Text::create("Hello", "", 20);
    double w = t->width();
    EXPECT_GT(w, 0);
    EXPECT_FALSE(t->setProperty("width", 3));  // a text is as wide as its text
    EXPECT_TRUE(t->setProperty("size", 40));
    // Twice the font size should give about twice the width; the test asks only for 1.5 times,
    // since glyph widths need not grow in exact proportion.
    EXPECT_GT(t->width(), w * 1.5);

    auto g = Group::create();
    // A group's size comes from its children, so it cannot be set.
    EXPECT_FALSE(g->setProperty("height", 3));
    g->setX(std::nan(""));
    EXPECT_EQ(g->x(), 0);  // not a number leaves the value as it was
}

TEST(Group, ZOrderInsertRemoveAndCycles) {
    auto g = Group::create();
    auto a = Rect::create(0, 0, 1, 1), b = Rect::create(0, 0, 1, 1), c = Rect::create(0, 0, 1, 1);
    g->insert(a);
    g->insert(b);
    // Index 0 is the bottom: children run from back to front, and a plain insert adds at the top.
    g->insert(0, c);
    EXPECT_EQ(g->children(), (std::vector<DisplayObjectRef>{c, a, b}));
    c->toFront();
    EXPECT_EQ(g->children(), (std::vector<DisplayObjectRef>{a, b, c}));
    b->toBack();
    EXPECT_EQ(g->children(), (std::vector<DisplayObjectRef>{b, a, c}));
    g->insert(a);  // already a child: moves to the top
    EXPECT_EQ(g->children(), (std::vector<DisplayObjectRef>{b, c, a}));

    auto other = Group::create();
    // Inserting into another group takes the child out of its old one first, so an object never
    // has two parents.
    other->insert(a);
    EXPECT_EQ(g->numChildren(), 2u);
    EXPECT_EQ(a->parent(), other);
    a->removeSelf();
    EXPECT_FALSE(a->parent());
    EXPECT_EQ(other->numChildren(), 0u);

    g->insert(other);
    // Either insert would make a group its own ancestor. The refusal must come before anything is
    // changed, so the existing parent is checked afterwards.
    EXPECT_THROW(other->insert(g), platform::LibraryError);
    EXPECT_THROW(g->insert(g), platform::LibraryError);
    EXPECT_EQ(other->parent(), g);
}

TEST(Group, RemoveWhereTakesOutTheChosenChildrenAndKeepsTheOrderOfTheRest) {
    auto g = Group::create();
    std::vector<DisplayObjectRef> all;
    for (int i = 0; i < 6; ++i) {
        all.push_back(Rect::create(i, 0, 1, 1));
        g->insert(all.back());
    }
    // The centres are at 0.5, 1.5 and so on, and the cast cuts them down to 0 to 5, so children 0,
    // 2 and 4 go. The vector keeps them alive, which lets their cleared parent be checked.
    EXPECT_EQ(g->removeWhere([](const DisplayObject& c) { return static_cast<int>(c.x()) % 2 == 0; }), 3u);
    EXPECT_EQ(g->children(), (std::vector<DisplayObjectRef>{all[1], all[3], all[5]}));
    EXPECT_FALSE(all[0]->parent());
    EXPECT_EQ(all[1]->parent(), g);
    EXPECT_EQ(g->removeWhere([](const DisplayObject&) { return false; }), 0u);
    EXPECT_EQ(g->numChildren(), 3u);
}

TEST(Group, ChildrenLoseTheirParentWhenTheGroupGoes) {
    auto child = Rect::create(0, 0, 1, 1);
    {
        auto g = Group::create();
        g->insert(child);
    }
    // The child outlives its group here, so the group's end must clear the link or parent() would
    // refer to something gone.
    EXPECT_FALSE(child->parent());
}

// The circle spans -15 to -5 across and -5 to 5 down, so each shape sets some of the group's
// edges. A turn of 90 degrees takes (x, y) to (-y, x): the 20 x 10 box becomes 10 wide and 20
// high, from (90, 100) to (100, 120).
TEST(Group, BoundsCoverTheTransformedChildren) {
    auto g = Group::create();
    g->setPosition(100, 100);
    auto r = Rect::create(0, 0, 20, 10);  // local box (0..20, 0..10)
    g->insert(r);
    auto c = Circle::create(-10, 0, 5);
    g->insert(c);
    Bounds local = g->localBounds();
    EXPECT_EQ(local.xMin, -15);
    EXPECT_EQ(local.xMax, 20);
    EXPECT_EQ(local.yMin, -5);
    EXPECT_EQ(local.yMax, 10);
    g->setRotation(90);
    Bounds content = r->contentBounds();
    EXPECT_NEAR(content.xMin, 90, 1e-9);
    EXPECT_NEAR(content.xMax, 100, 1e-9);
    EXPECT_NEAR(content.yMin, 100, 1e-9);
    EXPECT_NEAR(content.yMax, 120, 1e-9);
}

TEST(Text, WrapsIntoLinesNoWiderThanItsWrapWidth) {
    auto t = Text::create("one two three four five six seven", "", 14);
    // Measured before wrapping, while the text is still a single line.
    const double lineHeight = t->height();
    EXPECT_GT(t->width(), 150);
    t->setWrapWidth(60);
    // A wrapped text reports the wrap width itself, not the width of its longest line.
    EXPECT_EQ(t->width(), 60);
    EXPECT_GT(t->height(), lineHeight * 3);
    auto two = Text::create("a\nb", "", 14);
    EXPECT_GT(two->height(), lineHeight * 1.5);
    auto empty = Text::create("", "", 14);
    EXPECT_EQ(empty->width(), 0);
    EXPECT_GT(empty->height(), 0);  // one line high
}
