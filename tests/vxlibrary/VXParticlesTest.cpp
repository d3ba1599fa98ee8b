// The particle engine's types, emitters, update step, freezing, slots and clean-up.

#include "vxlibrary/VXParticles.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "platform/display/Group.hpp"
#include "platform/display/Rect.hpp"
#include "platform/display/Stage.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/support/ParticlesFixture.hpp"

using platform::Table;
using platform::TableRef;
using platform::Value;
namespace display = platform::display;

namespace {

// Every test starts from the base fixture's service plus one registered type named "dot". Its
// helper lets a test build an emitter in a single call, and step(ms), used throughout, moves the
// clock on and runs the particle update.
class VXParticlesTest : public test::ParticlesFixture {
  protected:
    // A long-lived, still sheet type, and an emitter at (100, 100) with it attached.
    void emitter(const std::string& name, double rate, double duration, double delay, bool loop = false,
                 const std::string& type = "dot") {
        // The emitter is created only when the name is new, so a second call with the same name
        // attaches a further type to the existing one. In that case the loop argument has no
        // effect, since only creation uses it.
        if (!ps().GetEmitter(name)) ps().CreateEmitter(name, 100, 100, 0, false, loop);
        ps().AttachParticleType(name, type, rate, duration, delay);
    }
    void SetUp() override {
        ParticlesFixture::SetUp();
        // A lifetime of 100000 ms and no killing at the screen edge keep "dot" particles alive
        // through a whole test, so the living count changes only through births and explicit
        // clearing.
        ps().CreateParticleType("dot", dotType({{"lifeTime", 100000}, {"killOutsideScreen", false}}));
    }
};

TEST_F(VXParticlesTest, LoadPublishesOneServiceWithTheScreenSize) {
    // A further load() has to hand back the instance the fixture already holds. A second instance
    // would have its own types, emitters and slots.
    EXPECT_EQ(vxlibrary::VXParticles::load(), ps_);
    EXPECT_EQ(vxlibrary::requireGlobalObject<vxlibrary::VXParticles>("VXParticles"), ps_);
    EXPECT_EQ(ps().gScrW(), 320);
    EXPECT_EQ(ps().gScrH(), 480);
    EXPECT_DOUBLE_EQ(ps().gGravity(), 0.98);
    EXPECT_FALSE(ps().autoUpdating());
}

// For a one-shot start the rate is a total, not a number per second, and its fraction is cut off:
// 1.5 gives one particle and 0.5 gives none.
TEST_F(VXParticlesTest, AOneShotStartGivesTheWholeRateOnceAfterTheDelay) {
    const struct {
        double rate;
        std::size_t count;
    } cases[] = {{2, 2}, {1.5, 1}, {0.5, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        const std::string name = "e" + std::to_string(c.rate);
        emitter(name, c.rate, 1000, 200);
        ps().StartEmitter(name, true);
        step(150);
        EXPECT_EQ(livingCount(), 0u);  // still within the delay
        EXPECT_EQ(ps().EmitterIsActive(name), true);
        // Now 250 ms after the start, 50 past the delay. The total arrives in this one update and
        // the emitter goes inactive, although its duration of 1000 ms is far from over.
        step(100);
        EXPECT_EQ(livingCount(), c.count);
        EXPECT_EQ(ps().EmitterIsActive(name), false);  // the type is done, so is the emitter
        step(100);
        EXPECT_EQ(livingCount(), c.count);
        // Particles of this case would outlive the loop turn, so they are removed to let the next
        // case count from zero.
        ps().ClearParticles();
    }
}

TEST_F(VXParticlesTest, OneShotStartsMakeABurstEachAndTheEmitterRestsBetween) {
    // With no delay and no duration, each start is used up by the next update. The particles live
    // for 100000 ms, so the six bursts add up to 3, 6, 9 and so on to 18.
    emitter("e", 3, 0, 0);
    for (int burst = 1; burst <= 6; ++burst) {
        ps().StartEmitter("e", true);
        EXPECT_EQ(ps().EmitterIsActive("e"), true);
        step(300);
        EXPECT_EQ(livingCount(), 3u * burst);
        EXPECT_EQ(ps().EmitterIsActive("e"), false);
    }
}

TEST_F(VXParticlesTest, LoopingEmittersStartAgainWhenTheirTypesAreDone) {
    // At 250 per second an update of 100 ms yields exactly 25 particles, which leaves no fraction
    // to blur the total.
    emitter("loop", 250, 1500, 0, true);
    ps().StartEmitter("loop");
    const double started = ps().now();
    for (int i = 0; i < 15; ++i) step(100);
    EXPECT_EQ(ps().GetEmitter("loop")->startTime(), started);  // 1500: the end time is not yet passed
    step(100);
    // The restart is stamped with the time of the update that noticed the end, 1600, not with the
    // nominal end at 1500. A loop's period therefore depends on the update interval.
    EXPECT_EQ(ps().GetEmitter("loop")->startTime(), started + 1600);
    // The update that restarts the emitter adds its 25 just once: 15 updates up to 1500 ms and one
    // at 1600 make 16 x 25 = 400.
    EXPECT_EQ(livingCount(), 16u * 25);
    EXPECT_EQ(ps().EmitterIsActive("loop"), true);

    // A looping one-shot emitter bursts at every update.
    emitter("burst", 2, 1000, 0, true);
    ps().ClearParticles();
    // "loop" is still active and would add its own births to the counts below, so it has to be
    // stopped first.
    ps().StopEmitter("loop");
    ps().StartEmitter("burst", true);
    // The type's duration of 1000 ms does not hold back the restart: three updates only 10 ms
    // apart give 2, 4 and 6 particles.
    for (int i = 1; i <= 3; ++i) {
        step(10);
        EXPECT_EQ(livingCount(), 2u * i);
    }
}

TEST_F(VXParticlesTest, ADurationOfNoTimeEmitsDuringExactlyOneUpdate) {
    emitter("e", 250, 0, 0);
    ps().StartEmitter("e");
    // The first update still counts in full, 250 per second over 100 ms, even though the duration
    // is zero. The second one finds the end time passed and adds nothing.
    step(100);
    EXPECT_EQ(livingCount(), 25u);
    step(100);
    EXPECT_EQ(livingCount(), 25u);
    EXPECT_EQ(ps().EmitterIsActive("e"), false);
}

TEST_F(VXParticlesTest, AnEmitterWithoutTypesStopsAtItsFirstUpdateAndCanDestroyItself) {
    // The emitters are created directly because the helper would attach a type. The two differ in
    // the last argument, which makes "gone" delete itself when it stops.
    ps().CreateEmitter("plain", 0, 0);
    ps().CreateEmitter("gone", 0, 0, 0, false, false, true);
    ps().StartEmitter("plain");
    ps().StartEmitter("gone");
    step(10);
    EXPECT_EQ(ps().EmitterIsActive("plain"), false);
    EXPECT_FALSE(ps().GetEmitter("gone"));
    EXPECT_EQ(ps().EmitterIndex(), std::vector<std::string>{"plain"});
}

TEST_F(VXParticlesTest, CountsCarryTheirFractionUntilARestartDropsIt) {
    // Rates of 1000 / 64 and 1000 / 128 per second keep the counts exact in binary.
    ps().CreateParticleType("other", dotType({{"lifeTime", 100000}}));
    // 15.625 per second over 96 ms is 1.5 particles. The duration of 100000 ms keeps the emitter
    // running through all the steps, so only the explicit StartEmitter() call below restarts it.
    emitter("e", 15.625, 100000, 0);
    ps().StartEmitter("e");
    step(96);  // 1.5 particles: one born, half carried
    EXPECT_EQ(livingCount(), 1u);
    ps().AttachParticleType("e", "other", 1000, 100000, 0);  // emits from the next start only
    // 7.8125 per second over 96 ms adds 0.75 to the carried 0.5. That makes 1.25: one birth, with
    // 0.25 carried on. Changing the rate must leave the carried part alone.
    ps().ChangeEmissionRate("e", "dot", 7.8125);             // 0.75 more: with the half, one
    step(96);
    EXPECT_EQ(livingCount(), 2u);
    ps().ChangeEmissionRate("e", "dot", 15.625);
    step(96);
    EXPECT_EQ(livingCount(), 3u);  // 0.25 + 1.5: one more, 0.75 carried
    ps().StartEmitter("e");        // afresh: the carried part is dropped, the new type joins
    step(96);
    // After the restart "dot" gives 1 from its 1.5 and "other" gives 96 from 1000 per second over
    // 96 ms. Had the carried 0.75 survived, "dot" would have reached 2.25 and given 2.
    EXPECT_EQ(livingCount(), 3u + 1 + 96);
}

TEST_F(VXParticlesTest, AParticleBornInAnUpdateIsMovedByThatWholeUpdate) {
    // Speeds are in units per second and direction 90 points right, so 50 ms at 1000 move the
    // particle from x = 100 to 150 and leave y as it was.
    ps().CreateParticleType("mover",
                            dotType({{"velocityStart", 1000}, {"directionStart", 90}, {"lifeTime", 400}}));
    emitter("e", 1, 0, 0, false, "mover");
    ps().StartEmitter("e", true);
    step(50);
    auto p = living();
    ASSERT_EQ(p.size(), 1u);
    EXPECT_NEAR(p[0]->object->x(), 150, 1e-9);
    EXPECT_NEAR(p[0]->object->y(), 100, 1e-9);
    // lastX holds the position before the latest move, which after a single update is the place of
    // birth.
    EXPECT_NEAR(p[0]->lastX, 100, 1e-9);
    // Travel is taken from the clock time since the previous update. The clock has not moved, so a
    // repeated call must not move the particle again.
    ps().Update();  // a second update in the same frame advances nothing
    EXPECT_NEAR(p[0]->object->x(), 150, 1e-9);
}

TEST_F(VXParticlesTest, AHalfTimeScaleHalvesTheTravelButNotTheLifetime) {
    ps().CreateParticleType("mover",
                            dotType({{"velocityStart", 1000}, {"directionStart", 90}, {"lifeTime", 400}}));
    // The scale is applied to travel alone: 1000 per second x 0.1 s x 0.5 = 50 units for each
    // update of 100 ms.
    ps().setTimeScale(0.5);
    emitter("e", 1, 0, 0, false, "mover");
    ps().StartEmitter("e", true);
    step(100);
    ASSERT_EQ(livingCount(), 1u);
    EXPECT_NEAR(living()[0]->object->x(), 150, 1e-9);
    // The particle was born in the first update, so these three bring its age to 300 of 400 ms.
    // Its x is now 100 + 4 x 50 = 300, still inside the 320 wide screen.
    for (int i = 0; i < 3; ++i) step(100);
    ASSERT_EQ(livingCount(), 1u);  // 300 ms after its birth
    EXPECT_NEAR(living()[0]->object->x(), 300, 1e-9);
    step(100);
    EXPECT_EQ(livingCount(), 0u);  // 400 ms after its birth
}

TEST_F(VXParticlesTest, FrozenTimeNeitherMovesNorAgesParticles) {
    platform::log::Capture log;
    ps().CreateParticleType("mover",
                            dotType({{"velocityStart", 100}, {"directionStart", 90}, {"lifeTime", 1000}}));
    emitter("e", 1, 0, 0, false, "mover");
    ps().StartEmitter("e", true);
    step(100);
    const vxlibrary::Particle* p = living().at(0);
    // Position and time left are taken just before the freeze, to be compared once the frozen time
    // has passed.
    const double x = p->object->x(), left = p->killTime - ps().now();
    ps().Freeze();
    // The state tells who froze the system: 0 is running, 1 is a call to Freeze() and 2 is the
    // suspend event. The owner matters because the resume event may lift state 2 only.
    EXPECT_EQ(ps().gSystemFrozen(), 1);
    ps().StartEmitter("e", true);
    EXPECT_EQ(
        log.lines(),
        std::vector<std::string>{
            "!!! Particles.StartEmitter(): CANNOT START EMITTER WHILE SYSTEM IS FROZEN. RESUME FIRST!"});
    // Five seconds are far more than the particle's lifetime of 1000 ms, so it survives only if
    // frozen time is kept out of its age.
    step(5000);
    EXPECT_EQ(p->object->x(), x);
    rt().dispatchSystemEvent(platform::kApplicationResume);  // the system's resume ends only its own freeze
    EXPECT_EQ(ps().gSystemFrozen(), 1);
    ps().WakeUp();
    // The frozen stretch is added to the lost time on waking. The time left to the particle is
    // then exactly what it was before the freeze.
    EXPECT_EQ(ps().gLostTime(), 5000);
    EXPECT_DOUBLE_EQ(p->killTime - ps().now(), left);
    // The first update after waking covers its own 100 ms only, which is 10 units at 100 per
    // second. Counting the frozen time as well would give 510.
    step(100);
    EXPECT_NEAR(p->object->x(), x + 10, 1e-9);

    rt().dispatchSystemEvent(platform::kApplicationSuspend);
    EXPECT_EQ(ps().gSystemFrozen(), 2);
    // If this call took over the freeze and set the state to 1, the resume event below would no
    // longer end it.
    ps().Freeze();  // already frozen: stays the system's
    EXPECT_EQ(ps().gSystemFrozen(), 2);
    // The clock is moved without an update, as happens while an application is suspended. The 300
    // ms are added to the 5000 already lost.
    rt().clock().advanceMs(300);
    rt().dispatchSystemEvent(platform::kApplicationResume);
    EXPECT_EQ(ps().gSystemFrozen(), 0);
    EXPECT_EQ(ps().gLostTime(), 5300);
}

TEST_F(VXParticlesTest, BirthsTakeTheLowestFreeSlotAndTheMaximumFallsAfterAPass) {
    ps().CreateParticleType("short", dotType({{"lifeTime", 100}}));
    // "A" has three short-lived particles and "B" two long-lived ones. Started in this order they
    // fill slots 1 to 3 and slots 4 and 5.
    emitter("A", 3, 0, 0, false, "short");
    emitter("B", 2, 0, 0);
    ps().StartEmitter("A", true);
    ps().StartEmitter("B", true);
    step(50);
    EXPECT_EQ(ps().GetMaxParticles(), 5);
    EXPECT_EQ(ps().CountParticles(), 5);
    step(100);  // the short ones die; slots 4 and 5 hold the maximum up
    EXPECT_EQ(ps().GetMaxParticles(), 5);
    EXPECT_EQ(ps().CountParticles(), 5);  // visited in that pass, then gone
    EXPECT_FALSE(ps().GetParticle(1));
    // The three new births go into the freed slots 1 to 3 rather than being appended as 6 to 8.
    ps().StartEmitter("A", true);
    step(10);
    for (int slot = 1; slot <= 3; ++slot) EXPECT_EQ(ps().GetParticle(slot)->emitterName, "A") << slot;
    EXPECT_EQ(ps().GetParticle(4)->emitterName, "B");
    ps().ClearParticles("B");
    EXPECT_FALSE(ps().GetParticle(4));
    EXPECT_EQ(ps().GetMaxParticles(), 5);  // lowered at the next update
    // Clearing by emitter name empties slots at once but leaves the maximum standing. The next
    // pass finds slot 3 to be the highest in use and lowers it from 5 to 3.
    step(10);
    EXPECT_EQ(ps().GetMaxParticles(), 3);
    EXPECT_EQ(ps().CountParticles(), 3);
    // This opens a gap between two occupied slots, so the next births have to search from the
    // bottom instead of continuing after the maximum.
    ps().DeleteParticle(2);
    ps().DeleteParticle(2);   // an empty slot is left alone
    ps().DeleteParticle(99);  // so is one that was never used
    // Two births with slots 1 and 3 taken: the first fills the gap at 2, the second skips 3 and
    // lands in 4.
    ps().StartEmitter("B", true);
    step(10);
    EXPECT_EQ(ps().GetParticle(2)->emitterName, "B");
    EXPECT_EQ(ps().GetParticle(4)->emitterName, "B");
    ps().ClearParticles();
    // Clearing without a name resets the maximum at once, whereas clearing by name leaves that to
    // the next update.
    EXPECT_EQ(ps().GetMaxParticles(), 0);
    // Particles hang on the stage root beside the emitters, so this count also shows that their
    // display objects were removed along with the slots.
    EXPECT_EQ(rt().stage().root()->numChildren(), 2u);  // the two emitters alone
}

TEST_F(VXParticlesTest, FadingKillsWhenItCrossesNothingUnlessAFloorHoldsIt) {
    // Fade speeds are opacity per second. After 150 ms "fade" has lost 0.75 and stands at 0.25,
    // while "floor" has lost 0.15 and stands at 0.85.
    ps().CreateParticleType("fade", dotType({{"fadeOutSpeed", -5}, {"lifeTime", 100000}}));
    ps().CreateParticleType("floor",
                            dotType({{"fadeOutSpeed", -1}, {"alphaMin", 0.3}, {"lifeTime", 100000}}));
    emitter("e", 1, 0, 0, false, "fade");
    emitter("e", 1, 0, 0, false, "floor");
    ps().StartEmitter("e", true);
    step(150);
    auto p = living();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_NEAR(p[0]->object->alpha(), 0.25, 1e-9);
    EXPECT_NEAR(p[1]->object->alpha(), 0.85, 1e-9);
    step(150);
    // The list is fetched again because the update has just killed one particle, and the old list
    // still holds a pointer to it.
    p = living();
    ASSERT_EQ(p.size(), 1u);  // the fade crossed 0
    EXPECT_EQ(p[0]->PType->name(), "floor");
    // Each update takes 0.2 away: 0.7, 0.5, 0.3. From there the result would be 0.1, still above
    // zero, so the floor lifts it back to 0.3.
    for (int i = 0; i < 5; ++i) step(200);
    EXPECT_NEAR(p[0]->object->alpha(), 0.3, 1e-9);  // held at its floor by steps smaller than it
    // Now one update takes 0.4 away, and 0.3 - 0.4 falls below zero. That kills the particle
    // before the floor can hold it, so a floor protects only against steps smaller than itself.
    step(400);
    EXPECT_EQ(livingCount(), 0u);
}

TEST_F(VXParticlesTest, EachParticleDrawsItsOwnOpacityBoundFromItsFirstUpdate) {
    // A variation of -0.8 spreads the upper bound downwards from 1, so the draws lie between 0.2
    // and 1.
    ps().CreateParticleType("bound", dotType({{"alphaMaxVariation", -0.8}, {"lifeTime", 100000}}));
    emitter("e", 20, 0, 0, false, "bound");
    ps().StartEmitter("e", true);
    step(10);
    std::set<double> seen;
    for (auto* p : living()) {
        EXPECT_GE(p->alphaMax, 0.2);
        EXPECT_LE(p->alphaMax, 1);
        // The opacity has to sit at the drawn bound after the very first update, otherwise a
        // particle would show brighter than its bound for a frame.
        EXPECT_DOUBLE_EQ(p->object->alpha(), p->alphaMax);
        seen.insert(p->alphaMax);
    }
    // The set drops equal values, so 20 entries mean 20 separate draws. One draw shared by the
    // type or by the burst would leave a single entry.
    EXPECT_EQ(seen.size(), 20u);
}

TEST_F(VXParticlesTest, TheScreenRectangleKillsOrTurnsParticlesBack) {
    ps().CreateParticleType("edge", dotType({{"lifeTime", 100000}}));
    ps().CreateParticleType("bounce", dotType({{"velocityStart", 1000},
                                               {"directionStart", 90},
                                               {"bounceX", true},
                                               {"bounciness", 0.5},
                                               {"lifeTime", 100000}}));
    // The rectangle includes its border: a particle exactly at the corner (320, 480) stays, while
    // one at x = 321 dies in the update that gave birth to it.
    ps().CreateEmitter("onBorder", 320, 480);
    ps().CreateEmitter("outside", 321, 100);
    // Starting 10 units from the right edge, a particle at 1000 per second would reach 330 in the
    // first 20 ms, which is beyond 320 and triggers the bounce.
    ps().CreateEmitter("side", 310, 100);
    ps().AttachParticleType("onBorder", "edge", 1, 0, 0);
    ps().AttachParticleType("outside", "edge", 1, 0, 0);
    ps().AttachParticleType("side", "bounce", 1, 0, 0);
    for (auto* name : {"onBorder", "outside", "side"}) ps().StartEmitter(name, true);
    step(20);
    auto p = living();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0]->emitterName, "onBorder");
    EXPECT_EQ(p[1]->emitterName, "side");
    EXPECT_EQ(p[1]->object->x(), 310);  // back where it was before the move
    // xSpeed is in units per millisecond. The speed of 1 is reversed and multiplied by the
    // bounciness of 0.5.
    EXPECT_DOUBLE_EQ(p[1]->xSpeed, -0.5);
    step(10);
    // From 310, 10 ms at -0.5 lead to 305. The particle really travels back instead of being
    // caught at the edge again.
    EXPECT_NEAR(p[1]->object->x(), 305, 1e-9);
}

TEST_F(VXParticlesTest, MotionScaleRotationAndTintFollowTheType) {
    ps().CreateParticleType("all", dotType({{"weight", 1},
                                            {"rotationStart", 10},
                                            {"rotationChange", 100},
                                            {"scaleInSpeed", 1},
                                            {"scaleMax", 1.15},
                                            {"colorStart", Table::list({255, 0, 0})},
                                            {"colorChange", Table::list({0, 1000, 0})},
                                            {"lifeTime", 100000}}));
    ps().CreateEmitter("e", 100, 100, 90);
    ps().AttachParticleType("e", "all", 1, 0, 0);
    ps().StartEmitter("e", true);
    step(100);
    const vxlibrary::Particle* p = living().at(0);
    // One update adds weight x elapsed seconds x gravity to the downward speed: 1 x 0.1 x 0.98 =
    // 0.098.
    EXPECT_NEAR(p->ySpeed, 100 * 0.001 * 0.98, 1e-12);
    EXPECT_NEAR(p->object->rotation(), 10 + 90 + 10, 1e-9);  // its start, the emitter's, one update's turn
    EXPECT_NEAR(p->object->xScale(), 1.1, 1e-9);
    auto image = std::dynamic_pointer_cast<display::Image>(p->object);
    ASSERT_TRUE(image);
    // Colour changes are per second too: green rises by 1000 x 0.1 = 100, while red and blue have
    // no change and keep their start values.
    EXPECT_EQ(image->fillColor(), display::Color::rgba(255, 100, 0));
    step(100);
    // Another 0.1 would make 1.2, so the scale stops at its maximum of 1.15.
    EXPECT_NEAR(p->object->xScale(), 1.15, 1e-9);
    // Five updates have now added 500 to green, which has to stop at 255 and not wrap around.
    for (int i = 0; i < 3; ++i) step(100);
    EXPECT_EQ(image->fillColor(), display::Color::rgba(255, 255, 0));

    // A changed property acts on living particles; a field without a value is refused.
    platform::log::Capture log;
    // The living particle reads the new value from its type at the next update: -100 per second
    // over 100 ms turns it back by 10.
    ps().SetParticleProperty("all", "rotationChange", -100);
    const double before = p->object->rotation();
    step(100);
    EXPECT_NEAR(p->object->rotation(), before - 10, 1e-9);
    ps().SetParticleProperty("all", "text", "hello");
    // A start scale of zero is accepted without a message but stored as 0.0001, so the log holds
    // only the refusal of "text".
    ps().SetParticleProperty("all", "scaleStart", 0);
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{
                  "!!! Particles.SetParticleProperty(): YOU TRIED TO SET AN UNKNOWN PROPERTY: ", "text"}));
    EXPECT_EQ(p->PType->record()->get("scaleStart"), Value(0.0001));
}

TEST_F(VXParticlesTest, ScalingOutKillsAParticle) {
    // Scaling out begins 100 ms after birth and takes 5 per second off the scale.
    ps().CreateParticleType("shrink",
                            dotType({{"scaleOutDelay", 100}, {"scaleOutSpeed", -5}, {"lifeTime", 100000}}));
    emitter("e", 1, 0, 0, false, "shrink");
    ps().StartEmitter("e", true);
    step(50);
    // Born at 50 ms, the particle is now 150 ms old and past the delay. The whole update counts,
    // not just the part after the delay: 1 - 5 x 0.15 = 0.25.
    step(150);
    ASSERT_EQ(livingCount(), 1u);
    EXPECT_NEAR(living()[0]->object->xScale(), 0.25, 1e-9);
    // A further 0.5 would take the scale from 0.25 to below zero, and reaching that end kills the
    // particle long before its lifetime is over.
    step(100);
    EXPECT_EQ(livingCount(), 0u);
}

TEST_F(VXParticlesTest, EmissionShapesPlaceTheBirths) {
    const struct {
        int shape;
        double minDistance, maxDistance;
        bool onAxis;
    } cases[] = {{0, 0, 0, true}, {1, 0, 20, true}, {2, 20, 20, false}, {3, 0, 20, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shape);
        const std::string name = "shape" + std::to_string(c.shape);
        ps().CreateParticleType(name, dotType({{"emissionShape", c.shape}, {"emissionRadius", 20}}));
        emitter(name, 30, 0, 0, false, name);
        ps().StartEmitter(name, true);
        step(10);
        double far = 0;
        for (auto* p : living()) {
            const double dx = p->object->x() - 100, dy = p->object->y() - 100;
            const double d = std::hypot(dx, dy);
            EXPECT_GE(d, c.minDistance - 1e-9);
            EXPECT_LE(d, c.maxDistance + 1e-9);
            if (c.onAxis) {
                EXPECT_NEAR(dy, 0, 1e-9);  // a line lies across the emitter's direction
            }
            // The bounds alone would also accept births that all sit at the centre, so the
            // farthest of the 30 has to lie more than half the radius out.
            far = std::max(far, d);
        }
        if (c.maxDistance > 0) {
            EXPECT_GT(far, c.maxDistance / 2);
        }
        ps().ClearParticles();
    }
}

TEST_F(VXParticlesTest, DirectionsTurnWithTheEmitterAndFacingTheEmitterTurnsTheTop) {
    // Without the emitter's rotation the particle's image stays upright, but its path still
    // follows the emitter.
    ps().CreateParticleType("free", dotType({{"velocityStart", 1000}, {"useEmitterRotation", false}}));
    ps().CreateParticleType("face", dotType({{"faceEmitter", true},
                                             {"emissionShape", 2},
                                             {"emissionRadius", 10},
                                             {"velocityStart", 1000},
                                             {"directionStart", 180}}));
    // The emitter points right. A 10 ms update at 1000 per second moves each particle by 10 units.
    ps().CreateEmitter("e", 100, 100, 90);
    ps().AttachParticleType("e", "free", 1, 0, 0);
    ps().AttachParticleType("e", "face", 5, 0, 0);
    ps().StartEmitter("e", true);
    step(10);
    auto p = living();
    // One "free" and five "face" particles. "free" was attached first and is therefore born first,
    // which is why it sits at index 0.
    ASSERT_EQ(p.size(), 6u);
    EXPECT_NEAR(p[0]->object->x(), 110, 1e-9);  // the emitter's direction, right
    EXPECT_EQ(p[0]->object->rotation(), 0);     // its rotation leaves the emitter's out
    for (std::size_t i = 1; i < p.size(); ++i) {
        // Born 10 units out, its top faces the emitter and it travels straight away from it.
        const double dx = p[i]->lastX - 100, dy = p[i]->lastY - 100;
        EXPECT_NEAR(std::hypot(dx, dy), 10, 1e-9);
        // With its top towards the emitter, direction 180 leads directly outwards: 10 units from
        // the circle plus 10 of travel make 20. Any other direction would end nearer than that.
        EXPECT_NEAR(std::hypot(p[i]->object->x() - 100, p[i]->object->y() - 100), 20, 1e-9);
    }
}

TEST_F(VXParticlesTest, ADeletedEmittersParticlesLiveOnUntilCleared) {
    emitter("e", 4, 0, 0);
    emitter("other", 1, 0, 0);
    ps().StartEmitter("e", true);
    ps().StartEmitter("other", true);
    step(10);
    ps().DeleteEmitter("e");
    EXPECT_FALSE(ps().GetEmitter("e"));
    // An update without the emitter must cope with particles that still carry its name; 4 + 1 are
    // left.
    step(10);
    EXPECT_EQ(livingCount(), 5u);
    // Clearing matches the emitter name stored in each particle, so it works after the emitter
    // itself is gone.
    ps().ClearParticles("e");
    EXPECT_EQ(livingCount(), 1u);
    EXPECT_EQ(living()[0]->emitterName, "other");
}

TEST_F(VXParticlesTest, AnEmitterFollowsItsTargetOnlyWhileActive) {
    // The target sits inside a shifted group, so following it needs stage coordinates: (50, 0) +
    // (10, 20) = (60, 20).
    auto holder = display::Group::create();
    holder->setPosition(50, 0);
    rt().stage().root()->insert(holder);
    auto target = display::Rect::create(0, 0, 10, 10);
    target->setPosition(10, 20);
    target->setRotation(30);
    holder->insert(target);
    emitter("e", 1, 100000, 0);
    // The three numbers are a rotation offset of 15 and a position offset of (5, 0). Once
    // followed, the emitter stands at x = 65, y = 20 with a rotation of 30 + 15 = 45.
    ps().SetEmitterTarget("e", target, true, 15, 5, 0);
    step(10);
    EXPECT_EQ(ps().GetEmitter("e")->x(), 100);
    ps().StartEmitter("e");
    step(10);
    auto e = ps().GetEmitter("e");
    EXPECT_NEAR(e->x(), 65, 1e-9);
    EXPECT_NEAR(e->y(), 20, 1e-9);
    EXPECT_NEAR(e->rotation(), 45, 1e-9);
    // Dropping the target also resets the rotation settings, so that a later target does not
    // inherit them.
    ps().SetEmitterTarget("e", nullptr);
    EXPECT_FALSE(e->followRotation());
    EXPECT_EQ(e->followRotationOffset(), 0);
    // The emitter is still active, so only the missing target keeps it in place. Following would
    // have put it at 50 + 100 + 5 = 155.
    target->setX(100);
    step(10);
    EXPECT_NEAR(e->x(), 65, 1e-9);
}

TEST_F(VXParticlesTest, TheAutomaticUpdateRunsOnTheFrameEvent) {
    ps().CreateParticleType("mover", dotType({{"velocityStart", 60}, {"directionStart", 90}}));
    emitter("e", 1, 0, 0, false, "mover");
    ps().StartEmitter("e", true);
    ps().StartAutoUpdate();
    ps().StartAutoUpdate();  // once is enough
    for (int i = 0; i < 3; ++i) rt().stepFrame();
    ASSERT_EQ(livingCount(), 1u);
    const double x = living()[0]->object->x();
    // Three frames last 50 ms together, which is 3 units at 60 per second. No step() is involved:
    // the frame event alone drives the update.
    EXPECT_NEAR(x, 103, 1e-6);
    ps().StopAutoUpdate();
    rt().advance(100);
    EXPECT_EQ(living()[0]->object->x(), x);
}

TEST_F(VXParticlesTest, CleanUpEmptiesTheServiceAndTheNextEmitterRestartsTheClock) {
    ps().CreateParticleType("mover", dotType({{"velocityStart", 100}, {"directionStart", 90}}));
    emitter("e", 3, 0, 0, false, "mover");
    ps().CreateFXField("f", 0, 10, 10);
    ps().StartEmitter("e", true);
    ps().StartAutoUpdate();
    step(10);
    // Cleaning up starts from a frozen, automatically updating service, so the checks below show
    // that both states are reset as well.
    ps().Freeze();
    ps().CleanUp();
    EXPECT_FALSE(ps().autoUpdating());
    EXPECT_TRUE(ps().gCleanUpCalled());
    EXPECT_EQ(ps().gSystemFrozen(), 0);
    EXPECT_EQ(ps().gLostTime(), 0);
    EXPECT_EQ(ps().GetMaxParticles(), 0);
    EXPECT_TRUE(ps().ParticleTypeIndex().empty());
    EXPECT_TRUE(ps().EmitterIndex().empty());
    EXPECT_TRUE(ps().FXFieldIndex().empty());
    EXPECT_EQ(rt().stage().root()->numChildren(), 0u);

    rt().clock().advanceMs(5000);
    // The type has to be created again under its old name, which works only because cleaning up
    // forgot the first one.
    ps().CreateParticleType("mover", dotType({{"velocityStart", 100}, {"directionStart", 90}}));
    emitter("e", 1, 0, 0, false, "mover");
    // Creating something new takes back the clean-up flag.
    EXPECT_FALSE(ps().gCleanUpCalled());
    ps().StartEmitter("e", true);
    step(100);
    EXPECT_NEAR(living().at(0)->object->x(), 110, 1e-9);  // 100 ms of travel, not 5100
}

TEST_F(VXParticlesTest, ACallThatCannotBeCarriedOutPrintsItsMessage) {
    ps().CreateEmitter("e", 0, 0);
    ps().AttachParticleType("e", "dot", 1, 0, 0);
    // The rows run in order against one service. The first "f" field has to be created without a
    // message before the next row can be refused as a duplicate. Messages are compared whole,
    // including the operation name they print.
    const struct {
        std::function<void()> call;
        std::vector<std::string> lines;
    } cases[] = {
        {[&] { ps().CreateParticleType("dot", dotType()); },
         {"!!! Particles.CreateParticleType(): PARTICLE TYPE 'dot' NOT CREATED - (ALREADY EXISTS)! NAME MUST "
          "BE "
          "UNIQUE."}},
        {[&] { ps().CreateParticleType("x", Value(5)); },
         {"!!! Particles.CreateParticleType(): 'x' NOT CREATED - PLEASE SPECIFY A PROPERTIES TABLE AS "
          "PARAMETER!"}},
        {[&] { ps().SetParticleProperty("x", "lifeTime", 1); },
         {"!!! Particles.SetParticleProperty(): COULD NOT FIND PARTICLE TYPE 'x'"}},
        {[&] { ps().SetParticleProperty("dot", "nothing", 1); },
         {"!!! Particles.SetParticleProperty(): YOU TRIED TO SET AN UNKNOWN PROPERTY: ", "nothing"}},
        {[&] { ps().DeleteParticleType("x"); },
         {"!!! Particles.DeleteEmitter(): COULD NOT DELETE PARTICLE TYPE 'x' (NOT FOUND)"}},
        {[&] { ps().PrepareParticleSettings("x"); },
         {"!!! Particles.PrepareParticleSettings(): PARTICLE TYPE 'x' NOT FOUND!"}},
        {[&] { ps().CreateEmitter("e", 1, 1); },
         {"!!! Particles.CreateEmitter(): EMITTER 'e' NOT CREATED - (ALREADY EXISTS)! NAME MUST BE UNIQUE."}},
        {[&] { ps().AttachParticleType("x", "dot", 1, 0, 0); },
         {"!!! Particles.AddParticleType(): EMITTER 'x' NOT FOUND."}},
        {[&] { ps().AttachParticleType("e", "x", 1, 0, 0); },
         {"!!! Particles.AddParticleType(): PARTICLE TYPE 'x' NOT FOUND."}},
        {[&] { ps().AttachParticleType("e", "dot", 1, 0, 0); },
         {"!!! Particles.AddParticleType(): PARTICLE TYPE 'dot' ALREADY ATTACHED TO EMITTER 'e'."}},
        {[&] { ps().StartEmitter("x"); }, {"!!! Particles.StartEmitter(): EMITTER 'x' NOT FOUND!"}},
        {[&] { ps().StopEmitter("x"); }, {"!!! Particles.StopEmitter(): EMITTER 'x' NOT FOUND!"}},
        {[&] { ps().DeleteEmitter("x"); },
         {"!!! Particles.DeleteEmitter(): COULD NOT DELETE EMITTER 'x' (NOT FOUND)"}},
        {[&] { EXPECT_FALSE(ps().EmitterIsActive("x")); },
         {"!!! Particles.EmitterIsActive(): COULD NOT FIND EMITTER 'x'"}},
        {[&] { ps().ChangeEmissionRate("x", "dot", 1); },
         {"!!! Particles.SetEmissionRate(): EMITTER 'x' NOT FOUND."}},
        {[&] { ps().ChangeEmissionRate("e", "x", 1); }, {}},  // printed only in debug
        {[&] { ps().SetEmitterTarget("x", nullptr); },
         {"!!! Particles.FollowTarget(): EMITTER 'x' NOT FOUND."}},
        {[&] {
             ps().DefineEmissionShape("x", {10, 0});
         },
         {"!!! Particles.AddCustomEmissionShape(): EMITTER 'x' NOT FOUND!"}},
        {[&] { ps().DeleteEmissionShape("x"); },
         {"!!! Particles.DeleteEmissionShape(): EMITTER 'x' NOT FOUND!"}},
        {[&] { ps().SetEmitterScale("x", 2); },
         {"!!! Particles.SetEmitterScale(): COULD NOT FIND EMITTER 'x'"}},
        {[&] { EXPECT_FALSE(ps().GetEmitterScale("x")); },
         {"!!! Particles.GetEmitterScale(): COULD NOT FIND EMITTER 'x'"}},
        {[&] { ps().SetEmitterListener("x", nullptr); },
         {"!!! Particles.SetEmitterListener(): COULD NOT FIND EMITTER 'x'"}},
        {[&] { ps().SetEmitterSound("x"); },
         {"!!! Particles.SetEmitterSound(): COULD NOT FIND EMITTER 'x' OR MISSING SOUND ID."}},
        {[&] { ps().SetEmitterSound("e", nullptr, 0, true); },
         {"!!! Particles.SetEmitterSound(): COULD NOT FIND EMITTER 'e' OR MISSING SOUND ID."}},
        {[&] { ps().DetachParticleTypes("x"); },
         {"!!! Particles.RemoveParticleType(): EMITTER 'x' NOT FOUND."}},
        {[&] { ps().UseSpriteAPI(nullptr); }, {"--> Particles.UseSpriteAPI() - SPRITE API NOT FOUND!"}},
        {[&] { ps().CreateFXField("f", 0, 0, 0); }, {}},
        {[&] { ps().CreateFXField("f", 1, 5, 5); },
         {"!!! Particles.CreateFXField(): FX FIELD 'f' NOT CREATED - (ALREADY EXISTS)! NAME MUST BE "
          "UNIQUE."}},
        {[&] { ps().EnableFXField("x", false); },
         {"--> Particles.EnableFXField(): SPECIFIED FX FIELD 'x' DOES NOT EXIST."}},
        {[&] { ps().AddFXListener("x", nullptr); },
         {"--> Particles.AddFXListener(): SPECIFIED FX FIELD 'x' DOES NOT EXIST."}},
        {[&] { ps().RemoveFXListener("x"); },
         {"--> Particles.RemoveFXListener(): SPECIFIED FX FIELD 'x' DOES NOT EXIST."}},
        {[&] { ps().DeleteFXField("x"); },
         {"!!! Particles.DeleteFXField(): COULD NOT DELETE FX FIELD 'x' (NOT FOUND)"}},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        // A new capture in each turn keeps the messages of earlier rows out of the comparison.
        platform::log::Capture log;
        cases[i].call();
        EXPECT_EQ(log.lines(), cases[i].lines);
    }
    // Nothing was changed by the refusals.
    EXPECT_EQ(ps().ParticleTypeIndex(), std::vector<std::string>{"dot"});
    EXPECT_EQ(ps().EmitterIndex(), std::vector<std::string>{"e"});
    EXPECT_EQ(ps().GetEmitter("e")->PTypeSettings().size(), 1u);
    // The refused second creation asked for (1, 1); an x of 0 shows that it did not move the
    // existing emitter.
    EXPECT_EQ(ps().GetEmitter("e")->x(), 0);
}

TEST_F(VXParticlesTest, TracesPrintOnlyWhileDebugIsOn) {
    // The same calls run twice, first silently and then with debug on. Ending with CleanUp() lets
    // the second run use the names "t", "e" and "f" again without being refused as duplicates.
    auto run = [&] {
        ps().CreateParticleType("t", dotType());
        ps().SetParticleProperty("t", "lifeTime", 50);
        ps().CreateEmitter("e", 0, 0);
        ps().AttachParticleType("e", "t", 1, 0, 0);
        ps().ChangeEmissionRate("e", "x", 1);
        ps().StartEmitter("e");
        ps().StopEmitter("e");
        // The type is deleted while still attached to "e", which adds the line about its removal
        // from the emitter before the one about the deletion.
        ps().DeleteParticleType("t");
        ps().DeleteEmitter("e");
        ps().CreateFXField("f", 0, 0, 0);
        ps().DeleteFXField("f");
        ps().Freeze();
        ps().WakeUp();
        ps().ClearParticles();
        ps().CleanUp();
    };
    {
        // This capture ends with its block, so the second run is recorded by a capture of its own.
        platform::log::Capture log;
        run();
        EXPECT_TRUE(log.lines().empty()) << log.text();
    }
    ps().EnableDebug(true);
    platform::log::Capture log;
    run();
    // ClearParticles() appears twice because CleanUp() calls it too, after the direct call at the
    // end of the run.
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{
                  "--> Particles.CreateParticleType(): CREATED PARTICLE TYPE 't'.",
                  "--> Particles.SetParticleProperty(): SET t.lifeTime (number).",
                  "--> Particles.CreateEmitter(): ADDED EMITTER 'e'",
                  "--> Particles.AddParticleType(): ADDED PARTICLE TYPE 't' TO EMITTER 'e'.",
                  "!!! Particles.SetEmissionRate(): PARTICLE TYPE 'x' NOT ATTACHED TO EMITTER 'e'.",
                  "--> Particles.StartEmitter(): EMITTER 'e' STARTED.",
                  "--> Particles.StopEmitter(): EMITTER 'e' STOPPED.",
                  "--> Particles.DeleteParticleType(): REMOVING 't' FROM EMITTER 'e'",
                  "--> Particles.DeleteParticleType(): DELETED PARTICLE TYPE 't'",
                  "--> Particles.DeleteEmitter(): DELETED EMITTER 'e'",
                  "--> Particles.CreateFxField(): ADDED FX FIELD 'f'",
                  "--> Particles.DeleteFXField(): DELETED FX FIELD 'f'",
                  "--> Particles.Freeze() - PARTICLE SYSTEM FROZEN.",
                  "--> Particles.WakeUp() - PARTICLE SYSTEM RESUMED.",
                  "--> Particles.ClearParticles()",
                  "--> Particles.ClearParticles()",
                  "--> Particles.CleanUp(): FINISHED.",
              }));
}

TEST_F(VXParticlesTest, DeletingATypeDetachesItAndTakesItsParticles) {
    ps().CreateParticleType("other", dotType({{"lifeTime", 100000}}));
    // "dot" gives two particles and "other" one, both from the same emitter. Deletion therefore
    // has to select particles by type and not by emitter name.
    emitter("e", 2, 0, 0);
    emitter("e", 1, 0, 0, false, "other");
    ps().StartEmitter("e", true);
    step(10);
    ps().DeleteParticleType("dot");
    auto p = living();
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0]->PType->name(), "other");
    ASSERT_EQ(ps().GetEmitter("e")->PTypeSettings().size(), 1u);
    EXPECT_EQ(ps().GetEmitter("e")->PTypeSettings()[0].name, "other");
    EXPECT_EQ(ps().ParticleTypeIndex(), std::vector<std::string>{"other"});
}

}  // namespace
