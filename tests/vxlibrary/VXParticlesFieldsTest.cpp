// Force fields of the particle engine: their modes on plain and physics particles, their enter and
// leave events, and their outlines.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/display/Stage.hpp"
#include "platform/physics/World.hpp"
#include "vxlibrary/VXParticles.hpp"
#include "vxlibrary/support/ParticlesFixture.hpp"

using platform::Table;
using platform::TableRef;
using platform::Value;

namespace {

// Checks fields by what one update does to single particles. Types and fields are made first,
// one() starts an emitter for one particle, and step() or a frame of the runtime then gives birth
// to it, moves it and applies the fields. listen() gathers the events of several fields in one
// list, so their order across fields can be compared too.
class VXParticlesFieldsTest : public test::ParticlesFixture {
  protected:
    // One particle of the type, born at (x, 100) in the next update.
    void one(const std::string& type, double x = 100) {
        // The counter gives e1, e2 and so on, which lets a test call this more than once and also
        // address an emitter by its name.
        const std::string name = "e" + std::to_string(++emitters_);
        ps().CreateEmitter(name, x, 100);
        ps().AttachParticleType(name, type, 1, 0, 0);
        ps().StartEmitter(name, true);
    }
    // Records the phases each field tells, as "field:phase".
    void listen(const std::string& field) {
        ps().AddFXListener(field, [this](const TableRef& e) {
            heard.push_back(e->get("name").asString() + ":" + e->get("phase").asString());
            // The whole event is kept beside the short text, for tests that look at its other
            // values.
            events.push_back(e);
            return false;
        });
    }
    int emitters_ = 0;
    std::vector<std::string> heard;
    std::vector<TableRef> events;
};

TEST_F(VXParticlesFieldsTest, AFieldActsOnlyOnTypesOfItsFxIdAndKillsInTheSamePass) {
    ps().CreateParticleType("plain", dotType());
    ps().CreateParticleType("marked", dotType({{"fxID", 3}}));
    // Mode 2 kills. Both particles are born at the field's centre, so only the last argument, the
    // fxID, decides which one dies.
    ps().CreateFXField("kill", 2, 100, 100, 1, 50, false, 3);
    one("plain");
    one("marked");
    step(10);
    auto p = living();
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0]->PType->name(), "plain");
    // Right after the pass the count still includes the killed particle, though living() no longer
    // lists it.
    EXPECT_EQ(ps().CountParticles(), 2);
}

TEST_F(VXParticlesFieldsTest, AParticleOnTheCircleIsInsideAndADisabledFieldDoesNothing) {
    ps().CreateParticleType("still", dotType());
    // The particle at x 100 is exactly 10 from this centre, which equals the radius.
    ps().CreateFXField("edge", 0, 110, 100, 1, 10);
    // This field would kill the particle if it were on, so the survivor below shows that it was
    // skipped.
    ps().CreateFXField("off", 2, 100, 100, 1, 50);
    ps().EnableFXField("off", false);
    listen("edge");
    listen("off");
    one("still");
    step(10);
    EXPECT_EQ(heard, std::vector<std::string>{"edge:enter"});
    ASSERT_EQ(livingCount(), 1u);
    // A particle remembers the field it is in by the field's id.
    EXPECT_EQ(living()[0]->currFXField, ps().GetFXField("edge")->uniqueID());
    EXPECT_FALSE(ps().GetFXField("off")->enabled());
}

TEST_F(VXParticlesFieldsTest, AttractionSparesTheCentreButThePositionIsComputedAnewWithoutTheEmitterScale) {
    ps().CreateParticleType("mover", dotType({{"velocityStart", 1000}, {"directionStart", 90}}));
    ps().CreateParticleType("still", dotType());
    // Only particles without an fxID meet this field; "pulled" carries 7 and meets the next one.
    ps().CreateFXField("near", 0, 112, 100, 1000, 50);
    ps().CreateFXField("far", 0, 250, 100, 1500, 100, false, 7);
    ps().CreateParticleType("pulled", dotType({{"fxID", 7}, {"killOutsideScreen", false}}));
    one("mover");
    // "e1" is the name one() gave to the first emitter. The scale still counts, because the birth
    // happens in the step below.
    ps().SetEmitterScale("e1", 2);
    one("pulled", 200);
    step(10);
    auto p = living();
    ASSERT_EQ(p.size(), 2u);
    // Moved to 120 at the emitter's scale, 8 from the centre: no pull, but 10 units from lastX.
    EXPECT_NEAR(p[0]->xSpeed, 1, 1e-12);
    EXPECT_NEAR(p[0]->object->x(), 110, 1e-9);
    // 50 from the centre of a field of radius 100: k = 0.5 x 1500 / 1500.
    EXPECT_NEAR(p[1]->xSpeed, 25, 1e-9);
    // The speed is the 50 units to the centre times k, so 25 per ms, and ten ms carry the particle
    // from 200 to 450, far past the centre at 250.
    EXPECT_NEAR(p[1]->object->x(), 200 + 25 * 10, 1e-9);
}

TEST_F(VXParticlesFieldsTest, RepellingSendsAParticleAwayFromTheCentre) {
    ps().CreateParticleType("mover",
                            dotType({{"velocityStart", 1000}, {"directionStart", 90}, {"bounciness", 0.5}}));
    // The particle comes from the left at 1 unit per ms. It is sent back at that speed times its
    // bounciness of 0.5, hence -0.5.
    ps().CreateFXField("repel", 1, 120, 100, 1, 50);
    one("mover");
    step(10);
    // at() throws on an empty list, so a missing particle fails the test instead of reading past
    // the end.
    const vxlibrary::Particle* p = living().at(0);
    EXPECT_NEAR(p->xSpeed, -0.5, 1e-9);
    EXPECT_NEAR(p->ySpeed, 0, 1e-9);
    // Computed from the starting point, 100 - 0.5 x 10, and not from the 110 it had reached before
    // the field acted.
    EXPECT_NEAR(p->object->x(), 95, 1e-9);
}

TEST_F(VXParticlesFieldsTest, PushingFollowsTheFieldsTurn) {
    const struct {
        double rotation;
        // A field that isn't turned pushes up, which is negative y; a quarter turn pushes right.
        double xSign, ySign;
    } cases[] = {{0, 0, -1}, {90, 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rotation);
        // to_string() writes a double with six decimals, so the names are "push0.000000" and
        // "push90.000000".
        const std::string name = "push" + std::to_string(c.rotation);
        const std::string type = "t" + std::to_string(c.rotation);
        // The ids are 1 and 91. The first field is still there in the second round at the same
        // place, and the differing ids keep it off the new particle.
        ps().CreateParticleType(type, dotType({{"fxID", c.rotation + 1}}));
        ps().CreateFXField(name, 3, 100, 100, 1500, 100, true, c.rotation + 1);
        ps().GetFXField(name)->setRotation(c.rotation);
        one(type);
        step(10);
        // The first round's particle may still be listed, so the newest is taken from the end.
        const vxlibrary::Particle* p = living().back();
        // k = 1 at the centre: the speed becomes the field's unit direction.
        EXPECT_NEAR(p->xSpeed, c.xSign, 1e-9);
        EXPECT_NEAR(p->ySpeed, c.ySign, 1e-9);
    }
    EXPECT_TRUE(ps().GetFXField("push0.000000")->arrow());
}

TEST_F(VXParticlesFieldsTest, ASetVelocityIsTheStrengthPerSecondInTheFieldsDirection) {
    // The world must run before the birth, or "ball" would become a plain particle without a body.
    rt().physics().start();
    rt().physics().setGravity(0, 0);
    ps().CreateParticleType("plain", dotType());
    ps().CreateParticleType("ball", dotType({{"PhysicsMaterial", Table::record({{"radius", 4}})}}));
    ps().CreateFXField("drive", 4, 100, 100, 200, 50);
    ps().GetFXField("drive")->setRotation(90);
    one("plain");
    one("ball");
    // From here each frame of the runtime updates the particles and steps the world, which step()
    // is not used for in this test.
    ps().StartAutoUpdate();
    rt().stepFrame();
    auto p = living();
    ASSERT_EQ(p.size(), 2u);
    // Plain particles count in units per ms, so 200 per second becomes 0.2. The body below keeps
    // units per second.
    EXPECT_NEAR(p[0]->xSpeed, 0.2, 1e-12);
    EXPECT_NEAR(p[0]->ySpeed, 0, 1e-12);
    ASSERT_TRUE(p[1]->isPhysicsParticle);
    rt().stepFrame();  // the velocity was set before the world's step
    EXPECT_NEAR(p[1]->body->linearVelocity().x, 200, 1e-3);
    EXPECT_NEAR(p[1]->body->linearVelocity().y, 0, 1e-3);
}

TEST_F(VXParticlesFieldsTest, PassingThroughAFieldTellsEnterOnceAndLeaveOnce) {
    ps().CreateParticleType("mover", dotType({{"velocityStart", 1000}, {"directionStart", 90}}));
    // A strength of 0 leaves the speed alone, so the field only watches. It covers x 130 to 170.
    ps().CreateFXField("A", 0, 150, 100, 0, 20);
    listen("A");
    one("mover");
    // Twelve steps of 10 units bring the particle from 100 to 220, well beyond the field.
    for (int i = 0; i < 12; ++i) step(10);
    EXPECT_EQ(heard, (std::vector<std::string>{"A:enter", "A:leave"}));
    const TableRef& e = events[0];
    EXPECT_EQ(e->get("FXField").asObject(), ps().GetFXField("A"));
    EXPECT_EQ(e->get("particleType"), Value("mover"));
    // The event carries the display object, not the particle's own record.
    EXPECT_EQ(e->get("Particle").asObject(), living().at(0)->object);
}

TEST_F(VXParticlesFieldsTest, OverlappingFieldsTellEnterFromTheFirstAndLeaveFromTheLast) {
    ps().CreateParticleType("mover", dotType({{"velocityStart", 1000}, {"directionStart", 90}}));
    ps().CreateFXField("A", 0, 150, 100, 0, 20);
    // A covers 130 to 170 and B 150 to 190. The particle is never outside both on the way, so the
    // change from A to B tells nothing.
    ps().CreateFXField("B", 0, 170, 100, 0, 20);
    listen("A");
    listen("B");
    one("mover");
    for (int i = 0; i < 12; ++i) step(10);
    EXPECT_EQ(heard, (std::vector<std::string>{"A:enter", "B:leave"}));
}

TEST_F(VXParticlesFieldsTest, OnlyTheLastListenerIsTheFieldsOwnAndDeletingRemovesTheField) {
    ps().CreateParticleType("still", dotType());
    ps().CreateFXField("f", 0, 100, 100, 1, 10, true);
    // Holding the field here keeps the object alive after its deletion, so that its parent can
    // still be checked.
    auto field = ps().GetFXField("f");
    EXPECT_TRUE(field->isVisible());
    EXPECT_EQ(field->outline()->radius(), 10);
    EXPECT_EQ(field->outline()->strokeColor(), platform::display::Color::rgba(0, 255, 255));
    EXPECT_FALSE(field->arrow());  // an arrow only for pushing and driving fields
    listen("f");
    listen("f");
    one("still");
    step(10);
    EXPECT_EQ(heard.size(), 2u);  // both listeners hear the one enter
    ps().RemoveFXListener("f");
    EXPECT_FALSE(field->hasListener());
    // The old particle is already inside and would not enter again; a new one is needed to cause
    // another enter.
    ps().DeleteParticle(1);
    one("still");
    step(10);
    EXPECT_EQ(heard.size(), 2u);  // without its own listener the field tells nothing
    ps().DeleteFXField("f");
    EXPECT_FALSE(ps().GetFXField("f"));
    EXPECT_FALSE(field->parent());
    // The field must leave the index as well as the map of names and the display tree.
    EXPECT_TRUE(ps().FXFieldIndex().empty());
}

}  // namespace
