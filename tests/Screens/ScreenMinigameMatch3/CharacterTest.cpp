// Matching's dormant character (temporary states, blinks) and star particles (emitter names).

#include "Screens/ScreenMinigameMatch3/Character.hpp"

#include <gtest/gtest.h>

#include "Screens/ScreenMinigameMatch3/Match3Support.hpp"
#include "Screens/ScreenMinigameMatch3/ParticleStar.hpp"
#include "vxlibrary/VXParticles.hpp"

namespace {

using platform::Value;
namespace M = Screens::ScreenMinigameMatch3;

// Checks a character's timed states and blinks by advancing the clock, and the star emitters by
// their names, without a board. A temporary state keeps the state to return to in savedState(),
// while a blink ends through the sprite's events, which the character listens to only for that
// time. The emitter names are static and shared, so the emitter test deletes what it made.
class Match3CharacterTest : public test::MinigameFixture {};

TEST_F(Match3CharacterTest, ATemporaryStateHoldsUntilItsTimeAndReturnsToTheStateLastAskedFor) {
    auto c = M::Character::create(M::kGameCharacter6);
    rt().stage().root()->insert(c);
    EXPECT_EQ(c->state(), Value(M::kCharacterStateIdle));
    EXPECT_EQ(c->offset().x, -10);
    c->setTemporaryState(M::kCharacterStateHappy, 1000);
    rt().advance(300);
    // A second one without force changes nothing; setState only records where to return.
    c->setTemporaryState(M::kCharacterStateDistress, 5000);
    c->setState(M::kCharacterStateCast);
    EXPECT_EQ(c->state(), Value(M::kCharacterStateHappy));
    // 300 + 750 = 1050 ms, just past the first state's 1000 ms and far from the refused 5000 ms.
    // Reaching Cast here shows that the first timer kept running and that setState changed the
    // return from Idle.
    rt().advance(750);
    EXPECT_EQ(c->state(), Value(M::kCharacterStateCast));
    EXPECT_FALSE(c->savedState());
    // With force the second replaces the first and returns where the first would have.
    c->setTemporaryState(M::kCharacterStateHappy, 1000);
    // The forced state must not save Happy as its return, or the character would go back to a
    // temporary state with no timer left to end it.
    c->setTemporaryState(M::kCharacterStateDistress, 1000, true);
    EXPECT_EQ(c->state(), Value(M::kCharacterStateDistress));
    EXPECT_EQ(c->savedState(), std::optional<std::string>(M::kCharacterStateCast));
    c->stop();
}

TEST_F(Match3CharacterTest, ABlinkReturnsToIdleAfterOnePassAndAnUnknownIdTakesNoOffset) {
    auto c = M::Character::create("kGameCharacter2");
    rt().stage().root()->insert(c);
    EXPECT_EQ(c->offset().x, 0);
    EXPECT_TRUE(c->specials().isNil());
    c->transitionWithInput(Value(M::kCharacterInputBlink));
    EXPECT_EQ(c->state(), Value(M::kCharacterStateBlink));
    EXPECT_TRUE(c->listensToSprite());
    // 600 ms is more than one pass of the blink. When the pass ends the character is idle again
    // and has dropped its sprite listener.
    rt().advance(600);
    EXPECT_EQ(c->state(), Value(M::kCharacterStateIdle));
    EXPECT_FALSE(c->listensToSprite());
    // Blinks recur within 15 s until stopped.
    c->startBlink();
    bool blinked = false;
    // 160 steps of 100 ms cover 16 s, one more than the longest wait. Small steps are needed
    // because a blink is over within 600 ms, and one long advance could pass right over it.
    for (int i = 0; i < 160 && !blinked; ++i) {
        rt().advance(100);
        blinked = c->state() == Value(M::kCharacterStateBlink);
    }
    EXPECT_TRUE(blinked);
    c->stopBlink();
    // The loop above stops in the middle of a blink, so that blink gets time to end before the
    // idle check.
    rt().advance(600);
    // 20 s without a blink is longer than the 15 s limit, so a timer left running would show.
    for (int i = 0; i < 200; ++i) {
        rt().advance(100);
        ASSERT_EQ(c->state(), Value(M::kCharacterStateIdle));
    }
    c->stop();
}

TEST_F(Match3CharacterTest, StarEmittersAreDeletedLastFirstAndTheCountGoesOn) {
    // The names expected below begin at 1, so the count must stand at zero when this test starts.
    for (int i = 0; i < 3; ++i) (void)M::ParticleStar::newEmitter();
    EXPECT_EQ(M::ParticleStar::emitterNames(),
              (std::vector<std::string>{"drainEmitter1", "drainEmitter2", "drainEmitter3"}));
    auto particles = vxlibrary::VXParticles::load();
    EXPECT_TRUE(particles->GetEmitter("drainEmitter3"));
    M::ParticleStar::deleteEmitters();
    EXPECT_TRUE(M::ParticleStar::emitterNames().empty());
    EXPECT_FALSE(particles->GetEmitter("drainEmitter1"));
    // With no emitter left, retrieving one makes a new one. It is number 4, as deleting does not
    // set the count back and no name is used twice.
    auto [group, name] = M::ParticleStar::retrieveEmitter();
    EXPECT_EQ(name, "drainEmitter4");
    EXPECT_TRUE(group);
    M::ParticleStar::deleteEmitters();
}

}  // namespace
