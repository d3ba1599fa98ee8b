/*
 * Runs the physics world through the runtime instead of stepping it by hand, and checks that one
 * frame makes one step and that work deferred from a collision listener is done before that frame
 * ends. The world writes its results into the ball's pose, and the frame counter ties the
 * collision to the deferred call.
 */
#include <gtest/gtest.h>

#include "platform/physics/World.hpp"
#include "platform/support/TestRuntime.hpp"

namespace physics = platform::physics;

namespace {

struct Ball : physics::Target {
    physics::Pose pose;
    physics::Pose physicsLocalPose() const override { return pose; }
    void setPhysicsLocalPose(const physics::Pose& p) override { pose = p; }
};

}  // namespace

class RuntimePhysicsTest : public test::RuntimeFixture {};

TEST_F(RuntimePhysicsTest, TheWorldStepsOncePerFrameAndWorkDeferredInACollisionRunsInThatFrame) {
    auto& world = rt().physics();
    EXPECT_FALSE(world.isStarted());
    world.start();
    world.setGravity(0, 0);
    auto ball = std::make_shared<Ball>();
    physics::BodyDef def;
    def.fixtures = {physics::FixtureDef{.bounce = 0, .radius = 5}};
    auto body = world.addBody(ball, def);
    body->setLinearVelocity(60, 0);
    rt().advance(1000);
    EXPECT_NEAR(ball->pose.x, 60, 0.5);  // sixty steps of a sixtieth of a second

    auto wallTarget = std::make_shared<Ball>();
    wallTarget->pose = {100, 0, 0};
    auto wall = world.addBody(wallTarget, [] {
        physics::BodyDef d;
        d.type = physics::BodyType::Static;
        d.fixtures = {physics::FixtureDef{.radius = 10}};
        return d;
    }());
    std::uint64_t collidedIn = 0, deferredIn = 0;
    auto s = wall->addCollisionListener([&](const physics::CollisionEvent& e) {
        if (e.phase != physics::CollisionPhase::Began) return;
        collidedIn = rt().frameCount();
        rt().defer([&] { deferredIn = rt().frameCount(); });
    });
    // The ball's edge is at 65 and the wall's at 90, so at 60 units a second the gap of 25 closes
    // after about 0.4 s, well inside this second.
    rt().advance(1000);
    ASSERT_NE(collidedIn, 0u);
    EXPECT_EQ(deferredIn, collidedIn);
}
