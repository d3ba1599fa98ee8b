/*
 * Drives a physics world by hand in steps of a sixtieth of a second and checks what it does to
 * bodies, joints, listeners and display objects. The fixture starts a new world for each test; a
 * test places targets, gives them bodies, steps the world, and then reads the targets' poses, the
 * bodies or the recorded events. Positions and speeds are in content units, 30 to the metre, while
 * gravity, mass, force and impulse are in metres, kilograms and newtons.
 */
#include "platform/physics/World.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/LibraryError.hpp"

namespace physics = platform::physics;
using physics::BodyDef;
using physics::BodyType;
using physics::CollisionEvent;
using physics::CollisionPhase;
using physics::FixtureDef;

namespace {

constexpr double kFrame = 1.0 / 60;

// A display object as the physics world sees it: a pose in its parent's coordinates.
struct FakeTarget : physics::Target {
    physics::Pose local;
    physics::ParentTransform parent;
    // Empty for a plain at() target. A fixture with neither radius nor shape takes its size from
    // here, and addBody throws when this is empty too.
    std::optional<physics::Bounds> bounds;

    physics::Pose physicsLocalPose() const override { return local; }
    void setPhysicsLocalPose(const physics::Pose& p) override { local = p; }
    physics::ParentTransform physicsParentTransform() const override { return parent; }
    std::optional<physics::Bounds> physicsBounds() const override { return bounds; }

    // Maps the local position through the parent's matrix, to compare with Body::position(). With
    // the parent {0, 1, -1, 0, 100, 100} a local (10, 0) gives x = 0 - 0 + 100 = 100 and y = 10 +
    // 0 + 100 = 110.
    physics::Vec content() const {
        return {parent.a * local.x + parent.c * local.y + parent.tx,
                parent.b * local.x + parent.d * local.y + parent.ty};
    }
};

BodyDef ball(double radius, BodyType type = BodyType::Dynamic) {
    BodyDef d;
    d.type = type;
    FixtureDef f;
    f.radius = radius;
    // No bounce, so a ball that lands stays down and its contact makes one Began event instead of
    // a series.
    f.bounce = 0;
    d.fixtures = {f};
    return d;
}

// Sets neither radius nor shape, so the target must have bounds: pair it with box(), since with
// at() the body is refused.
BodyDef solid(BodyType type) {
    BodyDef d;
    d.type = type;
    FixtureDef f;
    f.bounce = 0;
    d.fixtures = {f};
    return d;
}

struct Recorded {
    CollisionPhase phase;
    std::shared_ptr<physics::Body> other;
    bool hasPoint;
    double x, y;
};

class PhysicsWorldTest : public ::testing::Test {
  protected:
    void SetUp() override {
        world.start();
        world.setGravity(0, 9.8);
    }
    void run(double seconds) {
        // Rounds to whole steps, so run(0.5) makes 30; cutting off instead could lose a step when
        // the product falls just under a whole number.
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 60)); ++i) world.step(kFrame);
    }
    platform::Subscription record(const std::shared_ptr<physics::Body>& body, std::vector<Recorded>& into) {
        return body->addCollisionListener([&into](const CollisionEvent& e) {
            into.push_back({e.phase, e.other, e.hasPoint, e.x, e.y});
        });
    }
    // Bodies hold their objects weakly, so the test keeps them.
    std::shared_ptr<FakeTarget> at(double x, double y) {
        auto t = std::make_shared<FakeTarget>();
        t->local = {x, y, 0};
        targets_.push_back(t);
        return t;
    }
    // Half sizes around the target's own origin: box(160, 400, 100, 10) spans 60 to 260 across and
    // 390 to 410 down.
    std::shared_ptr<FakeTarget> box(double x, double y, double halfWidth, double halfHeight) {
        auto t = at(x, y);
        t->bounds = physics::Bounds{-halfWidth, -halfHeight, halfWidth, halfHeight};
        return t;
    }
    physics::World world;
    std::vector<std::shared_ptr<FakeTarget>> targets_;
};

}  // namespace

TEST_F(PhysicsWorldTest, BallDroppedOnAStaticBoxComesToRestOnItsTopAndBothBodiesHearTheContact) {
    auto floorTarget = box(160, 400, 100, 10);  // top at 390
    auto floor = world.addBody(floorTarget, solid(BodyType::Static));
    auto ballTarget = at(160, 100);
    auto body = world.addBody(ballTarget, ball(10));
    std::vector<Recorded> floorEvents, ballEvents;
    auto s1 = record(floor, floorEvents);
    auto s2 = record(body, ballEvents);

    // Gravity is 9.8 * 30 = 294 units per second squared, so the fall of 280 units takes about 1.4
    // s and the rest of the time lets the ball settle.
    run(5);

    EXPECT_NEAR(ballTarget->local.y, 380, 0.5);   // radius 10 above the top, within the engine's slop
    EXPECT_NEAR(ballTarget->local.x, 160, 1e-4);  // metres are floats in the engine
    EXPECT_NEAR(body->linearVelocity().y, 0, 0.5);
    EXPECT_DOUBLE_EQ(floorTarget->local.y, 400);  // a static body never moves its object
    ASSERT_EQ(floorEvents.size(), 1u);
    ASSERT_EQ(ballEvents.size(), 1u);
    EXPECT_EQ(floorEvents[0].phase, CollisionPhase::Began);
    EXPECT_EQ(floorEvents[0].other, body);
    EXPECT_EQ(ballEvents[0].other, floor);
    EXPECT_TRUE(ballEvents[0].hasPoint);
    EXPECT_NEAR(ballEvents[0].x, 160, 0.5);
    EXPECT_NEAR(ballEvents[0].y, 390, 1);
}

TEST_F(PhysicsWorldTest, ASensorReportsBeginAndEndToBothBodiesAndStopsNothing) {
    BodyDef sensorDef = solid(BodyType::Static);
    sensorDef.fixtures[0].isSensor = true;
    auto sensor = world.addBody(box(160, 200, 40, 20), sensorDef);
    auto ballTarget = at(160, 100);
    auto body = world.addBody(ballTarget, ball(5));
    std::vector<Recorded> sensorEvents, ballEvents;
    auto s1 = record(sensor, sensorEvents);
    auto s2 = record(body, ballEvents);

    // In 2 s the ball falls about 588 units. It passes the sensor at some 240 units a second, or 4
    // a step, so the steps cannot jump over its height of 40.
    run(2);

    EXPECT_GT(ballTarget->local.y, 300);  // it fell straight through
    for (auto* events : {&sensorEvents, &ballEvents}) {
        ASSERT_EQ(events->size(), 2u);
        EXPECT_EQ((*events)[0].phase, CollisionPhase::Began);
        EXPECT_EQ((*events)[1].phase, CollisionPhase::Ended);
        EXPECT_FALSE((*events)[0].hasPoint);
    }
    EXPECT_EQ(sensorEvents[0].other, body);
    EXPECT_EQ(ballEvents[0].other, sensor);
}

TEST_F(PhysicsWorldTest, ChangesMadeInsideACollisionTakeEffectAfterTheStep) {
    auto floor = world.addBody(box(160, 400, 100, 10), solid(BodyType::Static));
    auto body = world.addBody(at(160, 370), ball(10));
    std::shared_ptr<physics::Body> spawned;
    bool insideWasLocked = false, stillThereInside = false;
    // Adding or removing a body in the middle of a step has to wait. The calls are accepted at
    // once, but the ball still counts as in the world inside the listener, and the new body takes
    // a velocity before it has ever been stepped.
    auto s = floor->addCollisionListener([&](const CollisionEvent& e) {
        if (e.phase != CollisionPhase::Began) return;
        insideWasLocked = world.isLocked();
        e.other->removeSelf();
        stillThereInside = e.other->isInWorld();
        spawned = world.addBody(at(20, 20), ball(5));
        spawned->setLinearVelocity(60, 0);
    });

    // The cap ends the loop if no contact comes. The ball has 10 units to fall, about 0.26 s or 16
    // steps, so 120 is ample.
    std::size_t steps = 0;
    while (!spawned && steps++ < 120) world.step(kFrame);

    ASSERT_TRUE(spawned);
    EXPECT_TRUE(insideWasLocked);
    EXPECT_TRUE(stillThereInside);
    EXPECT_FALSE(body->isInWorld());
    EXPECT_FALSE(world.isLocked());
    EXPECT_TRUE(spawned->isInWorld());
    EXPECT_EQ(world.bodyCount(), 2u);  // the floor and the new ball
    EXPECT_NEAR(spawned->linearVelocity().x, 60, 1e-3);
    const auto where = body->position();
    EXPECT_NEAR(where.y, 380, 1);     // a removed body keeps its last position
    body->setLinearVelocity(100, 0);  // calls on a removed body do nothing
    EXPECT_EQ(body->linearVelocity().x, 0);
}

TEST_F(PhysicsWorldTest, TouchJointDragsABodyToAMovingTarget) {
    world.setGravity(0, 0);
    auto target = at(50, 50);
    auto body = world.addBody(target, ball(10));
    auto joint = world.newTouchJoint(body, 50, 50);
    joint->setTarget(200, 300);
    run(2);
    EXPECT_NEAR(target->local.x, 200, 1);
    EXPECT_NEAR(target->local.y, 300, 1);

    // A finger moving on: the body keeps following the latest target.
    for (int i = 1; i <= 60; ++i) {
        joint->setTarget(200 - i, 300 - 2 * i);
        world.step(kFrame);
    }
    run(1);
    EXPECT_NEAR(target->local.x, 140, 1);
    EXPECT_NEAR(target->local.y, 180, 1);
    EXPECT_NEAR(joint->target().x, 140, 1e-3);

    // A weak grip barely moves it.
    joint->setMaxForce(0.01);
    joint->setTarget(300, 180);
    run(1);
    EXPECT_LT(target->local.x, 145);

    joint->removeSelf();
    EXPECT_FALSE(joint->isActive());
}

TEST_F(PhysicsWorldTest, ABodyFollowsItsObjectInsideMovedAndRotatedGroupsAndTheOtherWayRound) {
    world.setGravity(0, 0);
    auto target = at(10, 10);
    target->parent.tx = 100;
    target->parent.ty = 50;
    auto body = world.addBody(target, ball(5));
    EXPECT_NEAR(body->position().x, 110, 1e-4);
    EXPECT_NEAR(body->position().y, 60, 1e-4);

    body->setLinearVelocity(30, 0);  // 30 content units a second
    run(1);
    EXPECT_NEAR(body->position().x, 140, 0.1);
    EXPECT_NEAR(target->local.x, 40, 0.1);  // written back in the group's own coordinates

    target->parent.tx = 200;  // the group moves: the body goes with it
    world.step(kFrame);
    // 140 plus the group's shift of 100, plus half a unit for one step at 30 units a second.
    EXPECT_NEAR(body->position().x, 240.5, 0.1);
    EXPECT_NEAR(target->content().x, body->position().x, 1e-3);

    target->local.y = 30;  // the object moves inside its group
    world.step(kFrame);
    EXPECT_NEAR(body->position().y, 80, 1e-3);

    // A group turned a quarter clockwise: the body's rotation adds the group's.
    auto turned = at(10, 0);
    turned->parent = {0, 1, -1, 0, 100, 100};
    auto spun = world.addBody(turned, ball(5));
    EXPECT_NEAR(spun->position().x, 100, 1e-4);
    EXPECT_NEAR(spun->position().y, 110, 1e-4);
    EXPECT_NEAR(spun->rotation(), 90, 1e-4);
    spun->setLinearVelocity(0, 60);  // straight down on screen
    // Half a second at 60 units a second is 30 down: content y goes from 110 to 140 and local x
    // from 10 to 40, while the local rotation stays 0 because the group's 90 is taken off again.
    run(0.5);
    EXPECT_NEAR(turned->content().y, 140, 0.1);
    EXPECT_NEAR(turned->local.x, 40, 0.1);  // down on screen is the group's own +x
    EXPECT_NEAR(turned->local.rotation, 0, 1e-3);
}

TEST_F(PhysicsWorldTest, ABodyGoesWithItsObject) {
    // Made without at(), which would keep it in targets_: here the test holds the only owning
    // pointer, so reset() really destroys the object, and after the next step its body must be
    // gone.
    auto target = std::make_shared<FakeTarget>();
    auto body = world.addBody(target, ball(5));
    target.reset();
    world.step(kFrame);
    EXPECT_FALSE(body->isInWorld());
    EXPECT_EQ(world.bodyCount(), 0u);
}

TEST_F(PhysicsWorldTest, BodyKindsDampingGravityScaleAndFixedRotation) {
    auto falling = world.addBody(at(0, 0), ball(5));
    auto floating = world.addBody(at(50, 0), ball(5));
    floating->setGravityScale(0);
    auto kinematic = world.addBody(at(100, 0), ball(5, BodyType::Kinematic));
    kinematic->setLinearVelocity(0, 30);
    auto damped = world.addBody(at(150, 0), ball(5));
    // Damping holds the speed near 294 / 22, about 13 units a second, so the body falls about 13
    // units in the second, against some 147 undamped.
    damped->setLinearDamping(22);
    auto fixed = world.addBody(at(200, 0), ball(5));
    fixed->setFixedRotation(true);
    fixed->applyTorque(5);
    auto spinning = world.addBody(at(250, 0), ball(5));
    spinning->setAngularVelocity(90);

    run(1);

    EXPECT_NEAR(falling->position().y, 9.8 * 30 / 2, 6);  // half g t squared, in content units
    EXPECT_NEAR(floating->position().y, 0, 1e-6);
    EXPECT_NEAR(kinematic->position().y, 30, 0.1);  // gravity leaves it alone
    EXPECT_LT(damped->position().y, 20);
    EXPECT_NEAR(fixed->rotation(), 0, 1e-6);
    EXPECT_NEAR(spinning->rotation(), 90, 1);
    EXPECT_TRUE(fixed->isFixedRotation());
}

TEST_F(PhysicsWorldTest, ImpulsesAndForcesUseTheEngineUnits) {
    world.setGravity(0, 0);
    auto body = world.addBody(at(0, 0), ball(15));  // half a metre: pi / 4 kg at density 1
    EXPECT_NEAR(body->mass(), 3.14159265 / 4, 1e-4);
    body->applyLinearImpulse(1, 0, 0, 0);
    EXPECT_NEAR(body->linearVelocity().x, 30 / body->mass(), 1e-3);  // one newton second: 1/m metres a second
    auto pushed = world.addBody(at(0, 100), ball(15));
    // The force is given again before every step, so 60 pushes of 1 N for 1/60 s each add up to
    // the same 1 N s as the impulse above.
    for (int i = 0; i < 60; ++i) {
        pushed->applyForceToCenter(0, 1);
        world.step(kFrame);
    }
    EXPECT_NEAR(pushed->linearVelocity().y, 30 / pushed->mass(), 0.05);  // one newton for a second
}

// The floor's top is at 90, so a ball of radius 5 that lands stops near 85, and one that passes is
// far below after 1.5 s. A shared negative group index rules a contact out and a shared positive
// one forces it; otherwise each side's mask must include the other's category.
TEST_F(PhysicsWorldTest, CategoryMaskAndGroupDecideWhatCollides) {
    struct Case {
        const char* name;
        std::uint16_t category, mask;
        std::int16_t ballGroup, floorGroup;
        bool lands;
    };
    const Case cases[] = {
        {"defaults", 1, 0xFFFF, 0, 0, true},
        {"mask leaves out the floor", 2, 0xFFFF & ~1, 0, 0, false},
        {"floor's mask leaves out the ball", 4, 0xFFFF, 0, 0, false},
        {"same negative group", 1, 0xFFFF, -3, -3, false},
        {"same positive group beats the mask", 2, 0xFFFF & ~1, 3, 3, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case, so no floor or ball from an earlier one is in the way.
        // Gravity is not set here, so the balls fall by the world's default.
        physics::World w;
        w.start();
        BodyDef floorDef = solid(BodyType::Static);
        floorDef.fixtures[0].maskBits = c.category == 4 ? 0xFFFF & ~4 : 0xFFFF;
        floorDef.fixtures[0].groupIndex = c.floorGroup;
        w.addBody(box(0, 100, 50, 10), floorDef);
        BodyDef ballDef = ball(5);
        ballDef.fixtures[0].categoryBits = c.category;
        ballDef.fixtures[0].maskBits = c.mask;
        ballDef.fixtures[0].groupIndex = c.ballGroup;
        auto target = at(0, 0);
        w.addBody(target, ballDef);
        for (int i = 0; i < 90; ++i) w.step(kFrame);
        EXPECT_EQ(target->local.y < 90, c.lands) << target->local.y;
    }
}

TEST_F(PhysicsWorldTest, PreCollisionCanLetABodyThrough) {
    auto floor = world.addBody(box(0, 100, 50, 10), solid(BodyType::Static));
    auto target = at(0, 0);
    auto body = world.addBody(target, ball(5));
    int calls = 0;
    // The event comes by non-const reference because the listener answers through it: enabled =
    // false keeps this contact from stopping the ball.
    auto s = body->addPreCollisionListener([&](physics::PreCollisionEvent& e) {
        ++calls;
        EXPECT_EQ(e.other, floor);
        e.enabled = false;
    });
    run(2);
    EXPECT_GT(calls, 0);
    EXPECT_GT(target->local.y, 120);
}

TEST_F(PhysicsWorldTest, PistonJointKeepsABodyOnItsAxisWithinItsLimits) {
    auto anchor = world.addBody(box(100, 100, 10, 10), solid(BodyType::Static));
    auto slider = world.addBody(box(100, 100, 5, 5), solid(BodyType::Dynamic));
    auto piston = world.newPistonJoint(anchor, slider, 100, 100, 1, 0);
    run(1);
    EXPECT_NEAR(slider->position().y, 100, 0.05);  // gravity cannot pull it off the axis

    piston->setMotorEnabled(true);
    piston->setMaxMotorForce(1000);
    // At 60 units a second the slider would be about 120 away after two seconds; the upper limit
    // of 40 has to hold it against the motor.
    piston->setMotorSpeed(60);
    piston->setLimits(-20, 40);
    piston->setLimitEnabled(true);
    run(2);
    EXPECT_NEAR(piston->translation(), 40, 0.5);
    EXPECT_NEAR(slider->position().x, 140, 0.5);
    EXPECT_TRUE(piston->isLimitEnabled());

    slider->removeSelf();  // the joint goes with its body
    EXPECT_FALSE(piston->isActive());
    EXPECT_EQ(piston->translation(), 0);
}

TEST_F(PhysicsWorldTest, RayCastsFindSolidBodiesInTheAskedOrder) {
    auto near = world.addBody(box(100, 0, 10, 10), solid(BodyType::Static));
    auto far = world.addBody(box(200, 0, 10, 10), solid(BodyType::Static));
    BodyDef sensorDef = solid(BodyType::Static);
    sensorDef.fixtures[0].isSensor = true;
    // Lies across the ray in front of both solid boxes; the results below must not include it.
    world.addBody(box(50, 0, 10, 10), sensorDef);

    // Without a behaviour argument only the nearest hit comes back: the left face of the near box,
    // at 100 - 10 = 90, with a normal of -1 pointing back towards the start.
    auto closest = world.rayCast(0, 0, 300, 0);
    ASSERT_EQ(closest.size(), 1u);
    EXPECT_EQ(closest[0].body, near);
    EXPECT_NEAR(closest[0].x, 90, 0.01);
    EXPECT_NEAR(closest[0].normalX, -1, 1e-4);

    // Cast from the right, so the far box comes first although it was added second: the order
    // follows the distance along the ray and not the order of adding.
    auto sorted = world.rayCast(300, 0, 0, 0, physics::RayCastBehaviour::Sorted);
    ASSERT_EQ(sorted.size(), 2u);
    EXPECT_EQ(sorted[0].body, far);
    EXPECT_EQ(sorted[1].body, near);
    EXPECT_EQ(world.rayCast(0, 0, 300, 0, physics::RayCastBehaviour::Any).size(), 1u);
    EXPECT_TRUE(world.rayCast(0, 50, 300, 50).empty());
    EXPECT_TRUE(world.rayCast(5, 5, 5, 5).empty());
}

TEST_F(PhysicsWorldTest, BadDefinitionsFailAtTheCall) {
    auto fixture = [](std::vector<physics::Vec> shape) {
        BodyDef d;
        FixtureDef f;
        f.shape = std::move(shape);
        d.fixtures = {f};
        return d;
    };
    // Each definition has one thing wrong, and at(0, 0) gives no bounds, which is what makes the
    // fourth one fail.
    const std::vector<std::pair<std::string, BodyDef>> bad = {
        {"two points", fixture({{0, 0}, {10, 0}})},
        {"nine points", fixture({{0, 0}, {1, 0}, {2, 1}, {3, 3}, {3, 5}, {2, 7}, {0, 8}, {-1, 6}, {-1, 2}})},
        {"points on a line", fixture({{0, 0}, {10, 0}, {20, 0}})},
        {"no shape and no bounds", solid(BodyType::Dynamic)},
        {"negative radius", ball(-3)},
    };
    for (const auto& [name, def] : bad) {
        SCOPED_TRACE(name);
        EXPECT_THROW(world.addBody(at(0, 0), def), platform::LibraryError);
    }
    // A refused addBody must leave no half-made body behind.
    EXPECT_EQ(world.bodyCount(), 0u);
    auto body = world.addBody(at(0, 0), ball(5));
    EXPECT_THROW(body->setLinearVelocity(std::nan(""), 0), platform::LibraryError);
    EXPECT_THROW(world.newTouchJoint(body, INFINITY, 0), platform::LibraryError);
    EXPECT_THROW(world.addBody(at(std::nan(""), 0), ball(5)), platform::LibraryError);
    // Steps after the refused values to show that none of them got into the engine, where a NaN
    // would spread to the position.
    world.step(kFrame);
    EXPECT_TRUE(std::isfinite(body->position().y));
    physics::World unstarted;
    try {
        (void)unstarted.addBody(ball(5));
        FAIL();
    } catch (const platform::LibraryError& e) {
        EXPECT_STREQ(e.what(), "ERROR : Physics : addBody - the physics world has not been started");
    }
}

TEST_F(PhysicsWorldTest, AListenerThatThrowsFailsTheStepAfterTheStepHasFinished) {
    auto floor = world.addBody(box(0, 100, 50, 10), solid(BodyType::Static));
    auto body = world.addBody(at(0, 85), ball(5));
    auto s = floor->addCollisionListener(
        [](const CollisionEvent&) { throw std::runtime_error("listener failed"); });
    bool thrown = false;
    for (int i = 0; i < 30 && !thrown; ++i) {
        try {
            world.step(kFrame);
        } catch (const std::runtime_error&) {
            thrown = true;
        }
    }
    EXPECT_TRUE(thrown);
    // step() must release the lock before the exception leaves it, or later changes to the world
    // would go on waiting.
    EXPECT_FALSE(world.isLocked());
    const double y = body->position().y;
    body->setLinearVelocity(0, -60);
    world.step(kFrame);  // the world still steps
    EXPECT_LT(body->position().y, y);
}

TEST_F(PhysicsWorldTest, StopRemovesEverythingAndPauseHoldsTheWorld) {
    auto target = at(0, 0);
    auto body = world.addBody(target, ball(5));
    world.pause();
    // step() is still called 60 times here; on a paused world it must do nothing, so y is exactly
    // 0.
    run(1);
    EXPECT_DOUBLE_EQ(target->local.y, 0);
    // start() also resumes a paused world, with its bodies kept.
    world.start();
    run(0.5);
    EXPECT_GT(target->local.y, 0);
    world.stop();
    EXPECT_FALSE(world.isStarted());
    EXPECT_FALSE(body->isInWorld());
    EXPECT_EQ(world.bodyCount(), 0u);
    world.start();
    EXPECT_NEAR(world.gravity().y, 9.8, 1e-6);  // gravity is kept across worlds
}
