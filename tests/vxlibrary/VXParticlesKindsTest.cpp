// Particle kinds (sheet frames, animated sprites, texts, image files, sprite sets), tap listeners,
// random motion and physics particles.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/display/Image.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/Text.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/World.hpp"
#include "vxlibrary/VXParticles.hpp"
#include "vxlibrary/support/ParticlesFixture.hpp"

using platform::Table;
using platform::TableRef;
using platform::Value;
namespace display = platform::display;

namespace {

// Looks at what a type's record turns into: the class of the display object, its listeners, its
// random turns or its physics body. burst() starts an emitter and the next update makes the
// particles. Plain kinds are driven by step(), while the physics tests that need a moving world
// use auto update and runtime frames.
class VXParticlesKindsTest : public test::ParticlesFixture {
  protected:
    // The rate is the number of births tried at (100, 100) in one go. The numbered name lets a
    // test burst several types.
    void burst(const std::string& type, double rate = 1) {
        const std::string name = "e" + std::to_string(++emitters_);
        ps().CreateEmitter(name, 100, 100);
        ps().AttachParticleType(name, type, rate, 0, 0);
        ps().StartEmitter(name, true);
    }
    int emitters_ = 0;
};

TEST_F(VXParticlesKindsTest, TheTypesFieldsChooseTheKindInTheirOrder) {
    int made = 0;
    // The engine has no sprite sets of its own; it hands the type's SpriteSet value to this
    // function and uses the sprite that comes back.
    ps().UseSpriteAPI([&](const Value& set) {
        ++made;
        EXPECT_EQ(set, Value("walker"));
        display::SpriteSequence walk{"walk", {1, 2}, {}, 200, 0, display::LoopDirection::Forward};
        return display::Sprite::create(sheet_, {walk});
    });
    const auto file = (dataDir() / "dots.png").string();
    // Each of these types carries fields of two kinds, so the object made shows which one wins:
    // the sheet over the text here, the text over the file next, then the sprite set over the
    // file.
    ps().CreateParticleType("sheetAndText", dotType({{"text", "hi"}, {"xReference", 2}}));
    ps().CreateParticleType("textAndFile",
                            Table::record({{"text", "hi"}, {"imagePath", file}, {"fontSize", 20}}));
    ps().CreateParticleType(
        "setAndFile",
        Table::record(
            {{"SpriteSet", "walker"}, {"animSequence", "walk"}, {"imagePath", file}, {"xReference", 3}}));
    ps().CreateParticleType("file", Table::record({{"imagePath", file}, {"imageWidth", 30}}));
    // The order of the bursts is the order of the births, and the indexes 0 to 3 below rely on it.
    for (const char* type : {"sheetAndText", "textAndFile", "setAndFile", "file"}) burst(type);
    step(10);
    auto p = living();
    ASSERT_EQ(p.size(), 4u);
    auto image = std::dynamic_pointer_cast<display::Image>(p[0]->object);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->sheet(), sheet_);
    EXPECT_EQ(image->xReference(), 2);
    EXPECT_TRUE(p[0]->takesTint);
    auto text = std::dynamic_pointer_cast<display::Text>(p[1]->object);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), "hi");
    EXPECT_EQ(text->size(), 20);
    EXPECT_FALSE(p[1]->takesTint);  // a text keeps its textColor
    auto sprite = std::dynamic_pointer_cast<display::Sprite>(p[2]->object);
    ASSERT_TRUE(sprite);
    // The factory ran for the one sprite-set particle and for none of the others.
    EXPECT_EQ(made, 1);
    EXPECT_EQ(sprite->sequence(), "walk");
    EXPECT_TRUE(sprite->isPlaying());
    EXPECT_EQ(sprite->xReference(), 0);  // a sprite set keeps its own pivot
    auto fromFile = std::dynamic_pointer_cast<display::Image>(p[3]->object);
    ASSERT_TRUE(fromFile);
    EXPECT_FALSE(fromFile->sheet());
    // Only the width was given in the record; the height is checked apart from it.
    EXPECT_EQ(fromFile->width(), 30);
    EXPECT_EQ(fromFile->height(), 16);
    // A single path was made a list of one.
    EXPECT_TRUE(p[3]->PType->record()->get("imagePath").isTable());
    EXPECT_EQ(p[3]->PType->record()->get("imagePath").asTable()->length(), 1u);
}

TEST_F(VXParticlesKindsTest, AnimatedSheetParticlesPlayTheirSequence) {
    // The type still has its sheet, but AnimationInfo turns the particle from a still image into a
    // sprite. The frames are given by name and not by number.
    ps().CreateParticleType(
        "anim",
        dotType(
            {{"AnimationInfo",
              Table::record({{"name", "blink"}, {"frames", Table::list({"dot", "bar"})}, {"time", 100}})}}));
    burst("anim");
    step(10);
    auto sprite = std::dynamic_pointer_cast<display::Sprite>(living().at(0)->object);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->sequence(), "blink");
    EXPECT_EQ(sprite->numFrames(), 2);
    EXPECT_TRUE(sprite->isPlaying());
}

TEST_F(VXParticlesKindsTest, WithoutASpriteFactoryASpriteSetTypeMakesNoParticles) {
    // The factory was not set in this test, and the type has no other field to fall back on.
    ps().CreateParticleType("set", Table::record({{"SpriteSet", "walker"}}));
    // One of the two frame names is unknown to the sheet, so a birth succeeds only when "dot" is
    // picked.
    ps().CreateParticleType("missing", dotType({{"frames", Table::list({"nothing", "dot"})}}));
    burst("set", 2);
    burst("missing", 30);
    // Opened after the bursts, so that only the output of the update is compared.
    platform::log::Capture log;
    step(10);
    const std::string rule(56, '-');
    const std::vector<std::string> three = {
        rule, "!!! Particles.Update(): SPRITE API NOT SET! USE UseSpriteAPI() TO SET A REFERENCE!", rule};
    std::vector<std::string> expected = three;
    // The message comes once per failed birth: a rate of 2 gives the block twice. The exact
    // comparison also shows that an unknown frame logs nothing.
    expected.insert(expected.end(), three.begin(), three.end());
    EXPECT_EQ(log.lines(), expected);
    // A frame the sheet does not hold gives no particle either; each costs one of the count.
    const auto n = livingCount();
    // An even choice between two frames would give about 15 of 30. The wide bounds allow for
    // chance, yet they would catch a failed birth being tried again, which would give the full 30.
    EXPECT_GT(n, 5u);
    EXPECT_LT(n, 25u);
    for (auto* p : living()) EXPECT_EQ(p->PType->name(), "missing");
}

TEST_F(VXParticlesKindsTest, ATapListenerHearsItsParticlesTapsUntilTheyDie) {
    int taps = 0;
    // The life is short on purpose, so that the particle dies in the second step.
    ps().CreateParticleType(
        "tappable",
        dotType({{"lifeTime", 100}, {"TapListener", platform::makeFunction([&](const platform::Values& a) {
                                         EXPECT_TRUE(a.at(0).isTable());
                                         ++taps;
                                         return Value(true);
                                     })}}));
    burst("tappable");
    step(10);
    // A tap is a touch that begins and ends at one place, here where the particle was born.
    auto tap = [&] {
        rt().input().touch(1, platform::input::Phase::Began, 100, 100);
        rt().input().touch(1, platform::input::Phase::Ended, 100, 100);
    };
    tap();
    EXPECT_EQ(taps, 1);
    // The object is held past the particle's death, so that its listener count can still be read.
    auto object = living().at(0)->object;
    step(100);
    EXPECT_EQ(livingCount(), 0u);
    EXPECT_EQ(object->events().listenerCount("tap"), 0u);
    // Touches the same spot again; the count must stay at 1.
    tap();
    EXPECT_EQ(taps, 1);
}

TEST_F(VXParticlesKindsTest, RandomMotionTurnsTheDirectionAndKeepsTheSpeed) {
    // The unit vector of a direction: 0 up, 90 to the right.
    auto unitOf = [](double degrees) {
        const double r = degrees * std::acos(-1.0) / 180;
        return std::pair{std::sin(r), -std::cos(r)};
    };
    // An amount of 60 means up to 30 degrees to either side. The first turn starts from the
    // rotation of 90.
    ps().CreateParticleType("sudden", dotType({{"velocityStart", 100},
                                               {"rotationStart", 90},
                                               {"randomMotionMode", 1},
                                               {"randomMotionAmount", 60},
                                               {"lifeTime", 100000}}));
    // The interval of 1000 ms is far longer than the time stepped through here, so the target
    // stays the same during the checks.
    ps().CreateParticleType("smooth", dotType({{"velocityStart", 100},
                                               {"randomMotionMode", 2},
                                               {"randomMotionInterval", 1000},
                                               {"randomMotionAmount", 90},
                                               {"lifeTime", 100000}}));
    burst("sudden");
    burst("smooth");
    step(10);
    auto p = living();
    ASSERT_EQ(p.size(), 2u);
    const vxlibrary::Particle& sudden = *p[0];
    const vxlibrary::Particle& smooth = *p[1];
    double last = sudden.nextRandomDir;
    EXPECT_NE(last, 90);
    EXPECT_LE(std::fabs(last - 90), 30);
    for (int i = 0; i < 4; ++i) {
        // 100 units per second is 0.1 per ms. Only the direction may change, so the length of the
        // speed vector must hold.
        EXPECT_NEAR(std::hypot(sudden.xSpeed, sudden.ySpeed), 0.1, 1e-12);
        const auto u = unitOf(sudden.nextRandomDir);
        EXPECT_NEAR(sudden.xSpeed, u.first * 0.1, 1e-12);
        EXPECT_NEAR(sudden.ySpeed, u.second * 0.1, 1e-12);
        step(10);  // an interval of 0: a turn at every update in which the clock moved on
        EXPECT_NE(sudden.nextRandomDir, last);
        // The limit counts from the previous direction and not from the first one, so over several
        // turns a particle can stray more than 30 degrees from where it began.
        EXPECT_LE(std::fabs(sudden.nextRandomDir - last), 30);
        last = sudden.nextRandomDir;
    }
    ps().Update();  // the clock did not move on: no turn
    EXPECT_EQ(sudden.nextRandomDir, last);

    // Smooth turns: the target changes once per interval, the direction goes an eighth of the way.
    const double target = smooth.nextRandomDir;
    for (int i = 0; i < 3; ++i) {
        const double before = smooth.currRandomDir;
        step(10);
        EXPECT_EQ(smooth.nextRandomDir, target);
        // The steps shrink as the target comes closer: a gap of 40 degrees closes by 5, then the
        // remaining 35 by 4.375.
        EXPECT_NEAR(smooth.currRandomDir, before + (target - before) / 8, 1e-9);
        EXPECT_NEAR(std::hypot(smooth.xSpeed, smooth.ySpeed), 0.1, 1e-12);
    }
}

TEST_F(VXParticlesKindsTest, PhysicsParticlesAreMovedByTheWorldAtTheirNaturalSize) {
    rt().physics().start();
    rt().physics().setGravity(0, 0);
    // The scale settings are there to show that they have no effect: a body has a fixed size, so
    // the object must stay at scale 1.
    ps().CreateParticleType(
        "ball", dotType({{"PhysicsMaterial", Table::record({{"radius", 4}, {"bounce", 0}})},
                         {"PhysicsProperties", Table::record({{"linearDamping", 0}, {"gravityScale", 0.5}})},
                         {"velocityStart", 100},
                         {"directionStart", 90},
                         {"rotationChange", 90},
                         {"scaleStart", 0.5},
                         {"scaleInSpeed", 1},
                         {"lifeTime", 100000}}));
    burst("ball");
    ps().StartAutoUpdate();
    rt().stepFrame();
    const vxlibrary::Particle* p = living().at(0);
    ASSERT_TRUE(p->isPhysicsParticle);
    ASSERT_TRUE(p->body);
    EXPECT_NEAR(p->body->linearVelocity().x, 100, 1e-4);
    EXPECT_NEAR(p->body->linearVelocity().y, 0, 1e-4);
    // rotationChange becomes the spin of the body, in degrees per second.
    EXPECT_NEAR(p->body->angularVelocity(), 90, 1e-4);
    EXPECT_DOUBLE_EQ(p->body->gravityScale(), 0.5);
    // Taken after the first frame, so that the birth does not enter the measured distance.
    const double x = p->object->x();
    for (int i = 0; i < 30; ++i) rt().stepFrame();
    EXPECT_NEAR(p->object->x() - x, 50, 1);  // half a second at 100 units per second
    EXPECT_EQ(p->object->xScale(), 1);
    // At 90 degrees per second half a second gives about 45, so 30 is a loose lower bound.
    EXPECT_GT(p->object->rotation(), 30);
    EXPECT_EQ(rt().physics().bodyCount(), 1u);
    ps().ClearParticles();
    // The body count is read after one more frame has run.
    rt().stepFrame();
    EXPECT_EQ(rt().physics().bodyCount(), 0u);
}

TEST_F(VXParticlesKindsTest, APhysicsParticleDiesAtTheScreenEdgeInsteadOfBouncing) {
    rt().physics().start();
    rt().physics().setGravity(0, 0);
    // bounceX would turn a plain particle back at the edge; the test shows that it does not save
    // one with a body.
    ps().CreateParticleType("ball", dotType({{"PhysicsMaterial", Table::record({{"radius", 4}})},
                                             {"velocityStart", 3000},
                                             {"directionStart", 90},
                                             {"bounceX", true},
                                             {"lifeTime", 100000}}));
    ps().CreateEmitter("e", 300, 100);
    ps().AttachParticleType("e", "ball", 1, 0, 0);
    ps().StartEmitter("e", true);
    ps().StartAutoUpdate();
    // Waits for the birth, for at most 30 frames, so that the check below does not depend on the
    // frame in which it happens.
    for (int i = 0; i < 30 && ps().GetMaxParticles() == 0; ++i) rt().stepFrame();
    // Without this check the last one could pass with a particle that was never born.
    ASSERT_EQ(livingCount(), 1u);
    // At 3000 units per second and 60 frames per second the particle moves 50 units a frame, up to
    // 1500 in this loop, which ends early once it is gone.
    for (int i = 0; i < 30 && livingCount() > 0; ++i) rt().stepFrame();
    EXPECT_EQ(livingCount(), 0u);
}

TEST_F(VXParticlesKindsTest, WithoutARunningWorldAPhysicsTypeMakesPlainParticles) {
    ps().CreateParticleType("ball", dotType({{"PhysicsMaterial", Table::record({{"radius", 4}})}}));
    // Physics was not started in this test, so no body can be made for the ball.
    burst("ball");
    platform::log::Capture log;
    step(10);
    ASSERT_EQ(livingCount(), 1u);
    EXPECT_FALSE(living()[0]->isPhysicsParticle);
    // The fall back to a plain particle is reported with one line in the log.
    EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
