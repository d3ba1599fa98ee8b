/*
 * Checks a group whose x and y are recorded values applied to its children as differences, while
 * the group's own display position stays at 0. A write moves the children then present by the new
 * value minus the recorded one. A tween works through the same recorded value, so it carries the
 * children too, along with a physics body attached to one of them.
 */
#include "vxlibrary/VXPhysicsGroup.hpp"

#include <gtest/gtest.h>

#include "Utils/DisplayObjectTarget.hpp"
#include "platform/PlatformTweens.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Rect.hpp"
#include "platform/display/Stage.hpp"
#include "platform/physics/World.hpp"
#include "platform/support/TestRuntime.hpp"

using platform::display::ReferencePoint;

namespace {

struct VXPhysicsGroupTest : test::RuntimeFixture {};

TEST_F(VXPhysicsGroupTest, WritesMoveTheChildrenPresentByTheChange) {
    auto group = vxlibrary::VXPhysicsGroup::newGroup();
    rt().stage().root()->insert(group);
    auto a = platform::display::Rect::create(10, 10, 20, 20);  // centre 20, 20
    // The expected 50 further down is the centre 20 plus 30, so the top-left reference point does
    // not turn x() into the left edge at 10.
    a->setReferencePoint(ReferencePoint::TopLeft);
    group->insert(a);
    EXPECT_FALSE(group->property("x")) << "nothing recorded before the first write";
    EXPECT_TRUE(group->setProperty("x", 30));
    EXPECT_DOUBLE_EQ(a->x(), 50);
    EXPECT_TRUE(group->setProperty("x", 30));  // the same value again moves nothing
    EXPECT_DOUBLE_EQ(a->x(), 50);
    EXPECT_EQ(group->property("x"), 30.0);

    // A child added later keeps its place and moves only by later changes.
    auto b = platform::display::Rect::create(100, 100, 10, 10);
    group->insert(b);
    EXPECT_DOUBLE_EQ(b->x(), 105);
    // 20 replaces the recorded 30, a change of -10: a goes from 50 to 40 and b from 105 to 95. The
    // first y counts from 0, so -5 takes a from 20 to 15 and b from 105 to 100.
    group->setProperty("x", 20);
    group->setProperty("y", -5);
    EXPECT_DOUBLE_EQ(a->x(), 40);
    EXPECT_DOUBLE_EQ(b->x(), 95);
    EXPECT_DOUBLE_EQ(a->y(), 15);
    EXPECT_DOUBLE_EQ(b->y(), 100);
    // The group itself never leaves the origin: the children's content places are their own.
    EXPECT_DOUBLE_EQ(group->DisplayObject::x(), 0);
    EXPECT_DOUBLE_EQ(group->DisplayObject::y(), 0);
    EXPECT_DOUBLE_EQ(b->localToContent({0, 0}).x, 95);
    // Other names are a group's.
    EXPECT_TRUE(group->setProperty("alpha", 0.5));
    EXPECT_DOUBLE_EQ(group->alpha(), 0.5);
}

TEST_F(VXPhysicsGroupTest, ATweenOfTheGroupMovesABodyWithTheOtherChildren) {
    auto group = vxlibrary::VXPhysicsGroup::newGroup();
    rt().stage().root()->insert(group);
    auto crate = platform::display::Rect::create(0, 0, 20, 20);
    crate->setPosition(100, 100);
    group->insert(crate);
    auto plain = platform::display::Rect::create(0, 0, 20, 20);
    plain->setPosition(200, 100);
    group->insert(plain);
    rt().physics().start();
    rt().physics().setGravity(0, 0);
    platform::physics::BodyDef def;
    // A static body is not moved by the simulation, so a change in its position can only come from
    // the tween.
    def.type = platform::physics::BodyType::Static;
    auto body = Utils::addBody(crate, def);
    rt().advance(rt().frameMs());

    // A tween starts from the recorded value, so the caller records one first.
    group->setProperty("x", 0);
    platform::TweenParams p;
    p.values = {{"x", 60}};
    p.time = 500;
    auto tween = rt().tweens().tweenTo(group, p);
    // Longer than the 500 ms tween, so the end values hold: 100 + 60 and 200 + 60.
    rt().advance(600);
    EXPECT_EQ(group->property("x"), 60.0);
    EXPECT_NEAR(crate->x(), 160, 1e-6);
    EXPECT_NEAR(plain->x(), 260, 1e-6);
    EXPECT_NEAR(body->position().x, 160, 0.01) << "the body was taken to its object's new place";
    EXPECT_DOUBLE_EQ(group->DisplayObject::x(), 0);
}

}  // namespace
