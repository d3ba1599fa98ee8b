// The care particles' emitter names, their deletion and the food emitters' drawn rates.

#include <gtest/gtest.h>

#include "Particles/CareParticles.hpp"
#include "Startup.hpp"
#include "platform/support/TestRuntime.hpp"
#include "vxlibrary/VXParticles.hpp"
#include "vxlibrary/VXParticlesEmitters.hpp"

namespace {

using Particles::ParticleBubble;
using Particles::ParticleFood;

// The engine is fetched through load() on each use, and the tests ask it directly whether an
// emitter exists, apart from the names the particle objects keep.
class CareParticlesTest : public test::RuntimeFixture {
  protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        zuu::startupThrough(rt(), "Utils");
    }
    vxlibrary::VXParticles& engine() { return *vxlibrary::VXParticles::load(); }
};

// The number in a bubble name is never reused: after three emitters and a deletion the next is 4,
// although the list of names is empty again.
TEST_F(CareParticlesTest, BubbleNamesKeepCountingAfterDeletion) {
    auto bubbles = ParticleBubble::shared();
    EXPECT_EQ(bubbles->newEmitter(), "bubbleEmitterId1");
    EXPECT_EQ(bubbles->newEmitter(), "bubbleEmitterId2");
    // Makes a third emitter and returns its group with its name; the group is the very one the
    // engine holds under that name.
    auto [group, name] = bubbles->retrieveEmitter();
    EXPECT_EQ(name, "bubbleEmitterId3");
    EXPECT_TRUE(group);
    EXPECT_EQ(engine().GetEmitter(name).get(), group.get());
    bubbles->startEmitter(name);
    bubbles->deleteEmitters();
    EXPECT_FALSE(engine().GetEmitter("bubbleEmitterId1"));
    EXPECT_FALSE(engine().GetEmitter("bubbleEmitterId3"));
    EXPECT_TRUE(bubbles->emitterNames().empty());
    EXPECT_EQ(bubbles->newEmitter(), "bubbleEmitterId4");
}

// Food numbering, unlike that of the bubbles, starts again at 1 after deleteEmitters. The argument
// of newEmitter does not affect the name.
TEST_F(CareParticlesTest, FoodNamesStartAgainAndSkipEmittersDeletedElsewhere) {
    auto food = ParticleFood::shared();
    EXPECT_EQ(food->newEmitter(1), "foodEmitterId1");
    EXPECT_EQ(food->newEmitter(4), "foodEmitterId2");
    // Deleted behind the food object's back, which still has the name on its list. deleteEmitters
    // must pass over it and go on to the second emitter.
    engine().DeleteEmitter("foodEmitterId1");
    food->deleteEmitters();
    EXPECT_FALSE(engine().GetEmitter("foodEmitterId2"));
    EXPECT_EQ(food->newEmitter(2), "foodEmitterId1");
}

}  // namespace
